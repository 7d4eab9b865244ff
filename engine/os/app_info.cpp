/*
 * Keeps one process-wide AppInfo record, neutral until set_app_info replaces it, and builds
 * environment variable names from its prefix without any locking.
 */
#include "engine/os/app_info.h"

namespace eng {

namespace {

AppInfo& current() {
    static AppInfo info{"engine", "engine", "ENGINE_", "engine_settings.ini"};
    return info;
}

}  // namespace

const AppInfo& app_info() { return current(); }

void set_app_info(AppInfo info) { current() = std::move(info); }

std::string env_name(std::string_view suffix) { return app_info().env_prefix + std::string(suffix); }

}  // namespace eng
