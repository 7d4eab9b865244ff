// The game's names as the engine uses them: the platform application, the
// per-user folder (~/.local/share/Quillbrook on Linux), the prefix of every
// environment variable (QBK_AUDIO, QBK_SETTING_...) and the settings file.
// The game, its tools and its tests hand this record to the engine at start.
#pragma once

#include "engine/os/app_info.h"

namespace game::app {

inline constexpr const char* kAppName = "Quillbrook";

inline eng::AppInfo app_identity() { return {kAppName, kAppName, "QBK_", "quillbrook_settings.ini"}; }

}  // namespace game::app
