// Fitting a picture to the puzzle's size. The fast fit covers the target
// with one resize and takes the centred crop; the general fit adds a seeded
// zoom and offset (Lanczos), a seeded colour grade and a light vignette.
#pragma once

#include <cstdint>

#include "engine/core/math_types.h"
#include "engine/render/image.h"

namespace game::pictures {

inline constexpr int kMinFittedSide = 256;

// Each side raised to at least 256.
eng::Vector2i fitted_size(eng::Vector2i target);

struct CoverPlan {
    eng::Vector2i resized;
    eng::Vector2i origin;  // of the output rectangle inside the resized picture
};
CoverPlan cover_plan(eng::Vector2i source, eng::Vector2i output);

// Empty for an empty picture; the filter is clamped to 0..4.
eng::Image fast_fit(const eng::Image& picture, eng::Vector2i target, int filter);
eng::Image general_fit(const eng::Image& picture, eng::Vector2i target, std::int64_t seed);

}  // namespace game::pictures
