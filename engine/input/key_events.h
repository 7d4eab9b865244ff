// Keyboard events, named actions and text from an input method.
#pragma once

#include <memory>
#include <string>

#include "engine/input/keys.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/input_event.h"

namespace eng {

class InputEventKey : public InputEvent {
    ENG_CLASS(InputEventKey, InputEvent)

    Key keycode = Key::None;
    char32_t unicode = 0;  // the character the key types, 0 for none
    bool pressed = false;
    bool echo = false;  // an automatic repeat while the key is held
    KeyModifiers modifiers;

    static std::shared_ptr<InputEventKey> make(Key keycode, bool pressed, char32_t unicode = 0, bool echo = false);

    bool is_pressed() const override { return pressed; }
    bool is_echo() const override { return echo; }
    bool is_press_or_release() const override { return !echo; }
    bool is_action(std::string_view action) const override;
    Key get_keycode() const { return keycode; }
    std::string as_text() const override;

private:
    static void bind_members(ClassInfo& c);
};

// An action fired directly (by a test or a platform button), without a key.
class InputEventAction : public InputEvent {
    ENG_CLASS(InputEventAction, InputEvent)

    std::string action;
    bool pressed = false;

    static std::shared_ptr<InputEventAction> make(std::string action, bool pressed);

    bool is_pressed() const override { return pressed; }
    bool is_press_or_release() const override { return true; }
    bool is_action(std::string_view name) const override { return !name.empty() && name == action; }
    std::string as_text() const override;

private:
    static void bind_members(ClassInfo& c);
};

// Text from an input method (composed characters, an on-screen keyboard):
// `commit` is final text to insert; `preedit` is the composition still open
// (empty once it is committed or cancelled).
class InputEventTextInput : public InputEvent {
    ENG_CLASS(InputEventTextInput, InputEvent)

    std::string commit;
    std::string preedit;

    static std::shared_ptr<InputEventTextInput> make(std::string commit, std::string preedit = {});

    std::string as_text() const override;

private:
    static void bind_members(ClassInfo& c);
};

}  // namespace eng
