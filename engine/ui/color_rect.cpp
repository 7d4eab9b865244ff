/*
 * Fills the control's whole area with a stored colour, and requests a redraw only when that colour
 * changes.
 */
#include "engine/ui/color_rect.h"

namespace eng {

void ColorRect::bind_members(ClassInfo& c) {
    c.property("color", &ColorRect::get_color, &ColorRect::set_color);
}

void ColorRect::set_color(const Color& color) {
    if (color == color_) return;
    color_ = color;
    queue_redraw();
}

void ColorRect::draw_builtin() { draw_rect({{0, 0}, get_size()}, color_); }

}  // namespace eng
