/*
 * Measures, places and paints around one theme style box, so all three steps must look up the same
 * box.
 */
#include "engine/ui/panel_container.h"

#include <algorithm>

namespace eng {

PanelContainer::PanelContainer() { set_mouse_filter(MOUSE_FILTER_STOP); }

// Children share one rect, so the largest width and height are taken separately: 100x20 and 40x60
// need 100x60, plus the box's margins.
Vector2 PanelContainer::_get_minimum_size() const {
    Vector2 max_child;
    for (const Control* child : get_sortable_children()) {
        const Vector2 m = child->get_combined_minimum_size();
        max_child = {std::max(max_child.x, m.x), std::max(max_child.y, m.y)};
    }
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) max_child += style->get_minimum_size();
    return max_child;
}

void PanelContainer::_sort_children() {
    Rect2 inner({0, 0}, get_size());
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) {
        inner.position = style->get_offset();
        inner.size -= style->get_minimum_size();
    }
    for (Control* child : get_sortable_children()) fit_child_in_rect(child, inner);
}

void PanelContainer::draw_builtin() {
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) draw_style_box(style, {{0, 0}, get_size()});
}

}  // namespace eng
