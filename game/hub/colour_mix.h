// Mixing a colour toward white or black; the opacity stays.
#pragma once

#include "engine/core/math_types.h"

namespace game::hub {

inline eng::Color lightened(const eng::Color& c, double f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}
inline eng::Color darkened(const eng::Color& c, double f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }

}  // namespace game::hub
