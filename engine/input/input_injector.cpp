/*
 * Builds input events and pushes them into the scene tree, keeping the state that makes them
 * consistent: the last mouse position, the mask of held buttons and the position of each finger
 * down. Clicks, drags and taps are made from the single press, move and release calls, so they
 * update the same state. Held keys are not tracked, so a key_press needs its own key_release.
 */
#include "engine/input/input_injector.h"

#include <algorithm>
#include <string>

#include "engine/core/utf8.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/scene_tree.h"

namespace eng {

namespace {

// The key code a typed character comes with: letters as their capitals,
// other printable characters as themselves, a line break as Enter.
Key key_for(char32_t c) {
    if (c == U'\n') return Key::Enter;
    // Key has letter codes for capitals only: for c the sum is 0x63 - 0x61 + 0x41 = 0x43, which is
    // Key::C.
    if (c >= U'a' && c <= U'z') return Key(c - U'a' + U'A');
    return Key(c);
}

}  // namespace

void InputInjector::push(std::shared_ptr<InputEvent> event) { tree_.push_input(std::move(event)); }

void InputInjector::mouse_move(Vector2 to) {
    // The event is built before mouse_ changes, since the movement is measured from the old
    // position: (10, 10) to (15, 30) gives (5, 20).
    push(InputEventMouseMotion::make(to, to - mouse_, mask_));
    mouse_ = to;
}

void InputInjector::mouse_press(Vector2 at, MouseButton button, bool double_click) {
    if (at != mouse_) mouse_move(at);
    if (!is_wheel_button(button)) mask_ |= mouse_button_mask_bit(button);
    auto e = InputEventMouseButton::make(at, button, true, double_click);
    // Replaces the single bit set by make with all held buttons: Right pressed while Left is down
    // gives 1 | 2 = 3.
    e->button_mask = mask_;
    push(e);
}

void InputInjector::mouse_release(Vector2 at, MouseButton button) {
    if (at != mouse_) mouse_move(at);
    // Cleared after the move, which still reports the button as held, but before the release
    // event, which no longer does.
    if (!is_wheel_button(button)) mask_ &= ~mouse_button_mask_bit(button);
    auto e = InputEventMouseButton::make(at, button, false);
    e->button_mask = mask_;
    push(e);
}

void InputInjector::click(Vector2 at, MouseButton button) {
    mouse_press(at, button);
    mouse_release(at, button);
}

void InputInjector::mouse_drag(Vector2 from, Vector2 to, int steps) {
    mouse_press(from);
    steps = std::max(1, steps);
    // The division is done in double: four steps give 0.25, 0.5, 0.75 and 1, where integers would
    // give 0 until the last.
    for (int i = 1; i <= steps; ++i) mouse_move(from.lerp(to, double(i) / steps));
    mouse_release(to);
}

void InputInjector::wheel(Vector2 at, MouseButton direction, double amount) {
    if (at != mouse_) mouse_move(at);
    auto press = InputEventMouseButton::make(at, direction, true);
    press->factor = amount;
    press->button_mask = mask_;
    push(press);
    auto release = InputEventMouseButton::make(at, direction, false);
    release->factor = amount;
    release->button_mask = mask_;
    push(release);
}

void InputInjector::pan(Vector2 at, Vector2 delta) { push(InputEventPanGesture::make(at, delta)); }

void InputInjector::touch_press(Vector2 at, int index) {
    touches_[index] = at;
    push(InputEventScreenTouch::make(at, true, index));
}

void InputInjector::touch_move(Vector2 to, int index) {
    // A finger not yet tracked has no earlier position, so its first move reports no movement.
    const Vector2 from = touches_.count(index) ? touches_[index] : to;
    touches_[index] = to;
    push(InputEventScreenDrag::make(to, to - from, index));
}

void InputInjector::touch_release(Vector2 at, int index) {
    if (touches_.count(index) && touches_[index] != at) touch_move(at, index);
    touches_.erase(index);
    push(InputEventScreenTouch::make(at, false, index));
}

void InputInjector::tap(Vector2 at, int index) {
    touch_press(at, index);
    touch_release(at, index);
}

void InputInjector::touch_drag(Vector2 from, Vector2 to, int steps, int index) {
    touch_press(from, index);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) touch_move(from.lerp(to, double(i) / steps), index);
    touch_release(to, index);
}

void InputInjector::key_press(Key key, char32_t unicode, bool echo) {
    push(InputEventKey::make(key, true, unicode, echo));
}

void InputInjector::key_release(Key key) { push(InputEventKey::make(key, false)); }

void InputInjector::key_tap(Key key, char32_t unicode) {
    key_press(key, unicode);
    key_release(key);
}

void InputInjector::type_text(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        // The loop has no step of its own; utf8::next moves pos on. A line break goes out as Enter
        // with no character.
        const char32_t c = utf8::next(text, pos);
        key_tap(key_for(c), c == U'\n' ? 0 : c);
    }
}

void InputInjector::ime_commit(std::string_view text) { push(InputEventTextInput::make(std::string(text))); }

void InputInjector::ime_preedit(std::string_view text) { push(InputEventTextInput::make({}, std::string(text))); }

void InputInjector::action(std::string_view name, bool pressed) {
    push(InputEventAction::make(std::string(name), pressed));
}

}  // namespace eng
