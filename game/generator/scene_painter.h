// The scene painter: a backdrop, a room or outdoor setting, standing
// figures and props for a scene key, at fixed pixel offsets laid out for
// the 1280 x 720 canvas (never scaled; smaller canvases clip).
#pragma once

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

}  // namespace game::generator
