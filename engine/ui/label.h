// Label: text in one font chain with alignment, word or smart wrapping,
// clipping or trimming, right-to-left direction, outline and shadow (theme
// items font_color, font_outline_color, outline_size, font_shadow_color,
// shadow_offset_x, shadow_offset_y, font_size, line_spacing; style "normal").
// Ignores the pointer by default.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/control.h"

namespace eng {

// How text that does not fit in one line is cut (labels and buttons).
enum class OverrunBehavior : int {
    NO_TRIMMING,
    TRIM_CHAR,
    TRIM_WORD,
    TRIM_ELLIPSIS,
    TRIM_WORD_ELLIPSIS,
};

enum class AutowrapMode : int { OFF, ARBITRARY, WORD, WORD_SMART };

class Label : public Control {
    ENG_CLASS(Label, Control)

    Label();
    explicit Label(std::string text);

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_horizontal_alignment(HorizontalAlignment a);
    HorizontalAlignment get_horizontal_alignment() const { return h_align_; }
    void set_vertical_alignment(VerticalAlignment a);
    VerticalAlignment get_vertical_alignment() const { return v_align_; }
    void set_autowrap_mode(AutowrapMode mode);
    AutowrapMode get_autowrap_mode() const { return autowrap_; }
    // Text that does not fit is cut at the edge instead of growing the label.
    void set_clip_text(bool clip);
    bool is_clipping_text() const { return clip_text_; }
    void set_text_overrun_behavior(OverrunBehavior b);
    OverrunBehavior get_text_overrun_behavior() const { return overrun_; }
    void set_text_direction(TextDirection d);
    TextDirection get_text_direction() const { return direction_; }
    void set_language(std::string language);
    const std::string& get_language() const { return language_; }
    void set_uppercase(bool upper);
    bool is_uppercase() const { return uppercase_; }

    int get_line_count() const;
    // The shaped text as drawn now (nullptr before anything was laid out).
    std::shared_ptr<const text::TextLayout> get_text_layout() const;

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void draw_builtin() override;
    void size_changed_notify() override;
    bool minimum_size_can_wait() const override;

private:
    text::TextOptions options_for(double width) const;
    std::string shown_text(double width) const;
    Rect2 content_rect() const;
    bool draws_box() const;  // the "normal" box shows something

    std::string text_;
    HorizontalAlignment h_align_ = HORIZONTAL_ALIGNMENT_LEFT;
    VerticalAlignment v_align_ = VERTICAL_ALIGNMENT_TOP;
    AutowrapMode autowrap_ = AutowrapMode::OFF;
    bool clip_text_ = false;
    OverrunBehavior overrun_ = OverrunBehavior::NO_TRIMMING;
    TextDirection direction_ = TEXT_DIRECTION_AUTO;
    std::string language_;
    bool uppercase_ = false;
};

// Shared by the text controls.
text::HAlign to_text_align(Control::HorizontalAlignment a);
text::Direction to_text_direction(Control::TextDirection d);
text::Wrap to_text_wrap(AutowrapMode mode);

}  // namespace eng
