// Read-only application settings by name ("quillbrook/security/api_secret").
// A value comes from, in this order: the environment variable QBK_SETTING_
// followed by the name in upper case with every other character as '_'
// (QBK_SETTING_QUILLBROOK_SECURITY_API_SECRET), then the settings file
// "quillbrook_settings.ini" in the per-user data folder, then the caller's
// default. Packaged files never hold settings, so no secret ships with the game.
//
// File form: "key = value" lines; "[section]" lines prefix the keys below
// them with "section/"; lines starting with ';' or '#' are comments; a value
// in double quotes keeps its blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::settings {

inline constexpr std::string_view settings_file_name = "quillbrook_settings.ini";

std::string setting(std::string_view key, std::string_view default_value = "");
bool has_setting(std::string_view key);
// The environment variable that overrides a setting.
std::string environment_name_for(std::string_view key);

}  // namespace eng::settings
