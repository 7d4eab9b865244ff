/*
 * Sizes and paints a caption whose colour and underline follow the draw mode of the base button.
 * Text changes renew the minimum size, while underline changes only redraw.
 */
#include "engine/ui/link_button.h"

#include <cmath>

#include "engine/core/utf8.h"

namespace eng {

LinkButton::LinkButton() {
    set_default_cursor_shape(CURSOR_POINTING_HAND);
    set_focus_mode(FOCUS_NONE);
}

LinkButton::LinkButton(std::string text) : LinkButton() { text_ = std::move(text); }

void LinkButton::bind_members(ClassInfo& c) {
    c.property("text", [](const LinkButton& b) { return b.get_text(); }, &LinkButton::set_text);
    c.property("underline", &LinkButton::get_underline_mode, &LinkButton::set_underline_mode);
    c.property("uri", [](const LinkButton& b) { return b.get_uri(); }, &LinkButton::set_uri);
}

void LinkButton::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void LinkButton::set_underline_mode(UnderlineMode mode) {
    underline_ = mode;
    // No new minimum size is needed, because the underline's room is reserved in every mode.
    queue_redraw();
}

Vector2 LinkButton::_get_minimum_size() const {
    // An empty caption takes no room, not even the underline spacing.
    if (text_.empty()) return {};
    const Vector2 size = text::measure(text_, theme_font_size());
    // A text measuring 40.2 by 15.5 with a spacing of 2 needs 41 by 18.
    return {std::ceil(size.x), std::ceil(size.y) + get_theme_constant("underline_spacing")};
}

void LinkButton::draw_builtin() {
    if (text_.empty()) return;
    const DrawMode mode = get_draw_mode();
    text::TextPaint paint = theme_text_paint();
    switch (mode) {
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED: paint.color = get_theme_color("font_pressed_color"); break;
        case DRAW_HOVER: paint.color = get_theme_color("font_hover_color"); break;
        case DRAW_DISABLED: paint.color = get_theme_color("font_disabled_color"); break;
        case DRAW_NORMAL: break;
    }
    text::TextOptions options;
    options.font_size = theme_font_size();
    // On hover means the pointer is over the button, pressed or not; DRAW_PRESSED alone shows no
    // underline in that mode.
    const bool underline = underline_ == UNDERLINE_MODE_ALWAYS ||
                           (underline_ == UNDERLINE_MODE_ON_HOVER && (mode == DRAW_HOVER || mode == DRAW_HOVER_PRESSED));
    if (underline) {
        text::TextSpan span;
        // Spans count characters, so the byte size would be too long for non-ASCII text.
        span.length = int(utf8::length(text_));
        span.underline = true;
        options.spans.push_back(span);
    }
    draw_text_layout({0, 0}, text::layout(text_, options), paint);
}

}  // namespace eng
