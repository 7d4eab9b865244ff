// The look of the status line and the home hub's gold labels: gold text in a
// dark outline. The intro-time warm-up paints the greeting's emoji in it.
#pragma once

#include "engine/core/math_types.h"

namespace game::hub {

inline constexpr eng::Color kStatusGold{1.0, 0.86, 0.14, 1.0};
inline constexpr eng::Color kStatusOutline{0.03, 0.02, 0.0, 1.0};
inline constexpr int kStatusOutlineSize = 5;
inline constexpr int kStatusFontSize = 22;

}  // namespace game::hub
