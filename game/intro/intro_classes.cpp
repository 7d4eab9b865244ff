/*
 * Hands the intro's four component types to the engine's class registry in one call, two of them
 * with an extra name beside the type.
 */
#include "game/intro/intro_classes.h"

#include "engine/scene/class_registry.h"
#include "game/intro/dialogue_system.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_picture_nodes.h"

namespace game::intro {

void register_intro_classes() {
    using eng::class_registry::register_class;
    register_class<DialogueSystem>({"dialogue_system"});
    register_class<IntroPieceLayer>({"intro_pieces"});
    register_class<IntroPictureRect>();
    register_class<IntroPieceSprite>();
}

}  // namespace game::intro
