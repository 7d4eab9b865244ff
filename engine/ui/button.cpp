/*
 * Measures and draws a caption with an optional icon inside a style box chosen by the draw mode.
 * Setters store a value and request a new minimum size and a redraw; _get_minimum_size then works
 * out the room needed, and draw_builtin places the parts in the size actually given. Subclasses
 * reserve room at the sides through leading_space and trailing_space, which both measuring and
 * drawing take into account. Caption layout goes through text_options, so font, direction and
 * language are the same in both.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_trim.h"

namespace eng {

Button::Button() = default;

Button::Button(std::string text) : text_(std::move(text)) {}

void Button::bind_members(ClassInfo& c) {
    // The getter returns a const reference, so a lambda wraps it to hand the binding a value of
    // its own.
    c.property("text", [](const Button& b) { return b.get_text(); }, &Button::set_text);
    c.property("icon", &Button::get_icon, &Button::set_icon);
    c.property("flat", &Button::is_flat, &Button::set_flat);
    c.property("alignment", &Button::get_text_alignment, &Button::set_text_alignment);
    c.property("icon_alignment", &Button::get_icon_alignment, &Button::set_icon_alignment);
    c.property("expand_icon", &Button::is_expand_icon, &Button::set_expand_icon);
    c.property("clip_text", &Button::get_clip_text, &Button::set_clip_text);
    c.property("text_overrun_behavior", &Button::get_text_overrun_behavior, &Button::set_text_overrun_behavior);
    c.property("autowrap_mode", &Button::get_autowrap_mode, &Button::set_autowrap_mode);
    c.property("text_direction", &Button::get_text_direction, &Button::set_text_direction);
    c.property("language", [](const Button& b) { return b.get_language(); }, &Button::set_language);
}

// Each setter returns early on an equal value, which spares a text layout and a new round of
// container sorting. Properties that only affect looks, such as flat_, take the same path as the
// text.
#define ENG_BUTTON_SETTER(name, member, type) \
    void Button::name(type value) {           \
        if (member == value) return;          \
        member = std::move(value);            \
        note_text_change();                   \
        update_minimum_size();                \
        queue_redraw();                       \
    }
ENG_BUTTON_SETTER(set_text, text_, std::string)
ENG_BUTTON_SETTER(set_icon, icon_, const Ref<Texture2D>&)
ENG_BUTTON_SETTER(set_flat, flat_, bool)
ENG_BUTTON_SETTER(set_text_alignment, text_align_, HorizontalAlignment)
ENG_BUTTON_SETTER(set_icon_alignment, icon_align_, HorizontalAlignment)
ENG_BUTTON_SETTER(set_expand_icon, expand_icon_, bool)
ENG_BUTTON_SETTER(set_clip_text, clip_text_, bool)
ENG_BUTTON_SETTER(set_text_overrun_behavior, overrun_, OverrunBehavior)
ENG_BUTTON_SETTER(set_autowrap_mode, autowrap_, AutowrapMode)
ENG_BUTTON_SETTER(set_text_direction, direction_, TextDirection)
ENG_BUTTON_SETTER(set_language, language_, std::string)
#undef ENG_BUTTON_SETTER

Ref<StyleBox> Button::style_for(DrawMode mode) const {
    switch (mode) {
        case DRAW_PRESSED: return get_theme_stylebox("pressed");
        case DRAW_HOVER: return get_theme_stylebox("hover");
        case DRAW_DISABLED: return get_theme_stylebox("disabled");
        case DRAW_HOVER_PRESSED:
            // Without this choice, a button that overrides only "pressed" would switch to the
            // theme's own hover_pressed box as soon as the pointer is over it. The override is
            // used for both states unless hover_pressed is overridden too.
            return has_theme_stylebox_override("hover_pressed") || !has_theme_stylebox_override("pressed")
                       ? get_theme_stylebox("hover_pressed")
                       : get_theme_stylebox("pressed");
        case DRAW_NORMAL: break;
    }
    return get_theme_stylebox("normal");
}

Color Button::font_color_for(DrawMode mode) const {
    switch (mode) {
        case DRAW_PRESSED: return get_theme_color("font_pressed_color");
        case DRAW_HOVER: return get_theme_color("font_hover_color");
        case DRAW_DISABLED: return get_theme_color("font_disabled_color");
        case DRAW_HOVER_PRESSED:
            // Same fallback as in style_for: an override of the pressed colour alone also covers
            // the hovered pressed state.
            return has_theme_color_override("font_hover_pressed_color") || !has_theme_color_override("font_pressed_color")
                       ? get_theme_color("font_hover_pressed_color")
                       : get_theme_color("font_pressed_color");
        case DRAW_NORMAL: break;
    }
    // Focus changes the colour only in the normal state; hover, pressed and disabled colours take
    // precedence over it.
    return get_theme_color(has_focus() ? "font_focus_color" : "font_color");
}

// A width of 0 is passed to measure the caption at its natural size, without a limit.
text::TextOptions Button::text_options(double width) const {
    text::TextOptions o;
    o.font_size = theme_font_size();
    o.width = width;
    o.wrap = to_text_wrap(autowrap_);
    o.align = to_text_align(resolve_horizontal_alignment(text_align_));
    o.direction = to_text_direction(resolve_text_direction(direction_));
    o.language = language_;
    return o;
}

std::string Button::shown_text(double width) const {
    if (autowrap_ != AutowrapMode::OFF || width <= 0) return text_;
    // clip_text_ alone is enough to cut the caption; it then cuts by characters and adds no
    // ellipsis, since both flags below stay false.
    if (overrun_ == OverrunBehavior::NO_TRIMMING && !clip_text_) return text_;
    const bool words = overrun_ == OverrunBehavior::TRIM_WORD || overrun_ == OverrunBehavior::TRIM_WORD_ELLIPSIS;
    const bool ellipsis =
        overrun_ == OverrunBehavior::TRIM_ELLIPSIS || overrun_ == OverrunBehavior::TRIM_WORD_ELLIPSIS;
    return text_trim::fit(text_, text_options(0), width, words ? text_trim::Mode::Words : text_trim::Mode::Chars,
                          ellipsis);
}

Vector2 Button::icon_size(double content_height) const {
    if (!icon_) return {};
    Vector2 size = icon_->get_size();
    // Also protects the divisions below from a zero width or height.
    if (size.x <= 0 || size.y <= 0) return {};
    // The width limit comes second, so it also holds for a grown icon, and both steps keep the
    // aspect. A 32x16 icon in a content height of 24 becomes 48x24, and an icon_max_width of 30
    // then brings it to 30x15. A limit of 0 means none.
    if (expand_icon_ && content_height > 0) size = {size.x * content_height / size.y, content_height};
    const int max_width = get_theme_constant("icon_max_width");
    if (max_width > 0 && size.x > max_width) size = {double(max_width), size.y * max_width / size.x};
    return size;
}

Vector2 Button::_get_minimum_size() const {
    Vector2 content;
    if (!text_.empty()) {
        if (autowrap_ != AutowrapMode::OFF) {
            Vector2 style_min;
            // The "normal" box is used whatever the draw mode, so hovering or pressing does not
            // change the minimum size.
            if (Ref<StyleBox> s = get_theme_stylebox("normal")) style_min = s->get_minimum_size();
            // Wrapped text has no fixed height: it depends on the current width, less the box
            // margins and the reserved sides. The floor of 1 keeps the width positive when the
            // button has not been given a size yet.
            const double width = std::max(1.0, get_size().x - style_min.x - leading_space() - trailing_space());
            content = {0.0, text::layout(text_, text_options(width))->get_size().y};
        } else {
            const Vector2 natural = text::layout(text_, text_options(0))->get_size();
            const bool cuts = clip_text_ || overrun_ != OverrunBehavior::NO_TRIMMING;
            // A caption that may be cut asks for no width, which lets the button shrink below its
            // text; the height is still reserved.
            content = {cuts ? 0.0 : std::ceil(natural.x), std::ceil(natural.y)};
        }
    }
    // An expanding icon is left out because its size follows from the button's height. Otherwise,
    // a caption of 40.3x15.2 with a 16x20 icon and an h_separation of 4 needs 41 + 16 + 4 = 61 by
    // 20 before the margins.
    if (icon_ && !expand_icon_) {
        const Vector2 icon = icon_size(0);
        content.x += icon.x + (text_.empty() ? 0 : get_theme_constant("h_separation"));
        content.y = std::max(content.y, icon.y);
    }
    content.x += leading_space() + trailing_space();
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) content += style->get_minimum_size();
    return content;
}

void Button::size_changed_notify() {
    // The minimum height of a wrapped caption was computed from the old width, so a resize makes
    // it stale. Without wrapping, the minimum does not depend on the size.
    if (autowrap_ != AutowrapMode::OFF) update_minimum_size();
}

void Button::draw_builtin() {
    const DrawMode mode = get_draw_mode();
    const Rect2 whole({0, 0}, get_size());
    const Ref<StyleBox> style = style_for(mode);
    // A flat button skips the box but still applies its margins below, so toggling flat_ does not
    // move the caption.
    draw_frame(flat_ ? nullptr : style);
    Rect2 content = whole;
    if (style) {
        content.position = style->get_offset();
        content.size -= style->get_minimum_size();
    }
    const Color font_color = font_color_for(mode);
    draw_leading(content, font_color);
    content.position.x += leading_space();
    content.size.x -= leading_space() + trailing_space();

    // The icon takes its share from one side of text_box. With content at x 8, 100 wide, a 16 wide
    // icon and a gap of 4, an icon on the left leaves the text at x 28, 80 wide; on the right the
    // icon sits at x 92 and the text stays at x 8, also 80 wide.
    Rect2 text_box = content;
    if (icon_) {
        const Vector2 size = icon_size(expand_icon_ ? content.size.y : 0);
        const double gap = text_.empty() ? 0 : get_theme_constant("h_separation");
        Vector2 at{content.position.x, content.position.y + std::floor((content.size.y - size.y) / 2)};
        const HorizontalAlignment icon_align = resolve_horizontal_alignment(icon_align_);
        if (icon_align == HORIZONTAL_ALIGNMENT_RIGHT) {
            at.x = content.end().x - size.x;
            text_box.size.x -= size.x + gap;
        } else if (icon_align == HORIZONTAL_ALIGNMENT_CENTER && text_.empty()) {
            at.x = content.position.x + std::floor((content.size.x - size.x) / 2);
        } else {
            text_box.position.x += size.x + gap;
            text_box.size.x -= size.x + gap;
        }
        const Color tint = get_theme_color(mode == DRAW_DISABLED ? "icon_disabled_color" : "icon_normal_color");
        draw_texture_rect(icon_, {at, size}, false, tint);
    }
    if (text_.empty()) return;
    // Margins, reserved sides and the icon can take more than the button has, which would make the
    // width negative.
    const double width = std::max(0.0, text_box.size.x);
    auto layout = text::layout(shown_text(width), text_options(width));
    const double y = text_box.position.y + std::floor((text_box.size.y - layout->get_size().y) / 2);
    text::TextPaint paint = theme_text_paint();
    paint.color = font_color;
    draw_text_layout({text_box.position.x, y}, layout, paint);
}

}  // namespace eng
