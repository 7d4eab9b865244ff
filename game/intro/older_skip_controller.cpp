/*
 * Merges key, mouse and timer triggers into one latched skip. Input and timer handlers check
 * armed() and then go through request_skip, which sends its two signals once until reset_skip
 * clears the latch.
 */
#include "game/intro/older_skip_controller.h"

#include "engine/input/pointer_events.h"
#include "game/intro/intro_contract.h"

namespace game::intro {

void SkipController::bind_members(eng::ClassInfo& c) {
    c.method(contract::request_skip, &SkipController::request_skip);
    c.method(contract::reset_skip, &SkipController::reset_skip);
    c.method(contract::set_enabled, &SkipController::set_enabled, {"value"});
    c.method(contract::has_skipped, &SkipController::has_skipped);
    c.property("enabled", &SkipController::enabled);
    c.property("allow_escape_key", &SkipController::allow_escape_key);
    c.property("allow_enter_key", &SkipController::allow_enter_key);
    c.property("allow_mouse_click", &SkipController::allow_mouse_click);
    c.property("skip_after_seconds", &SkipController::skip_after_seconds);
    c.signal(contract::skip_requested);
    c.signal(contract::skip_completed);
}

// Doesn't look at enabled, so a direct call skips even while input and timer are switched off.
void SkipController::request_skip() {
    if (already_skipped_) return;
    // Set before the signals, so a listener that calls request_skip again returns at once.
    already_skipped_ = true;
    emit_signal(contract::skip_requested);
    emit_signal(contract::skip_completed);
}

void SkipController::reset_skip() {
    already_skipped_ = false;
    // Without this, a timer that had run out would skip again on the next armed frame.
    time_passed_ = 0.0;
}

void SkipController::_process(double delta) {
    // Zero or less turns the timer off. Time counts only while armed, so disabling pauses the
    // count and enabling resumes it.
    if (!armed() || skip_after_seconds <= 0.0) return;
    time_passed_ += delta;
    if (time_passed_ >= skip_after_seconds) request_skip();
}

void SkipController::_unhandled_input(eng::InputEvent& event) {
    if (!armed()) return;
    const auto* mouse = dynamic_cast<const eng::InputEventMouseButton*>(&event);
    const bool skips = (allow_escape_key && event.is_action_pressed("ui_cancel")) ||
                       (allow_enter_key && event.is_action_pressed("ui_accept")) ||
                       (allow_mouse_click && mouse && mouse->pressed);
    if (skips) request_skip();
}

}  // namespace game::intro
