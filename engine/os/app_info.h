// Who the running program is. The engine carries no product name: the
// program's main hands these names over once, before anything else of the
// engine runs (eng::platform::ensure_application), and the engine reads
// them from here.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct AppInfo {
    std::string name;           // the platform application's and organisation's name
    std::string user_folder;    // the per-user data folder under the platform's data location
    std::string env_prefix;     // the prefix of every environment variable the engine reads
    std::string settings_file;  // the settings file in the per-user data folder
};

// The record handed over; a neutral one until then.
const AppInfo& app_info();
// Set once at start, before other threads run.
void set_app_info(AppInfo info);

// The environment variable `suffix` under the program's prefix ("AUDIO" -> "<prefix>AUDIO").
std::string env_name(std::string_view suffix);

}  // namespace eng
