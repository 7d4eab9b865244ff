// Named actions and the keys that fire them. Two actions exist from the
// start: "ui_accept" (Enter, keypad Enter) and "ui_cancel" (Escape, the
// phone's Back button). Actions are matched by key code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"

namespace eng::input_map {

bool has_action(std::string_view action);
std::vector<std::string> get_actions();
// Adds an action with no keys (nothing when it exists).
void add_action(std::string_view action);
void action_add_key(std::string_view action, Key key);
void action_erase_keys(std::string_view action);
// Whether pressing `key` fires `action`.
bool key_matches(std::string_view action, Key key);
// The actions `key` fires, in the order they were added.
std::vector<std::string> actions_for_key(Key key);
// Back to the two built-in actions (tests).
void reset_to_defaults();

}  // namespace eng::input_map
