// TextureButton: a button drawn with a picture per state (normal, pressed,
// hover, disabled, plus one drawn over it while focused). A click mask
// limits presses to the set bits of a bitmap laid over the picture.
#pragma once

#include <optional>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/base_button.h"
#include "engine/ui/texture_rect.h"

namespace eng {

class TextureButton : public BaseButton {
    ENG_CLASS(TextureButton, BaseButton)

    void set_texture_normal(const Ref<Texture2D>& t);
    const Ref<Texture2D>& get_texture_normal() const { return normal_; }
    void set_texture_pressed(const Ref<Texture2D>& t);
    const Ref<Texture2D>& get_texture_pressed() const { return pressed_; }
    void set_texture_hover(const Ref<Texture2D>& t);
    const Ref<Texture2D>& get_texture_hover() const { return hover_; }
    void set_texture_disabled(const Ref<Texture2D>& t);
    const Ref<Texture2D>& get_texture_disabled() const { return disabled_; }
    void set_texture_focused(const Ref<Texture2D>& t);
    const Ref<Texture2D>& get_texture_focused() const { return focused_; }
    void set_click_mask(const BitMap& mask);
    void clear_click_mask() { mask_.reset(); }
    bool has_click_mask() const { return mask_.has_value(); }
    // The control's own size rules, not the picture's.
    void set_ignore_texture_size(bool ignore);
    bool get_ignore_texture_size() const { return ignore_texture_size_; }
    void set_stretch_mode(TextureRect::StretchMode mode);
    TextureRect::StretchMode get_stretch_mode() const { return stretch_mode_; }
    void set_flip_h(bool flip);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_v(bool flip);
    bool is_flipped_v() const { return flip_v_; }

    // The picture shown in the current state.
    Ref<Texture2D> current_texture() const;

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    bool _has_point(Vector2 local_point) const override;
    void draw_builtin() override;

private:
    void changed();

    Ref<Texture2D> normal_, pressed_, hover_, disabled_, focused_;
    std::optional<BitMap> mask_;
    bool ignore_texture_size_ = false;
    TextureRect::StretchMode stretch_mode_ = TextureRect::STRETCH_SCALE;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace eng
