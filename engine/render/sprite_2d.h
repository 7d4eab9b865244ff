// Sprite2D: a texture drawn at the node, centred or from its top-left, with
// an offset, optional flips and an optional region of the texture.
#pragma once

#include "engine/render/node_2d.h"

namespace eng {

class Sprite2D : public Node2D {
    ENG_CLASS(Sprite2D, Node2D)

    void set_texture(const Ref<Texture2D>& texture);
    Ref<Texture2D> get_texture() const { return texture_; }
    void set_centered(bool centered);
    bool is_centered() const { return centered_; }
    void set_offset(Vector2 offset);
    Vector2 get_offset() const { return offset_; }
    void set_flip_h(bool flip);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_v(bool flip);
    bool is_flipped_v() const { return flip_v_; }
    void set_region_enabled(bool enabled);
    bool is_region_enabled() const { return region_enabled_; }
    void set_region_rect(const Rect2& rect);
    Rect2 get_region_rect() const { return region_rect_; }

    // The drawn rectangle in the node's own coordinates.
    Rect2 get_rect() const;

protected:
    void draw_builtin() override;

private:
    static void bind_members(ClassInfo& c);
    Ref<Texture2D> texture_;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    bool region_enabled_ = false;
    Rect2 region_rect_;
};

}  // namespace eng
