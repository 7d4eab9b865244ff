/*
 * Builds on the toggle logic and drawing of Button by reserving room before the caption and
 * painting the box there. leading_space and draw_leading must agree on "check_size", or the
 * caption would run into the box.
 */
#include "engine/ui/check_box.h"

#include <cmath>

namespace eng {

CheckBox::CheckBox() {
    set_toggle_mode(true);
    set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
}

// Delegating first applies the toggle mode and alignment before the text is set.
CheckBox::CheckBox(std::string text) : CheckBox() { set_text(std::move(text)); }

double CheckBox::leading_space() const {
    // The gap counts only when a caption follows: a size of 16 and a separation of 4 reserve 20,
    // or 16 without text.
    return get_theme_constant("check_size") + (get_text().empty() ? 0 : get_theme_constant("h_separation"));
}

void CheckBox::draw_leading(const Rect2& content, const Color& font_color) {
    const double size = get_theme_constant("check_size");
    const Rect2 box(content.position.x, content.position.y + std::floor((content.size.y - size) / 2), size, size);
    draw_rect(box, font_color, false, 2.0);
    if (!is_pressed()) return;
    // The tick's corners are fractions of the box, so it scales along: at size 20 they lie at (4,
    // 10), (8.4, 14.4) and (16, 5.6).
    const Vector2 a = box.position + Vector2{size * 0.2, size * 0.5};
    const Vector2 b = box.position + Vector2{size * 0.42, size * 0.72};
    const Vector2 c = box.position + Vector2{size * 0.8, size * 0.28};
    draw_polyline({a, b, c}, font_color, std::max(2.0, size / 7), true);
}

}  // namespace eng
