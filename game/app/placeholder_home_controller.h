// PlaceholderHomeController: the stand-in for the home-hub controller, placed
// at MainGame/StarlingmoorRoot of the runtime scene until the real one is
// built. It stays inert until the intro hand-off, then shows a plain "Home"
// screen on its own drawing layer.
#pragma once

#include "engine/scene/node.h"

namespace game::app {

class PlaceholderHomeController : public eng::Node {
    ENG_CLASS(PlaceholderHomeController, eng::Node)

    static constexpr int kHomeLayer = 10;

    void _ready() override;
    // Acts on its first call only; `source` is the intro node or nothing.
    void _on_intro_handoff_requested(eng::Node* source);

    bool is_home_shown() const { return home_shown_; }
    // The intro node the hand-off brought, while it lives.
    eng::Node* handoff_source() const { return handoff_source_.get(); }
    int handoff_calls() const { return handoff_calls_; }

private:
    static void bind_members(eng::ClassInfo& c);
    void show_home();

    eng::WeakRef<eng::Node> handoff_source_;
    int handoff_calls_ = 0;
    bool home_shown_ = false;
};

}  // namespace game::app
