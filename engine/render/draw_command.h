// The drawing a canvas item records while it draws: a list of commands in
// the item's own coordinates, replayed by the renderer every frame until
// the item asks to be redrawn.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/style_box.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng::draw {

struct Rect {
    Rect2 rect;
    Color color;
    bool filled = true;
    double width = -1.0;  // outline width; negative: a one-pixel hairline
};

struct Circle {
    Vector2 center;
    double radius = 0.0;
    Color color;
};

struct Line {
    Vector2 from, to;
    Color color;
    double width = -1.0;  // negative: a one-pixel hairline
    bool antialiased = false;
};

struct Polyline {
    std::vector<Vector2> points;
    Color color;
    double width = -1.0;
    bool antialiased = false;
};

// A filled polygon. One colour for all points or one per point (then their
// average); a texture is mapped through the points' uvs (pixel coordinates of
// the texture, taken as an affine map), or through the points themselves.
struct Polygon {
    std::vector<Vector2> points;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    Ref<Texture2D> texture;
};

struct TextureRect {
    Ref<Texture2D> texture;
    Rect2 rect;
    Rect2 source;  // in texture pixels; an empty size means the whole texture
    Color modulate{1, 1, 1, 1};
    bool tile = false;
    bool transpose = false;
};

struct Text {
    std::shared_ptr<const text::TextLayout> layout;
    Vector2 top_left;
    text::TextPaint paint;
};

struct Box {
    Ref<StyleBox> style;
    Rect2 rect;
};

// Applies to the commands after it (draw_set_transform).
struct SetTransform {
    Transform2D transform;
};

using Command = std::variant<Rect, Circle, Line, Polyline, Polygon, TextureRect, Text, Box, SetTransform>;

}  // namespace eng::draw
