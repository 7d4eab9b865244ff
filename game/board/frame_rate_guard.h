// The board's frame-rate levels: "stable", "low" below the low threshold,
// "critical" below the critical one. A rate of 0 or less counts as the
// target; with the guard off the level is always "stable".
#pragma once

#include <algorithm>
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

// How often a gate of the board's frame step may open: its base interval is
// raised to the floor, and to at least the level's minimum at "low" and
// "critical" (0: no minimum).
struct GateIntervals {
    double floor = 0.0;
    double at_low = 0.0;
    double at_critical = 0.0;
};

inline double gate_interval(const std::string& level, double base, GateIntervals g) {
    double interval = std::max(g.floor, base);
    if (level == "low") interval = std::max(interval, g.at_low);
    if (level == "critical") interval = std::max(interval, g.at_critical);
    return interval;
}

// Adds the frame's seconds; the gate opens, and starts counting again, once they reach the interval.
inline bool gate_opens(double& accumulated, double delta, double interval) {
    accumulated += delta;
    if (accumulated < interval) return false;
    accumulated = 0.0;
    return true;
}

inline constexpr GateIntervals kAtmosphereGate{0.033, 0.16, 0.0};
inline constexpr GateIntervals kIdleMagnetGate{0.016, 0.1, 0.16};
inline constexpr GateIntervals kNeighborMagnetGate{0.033, 0.18, 0.28};

}  // namespace game::board
