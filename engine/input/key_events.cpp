/*
 * Builds, exposes and prints the events for keys, named actions and input-method text. The make
 * functions fill a fresh shared event from their arguments. A key event finds its actions through
 * the input map, while an action event carries its action's name itself.
 */
#include "engine/input/key_events.h"

#include "engine/core/utf8.h"
#include "engine/input/input_map.h"

namespace eng {

// ---- InputEventKey ----

void InputEventKey::bind_members(ClassInfo& c) {
    c.property("keycode", &InputEventKey::keycode);
    c.property("pressed", &InputEventKey::pressed);
    c.property("echo", &InputEventKey::echo);
    // The character is exposed as a 64-bit integer, so it needs a converting getter and setter
    // where the other fields are bound directly.
    c.property("unicode", [](const InputEventKey& e) { return std::int64_t(e.unicode); },
               [](InputEventKey& e, std::int64_t v) { e.unicode = char32_t(v); });
}

std::shared_ptr<InputEventKey> InputEventKey::make(Key keycode, bool pressed, char32_t unicode, bool echo) {
    auto e = std::make_shared<InputEventKey>();
    e->keycode = keycode;
    e->pressed = pressed;
    e->unicode = unicode;
    e->echo = echo;
    return e;
}

// Only the key code is compared, so a release or an echo matches too and modifiers play no part.
// The map is asked on each call, so a new binding also applies to events already made.
bool InputEventKey::is_action(std::string_view action) const { return input_map::key_matches(action, keycode); }

std::string InputEventKey::as_text() const {
    std::string text = "InputEventKey: keycode=" + key_name(keycode);
    if (unicode) {
        text += ", unicode=";
        utf8::append(text, unicode);
    }
    // The std::string is needed because a literal plus the chosen literal would be two pointers,
    // which cannot be added.
    text += std::string(", pressed=") + (pressed ? "true" : "false") + ", echo=" + (echo ? "true" : "false");
    return text;
}

// ---- InputEventAction ----

void InputEventAction::bind_members(ClassInfo& c) {
    c.property("action", &InputEventAction::action);
    c.property("pressed", &InputEventAction::pressed);
}

std::shared_ptr<InputEventAction> InputEventAction::make(std::string action, bool pressed) {
    auto e = std::make_shared<InputEventAction>();
    e->action = std::move(action);
    e->pressed = pressed;
    return e;
}

std::string InputEventAction::as_text() const {
    return "InputEventAction: action=" + action + ", pressed=" + (pressed ? "true" : "false");
}

// ---- InputEventTextInput ----

void InputEventTextInput::bind_members(ClassInfo& c) {
    c.property("commit", &InputEventTextInput::commit);
    c.property("preedit", &InputEventTextInput::preedit);
}

std::shared_ptr<InputEventTextInput> InputEventTextInput::make(std::string commit, std::string preedit) {
    auto e = std::make_shared<InputEventTextInput>();
    e->commit = std::move(commit);
    e->preedit = std::move(preedit);
    return e;
}

std::string InputEventTextInput::as_text() const {
    // Both texts go in unescaped, so a quote inside them shows as it is.
    return "InputEventTextInput: commit=\"" + commit + "\", preedit=\"" + preedit + "\"";
}

}  // namespace eng
