// Engine-internal: when the window's next frame is due. Each deadline is the
// previous one plus the period, whatever the frame itself took, so the frame
// rate holds the period exactly instead of drifting by the frames' work. A
// frame that ends past its successor's deadline lets the successor start at
// once (the lost time is made up); past several periods behind, the deadlines
// start over from now instead of racing through every missed frame.
#pragma once

#include <cstdint>

namespace eng::render_internal {

// Periods a deadline may trail the clock before the deadlines resync to now.
constexpr std::uint64_t kFramePacerResyncPeriods = 3;

// The deadline after `previous`, given the monotonic time `now` (both in
// microseconds) and the frame period.
std::uint64_t next_frame_deadline(std::uint64_t previous, std::uint64_t now, std::uint64_t period);

// The frame period in microseconds for a display rate and an optional cap
// (0: none); a missing or nonsensical display rate counts as 60 Hz.
std::uint64_t frame_period_usec(double display_rate, int max_fps);

}  // namespace eng::render_internal
