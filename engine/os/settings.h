// Read-only application settings by name ("app/security/api_secret").
// A value comes from, in this order: the environment variable SETTING_
// under the program's prefix (eng::app_info), followed by the name in upper
// case with every other character as '_' (<prefix>SETTING_APP_SECURITY_API_SECRET),
// then the program's settings file in the per-user data folder, then the
// caller's default. Packaged files never hold settings, so no secret ships with the game.
//
// File form: "key = value" lines; "[section]" lines prefix the keys below
// them with "section/"; lines starting with ';' or '#' are comments; a value
// in double quotes keeps its blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::settings {

std::string setting(std::string_view key, std::string_view default_value = "");
bool has_setting(std::string_view key);
// The environment variable that overrides a setting.
std::string environment_name_for(std::string_view key);

}  // namespace eng::settings
