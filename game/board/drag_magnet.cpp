/*
 * Takes the nearest of the piece's own home and the spots its locked neighbours imply, then moves
 * the piece one frame's step along the straight line to it.
 */
#include "game/board/drag_magnet.h"

#include <algorithm>

namespace game::board {

eng::Vector2 drag_magnet_step(eng::Vector2 position, eng::Vector2 home, const std::vector<LockedNeighbour>& locked,
                              double delta, DragMagnetSettings settings) {
    const double frames = eng::clamp_value(delta * 60.0, 0.25, 2.5);
    eng::Vector2 spot = home;
    double best = position.distance_to(home);
    for (const LockedNeighbour& other : locked) {
        const eng::Vector2 implied = other.position + home - other.home;
        const double d = position.distance_to(implied);
        if (d < best) {
            best = d;
            spot = implied;
        }
    }
    if (best > settings.reach || best <= 0.0) return position;
    // At distance 100 and a delta of 1/60 second the step is 55, well under the cap of 95 * 3.8 =
    // 361.
    const double step = std::min(settings.max_step * 3.8 * frames, std::max(10.0, 0.55 * best));
    if (step >= best) return spot;
    return position + (spot - position) / best * step;
}

}  // namespace game::board
