// Ends the intro at once, the way SKIP AD does after its press animation:
// the intro player of the launcher's intro scene requests its hand-off.
// Tests and tools use it to reach the hub without waiting for the intro.
#pragma once

#include "engine/scene/node.h"
#include "game/intro/intro_piece_layer.h"

namespace game::intro {

inline IntroPieceLayer* skip_intro(eng::Node* intro_scene) {
    auto* player = intro_scene != nullptr ? intro_scene->get_node_as<IntroPieceLayer>("PieceLayer") : nullptr;
    if (player != nullptr) player->_qbk_request_instant_intro_handoff_aaa("skip_ad_button");
    return player;
}

}  // namespace game::intro
