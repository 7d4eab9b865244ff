// Antialiased painting on an eng::Image for the content pipeline: flat
// shapes by signed distance, so painted backgrounds stay crisp and compress
// well, and pictures laid over them by source-over blending.
#pragma once

#include <functional>

#include "engine/core/math_types.h"
#include "engine/render/image.h"

namespace content {

class Painter {
public:
    explicit Painter(eng::Image& image) : image_(image) {}

    int width() const { return image_.get_width(); }
    int height() const { return image_.get_height(); }

    void fill(eng::Color color);
    // Paints where `distance` (negative inside) covers a pixel, within the box.
    void shape(eng::Color color, const std::function<double(double, double)>& distance, int x0, int y0, int x1,
               int y1);
    void circle(eng::Color color, double cx, double cy, double r);
    void ellipse(eng::Color color, double cx, double cy, double rx, double ry);
    void rounded_rect(eng::Color color, double x, double y, double w, double h, double radius);
    // Everything below the wave y = base + amplitude * sin(2 pi x / wavelength + phase).
    void hill(eng::Color color, double base, double amplitude, double wavelength, double phase);
    // A rainbow arch standing on y = cy: six bands from red outside to violet
    // inside, the outer edge at `radius`, each band `band` wide.
    void rainbow(double cx, double cy, double radius, double band);
    // A five-pointed star of outer radius r, turned by `turn` radians.
    void star(eng::Color color, double cx, double cy, double r, double turn);
    // Draws `art` scaled to fit a box of `size` x `size` centred at (cx, cy).
    void place(const eng::Image& art, double cx, double cy, double size, bool mirrored = false);

private:
    void put(int x, int y, eng::Color color, double coverage);
    eng::Image& image_;
};

}  // namespace content
