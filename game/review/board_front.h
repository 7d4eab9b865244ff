// The live puzzle board drawn above everything else on the play surface:
// the board on its own drawing level, its pieces above its targets and the
// targets above its reference picture.
#pragma once

#include "engine/scene/node.h"

namespace game::review {

// Nothing for a missing board; layers the board lacks are skipped.
void force_puzzle_board_front_only(eng::Node* puzzle_board, bool debug_prints);

}  // namespace game::review
