// StartSequenceController of the older intro stage: keeps the older START
// button hidden and disabled until revealed with a fade, and turns its first
// press into a welcome request and, after a delay, a puzzle request.
#pragma once

#include <string>

#include "engine/scene/coroutine.h"
#include "engine/scene/object.h"
#include "engine/ui/base_button.h"

namespace game::intro {

class StartSequenceController : public eng::Node {
    ENG_CLASS(StartSequenceController, eng::Node)

public:
    static constexpr double kRevealFadeSeconds = 0.3;

    std::string start_button_path = "../../IntroRoot/IntroUI/St";
    bool auto_hide_button_on_ready = true;
    bool auto_disable_button_on_ready = true;
    double welcome_delay = 1.0;

    void reveal_start();
    void hide_start();
    void reset_sequence();
    bool is_revealed() const { return revealed_; }
    bool has_started() const { return pressed_once_; }
    eng::BaseButton* start_button() const { return start_button_.get(); }

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Task on_start_button_pressed();

    eng::WeakRef<eng::BaseButton> start_button_;
    bool revealed_ = false;
    bool pressed_once_ = false;
};

}  // namespace game::intro
