/*
 * Picks one picture from the button's draw mode, with fallbacks for states that have none, and
 * draws it through the placement code of TextureRect. The hit test uses the same placement rules
 * backwards, carrying a point from the control to the picture and on to a bit of the click mask.
 * Unless ignore_texture_size_ is set, the stretch mode has no effect: the picture keeps its own
 * size and the minimum size comes from the pictures or the mask.
 */
#include "engine/ui/texture_button.h"

#include <cmath>

namespace eng {

void TextureButton::bind_members(ClassInfo& c) {
    c.property("texture_normal", &TextureButton::get_texture_normal, &TextureButton::set_texture_normal);
    c.property("texture_pressed", &TextureButton::get_texture_pressed, &TextureButton::set_texture_pressed);
    c.property("texture_hover", &TextureButton::get_texture_hover, &TextureButton::set_texture_hover);
    c.property("texture_disabled", &TextureButton::get_texture_disabled, &TextureButton::set_texture_disabled);
    c.property("texture_focused", &TextureButton::get_texture_focused, &TextureButton::set_texture_focused);
    c.property("ignore_texture_size", &TextureButton::get_ignore_texture_size, &TextureButton::set_ignore_texture_size);
    c.property("stretch_mode", &TextureButton::get_stretch_mode, &TextureButton::set_stretch_mode);
    c.property("flip_h", &TextureButton::is_flipped_h, &TextureButton::set_flip_h);
    c.property("flip_v", &TextureButton::is_flipped_v, &TextureButton::set_flip_v);
}

// The minimum size may depend on the pictures, so a new picture needs a new layout as well as a
// redraw. The stretch mode and the flips leave that size alone and only redraw.
void TextureButton::changed() {
    update_minimum_size();
    queue_redraw();
}

void TextureButton::set_texture_normal(const Ref<Texture2D>& t) { normal_ = t; changed(); }
void TextureButton::set_texture_pressed(const Ref<Texture2D>& t) { pressed_ = t; changed(); }
void TextureButton::set_texture_hover(const Ref<Texture2D>& t) { hover_ = t; changed(); }
void TextureButton::set_texture_disabled(const Ref<Texture2D>& t) { disabled_ = t; changed(); }
void TextureButton::set_texture_focused(const Ref<Texture2D>& t) { focused_ = t; changed(); }
void TextureButton::set_click_mask(const BitMap& mask) { mask_ = mask; }
void TextureButton::set_ignore_texture_size(bool ignore) { ignore_texture_size_ = ignore; changed(); }
void TextureButton::set_stretch_mode(TextureRect::StretchMode mode) { stretch_mode_ = mode; queue_redraw(); }
void TextureButton::set_flip_h(bool flip) { flip_h_ = flip; queue_redraw(); }
void TextureButton::set_flip_v(bool flip) { flip_v_ = flip; queue_redraw(); }

// A pressed button without a pressed picture shows the hover one, then the normal one. The result
// is null when the normal picture is missing too, which the callers check.
Ref<Texture2D> TextureButton::current_texture() const {
    switch (get_draw_mode()) {
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED:
            if (pressed_) return pressed_;
            if (hover_) return hover_;
            break;
        case DRAW_HOVER:
            if (hover_) return hover_;
            break;
        case DRAW_DISABLED:
            if (disabled_) return disabled_;
            break;
        case DRAW_NORMAL: break;
    }
    return normal_;
}

Vector2 TextureButton::_get_minimum_size() const {
    if (ignore_texture_size_) return {};
    // The first picture set, in this order, decides the size, so the size does not change with the
    // button's state. The mask counts only when all three are missing.
    for (const Ref<Texture2D>& t : {normal_, pressed_, hover_}) {
        if (t) return t->get_size();
    }
    if (mask_) return mask_->get_size().to_vector2();
    return {};
}

bool TextureButton::_has_point(Vector2 p) const {
    const Vector2 size = get_size();
    if (!Rect2({0, 0}, size).has_point(p)) return false;
    // Without a mask, or with an empty one, the whole rect takes presses.
    if (!mask_ || mask_->is_empty()) return true;
    const Vector2 mask_size = mask_->get_size().to_vector2();
    Vector2 texture_size = mask_size;
    TextureRect::Placement placement;
    // The normal picture is preferred over the current one, so the area that takes presses stays
    // put as the state changes. With no picture at all the mask is stretched over the whole
    // control.
    if (Ref<Texture2D> t = normal_ ? normal_ : current_texture()) {
        texture_size = t->get_size();
        placement = TextureRect::place(ignore_texture_size_ ? stretch_mode_ : TextureRect::STRETCH_KEEP, texture_size,
                                       size);
    } else {
        placement.dest = {{0, 0}, size};
    }
    // Guards the division by the destination size below.
    if (placement.dest.size.x <= 0 || placement.dest.size.y <= 0) return false;
    // An unset source in the placement means the whole texture.
    const Rect2 source = placement.source.size.x > 0 ? placement.source : Rect2({0, 0}, texture_size);
    Vector2 local = p - placement.dest.position;
    if (flip_h_) local.x = placement.dest.size.x - local.x;
    if (flip_v_) local.y = placement.dest.size.y - local.y;
    // From control to texture pixels, then to mask pixels. With a 64 x 64 picture kept at its
    // size, a 32 x 32 mask and flip_h_, the point (10, 20) becomes (54, 20) in the picture and bit
    // (27, 10) in the mask.
    const Vector2 t = source.position + local * source.size / placement.dest.size;
    const Vector2 m = t * mask_size / texture_size;
    return mask_->get_bit(int(std::floor(m.x)), int(std::floor(m.y)));
}

void TextureButton::draw_builtin() {
    const Vector2 size = get_size();
    auto draw = [&](const Ref<Texture2D>& t) {
        if (!t) return;
        const TextureRect::StretchMode mode = ignore_texture_size_ ? stretch_mode_ : TextureRect::STRETCH_KEEP;
        draw_texture_placement(*this, t, TextureRect::place(mode, t->get_size(), size), flip_h_, flip_v_);
    };
    draw(current_texture());
    // Drawn second so that it lies over the state's picture, and placed by its own size.
    if (has_focus()) draw(focused_);
}

}  // namespace eng
