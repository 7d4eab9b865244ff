/*
 * Settles the fixed lengths first, then shares the rest in passes until no expanding item falls
 * below its minimum.
 */
#include "engine/ui/layout_math.h"

#include <algorithm>

namespace eng::layout_math {

std::vector<double> distribute(const std::vector<Item>& items, double total) {
    std::vector<double> lengths(items.size());
    std::vector<bool> stretching(items.size(), false);
    double fixed = 0.0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        lengths[i] = items[i].min;
        // A ratio of zero or less makes an expanding item count as fixed.
        stretching[i] = items[i].expand && items[i].ratio > 0.0;
        if (!stretching[i]) fixed += items[i].min;
    }
    // Repeatedly share the room left among the stretching items; one whose
    // share is below its minimum drops out at its minimum.
    for (bool again = true; again;) {
        again = false;
        double ratio_sum = 0.0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (stretching[i]) ratio_sum += items[i].ratio;
        if (ratio_sum <= 0.0) break;
        const double room = std::max(0.0, total - fixed);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!stretching[i]) continue;
            const double share = room * items[i].ratio / ratio_sum;
            if (share < items[i].min) {
                // With a total of 100, a fixed 20 and two equal stretchers with minimums 50 and
                // 10, each share is 40; the first drops out at 50 and the next pass gives the
                // other 30.
                stretching[i] = false;
                fixed += items[i].min;
                lengths[i] = items[i].min;
                again = true;
                // Both sums are stale now, so start over; shares already written are recomputed.
                break;
            }
            lengths[i] = share;
        }
    }
    return lengths;
}

}  // namespace eng::layout_math
