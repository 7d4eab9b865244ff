// Helpers for drawing tests: a node that draws through a callback, solid
// textures, and pixel reads from a rendered frame.
#pragma once

#include <functional>

#include "engine/render/image.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace render_test {

class Drawn : public eng::Node2D {
    ENG_CLASS(Drawn, eng::Node2D)

    std::function<void(Drawn&)> on_draw;
    int draw_count = 0;
    void _draw() override {
        ++draw_count;
        if (on_draw) on_draw(*this);
    }
};

inline Drawn* drawn(std::function<void(Drawn&)> fn, eng::Vector2 position = {}) {
    auto* node = new Drawn();
    node->on_draw = std::move(fn);
    node->set_position(position);
    return node;
}

// A node that fills a square of `size` at its origin with one colour.
inline Drawn* square(eng::Color color, eng::Vector2 position, double size = 10) {
    return drawn([color, size](Drawn& d) { d.draw_rect(eng::Rect2(0, 0, size, size), color); }, position);
}

inline eng::Ref<eng::ImageTexture> solid_texture(int w, int h, eng::Color color) {
    eng::Image image = eng::Image::create(w, h);
    image.fill(color);
    return eng::ImageTexture::create_from_image(image);
}

inline bool near(const eng::Color& a, const eng::Color& b, double tolerance = 3.0 / 255.0) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Pixels in a rectangle that differ from the background colour.
inline int count_differing(const eng::Image& image, const eng::Rect2i& rect, const eng::Color& background) {
    int n = 0;
    for (auto y = rect.position.y; y < rect.end().y; ++y) {
        for (auto x = rect.position.x; x < rect.end().x; ++x) {
            if (!near(image.get_pixel(int(x), int(y)), background, 8.0 / 255.0)) ++n;
        }
    }
    return n;
}

// Columns holding at least one pixel that differs from the background.
inline int ink_width(const eng::Image& image, const eng::Color& background) {
    int first = -1, last = -1;
    for (int x = 0; x < image.get_width(); ++x) {
        for (int y = 0; y < image.get_height(); ++y) {
            if (!near(image.get_pixel(x, y), background, 40.0 / 255.0)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace render_test
