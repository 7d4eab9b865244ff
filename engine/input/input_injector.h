// Feeds made-up input into a tree's queue as the platform would: pointer
// events carry the movement since the last one and the buttons held, typed
// text arrives as key presses with their characters. The events are
// dispatched at the next frame's input step, through the real dispatch.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/input/keys.h"

namespace eng {

class SceneTree;
class InputEvent;

class InputInjector {
public:
    explicit InputInjector(SceneTree& tree) : tree_(tree) {}

    // ---- mouse ----
    void mouse_move(Vector2 to);
    void mouse_press(Vector2 at, MouseButton button = MouseButton::Left, bool double_click = false);
    void mouse_release(Vector2 at, MouseButton button = MouseButton::Left);
    void click(Vector2 at, MouseButton button = MouseButton::Left);
    // A press at `from`, motion in `steps` steps, a release at `to`.
    void mouse_drag(Vector2 from, Vector2 to, int steps = 4);
    // One wheel notch press and release (amount: notches).
    void wheel(Vector2 at, MouseButton direction, double amount = 1.0);
    void pan(Vector2 at, Vector2 delta);

    // ---- touch ----
    void touch_press(Vector2 at, int index = 0);
    void touch_move(Vector2 to, int index = 0);
    void touch_release(Vector2 at, int index = 0);
    void tap(Vector2 at, int index = 0);
    void touch_drag(Vector2 from, Vector2 to, int steps = 4, int index = 0);

    // ---- keys and text ----
    void key_press(Key key, char32_t unicode = 0, bool echo = false);
    void key_release(Key key);
    void key_tap(Key key, char32_t unicode = 0);
    // Each character as a key press and release.
    void type_text(std::string_view text);
    // Text committed by an input method (composition).
    void ime_commit(std::string_view text);
    void ime_preedit(std::string_view text);
    void action(std::string_view name, bool pressed);

    Vector2 mouse_position() const { return mouse_; }

private:
    void push(std::shared_ptr<InputEvent> event);

    SceneTree& tree_;
    Vector2 mouse_;
    int mask_ = 0;
    std::map<int, Vector2> touches_;
};

}  // namespace eng
