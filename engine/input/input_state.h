// What is held down right now: mouse buttons, keys, touches and actions, and
// where the mouse is. The input dispatcher feeds every event through
// Input::record before delivering it, so handlers see the state with their
// event already counted.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/input/keys.h"

namespace eng {

class InputEvent;

class Input {
public:
    static bool is_mouse_button_pressed(MouseButton button);
    static int get_mouse_button_mask();
    // Last mouse position seen, in viewport coordinates.
    static Vector2 get_mouse_position();
    static bool is_key_pressed(Key key);
    // Held through any of its keys (or an action event).
    static bool is_action_pressed(std::string_view action);
    // Indexes of the fingers touching, in the order they went down.
    static std::vector<int> get_touch_indexes();
    static Vector2 get_touch_position(int index);  // (0, 0) when not touching

    static void record(const InputEvent& event);
    // Everything released (the window lost focus; between tests).
    static void reset();
};

}  // namespace eng
