// Whole-number rectangle for pixel regions of images and masks.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/math_types.h"

namespace eng {

struct Rect2i {
    Vector2i position;
    Vector2i size;
    constexpr Rect2i() = default;
    constexpr Rect2i(Vector2i p, Vector2i s) : position(p), size(s) {}
    constexpr Rect2i(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) : position(x, y), size(w, h) {}
    constexpr Vector2i end() const { return position + size; }
    constexpr bool has_area() const { return size.x > 0 && size.y > 0; }
    constexpr bool has_point(Vector2i p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    // The overlap of two rectangles; an empty rectangle at the origin when none.
    constexpr Rect2i intersection(const Rect2i& o) const {
        std::int64_t x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
        std::int64_t x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect2i&) const = default;
    constexpr Rect2 to_rect2() const { return {position.to_vector2(), size.to_vector2()}; }
};

}  // namespace eng
