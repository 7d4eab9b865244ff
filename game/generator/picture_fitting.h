// Bringing a loaded picture to the puzzle canvas (W = max(256, width),
// H = max(256, height)): the seeded cover fit with its colour grade, the
// contain fit on white for pictures that must not be cropped, and the
// missing-picture card.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math_types.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resource.h"

namespace game::generator {

// The canvas size for a requested size: each side at least 256.
eng::Vector2i safe_canvas_size(eng::Vector2i requested);

// The parameters a seed gives the cover fit and the grade (absolute seed).
struct CoverPlan {
    double zoom, warmth, contrast, brightness;
    int scaled_w, scaled_h;   // the source scaled by cover scale x zoom
    int crop_x, crop_y;       // the window's top-left in the scaled picture
};
CoverPlan plan_cover_fit(eng::Vector2i source, eng::Vector2i canvas, std::int64_t seed);

// Seeded cover fit of pixels: Lanczos scale, seeded crop, then the grade.
eng::Image cover_fit_image(const eng::Image& source, eng::Vector2i requested, std::int64_t seed);
void apply_photo_grade(eng::Image& image, std::int64_t seed);
// The whole picture, scaled (bilinear) into a 3.5 % margin, centred on white.
eng::Image contain_fit_image(const eng::Image& source, eng::Vector2i requested);

// Texture forms: nothing without a texture; a texture without readable
// pixels is returned unchanged.
eng::Ref<eng::Texture2D> resize_texture_to_image_texture(const eng::Ref<eng::Texture2D>& texture,
                                                         eng::Vector2i requested, std::int64_t seed = 0);
eng::Ref<eng::Texture2D> resize_opening_a_texture_contain(const eng::Ref<eng::Texture2D>& texture,
                                                          eng::Vector2i requested);
// Dark blue-grey card with a translucent gold panel inset 40 and its 8-pixel border.
eng::Ref<eng::Texture2D> build_missing_real_asset_texture(const std::string& scene_key, const std::string& sentence,
                                                          eng::Vector2i requested);

}  // namespace game::generator
