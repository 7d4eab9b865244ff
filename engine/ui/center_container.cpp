/*
 * Centres children at their minimum size, each independently of the others, so several children
 * overlap. The container asks for room for its largest child, except in the top-left mode, where
 * children hang around the origin.
 */
#include "engine/ui/center_container.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CenterContainer::bind_members(ClassInfo& c) {
    c.property("use_top_left", &CenterContainer::is_using_top_left, &CenterContainer::set_use_top_left);
}

void CenterContainer::set_use_top_left(bool on) {
    use_top_left_ = on;
    update_minimum_size();
    queue_sort();
}

Vector2 CenterContainer::_get_minimum_size() const {
    // Children centred on the corner lie partly outside the container, so they claim no room in
    // it.
    if (use_top_left_) return {};
    Vector2 max_child;
    for (const Control* child : get_sortable_children()) {
        const Vector2 m = child->get_combined_minimum_size();
        // Width and height are maximised separately and may come from different children: 50x10
        // and 20x40 give 50x40.
        max_child = {std::max(max_child.x, m.x), std::max(max_child.y, m.y)};
    }
    return max_child;
}

void CenterContainer::_sort_children() {
    const Vector2 size = get_size();
    for (Control* child : get_sortable_children()) {
        const Vector2 m = child->get_combined_minimum_size();
        // Rounding down keeps offsets whole: a child 40 wide in a width of 101 starts at 30, and
        // one 41 wide on the corner starts at -21.
        const Vector2 at = use_top_left_ ? Vector2{std::floor(-m.x / 2), std::floor(-m.y / 2)}
                                         : Vector2{std::floor((size.x - m.x) / 2), std::floor((size.y - m.y) / 2)};
        child->set_rect({at, m});
    }
}

}  // namespace eng
