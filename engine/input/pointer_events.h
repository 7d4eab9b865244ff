// Pointer events: mouse buttons and wheel, mouse motion, touches, touch drags
// and the trackpad pan gesture. `position` is in the receiver's frame (a
// control's local coordinates inside gui_input, the viewport otherwise);
// `global_position` always stays in viewport coordinates.
#pragma once

#include <memory>

#include "engine/core/math_types.h"
#include "engine/input/keys.h"
#include "engine/scene/input_event.h"

namespace eng {

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool operator==(const KeyModifiers&) const = default;
};

class InputEventPointer : public InputEvent {
    ENG_CLASS(InputEventPointer, InputEvent)

    Vector2 position;
    Vector2 global_position;

    Vector2 get_position() const { return position; }
    Vector2 get_global_position() const { return global_position; }

    // A copy whose position (and relative movement, where the kind has one)
    // is mapped by `xform`; the handled flag starts clear.
    std::shared_ptr<InputEventPointer> xformed_by(const Transform2D& xform) const;

protected:
    virtual std::shared_ptr<InputEventPointer> clone() const = 0;
    // Maps the kind's own vectors (relative movement, pan delta).
    virtual void xform_extra(const Transform2D& /*xform*/) {}
    void copy_pointer_fields_to(InputEventPointer& to) const;

private:
    static void bind_members(ClassInfo& c);
};

class InputEventMouse : public InputEventPointer {
    ENG_CLASS(InputEventMouse, InputEventPointer)

    int button_mask = 0;  // buttons held, see mouse_button_mask_bit
    KeyModifiers modifiers;

    int get_button_mask() const { return button_mask; }

private:
    static void bind_members(ClassInfo& c);
};

class InputEventMouseButton : public InputEventMouse {
    ENG_CLASS(InputEventMouseButton, InputEventMouse)

    MouseButton button_index = MouseButton::None;
    bool pressed = false;
    bool double_click = false;
    bool canceled = false;
    double factor = 1.0;  // wheel amount in notches (1 for one notch)

    static std::shared_ptr<InputEventMouseButton> make(Vector2 position, MouseButton button, bool pressed,
                                                       bool double_click = false);

    bool is_pressed() const override { return pressed; }
    bool is_press_or_release() const override { return !is_wheel_button(button_index); }
    MouseButton get_button_index() const { return button_index; }
    bool is_double_click() const { return double_click; }
    std::string as_text() const override;

protected:
    std::shared_ptr<InputEventPointer> clone() const override;

private:
    static void bind_members(ClassInfo& c);
};

class InputEventMouseMotion : public InputEventMouse {
    ENG_CLASS(InputEventMouseMotion, InputEventMouse)

    Vector2 relative;  // movement since the previous motion
    Vector2 velocity;  // pixels per second

    static std::shared_ptr<InputEventMouseMotion> make(Vector2 position, Vector2 relative, int button_mask = 0);

    Vector2 get_relative() const { return relative; }
    std::string as_text() const override;

protected:
    std::shared_ptr<InputEventPointer> clone() const override;
    void xform_extra(const Transform2D& xform) override;

private:
    static void bind_members(ClassInfo& c);
};

// One finger down or up. `index` tells fingers apart for as long as they touch.
class InputEventScreenTouch : public InputEventPointer {
    ENG_CLASS(InputEventScreenTouch, InputEventPointer)

    int index = 0;
    bool pressed = false;
    bool double_tap = false;
    bool canceled = false;

    static std::shared_ptr<InputEventScreenTouch> make(Vector2 position, bool pressed, int index = 0);

    bool is_pressed() const override { return pressed; }
    bool is_press_or_release() const override { return true; }
    int get_index() const { return index; }
    std::string as_text() const override;

protected:
    std::shared_ptr<InputEventPointer> clone() const override;

private:
    static void bind_members(ClassInfo& c);
};

// A finger moving while it touches.
class InputEventScreenDrag : public InputEventPointer {
    ENG_CLASS(InputEventScreenDrag, InputEventPointer)

    int index = 0;
    Vector2 relative;
    Vector2 velocity;

    static std::shared_ptr<InputEventScreenDrag> make(Vector2 position, Vector2 relative, int index = 0);

    int get_index() const { return index; }
    Vector2 get_relative() const { return relative; }
    std::string as_text() const override;

protected:
    std::shared_ptr<InputEventPointer> clone() const override;
    void xform_extra(const Transform2D& xform) override;

private:
    static void bind_members(ClassInfo& c);
};

// A two-finger trackpad scroll; `delta` is in scroll steps (positive y: down).
class InputEventPanGesture : public InputEventPointer {
    ENG_CLASS(InputEventPanGesture, InputEventPointer)

    Vector2 delta;
    KeyModifiers modifiers;

    static std::shared_ptr<InputEventPanGesture> make(Vector2 position, Vector2 delta);

    Vector2 get_delta() const { return delta; }
    std::string as_text() const override;

protected:
    std::shared_ptr<InputEventPointer> clone() const override;

private:
    static void bind_members(ClassInfo& c);
};

}  // namespace eng
