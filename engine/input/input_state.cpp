/*
 * One shared State is written by Input::record and read by the queries. Button events change
 * single bits, motion events replace the whole mask, and keys, actions and touches come and go
 * with their press and release events. Other events, such as pan gestures and input-method text,
 * change nothing.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/input/input_map.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"

namespace eng {

namespace {

// Input is a main-thread matter: events are recorded and read on the loop.
struct State {
    int mouse_mask = 0;
    Vector2 mouse_position;
    std::set<Key> keys;
    // The transparent comparison lets is_action_pressed look up a string_view without building a
    // string.
    std::set<std::string, std::less<>> actions;  // held through action events
    // Kept in a vector because get_touch_indexes reports the fingers in stored order.
    std::vector<std::pair<int, Vector2>> touches;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool Input::is_mouse_button_pressed(MouseButton button) {
    // None maps to 0 and so never reads as pressed; Middle tests 1 << 2 = 4.
    return (state().mouse_mask & mouse_button_mask_bit(button)) != 0;
}

int Input::get_mouse_button_mask() { return state().mouse_mask; }

Vector2 Input::get_mouse_position() { return state().mouse_position; }

bool Input::is_key_pressed(Key key) { return state().keys.count(key) > 0; }

bool Input::is_action_pressed(std::string_view action) {
    const State& s = state();
    if (s.actions.find(action) != s.actions.end()) return true;
    // Held keys are matched against the input map as it is now, so a changed binding counts at
    // once.
    return std::any_of(s.keys.begin(), s.keys.end(), [&](Key k) { return input_map::key_matches(action, k); });
}

std::vector<int> Input::get_touch_indexes() {
    std::vector<int> out;
    for (const auto& [index, pos] : state().touches) out.push_back(index);
    return out;
}

Vector2 Input::get_touch_position(int index) {
    for (const auto& [i, pos] : state().touches)
        if (i == index) return pos;
    return {};
}

void Input::record(const InputEvent& event) {
    State& s = state();
    if (auto* mb = dynamic_cast<const InputEventMouseButton*>(&event)) {
        s.mouse_position = mb->global_position;
        // A wheel notch is not a held button, so it moves the position but leaves the mask alone.
        if (!is_wheel_button(mb->button_index)) {
            const int bit = mouse_button_mask_bit(mb->button_index);
            s.mouse_mask = mb->pressed ? (s.mouse_mask | bit) : (s.mouse_mask & ~bit);
        }
    } else if (auto* mm = dynamic_cast<const InputEventMouseMotion*>(&event)) {
        s.mouse_position = mm->global_position;
        // Taking the mask whole means that a release which never arrived is put right by the next
        // motion.
        s.mouse_mask = mm->button_mask;
    } else if (auto* key = dynamic_cast<const InputEventKey*>(&event)) {
        if (key->pressed)
            s.keys.insert(key->keycode);
        else
            s.keys.erase(key->keycode);
    } else if (auto* action = dynamic_cast<const InputEventAction*>(&event)) {
        if (action->pressed)
            s.actions.insert(action->action);
        else if (auto it = s.actions.find(action->action); it != s.actions.end())
            s.actions.erase(it);
    } else if (auto* touch = dynamic_cast<const InputEventScreenTouch*>(&event)) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const auto& t) { return t.first == touch->index; });
        if (touch->pressed) {
            // A second press of a known finger updates its position and keeps its place, so no
            // index is listed twice.
            if (it == s.touches.end())
                s.touches.emplace_back(touch->index, touch->global_position);
            else
                it->second = touch->global_position;
        } else if (it != s.touches.end()) {
            s.touches.erase(it);
        }
    } else if (auto* drag = dynamic_cast<const InputEventScreenDrag*>(&event)) {
        for (auto& t : s.touches)
            if (t.first == drag->index) t.second = drag->global_position;
    }
}

void Input::reset() { state() = State{}; }

}  // namespace eng
