/*
 * Places a texture, or a region of it, in the node's coordinates and draws it with one call.
 * Setters store a value and queue a redraw; get_rect computes the placement from the stored values
 * on each call, and draw_builtin starts from that same rectangle. Flips are applied only while
 * drawing and leave get_rect unchanged.
 */
#include "engine/render/sprite_2d.h"

namespace eng {

void Sprite2D::bind_members(ClassInfo& c) {
    c.property("texture", &Sprite2D::get_texture, &Sprite2D::set_texture);
    c.property("centered", &Sprite2D::is_centered, &Sprite2D::set_centered);
    c.property("offset", &Sprite2D::get_offset, &Sprite2D::set_offset);
    c.property("flip_h", &Sprite2D::is_flipped_h, &Sprite2D::set_flip_h);
    c.property("flip_v", &Sprite2D::is_flipped_v, &Sprite2D::set_flip_v);
    c.property("region_enabled", &Sprite2D::is_region_enabled, &Sprite2D::set_region_enabled);
    c.property("region_rect", &Sprite2D::get_region_rect, &Sprite2D::set_region_rect);
    c.method("get_rect", &Sprite2D::get_rect);
}

void Sprite2D::set_texture(const Ref<Texture2D>& texture) {
    texture_ = texture;
    queue_redraw();
}

void Sprite2D::set_centered(bool centered) {
    centered_ = centered;
    queue_redraw();
}

void Sprite2D::set_offset(Vector2 offset) {
    offset_ = offset;
    queue_redraw();
}

void Sprite2D::set_flip_h(bool flip) {
    flip_h_ = flip;
    queue_redraw();
}

void Sprite2D::set_flip_v(bool flip) {
    flip_v_ = flip;
    queue_redraw();
}

void Sprite2D::set_region_enabled(bool enabled) {
    region_enabled_ = enabled;
    queue_redraw();
}

void Sprite2D::set_region_rect(const Rect2& rect) {
    region_rect_ = rect;
    queue_redraw();
}

Rect2 Sprite2D::get_rect() const {
    if (!texture_) return {};
    const Vector2 size = region_enabled_ ? region_rect_.size : texture_->get_size();
    Vector2 origin = offset_;
    // The half size is floored, so an odd size adds no half pixel: 5 by 4 with no offset gives
    // origin (-2, -2).
    if (centered_) origin -= Vector2(std::floor(size.x / 2), std::floor(size.y / 2));
    return {origin, size};
}

void Sprite2D::draw_builtin() {
    if (!texture_) return;
    Rect2 rect = get_rect();
    // A region's size can be zero or negative; a negative one would read as a flip below.
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    // A negative size flips the drawing around the rectangle.
    if (flip_h_) rect = Rect2(rect.position.x + rect.size.x, rect.position.y, -rect.size.x, rect.size.y);
    // Covers the same span from the other end: y 10 with height 4 becomes y 14 with height -4.
    if (flip_v_) rect = Rect2(rect.position.x, rect.position.y + rect.size.y, rect.size.x, -rect.size.y);
    const Rect2 source = region_enabled_ ? region_rect_ : Rect2({0, 0}, texture_->get_size());
    draw_texture_rect_region(texture_, rect, source);
}

}  // namespace eng
