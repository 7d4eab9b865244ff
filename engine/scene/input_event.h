// InputEvent: the base of every input event the dispatcher delivers (mouse,
// touch, keys, actions). The input layer derives the concrete kinds; nodes
// receive events in _input and _unhandled_input.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/resource.h"

namespace eng {

class InputEvent : public Resource {
    ENG_CLASS(InputEvent, Resource)

    virtual bool is_pressed() const { return false; }
    virtual bool is_echo() const { return false; }
    // A button, finger or key going down or up (not a repeat, a wheel notch
    // or motion): the moments a player waits to see answered.
    virtual bool is_press_or_release() const { return false; }
    // Whether the event belongs to a named action ("ui_cancel", "ui_accept").
    virtual bool is_action(std::string_view action) const;
    bool is_action_pressed(std::string_view action, bool allow_echo = false) const;
    bool is_action_released(std::string_view action) const;
    virtual std::string as_text() const { return get_class(); }

    // Set once a receiver has consumed the event; dispatch then stops.
    bool is_handled() const { return handled_; }
    void set_handled(bool handled = true) { handled_ = handled; }

    int device = 0;

private:
    static void bind_members(ClassInfo& c);
    bool handled_ = false;
};

}  // namespace eng
