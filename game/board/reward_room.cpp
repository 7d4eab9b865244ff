/*
 * Places a new box among those already taken by trying a short list of x and y positions in all
 * their pairings and keeping the clear one nearest to the wanted centre. It keeps no state, so the
 * caller passes in whatever is taken each time.
 */
#include "game/board/reward_room.h"

#include <algorithm>
#include <limits>

namespace game::board {

// A free box, where one exists, touches the room's edges or a taken box's
// (or stands at the wanted place), so those are the only places tried.
std::optional<eng::Rect2> free_box(const eng::Rect2& within, const std::vector<eng::Rect2>& taken, eng::Vector2 size,
                                   eng::Vector2 centre, double gap) {
    if (size.x > within.size.x || size.y > within.size.y) return std::nullopt;
    std::vector<double> xs{centre.x - size.x / 2.0, within.position.x, within.end().x - size.x};
    std::vector<double> ys{centre.y - size.y / 2.0, within.position.y, within.end().y - size.y};
    for (const eng::Rect2& box : taken) {
        xs.push_back(box.end().x + gap);
        xs.push_back(box.position.x - gap - size.x);
        ys.push_back(box.end().y + gap);
        ys.push_back(box.position.y - gap - size.y);
    }
    const auto clear = [&](const eng::Rect2& box) {
        return std::none_of(taken.begin(), taken.end(), [&](const eng::Rect2& other) {
            // Candidates stand exactly `gap` from a taken box, so without the tiny slack rounding
            // could make them count as touching.
            return box.intersects(other.grow(gap - 1e-6));
        });
    };
    std::optional<eng::Rect2> best;
    double best_distance = std::numeric_limits<double>::max();
    for (double x : xs) {
        x = std::clamp(x, within.position.x, within.end().x - size.x);
        for (double y : ys) {
            y = std::clamp(y, within.position.y, within.end().y - size.y);
            const eng::Rect2 box{{x, y}, size};
            const double distance = (box.center() - centre).length_squared();
            // The cheap distance test comes first, and on equal distances the earlier candidate
            // stays.
            if (distance >= best_distance || !clear(box)) continue;
            best = box;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace game::board
