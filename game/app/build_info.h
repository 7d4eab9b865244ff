// The game's name and version, shown in the window title and logs.
#pragma once

namespace game::app {

const char* game_title();
const char* game_version();

}  // namespace game::app
