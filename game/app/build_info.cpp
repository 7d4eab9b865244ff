#include "game/app/build_info.h"

namespace game::app {

const char* game_title() { return "Quillbrook"; }
const char* game_version() { return "0.1"; }

}  // namespace game::app
