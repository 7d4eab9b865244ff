/*
 * Gives each sortable child the same rect, the container less its four theme margins.
 */
#include "engine/ui/margin_container.h"

#include <algorithm>

namespace eng {

double MarginContainer::margin(const char* name) const { return get_theme_constant(name); }

Vector2 MarginContainer::_get_minimum_size() const {
    Vector2 max_child;
    // Children overlap, so the largest width and height count, not the sum: 50 by 10 and 20 by 30
    // need 50 by 30 plus margins.
    for (const Control* child : get_sortable_children()) {
        const Vector2 m = child->get_combined_minimum_size();
        max_child = {std::max(max_child.x, m.x), std::max(max_child.y, m.y)};
    }
    return {max_child.x + margin("margin_left") + margin("margin_right"),
            max_child.y + margin("margin_top") + margin("margin_bottom")};
}

void MarginContainer::_sort_children() {
    const Vector2 size = get_size();
    const double left = margin("margin_left"), top = margin("margin_top");
    const Rect2 inner(left, top, size.x - left - margin("margin_right"), size.y - top - margin("margin_bottom"));
    for (Control* child : get_sortable_children()) fit_child_in_rect(child, inner);
}

}  // namespace eng
