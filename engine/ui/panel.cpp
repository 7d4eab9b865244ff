/*
 * Draws the theme's panel box, if any, over the control's size.
 */
#include "engine/ui/panel.h"

namespace eng {

void Panel::draw_builtin() {
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) draw_style_box(style, {{0, 0}, get_size()});
}

}  // namespace eng
