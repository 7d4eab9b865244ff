/*
 * Draws simple shapes into an image in memory by blending a colour over the pixels already there.
 * Shapes are reduced to horizontal spans that are clipped to the image and then handed to
 * blend_span, the one place that writes pixels. Larger figures build on smaller ones: borders on
 * rectangles, lines and glows on circles, panels on rectangles and borders. An empty image is left
 * alone, and an image in another pixel layout is converted in place, so the caller's image can
 * change format. Overlapping translucent shapes add up, which makes drawing order matter.
 */
#include "game/generator/image_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::generator::paint {
namespace {

// Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t to_byte(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// The painter works on RGBA8; a buffer in another layout is converted once.
bool ensure_rgba(eng::Image& image) {
    // The false result tells callers to stop before they touch the pixel buffer or use a width of
    // 0.
    if (image.is_empty()) return false;
    if (image.get_format() != eng::Image::Format::RGBA8) image.convert(eng::Image::Format::RGBA8);
    return true;
}

// One row span [x0, x1) of row y, already clipped.
void blend_span(eng::Image& image, int y, int x0, int x1, const eng::Color& c) {
    // No bounds are checked here, so callers must clip first. The four-byte pixel step relies on
    // ensure_rgba having run.
    std::uint8_t* row = image.ptrw() + std::ptrdiff_t(y) * image.bytes_per_line();
    const double paint[4] = {c.r, c.g, c.b, c.a};
    const double a = c.a;
    for (int x = x0; x < x1; ++x) {
        std::uint8_t* px = row + std::ptrdiff_t(x) * 4;
        for (int ch = 0; ch < 4; ++ch) {
            const double o = px[ch] / 255.0;
            // Moves each channel, alpha included, towards the paint by the paint's alpha: 0 under
            // a paint value of 1.0 at alpha 0.5 becomes 128.
            px[ch] = to_byte(o + (paint[ch] - o) * a);
        }
    }
}

}  // namespace

void blend_pixel(eng::Image& image, int x, int y, const eng::Color& c) {
    if (!ensure_rgba(image) || x < 0 || y < 0 || x >= image.get_width() || y >= image.get_height()) return;
    blend_span(image, y, x, x + 1, c);
}

void draw_rect(eng::Image& image, const eng::Rect2i& rect, const eng::Color& c) {
    if (!ensure_rgba(image)) return;
    // Ends are exclusive. In an image 100 wide, x = -5 with width 20 covers columns 0 to 14. A
    // rectangle with no width, a negative one or no overlap fails the test below and draws
    // nothing.
    const int x0 = int(std::max<std::int64_t>(0, rect.position.x));
    const int x1 = int(std::min<std::int64_t>(image.get_width(), rect.position.x + rect.size.x));
    const int y0 = int(std::max<std::int64_t>(0, rect.position.y));
    const int y1 = int(std::min<std::int64_t>(image.get_height(), rect.position.y + rect.size.y));
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) blend_span(image, y, x0, x1, c);
}

void draw_border(eng::Image& image, const eng::Rect2i& r, const eng::Color& c, int width) {
    // The four strips lie inside the rectangle, so a thicker border grows inwards.
    const std::int64_t b = std::max(1, width);
    const std::int64_t x = r.position.x, y = r.position.y, w = r.size.x, h = r.size.y;
    draw_rect(image, {x, y, w, b}, c);
    draw_rect(image, {x, y + h - b, w, b}, c);
    draw_rect(image, {x, y, b, h}, c);
    draw_rect(image, {x + w - b, y, b, h}, c);
}

void draw_circle(eng::Image& image, eng::Vector2i centre, int radius, const eng::Color& c) {
    if (!ensure_rgba(image) || radius < 0) return;
    const std::int64_t cx = centre.x, cy = centre.y, r2 = std::int64_t(radius) * radius;
    const std::int64_t y0 = std::max<std::int64_t>(0, cy - radius);
    const std::int64_t y1 = std::min<std::int64_t>(image.get_height() - 1, cy + radius);
    for (std::int64_t y = y0; y <= y1; ++y) {
        // With radius 5 and dy 3 the root is 4, so the row covers nine pixels. The loops after it
        // correct any rounding in the floating-point root. Radius 0 paints a single pixel.
        const std::int64_t dy = y - cy;
        // The widest dx on this row with dx^2 + dy^2 <= r^2, in integers.
        std::int64_t dx = std::int64_t(std::sqrt(double(r2 - dy * dy)));
        while (dx * dx + dy * dy > r2) --dx;
        while ((dx + 1) * (dx + 1) + dy * dy <= r2) ++dx;
        const std::int64_t x0 = std::max<std::int64_t>(0, cx - dx);
        const std::int64_t x1 = std::min<std::int64_t>(image.get_width(), cx + dx + 1);
        if (x0 < x1) blend_span(image, int(y), int(x0), int(x1), c);
    }
}

void draw_line(eng::Image& image, eng::Vector2i a, eng::Vector2i b, const eng::Color& c, int thickness) {
    const std::int64_t n = std::max(std::llabs(b.x - a.x), std::llabs(b.y - a.y));
    // Two equal points draw nothing, and the return also keeps the division by n below from
    // dividing by zero.
    if (n == 0) return;
    const int radius = std::max(1, thickness / 2);
    // Stepping along the longer axis moves at most one pixel at a time, so the stamped circles
    // leave no gaps.
    for (std::int64_t i = 0; i <= n; ++i) {
        const double t = double(i) / double(n);
        const double px = double(a.x) + double(b.x - a.x) * t;
        const double py = double(a.y) + double(b.y - a.y) * t;
        draw_circle(image, {std::llround(px), std::llround(py)}, radius, c);
    }
}

// Compares the triangle's doubled area with the sum of the three formed with p; they match only
// when p is inside or on an edge. For (0,0), (4,0), (0,4), point (1,1) gives 4 + 8 + 4 = 16, a
// match, while (3,3) gives 32. Absolute values make corner order irrelevant, and the tolerance
// admits points just past an edge.
bool point_in_triangle(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b, eng::Vector2 c) {
    const auto cross = [](eng::Vector2 u, eng::Vector2 v) { return u.x * v.y - v.x * u.y; };
    const double d = std::abs(cross(b - a, c - a));
    const double d1 = std::abs(cross(a - p, b - p));
    const double d2 = std::abs(cross(b - p, c - p));
    const double d3 = std::abs(cross(c - p, a - p));
    return std::abs(d - (d1 + d2 + d3)) < 1.5;
}

void draw_triangle(eng::Image& image, const std::vector<eng::Vector2i>& points, const eng::Color& c) {
    // Only the first three points are used. Rejecting an empty image also keeps w - 1 and h - 1
    // from going below 0 in the clamps.
    if (points.size() < 3 || !ensure_rgba(image)) return;
    const auto [min_x, max_x] = std::minmax({points[0].x, points[1].x, points[2].x});
    const auto [min_y, max_y] = std::minmax({points[0].y, points[1].y, points[2].y});
    const std::int64_t w = image.get_width(), h = image.get_height();
    const std::int64_t x0 = std::clamp<std::int64_t>(min_x, 0, w - 1), x1 = std::clamp<std::int64_t>(max_x, 0, w - 1);
    const std::int64_t y0 = std::clamp<std::int64_t>(min_y, 0, h - 1), y1 = std::clamp<std::int64_t>(max_y, 0, h - 1);
    const eng::Vector2 a = points[0].to_vector2(), b = points[1].to_vector2(), d = points[2].to_vector2();
    for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t x = x0; x <= x1; ++x) {
            if (point_in_triangle({double(x), double(y)}, a, b, d)) blend_span(image, int(y), int(x), int(x) + 1, c);
        }
    }
}

void draw_glow_circle(eng::Image& image, eng::Vector2i centre, int radius, const eng::Color& c, int steps) {
    const int k = std::max(1, steps);
    // Runs from the largest circle inwards, so the centre is covered by every pass and ends up
    // strongest. With radius 40 and 4 steps the radii are 40, 30, 20 and 10.
    for (int i = k; i >= 1; --i) {
        const double share = double(i) / double(k);
        draw_circle(image, centre, trunc_int(radius * share), c.with_alpha(c.a * share * 0.55));
    }
}

void draw_ellipse_shadow(eng::Image& image, eng::Vector2i centre, int rx, int ry, const eng::Color& c) {
    if (!ensure_rgba(image)) return;
    // Radii of at least 1 keep the divisions below from dividing by zero.
    rx = std::max(1, rx);
    ry = std::max(1, ry);
    const std::int64_t w = image.get_width(), h = image.get_height();
    for (std::int64_t y = centre.y - ry; y <= centre.y + ry; ++y) {
        if (y < 0 || y >= h) continue;
        for (std::int64_t x = centre.x - rx; x <= centre.x + rx; ++x) {
            if (x < 0 || x >= w) continue;
            const double nx = double(x - centre.x) / rx, ny = double(y - centre.y) / ry;
            if (nx * nx + ny * ny <= 1.0) blend_span(image, int(y), int(x), int(x) + 1, c);
        }
    }
}

void draw_soft_panel(eng::Image& image, const eng::Rect2i& r, const eng::Color& fill, const eng::Color& border) {
    // The shadow goes first so the fill covers all but its offset right and bottom edges. The last
    // border is inset by 7 on each side, hence 14 off the size, which leaves 2 pixels of fill
    // inside the 5-pixel outer border.
    draw_rect(image, {r.position.x + 8, r.position.y + 10, r.size.x, r.size.y}, {0, 0, 0, 0.16});
    draw_rect(image, r, fill);
    draw_border(image, r, border, 5);
    draw_border(image, {r.position.x + 7, r.position.y + 7, r.size.x - 14, r.size.y - 14}, {1, 1, 1, 0.28}, 2);
}

}  // namespace game::generator::paint
