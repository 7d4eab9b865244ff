/*
 * Turns a stretch mode and two sizes into a placement, then draws the texture by it, mirrored if
 * asked. Placement and drawing stand apart from the control's own state, so other controls can
 * share them. The expand mode acts only on the minimum size, and the stretch mode only on the
 * drawing.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

TextureRect::TextureRect() { set_mouse_filter(MOUSE_FILTER_PASS); }

void TextureRect::bind_members(ClassInfo& c) {
    c.property("texture", &TextureRect::get_texture, &TextureRect::set_texture);
    c.property("expand_mode", &TextureRect::get_expand_mode, &TextureRect::set_expand_mode);
    c.property("stretch_mode", &TextureRect::get_stretch_mode, &TextureRect::set_stretch_mode);
    c.property("flip_h", &TextureRect::is_flipped_h, &TextureRect::set_flip_h);
    c.property("flip_v", &TextureRect::is_flipped_v, &TextureRect::set_flip_v);
}

// A source left at zero size stands for the whole texture; only the COVERED mode fills it in.
TextureRect::Placement TextureRect::place(StretchMode mode, Vector2 tex, Vector2 box) {
    Placement p;
    p.dest = {{0, 0}, box};
    // A texture without area would divide by zero below, so it simply gets the whole box.
    if (tex.x <= 0 || tex.y <= 0) return p;
    switch (mode) {
        case STRETCH_SCALE: break;
        case STRETCH_TILE: p.tile = true; break;
        case STRETCH_KEEP: p.dest = {{0, 0}, tex}; break;
        case STRETCH_KEEP_CENTERED: p.dest = {(box - tex) / 2.0, tex}; break;
        case STRETCH_KEEP_ASPECT:
        case STRETCH_KEEP_ASPECT_CENTERED: {
            // Fits the height first, then the width if that came out too wide. A 200 x 100 texture
            // in a 100 x 100 box starts at w = 200, is cut to 100 x 50, and lands at (0, 25) when
            // centred.
            double w = tex.x * box.y / tex.y;
            double h = box.y;
            if (w > box.x) {
                w = box.x;
                h = tex.y * w / tex.x;
            }
            const Vector2 at = mode == STRETCH_KEEP_ASPECT_CENTERED ? Vector2{(box.x - w) / 2, (box.y - h) / 2} : Vector2{};
            p.dest = {at, {w, h}};
            break;
        }
        case STRETCH_KEEP_ASPECT_COVERED: {
            // The larger ratio fills the box on both axes and the source is cropped instead. A 200
            // x 100 texture in a 100 x 100 box has scale 1 and shows the 100 x 100 part from (50,
            // 0).
            const double scale = std::max(box.x / tex.x, box.y / tex.y);
            if (scale <= 0) break;
            const Vector2 shown = box / scale;
            p.source = {(tex - shown) / 2.0, shown};
            break;
        }
    }
    return p;
}

void draw_texture_placement(CanvasItem& item, const Ref<Texture2D>& texture, const TextureRect::Placement& placement,
                            bool flip_h, bool flip_v, const Color& modulate) {
    if (!texture) return;
    const bool flipped = flip_h || flip_v;
    if (flipped) {
        // Mirror about the destination's centre.
        const Vector2 c = placement.dest.center();
        Transform2D m({flip_h ? -1.0 : 1.0, 0}, {0, flip_v ? -1.0 : 1.0}, {});
        // Keeps the centre in place: for centre (50, 20) and flip_h the origin is (100, 0), so x =
        // 10 is drawn at 90.
        m.origin = c - m.basis_xform(c);
        item.draw_set_transform_matrix(m);
    }
    if (placement.source.size.x > 0 && placement.source.size.y > 0)
        item.draw_texture_rect_region(texture, placement.dest, placement.source, modulate);
    else
        item.draw_texture_rect(texture, placement.dest, placement.tile, modulate);
    // Back to the identity, so that later drawing on the item is not mirrored.
    if (flipped) item.draw_set_transform_matrix(Transform2D());
}

void TextureRect::set_texture(const Ref<Texture2D>& texture) {
    if (texture == texture_) return;
    texture_ = texture;
    update_minimum_size();
    queue_redraw();
}

void TextureRect::set_expand_mode(ExpandMode mode) {
    expand_mode_ = mode;
    update_minimum_size();
}

void TextureRect::set_stretch_mode(StretchMode mode) {
    stretch_mode_ = mode;
    queue_redraw();
}

void TextureRect::set_flip_h(bool flip) {
    flip_h_ = flip;
    queue_redraw();
}

void TextureRect::set_flip_v(bool flip) {
    flip_v_ = flip;
    queue_redraw();
}

// The FIT modes derive one axis from the control's present size on the other. A 200 x 100 texture
// in a control 30 high asks for a width of 60 in the proportional mode, and of 30 in the plain
// one, which ignores the texture's shape.
Vector2 TextureRect::_get_minimum_size() const {
    if (!texture_) return {};
    const Vector2 tex = texture_->get_size();
    const Vector2 size = get_size();
    switch (expand_mode_) {
        case EXPAND_KEEP_SIZE: return tex;
        case EXPAND_IGNORE_SIZE: return {};
        case EXPAND_FIT_WIDTH: return {size.y, 0};
        case EXPAND_FIT_WIDTH_PROPORTIONAL: return {tex.y > 0 ? size.y * tex.x / tex.y : 0, 0};
        case EXPAND_FIT_HEIGHT: return {0, size.x};
        case EXPAND_FIT_HEIGHT_PROPORTIONAL: return {0, tex.x > 0 ? size.x * tex.y / tex.x : 0};
    }
    return {};
}

void TextureRect::size_changed_notify() {
    // Relies on the enum's order: the modes from EXPAND_FIT_WIDTH on are those whose minimum size
    // depends on the current size.
    if (expand_mode_ >= EXPAND_FIT_WIDTH) update_minimum_size();
}

void TextureRect::draw_builtin() {
    if (!texture_) return;
    draw_texture_placement(*this, texture_, place(stretch_mode_, texture_->get_size(), get_size()), flip_h_, flip_v_);
}

}  // namespace eng

