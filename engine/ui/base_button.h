// BaseButton: the pointer logic every button shares. A left press (or a
// touch) on the button emits button_down; the action (toggling in toggle
// mode, then "pressed") fires on the press or on a release inside the
// button, by action_mode; the release emits button_up. With the focus, the
// accept action (Enter) presses and releases it the same way. A disabled
// button takes the pointer but does nothing with it.
#pragma once

#include "engine/ui/control.h"

namespace eng {

class BaseButton : public Control {
    ENG_CLASS(BaseButton, Control)

    enum ActionMode : int { ACTION_MODE_BUTTON_PRESS, ACTION_MODE_BUTTON_RELEASE };
    enum DrawMode : int { DRAW_NORMAL, DRAW_PRESSED, DRAW_HOVER, DRAW_DISABLED, DRAW_HOVER_PRESSED };

    BaseButton();

    void set_disabled(bool disabled);
    bool is_disabled() const { return disabled_; }
    void set_toggle_mode(bool on);
    bool is_toggle_mode() const { return toggle_mode_; }
    // The toggled state; setting it emits "toggled" when it changes.
    void set_pressed(bool pressed);
    void set_pressed_no_signal(bool pressed);
    bool is_pressed() const { return toggle_mode_ && pressed_; }
    void set_action_mode(ActionMode mode) { action_mode_ = mode; }
    ActionMode get_action_mode() const { return action_mode_; }
    // A release outside still counts, and the button shows pressed while held outside.
    void set_keep_pressed_outside(bool keep) { keep_pressed_outside_ = keep; }
    bool is_keep_pressed_outside() const { return keep_pressed_outside_; }
    // Mouse buttons that press it (bits of mouse_button_mask_bit); left by default.
    void set_button_mask(int mask) { button_mask_ = mask; }
    int get_button_mask() const { return button_mask_; }

    // Held down right now by the pointer.
    bool is_held() const { return press_attempt_; }
    DrawMode get_draw_mode() const;

protected:
    static void bind_members(ClassInfo& c);
    void _gui_input(InputEvent& event) override;
    void _gui_cancel() override;
    void _mouse_entered() override { queue_redraw(); }
    void _mouse_exited() override { queue_redraw(); }
    void _focus_exited() override;
    // The action fired (after toggling); subclasses react here, before "pressed".
    virtual void _pressed() {}
    virtual void _toggled(bool /*on*/) {}

private:
    void press_down(Vector2 local);
    void release(Vector2 local);
    void fire();

    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool pressed_ = false;
    ActionMode action_mode_ = ACTION_MODE_BUTTON_RELEASE;
    bool keep_pressed_outside_ = false;
    int button_mask_ = 1;  // left
    bool press_attempt_ = false;
    bool pressing_inside_ = false;
    // Who holds it: a touch index, or one of these.
    static constexpr int kHeldByMouse = -1, kHeldByKey = -2;
    int touch_index_ = kHeldByMouse;
};

}  // namespace eng
