/*
 * Registers the reflected members of resources and input events, and builds the action queries of
 * an event from is_action, is_pressed and is_echo.
 */
#include "engine/scene/resource.h"

#include "engine/scene/input_event.h"

namespace eng {

void Resource::bind_members(ClassInfo& c) {
    c.property("resource_path", &Resource::get_path, [](Resource& r, const std::string& p) { r.set_path(p); });
}

// The base answer matches no action, so with it both queries below are false whatever the pressed
// state.
bool InputEvent::is_action(std::string_view) const { return false; }

bool InputEvent::is_action_pressed(std::string_view action, bool allow_echo) const {
    return is_action(action) && is_pressed() && (allow_echo || !is_echo());
}

bool InputEvent::is_action_released(std::string_view action) const { return is_action(action) && !is_pressed(); }

void InputEvent::bind_members(ClassInfo& c) {
    c.method("is_pressed", &InputEvent::is_pressed);
    c.method("is_echo", &InputEvent::is_echo);
    c.method("is_action_pressed", [](const InputEvent& e, const std::string& a, bool echo) {
        return e.is_action_pressed(a, echo);
    }, {"action", "allow_echo"}, {false});
    c.method("as_text", &InputEvent::as_text);
}

}  // namespace eng
