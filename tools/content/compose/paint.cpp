/*
 * Paints onto a borrowed image that must outlive the Painter. Most shapes are a distance function
 * plus a pixel box handed to shape(), which turns distance into coverage and blends each pixel
 * through put(). Later calls cover earlier ones, so callers paint from back to front.
 */
#include "tools/content/compose/paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

void Painter::fill(eng::Color color) { image_.fill(color); }

// Does no bounds check of its own; shape() clips its loops to the canvas first. The written pixel
// is fully opaque whatever alpha was there before.
void Painter::put(int x, int y, eng::Color color, double coverage) {
    const double a = std::clamp(coverage * color.a, 0.0, 1.0);
    if (a <= 0.0) return;
    const eng::Color under = image_.get_pixel(x, y);
    image_.set_pixel(x, y, eng::Color(under.r + (color.r - under.r) * a, under.g + (color.g - under.g) * a,
                                      under.b + (color.b - under.b) * a, 1.0));
}

// Distance is taken at the pixel centre, in pixels. An edge through the centre gives coverage 0.5,
// a distance of 0.2 gives 0.3, and 0.5 or more gives nothing. The box must leave room for that
// soft edge; x1 and y1 are exclusive.
void Painter::shape(eng::Color color, const std::function<double(double, double)>& distance, int x0, int y0, int x1,
                    int y1) {
    for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width(), x1); ++x)
            put(x, y, color, std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0));
}

void Painter::circle(eng::Color color, double cx, double cy, double r) {
    shape(color, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, int(cx - r - 2),
          int(cy - r - 2), int(cx + r + 3), int(cy + r + 3));
}

// The distance is exact only for equal radii. With rx = 100 and ry = 50, a point 2 pixels past the
// long end measures as 1, so the edge is softer there. Both radii must be non-zero.
void Painter::ellipse(eng::Color color, double cx, double cy, double rx, double ry) {
    shape(color,
          [=](double x, double y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * std::min(rx, ry); },
          int(cx - rx - 2), int(cy - ry - 2), int(cx + rx + 3), int(cy + ry + 3));
}

// Measures from an inner box, shrunk by the radius on each side. For 100 x 40 with radius 10, hx
// is 40 and hy is 10: the middle of the right edge gives 10 - 10 = 0, the square corner 14.1 - 10
// = 4.1, which is outside.
void Painter::rounded_rect(eng::Color color, double x, double y, double w, double h, double radius) {
    const double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    shape(color,
          [=](double px, double py) {
              const double dx = std::max(std::abs(px - cx) - hx, 0.0), dy = std::max(std::abs(py - cy) - hy, 0.0);
              return std::hypot(dx, dy) - radius;
          },
          int(x - 2), int(y - 2), int(x + w + 3), int(y + h + 3));
}

void Painter::hill(eng::Color color, double base, double amplitude, double wavelength, double phase) {
    const double k = 2.0 * std::numbers::pi / wavelength;
    shape(color,
          [=](double x, double y) {
              const double top = base + amplitude * std::sin(k * x + phase);
              // Distance across the slope, so the edge keeps one pixel of softness.
              return (top - y) / std::sqrt(1.0 + std::pow(amplitude * k * std::cos(k * x + phase), 2));
          },
          0, int(base - std::abs(amplitude) - 2), width(), height());
}

void Painter::rainbow(double cx, double cy, double radius, double band) {
    static const char* const kBands[] = {"#ff5a4e", "#ff9f1c", "#ffd93d", "#6bcb77", "#4d96ff", "#9b72cf"};
    for (int i = 0; i < 6; ++i) {
        const double outer = radius - i * band, middle = outer - band / 2.0;
        shape(eng::Color::from_html(kBands[i]),
              [=](double x, double y) {
                  // Taking the larger distance keeps only what is both inside the ring and above
                  // cy.
                  return std::max(std::abs(std::hypot(x - cx, y - cy) - middle) - band / 2.0, y - cy);
              },
              int(cx - outer - 2), int(cy - outer - 2), int(cx + outer + 3), int(cy + 1));
    }
}

void Painter::star(eng::Color color, double cx, double cy, double r, double turn) {
    const double inner = r * 0.45;
    shape(color,
          [=](double x, double y) {
              // Inside test by angle: the star's radius at this angle, linear between tips.
              const double dx = x - cx, dy = y - cy;
              const double sector = 2.0 * std::numbers::pi / 5.0;
              double angle = std::atan2(dy, dx) - turn + std::numbers::pi / 2.0;
              // fmod keeps the sign of its input, so the second pass brings negative angles into 0
              // to one sector.
              angle = std::fmod(std::fmod(angle, sector) + sector, sector);
              const double t = std::abs(angle - sector / 2.0) / (sector / 2.0);
              // With no turn a tip points up. The radius is r at a tip (t = 1) and 0.45 r midway
              // between tips (t = 0); squaring t curves the sides.
              return std::hypot(dx, dy) - (inner + (r - inner) * t * t);
          },
          int(cx - r - 2), int(cy - r - 2), int(cx + r + 3), int(cy + r + 3));
}

// The longer side becomes size: 200 x 100 art at size 50 is drawn 50 x 25. Very thin art keeps at
// least one pixel. Resizing and flipping act on a copy, so a cached drawing stays unchanged.
void Painter::place(const eng::Image& art, double cx, double cy, double size, bool mirrored) {
    if (art.is_empty()) return;
    const double scale = size / std::max(art.get_width(), art.get_height());
    const int w = std::max(1, int(std::lround(art.get_width() * scale)));
    const int h = std::max(1, int(std::lround(art.get_height() * scale)));
    eng::Image sized = art;
    if (sized.get_width() != w || sized.get_height() != h) sized.resize(w, h, eng::Interpolation::Lanczos);
    if (mirrored) sized.flip_x();
    sized.convert(eng::Image::Format::RGBA8);
    image_.blend_rect(sized, eng::Rect2i(0, 0, w, h),
                      eng::Vector2i(int(std::lround(cx - w / 2.0)), int(std::lround(cy - h / 2.0))));
}

}  // namespace content
