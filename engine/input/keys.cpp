/*
 * Names a key code by trying the table first, then the F1 to F12 range, then the printable
 * characters, and settles for "Unknown" when none fits.
 */
#include "engine/input/keys.h"

#include <array>
#include <utility>

#include "engine/core/utf8.h"

namespace eng {

std::string key_name(Key key) {
    // The size is written out, so adding a row means raising 27. Space has a row because the
    // printable range below starts after 0x20.
    static const std::array<std::pair<Key, const char*>, 27> named = {{
        {Key::Space, "Space"},       {Key::Escape, "Escape"},     {Key::Tab, "Tab"},
        {Key::Backtab, "Backtab"},   {Key::Backspace, "Backspace"}, {Key::Enter, "Enter"},
        {Key::KpEnter, "Kp Enter"},  {Key::Insert, "Insert"},     {Key::Delete, "Delete"},
        {Key::Pause, "Pause"},       {Key::Home, "Home"},         {Key::End, "End"},
        {Key::Left, "Left"},         {Key::Up, "Up"},             {Key::Right, "Right"},
        {Key::Down, "Down"},         {Key::PageUp, "PageUp"},     {Key::PageDown, "PageDown"},
        {Key::Shift, "Shift"},       {Key::Ctrl, "Ctrl"},         {Key::Meta, "Meta"},
        {Key::Alt, "Alt"},           {Key::CapsLock, "CapsLock"}, {Key::Menu, "Menu"},
        {Key::Back, "Back"},         {Key::None, "None"},         {Key::Unknown, "Unknown"},
    }};
    for (const auto& [k, name] : named)
        if (k == key) return name;
    const auto code = std::int64_t(key);
    // The function keys have consecutive codes, so the offset gives the number: F5 is F1 + 4, and
    // 4 + 1 makes 5.
    if (code >= std::int64_t(Key::F1) && code <= std::int64_t(Key::F12))
        return "F" + std::to_string(code - std::int64_t(Key::F1) + 1);
    // Below Special a code is the character's Unicode value and can be written out directly.
    if (code > 0x20 && code < std::int64_t(Key::Special)) {
        std::string text;
        utf8::append(text, char32_t(code));
        return text;
    }
    return "Unknown";
}

}  // namespace eng
