/*
 * Ties the two component classes to the names they carry in the engine's class registry, in one
 * call.
 */
#include "game/legacy/legacy_classes.h"

#include "engine/scene/class_registry.h"
#include "game/legacy/global_puzzle_engine.h"
#include "game/legacy/main_game.h"

namespace game::legacy {

void register_legacy_classes() {
    using eng::class_registry::register_class;
    register_class<QBK_GlobalPuzzleEngine>({"qbk_GlobalPuzzleEngine"});
    register_class<MainGame>({"main_game"});
}

}  // namespace game::legacy
