// The generator's image painter: a few shapes drawn into an RGBA8 image.
// Every covered pixel blends by one rule, o + (c - o) * c.a on all four
// channels (alpha included), and shapes clip silently at the image edges.
#pragma once

#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/image.h"
#include "engine/render/rect2i.h"

namespace game::generator::paint {

// Blends one colour into one pixel by the painter's rule; nothing outside.
void blend_pixel(eng::Image& image, int x, int y, const eng::Color& c);

void draw_rect(eng::Image& image, const eng::Rect2i& rect, const eng::Color& c);
// Four bands of max(1, width) inside the rectangle's edges: top, bottom, left, right.
void draw_border(eng::Image& image, const eng::Rect2i& rect, const eng::Color& c, int width);
// Every pixel with (px - cx)^2 + (py - cy)^2 <= radius^2.
void draw_circle(eng::Image& image, eng::Vector2i centre, int radius, const eng::Color& c);
// Discs of radius max(1, thickness / 2) stamped at n + 1 rounded points.
void draw_line(eng::Image& image, eng::Vector2i a, eng::Vector2i b, const eng::Color& c, int thickness);
void draw_triangle(eng::Image& image, const std::vector<eng::Vector2i>& points, const eng::Color& c);
bool point_in_triangle(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b, eng::Vector2 c);
void draw_glow_circle(eng::Image& image, eng::Vector2i centre, int radius, const eng::Color& c, int steps);
void draw_ellipse_shadow(eng::Image& image, eng::Vector2i centre, int rx, int ry, const eng::Color& c);
void draw_soft_panel(eng::Image& image, const eng::Rect2i& rect, const eng::Color& fill, const eng::Color& border);

// c moved a fraction k of the way toward `to` on all four channels.
inline eng::Color tint(const eng::Color& c, const eng::Color& to, double k) { return c.lerp(to, k); }
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kBlack{0, 0, 0, 1};

// Truncated toward zero, as the painters size and place by fractions.
inline int trunc_int(double value) { return int(value); }

}  // namespace game::generator::paint
