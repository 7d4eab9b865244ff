// Button: a push button with a caption and an optional icon. Its look per
// state comes from the style boxes normal, hover, pressed, hover_pressed,
// disabled and focus and the colours font_color, font_hover_color,
// font_pressed_color, font_hover_pressed_color, font_focus_color and
// font_disabled_color, with font_outline_color / outline_size, font_size,
// h_separation (icon to text) and icon_max_width. A flat button draws no box.
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"

namespace eng {

class Button : public BaseButton {
    ENG_CLASS(Button, BaseButton)

    Button();
    explicit Button(std::string text);

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_icon(const Ref<Texture2D>& icon);
    const Ref<Texture2D>& get_icon() const { return icon_; }
    void set_flat(bool flat);
    bool is_flat() const { return flat_; }
    // Alignment of the caption inside the button.
    void set_text_alignment(HorizontalAlignment a);
    HorizontalAlignment get_text_alignment() const { return text_align_; }
    void set_icon_alignment(HorizontalAlignment a);
    HorizontalAlignment get_icon_alignment() const { return icon_align_; }
    // The icon grows to the button's height (keeping its aspect).
    void set_expand_icon(bool expand);
    bool is_expand_icon() const { return expand_icon_; }
    void set_clip_text(bool clip);
    bool get_clip_text() const { return clip_text_; }
    void set_text_overrun_behavior(OverrunBehavior b);
    OverrunBehavior get_text_overrun_behavior() const { return overrun_; }
    void set_autowrap_mode(AutowrapMode mode);
    AutowrapMode get_autowrap_mode() const { return autowrap_; }
    void set_text_direction(TextDirection d);
    TextDirection get_text_direction() const { return direction_; }
    void set_language(std::string language);
    const std::string& get_language() const { return language_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void draw_builtin() override;
    void size_changed_notify() override;
    // Room at the left of the content kept free (check boxes draw there).
    virtual double leading_space() const { return 0.0; }
    virtual void draw_leading(const Rect2& /*content*/, const Color& /*font_color*/) {}
    // Room at the right of the content kept free (a drop-down's arrow).
    virtual double trailing_space() const { return 0.0; }
    Ref<StyleBox> style_for(DrawMode mode) const;
    Color font_color_for(DrawMode mode) const;

private:
    text::TextOptions text_options(double width) const;
    Vector2 icon_size(double content_height) const;
    std::string shown_text(double width) const;

    std::string text_;
    Ref<Texture2D> icon_;
    bool flat_ = false;
    HorizontalAlignment text_align_ = HORIZONTAL_ALIGNMENT_CENTER;
    HorizontalAlignment icon_align_ = HORIZONTAL_ALIGNMENT_LEFT;
    bool expand_icon_ = false;
    bool clip_text_ = false;
    OverrunBehavior overrun_ = OverrunBehavior::NO_TRIMMING;
    AutowrapMode autowrap_ = AutowrapMode::OFF;
    TextDirection direction_ = TEXT_DIRECTION_AUTO;
    std::string language_;
};

}  // namespace eng
