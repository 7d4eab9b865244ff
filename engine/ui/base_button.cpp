/*
 * Turns pointer, touch and key events into one press at a time and reports its stages as signals.
 * _gui_input passes accepted events to press_down and release, which keep the press state and call
 * fire when action_mode_ says the action is due. press_attempt_ marks a press in progress,
 * touch_index_ records who owns it, and pressing_inside_ tracks whether the pointer is still over
 * the button. Signal receivers may free or disable the button, so code that follows an emit checks
 * again before it goes on.
 */
#include "engine/ui/base_button.h"

#include "engine/input/pointer_events.h"

namespace eng {

BaseButton::BaseButton() {
    set_focus_mode(FOCUS_ALL);
    set_mouse_filter(MOUSE_FILTER_STOP);
}

void BaseButton::bind_members(ClassInfo& c) {
    c.signal("pressed");
    c.signal("button_down");
    c.signal("button_up");
    c.signal("toggled", {"toggled_on"});
    c.property("disabled", &BaseButton::is_disabled, &BaseButton::set_disabled);
    c.property("toggle_mode", &BaseButton::is_toggle_mode, &BaseButton::set_toggle_mode);
    // Writing this property goes through set_pressed, so it can emit "toggled" and does nothing
    // outside toggle mode. It reads the toggled state, not whether the button is held down.
    c.property("button_pressed", &BaseButton::is_pressed, &BaseButton::set_pressed);
    c.property("action_mode", &BaseButton::get_action_mode, &BaseButton::set_action_mode);
    c.property("keep_pressed_outside", &BaseButton::is_keep_pressed_outside, &BaseButton::set_keep_pressed_outside);
    c.property("button_mask", &BaseButton::get_button_mask, &BaseButton::set_button_mask);
    c.method("is_pressed", &BaseButton::is_pressed);
    c.method("set_pressed_no_signal", &BaseButton::set_pressed_no_signal, {"pressed"});
    c.method("get_draw_mode", &BaseButton::get_draw_mode);
}

void BaseButton::set_disabled(bool disabled) {
    if (disabled_ == disabled) return;
    disabled_ = disabled;
    // Dropping the press here means that a release arriving after the button is enabled again
    // finds no press to complete.
    if (disabled) {
        press_attempt_ = false;
        pressing_inside_ = false;
    }
    queue_redraw();
}

void BaseButton::set_toggle_mode(bool on) {
    toggle_mode_ = on;
    // is_pressed already hides pressed_ outside toggle mode; clearing it makes a later return to
    // toggle mode start unpressed.
    if (!on) pressed_ = false;
    queue_redraw();
}

void BaseButton::set_pressed(bool pressed) {
    if (!toggle_mode_ || pressed_ == pressed) return;
    // The new state is stored before the hook and the signal, so receivers read it from
    // is_pressed, and one that sets the same value again returns at the check above.
    pressed_ = pressed;
    queue_redraw();
    _toggled(pressed);
    emit_signal("toggled", pressed);
}

void BaseButton::set_pressed_no_signal(bool pressed) {
    if (!toggle_mode_) return;
    pressed_ = pressed;
    queue_redraw();
}

// Disabled wins over everything, then a held press, then the toggled state. A press dragged
// outside without keep_pressed_outside_ no longer counts as held, so a plain button falls back to
// its normal look while a toggled one still draws as pressed.
BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled_) return DRAW_DISABLED;
    const bool hovered = is_hovered();
    const bool held = press_attempt_ && (pressing_inside_ || keep_pressed_outside_);
    if (held) return toggle_mode_ && pressed_ && hovered ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
    if (toggle_mode_ && pressed_) return hovered ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
    return hovered ? DRAW_HOVER : DRAW_NORMAL;
}

void BaseButton::fire() {
    if (toggle_mode_) {
        pressed_ = !pressed_;
        _toggled(pressed_);
        emit_signal("toggled", pressed_);
        if (!is_instance_valid(this)) return;
    }
    _pressed();
    emit_signal("pressed");
}

// The press state is set before "button_down" goes out, so is_held is already true for its
// receivers.
void BaseButton::press_down(Vector2 local) {
    press_attempt_ = true;
    pressing_inside_ = has_point(local);
    queue_redraw();
    const WeakRef<BaseButton> self(this);
    emit_signal("button_down");
    // The receiver may have freed the button, or disabled it and so cleared press_attempt_; in
    // both cases the action must not fire.
    if (self && action_mode_ == ACTION_MODE_BUTTON_PRESS && press_attempt_) fire();
}

// The decision to act is taken first, because the lines after it wipe the state it depends on.
// That state is cleared before fire, so receivers see a button that is no longer held. "button_up"
// follows even when the release does not trigger the action.
void BaseButton::release(Vector2 local) {
    const bool inside = has_point(local);
    const bool act = press_attempt_ && action_mode_ == ACTION_MODE_BUTTON_RELEASE && (inside || keep_pressed_outside_);
    press_attempt_ = false;
    pressing_inside_ = false;
    touch_index_ = kHeldByMouse;
    queue_redraw();
    const WeakRef<BaseButton> self(this);
    if (act) fire();
    if (self) emit_signal("button_up");
}

void BaseButton::_gui_input(InputEvent& event) {
    if (disabled_) return;
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (is_wheel_button(mb->button_index) || !(button_mask_ & mouse_button_mask_bit(mb->button_index))) return;
        // Accepted first: a receiver of the signals below may free the button.
        accept_event();
        if (mb->pressed) {
            // A press already in progress keeps its owner, whichever device began it.
            if (!press_attempt_) {
                touch_index_ = kHeldByMouse;
                press_down(mb->position);
            }
        } else if (press_attempt_ && touch_index_ == kHeldByMouse) {
            release(mb->position);
        }
    } else if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        accept_event();
        if (touch->pressed) {
            if (!press_attempt_) {
                // Remembering the finger keeps others out: while finger 0 holds the button, a
                // press by finger 1 is ignored and its release does not match touch_index_.
                touch_index_ = touch->index;
                press_down(touch->position);
            }
        } else if (press_attempt_ && touch_index_ == touch->index) {
            release(touch->position);
        }
    } else if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        if (press_attempt_ && touch_index_ == kHeldByMouse) {
            const bool inside = has_point(mm->position);
            // Motion redraws only when the pointer crosses the edge, not on each event.
            if (inside != pressing_inside_) {
                pressing_inside_ = inside;
                queue_redraw();
            }
        }
    } else if (auto* drag = dynamic_cast<InputEventScreenDrag*>(&event)) {
        if (press_attempt_ && touch_index_ == drag->index) {
            const bool inside = has_point(drag->position);
            if (inside != pressing_inside_) {
                pressing_inside_ = inside;
                queue_redraw();
            }
        }
    } else if (event.is_action_pressed("ui_accept")) {
        // The focused button: Enter presses it as the pointer would, in place.
        accept_event();
        if (!press_attempt_) {
            touch_index_ = kHeldByKey;
            // A key has no position, so the centre of the button stands in for one in the
            // has_point test.
            press_down(get_size() / 2.0);
        }
    } else if (event.is_action_released("ui_accept") && press_attempt_ && touch_index_ == kHeldByKey) {
        accept_event();
        release(get_size() / 2.0);
    }
}

// A key press in progress ends when the focus moves on (its release goes elsewhere).
void BaseButton::_focus_exited() {
    if (press_attempt_ && touch_index_ == kHeldByKey) _gui_cancel();
}

// Ends a press without firing the action, yet still emits "button_up" to match the earlier
// "button_down".
void BaseButton::_gui_cancel() {
    if (!press_attempt_) return;
    press_attempt_ = false;
    pressing_inside_ = false;
    touch_index_ = kHeldByMouse;
    queue_redraw();
    emit_signal("button_up");
}

}  // namespace eng
