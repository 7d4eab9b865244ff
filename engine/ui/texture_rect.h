// TextureRect: shows a texture in its rect by a stretch mode. expand_mode
// says what the texture's size does to the minimum size (IGNORE_SIZE: the
// control is sized by its layout alone).
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/control.h"

namespace eng {

class TextureRect : public Control {
    ENG_CLASS(TextureRect, Control)

    enum ExpandMode : int {
        EXPAND_KEEP_SIZE,
        EXPAND_IGNORE_SIZE,
        EXPAND_FIT_WIDTH,
        EXPAND_FIT_WIDTH_PROPORTIONAL,
        EXPAND_FIT_HEIGHT,
        EXPAND_FIT_HEIGHT_PROPORTIONAL,
    };
    enum StretchMode : int {
        STRETCH_SCALE,
        STRETCH_TILE,
        STRETCH_KEEP,
        STRETCH_KEEP_CENTERED,
        STRETCH_KEEP_ASPECT,
        STRETCH_KEEP_ASPECT_CENTERED,
        STRETCH_KEEP_ASPECT_COVERED,
    };

    // Where a texture of `texture_size` lands in a box of `box_size`: the
    // destination rect, the part of the texture shown (texture pixels) and
    // whether it tiles.
    struct Placement {
        Rect2 dest;
        Rect2 source;
        bool tile = false;
    };
    static Placement place(StretchMode mode, Vector2 texture_size, Vector2 box_size);

    TextureRect();

    void set_texture(const Ref<Texture2D>& texture);
    const Ref<Texture2D>& get_texture() const { return texture_; }
    void set_expand_mode(ExpandMode mode);
    ExpandMode get_expand_mode() const { return expand_mode_; }
    void set_stretch_mode(StretchMode mode);
    StretchMode get_stretch_mode() const { return stretch_mode_; }
    void set_flip_h(bool flip);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_v(bool flip);
    bool is_flipped_v() const { return flip_v_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void draw_builtin() override;
    void size_changed_notify() override;

private:
    Ref<Texture2D> texture_;
    ExpandMode expand_mode_ = EXPAND_KEEP_SIZE;
    StretchMode stretch_mode_ = STRETCH_SCALE;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

// Draws a texture placement with optional mirroring, in a control's coordinates.
void draw_texture_placement(CanvasItem& item, const Ref<Texture2D>& texture, const TextureRect::Placement& placement,
                            bool flip_h, bool flip_v, const Color& modulate = Color(1, 1, 1, 1));

}  // namespace eng
