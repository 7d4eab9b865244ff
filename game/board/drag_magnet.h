// The drag magnet: pulls a loose piece toward the nearest spot where it
// would fit, its home or the place a locked neighbour implies for it.
// Nothing in the game switches it on.
#pragma once

#include <vector>

#include "engine/core/math_types.h"

namespace game::board {

struct LockedNeighbour {
    eng::Vector2 position;
    eng::Vector2 home;
};

struct DragMagnetSettings {
    double reach = 700.0;    // magnet_dist_target
    double max_step = 95.0;  // magnet_max_step
};

// Where a piece at `position` with home `home` stands after one frame of
// `delta` seconds: moved toward the nearest spot within reach, never past it.
eng::Vector2 drag_magnet_step(eng::Vector2 position, eng::Vector2 home, const std::vector<LockedNeighbour>& locked,
                              double delta, DragMagnetSettings settings);

}  // namespace game::board
