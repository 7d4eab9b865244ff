// Ends the intro at once, the way SKIP AD does after its press animation:
// the intro player of the launcher's intro scene requests its hand-off.
#pragma once

#include "engine/scene/node.h"
#include "game/intro/intro_piece_layer.h"

namespace qbk_test {

inline game::intro::IntroPieceLayer* skip_intro(eng::Node* intro_scene) {
    auto* player = intro_scene != nullptr ? intro_scene->get_node_as<game::intro::IntroPieceLayer>("PieceLayer") : nullptr;
    if (player != nullptr) player->_qbk_request_instant_intro_handoff_aaa("skip_ad_button");
    return player;
}

}  // namespace qbk_test
