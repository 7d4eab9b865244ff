// Polygon2D: a filled polygon, optionally textured, with per-point colours.
#pragma once

#include <vector>

#include "engine/render/node_2d.h"

namespace eng {

// The point list sets the count: a colour or uv list of another length is kept but left out of the
// drawing.
class Polygon2D : public Node2D {
    ENG_CLASS(Polygon2D, Node2D)

    void set_polygon(std::vector<Vector2> points);
    // Refers to the member itself, so a later set_polygon changes what the caller sees; copy it to
    // keep the old points.
    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    void set_color(const Color& color);
    Color get_color() const { return color_; }
    void set_vertex_colors(std::vector<Color> colors);
    const std::vector<Color>& get_vertex_colors() const { return vertex_colors_; }
    void set_uv(std::vector<Vector2> uv);
    const std::vector<Vector2>& get_uv() const { return uv_; }
    void set_texture(const Ref<Texture2D>& texture);
    Ref<Texture2D> get_texture() const { return texture_; }
    void set_offset(Vector2 offset);
    Vector2 get_offset() const { return offset_; }

protected:
    void draw_builtin() override;

private:
    static void bind_members(ClassInfo& c);
    std::vector<Vector2> polygon_;
    // Opaque white leaves per-point colours unchanged when they are multiplied by it.
    Color color_{1, 1, 1, 1};
    std::vector<Color> vertex_colors_;
    std::vector<Vector2> uv_;
    Ref<Texture2D> texture_;
    Vector2 offset_;
};

}  // namespace eng
