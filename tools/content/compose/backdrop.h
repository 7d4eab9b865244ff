// The painted backgrounds of composed pictures: an outdoor scene (sky, sun,
// clouds, two rows of hills), a room (wall, window, floor, rug), a letter card,
// a drawing stretched over the canvas (flags), or a photograph fitted to
// cover the canvas. Colours come from the recipe.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/render/image.h"

namespace content {

// Paints a recipe's "backdrop" record (with its palette already
// looked up) over the whole image. Returns false when a photo or drawing is missing.
bool paint_backdrop(eng::Image& image, const eng::Dictionary& recipe, const std::string& sources_root);

// Scales a picture to cover width x height (cutting the overflow equally
// from both sides), with Lanczos filtering.
eng::Image cover_fit(const eng::Image& picture, int width, int height);

}  // namespace content
