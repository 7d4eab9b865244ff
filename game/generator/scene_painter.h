// The scene painter: a backdrop, a room or outdoor setting, standing
// figures and props for a scene key, at fixed pixel offsets laid out for
// the 1280 x 720 canvas (never scaled; smaller canvases clip).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/image.h"
#include "engine/render/rect2i.h"

namespace game::generator {

// The scene record's "scene_key", "school" when missing.
std::string scene_painter_key(const eng::Dictionary& scene);
// The backdrop for the scene's key over the whole image.
void draw_scene_background(eng::Image& image, const eng::Dictionary& scene);
// The setting, figures and props for the scene's key inside `area`.
void draw_real_scene(eng::Image& image, const eng::Rect2i& area, const eng::Dictionary& scene);

// The storybook painter, which nothing in the game flow calls: a gradient
// backdrop, a sun with clouds placed by the seed, a setting, story figures,
// a title panel with word badges (no text) and a double frame, in `area`.
void draw_storybook_scene(eng::Image& image, const eng::Rect2i& area, const eng::Dictionary& scene,
                          std::int64_t scene_seed, const std::string& sentence);

}  // namespace game::generator
