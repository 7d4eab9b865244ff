// The scene puzzle's painter: flat shapes only. A background for the
// environment, the subject as a standing figure, two props of the place and
// a panel with the sentence, in a fixed 1280 x 720 layout; only the
// full-width backgrounds take their width from the canvas.
#pragma once

#include <string>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/render/canvas_item.h"

namespace game::legacy {

void paint_scene(eng::CanvasItem& canvas, const eng::Dictionary& scene, eng::Vector2 canvas_size);

// The props of an environment, drawn after the figure.
void paint_scene_props(eng::CanvasItem& canvas, const std::string& environment);

// An opaque colour from "#rrggbb".
eng::Color hex_color(const char* html);

}  // namespace game::legacy
