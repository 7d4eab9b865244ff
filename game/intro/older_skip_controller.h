// SkipController of the older intro stage: a press of the cancel or accept
// action, optionally any mouse press or a timer, becomes one skip request.
#pragma once

#include "engine/scene/node.h"

namespace game::intro {

class SkipController : public eng::Node {
    ENG_CLASS(SkipController, eng::Node)

public:
    bool enabled = true;
    bool allow_escape_key = true;
    bool allow_enter_key = true;
    bool allow_mouse_click = false;
    double skip_after_seconds = 0.0;

    void request_skip();
    void reset_skip();
    void set_enabled(bool value) { enabled = value; }
    bool has_skipped() const { return already_skipped_; }
    double time_passed() const { return time_passed_; }

    void _process(double delta) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    static void bind_members(eng::ClassInfo& c);
    bool armed() const { return enabled && !already_skipped_; }

    bool already_skipped_ = false;
    double time_passed_ = 0.0;
};

}  // namespace game::intro
