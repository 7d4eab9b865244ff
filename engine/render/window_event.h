// What the game window reports, in the platform's own terms turned into
// ours: pointer, wheel, touch, keys, text, size and focus. The input layer
// turns these into input events. Positions are in frame pixels (the
// viewport's coordinates).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_events.h"

namespace eng {

struct WindowTouch {
    enum class State { Pressed, Moved, Stationary, Released };
    int index = 0;  // small and stable while the finger is down: 0 for the first finger
    Vector2 position;
    State state = State::Moved;
};

struct WindowEvent {
    enum class Kind {
        MouseButton,     // button, pressed, double_click
        MouseMotion,     // position, button_mask
        Wheel,           // wheel_steps, pan_delta
        Touch,           // touches (every finger of the gesture, each with its state)
        TouchCanceled,   // the system took every finger away (none was lifted)
        Key,             // key, unicode, pressed, echo
        TextInput,       // commit, preedit (input-method composition)
        Resize,          // size
        FocusGained,
        FocusLost,
        CloseRequested,
    };
    Kind kind = Kind::MouseMotion;

    Vector2 position;  // the pointer, for mouse and wheel events
    MouseButton button = MouseButton::None;
    bool pressed = false;
    bool double_click = false;
    int button_mask = 0;  // buttons held, see mouse_button_mask_bit
    KeyModifiers modifiers;

    // Wheel notches, positive y away from the player (up) and positive x to
    // the right; pan_delta is a trackpad's pixel movement when it sends one.
    Vector2 wheel_steps;
    Vector2 pan_delta;

    std::vector<WindowTouch> touches;

    Key key = Key::None;
    char32_t unicode = 0;
    bool echo = false;

    std::string commit;
    std::string preedit;

    Vector2i size;

    static WindowEvent of(Kind kind) {
        WindowEvent event;
        event.kind = kind;
        return event;
    }
};

}  // namespace eng
