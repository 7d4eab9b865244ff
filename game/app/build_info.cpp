/*
 * Answers with the shared application name and a fixed version string.
 */
#include "game/app/build_info.h"

#include "game/app/app_identity.h"

namespace game::app {

const char* game_title() { return kAppName; }
const char* game_version() { return "0.1"; }

}  // namespace game::app
