// Key codes and mouse buttons. Printable keys carry their Unicode value
// (upper-case letters for A..Z); special keys live above the Unicode range.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

enum class Key : std::int64_t {
    None = 0,
    Space = 0x20,
    Apostrophe = 0x27,
    Comma = 0x2C,
    Minus = 0x2D,
    Period = 0x2E,
    Slash = 0x2F,
    Num0 = 0x30, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,

    Special = 0x400000,
    Escape,
    Tab,
    Backtab,
    Backspace,
    Enter,
    KpEnter,
    Insert,
    Delete,
    Pause,
    Home,
    End,
    Left,
    Up,
    Right,
    Down,
    PageUp,
    PageDown,
    Shift,
    Ctrl,
    Meta,
    Alt,
    CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Menu,
    Back,  // the phone's back button
    Unknown = 0x7FFFFF,
};

// "Escape", "Enter", "A", ...; "Unknown" for codes without a name.
std::string key_name(Key key);

enum class MouseButton : int {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 3,
    WheelUp = 4,
    WheelDown = 5,
    WheelLeft = 6,
    WheelRight = 7,
    Xbutton1 = 8,
    Xbutton2 = 9,
};

// Bits of a button mask: bit (button - 1) is set while the button is down.
enum MouseButtonMask : int {
    MOUSE_BUTTON_MASK_LEFT = 1 << 0,
    MOUSE_BUTTON_MASK_RIGHT = 1 << 1,
    MOUSE_BUTTON_MASK_MIDDLE = 1 << 2,
};

constexpr int mouse_button_mask_bit(MouseButton button) {
    return button == MouseButton::None ? 0 : 1 << (int(button) - 1);
}

constexpr bool is_wheel_button(MouseButton button) {
    return button == MouseButton::WheelUp || button == MouseButton::WheelDown || button == MouseButton::WheelLeft ||
           button == MouseButton::WheelRight;
}

}  // namespace eng
