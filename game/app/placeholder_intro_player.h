// PlaceholderIntroPlayer: a stand-in for the intro cinematic until it is
// built. It shows the title for `title_seconds`, offers a skip button (a
// descendant named "SkipButton" with a "pressed" signal; Escape or Enter do
// the same), and emits intro_handoff_requested exactly once: after the
// title time or at the first skip, whichever comes first.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::app {

class PlaceholderIntroPlayer : public eng::Node {
    ENG_CLASS(PlaceholderIntroPlayer, eng::Node)

    double title_seconds = 3.0;

    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;

    void skip();
    bool has_requested_handoff() const { return handoff_requested_; }

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Task run_title();
    void request_handoff();

    bool handoff_requested_ = false;
};

}  // namespace game::app
