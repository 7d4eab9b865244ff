/*
 * Holds the shape and colouring of a filled polygon and turns them into one draw_polygon call.
 * Each setter stores its value and queues a redraw; draw_builtin reads the stored values back.
 * List lengths are not compared on setting, so points, colours and uvs can be set in any order and
 * are matched only when drawn.
 */
#include "engine/render/polygon_2d.h"

namespace eng {

void Polygon2D::bind_members(ClassInfo& c) {
    c.property("polygon", &Polygon2D::get_polygon, &Polygon2D::set_polygon);
    c.property("color", &Polygon2D::get_color, &Polygon2D::set_color);
    c.property("vertex_colors", &Polygon2D::get_vertex_colors, &Polygon2D::set_vertex_colors);
    c.property("uv", &Polygon2D::get_uv, &Polygon2D::set_uv);
    c.property("texture", &Polygon2D::get_texture, &Polygon2D::set_texture);
    c.property("offset", &Polygon2D::get_offset, &Polygon2D::set_offset);
}

void Polygon2D::set_polygon(std::vector<Vector2> points) {
    polygon_ = std::move(points);
    queue_redraw();
}

void Polygon2D::set_color(const Color& color) {
    color_ = color;
    queue_redraw();
}

void Polygon2D::set_vertex_colors(std::vector<Color> colors) {
    vertex_colors_ = std::move(colors);
    queue_redraw();
}

void Polygon2D::set_uv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    queue_redraw();
}

void Polygon2D::set_texture(const Ref<Texture2D>& texture) {
    texture_ = texture;
    queue_redraw();
}

void Polygon2D::set_offset(Vector2 offset) {
    offset_ = offset;
    queue_redraw();
}

void Polygon2D::draw_builtin() {
    if (polygon_.size() < 3) return;
    std::vector<Vector2> points = polygon_;
    // Moves a copy, so get_polygon still returns the points as they were set.
    for (Vector2& p : points) p += offset_;
    // Per-point colours count only when there is one for every point; they tint the polygon's colour.
    std::vector<Color> colors = {color_};
    if (vertex_colors_.size() == polygon_.size()) {
        colors = vertex_colors_;
        for (Color& c : colors) c = c * color_;
    }
    // All or nothing: 4 points with 3 uvs pass an empty list, not a partly mapped polygon.
    const std::vector<Vector2> uvs = uv_.size() == polygon_.size() ? uv_ : std::vector<Vector2>{};
    draw_polygon(points, colors, uvs, texture_);
}

}  // namespace eng
