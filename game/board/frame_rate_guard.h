// The board's frame-rate levels: "stable", "low" below the low threshold,
// "critical" below the critical one. A rate of 0 or less counts as the
// target; with the guard off the level is always "stable".
#pragma once

#include <string>

namespace game::board {

struct FrameRateGuardSettings {
    bool enabled = true;
    double target = 60.0;
    double low_threshold = 50.0;
    double critical_threshold = 28.0;
};

inline std::string frame_rate_level(const FrameRateGuardSettings& s, double measured_fps) {
    if (!s.enabled) return "stable";
    const double fps = measured_fps <= 0.0 ? s.target : measured_fps;
    if (fps < s.critical_threshold) return "critical";
    if (fps < s.low_threshold) return "low";
    return "stable";
}

}  // namespace game::board
