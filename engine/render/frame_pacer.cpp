/*
 * Works out frame periods and deadlines in microseconds; a deadline normally builds on the
 * previous one, not on now, so small delays don't add up.
 */
#include "engine/render/internal/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace eng::render_internal {

std::uint64_t next_frame_deadline(std::uint64_t previous, std::uint64_t now, std::uint64_t period) {
    period = std::max<std::uint64_t>(period, 1);
    const std::uint64_t next = previous + period;
    // Too far behind, missed frames are dropped rather than run in a burst.
    if (next + kFramePacerResyncPeriods * period <= now) return now;
    return next;
}

std::uint64_t frame_period_usec(double display_rate, int max_fps) {
    double rate = std::isfinite(display_rate) && display_rate >= 1.0 ? display_rate : 60.0;
    // A 60 Hz display capped at 30 gives a period of 33333.
    if (max_fps > 0) rate = std::min(rate, double(max_fps));
    return std::max<std::uint64_t>(1, std::uint64_t(std::llround(1e6 / rate)));
}

}  // namespace eng::render_internal
