// The replay mini-puzzle's numbers: its 4 x 3 pieces sized and centred on the
// drag board, the deterministic scramble, and the preview picture's size.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"

namespace game::review {

inline constexpr int replay_cols = 4;
inline constexpr int replay_rows = 3;
inline constexpr int replay_piece_count = replay_cols * replay_rows;

struct ReplayGeometry {
    eng::Vector2 piece_size;
    eng::Vector2 start;  // top-left of slot 0
    std::array<eng::Vector2, replay_piece_count> slots;
    double snap_distance = 0.0;
};
ReplayGeometry replay_geometry(eng::Vector2 board_size, eng::Vector2 picture_size);

// Fisher-Yates driven by linear congruential steps of the seed; never leaves
// the identity order.
void replay_scramble(std::vector<int>& order, std::int64_t seed);

// Compact on phones and portrait screens.
bool replay_compact_view(eng::Vector2 viewport);
// The full picture's size on the review page, shrunk (keeping its shape)
// to the page's column where that is narrower.
eng::Vector2 replay_preview_size(eng::Vector2 viewport, double column_width = 1e9);
// The drag board inside a replay panel of the target size.
eng::Vector2 replay_board_size(eng::Vector2 target_size);

}  // namespace game::review
