/*
 * Lays out children in a row or a column with one set of code that swaps the axes by vertical_.
 * _get_minimum_size adds up the children's minimums along the main axis, and _sort_children
 * divides the actual length among the same children and places them. Both clamp a negative
 * separation to zero, so the room asked for and the room used follow the same rule.
 */
#include "engine/ui/box_container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_math.h"

namespace eng {

void BoxContainer::bind_members(ClassInfo& c) {
    c.property("alignment", &BoxContainer::get_alignment, &BoxContainer::set_alignment);
    c.property("vertical", &BoxContainer::is_vertical, &BoxContainer::set_vertical);
}

void BoxContainer::set_alignment(AlignmentMode alignment) {
    alignment_ = alignment;
    queue_sort();
}

void BoxContainer::set_vertical(bool vertical) {
    vertical_ = vertical;
    // Swapping the axis changes the minimum size as well as the positions, whereas a new alignment
    // only moves the children.
    update_minimum_size();
    queue_sort();
}

Vector2 BoxContainer::_get_minimum_size() const {
    const std::vector<Control*> children = get_sortable_children();
    const double sep = std::max(0, get_separation());
    double along = 0.0, across = 0.0;
    for (const Control* child : children) {
        const Vector2 m = child->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // Gaps lie only between children: minimums of 20, 30 and 40 with a separation of 4 give 90 + 8
    // = 98.
    if (children.size() > 1) along += sep * double(children.size() - 1);
    return vertical_ ? Vector2{across, along} : Vector2{along, across};
}

void BoxContainer::_sort_children() {
    const std::vector<Control*> children = get_sortable_children();
    // size() is unsigned, so the size() - 1 below would wrap to a huge number for an empty list.
    if (children.empty()) return;
    const double sep = std::max(0, get_separation());
    const Vector2 size = get_size();
    const double extent = vertical_ ? size.y : size.x;
    const double across = vertical_ ? size.x : size.y;

    std::vector<layout_math::Item> items;
    for (const Control* child : children) {
        const Vector2 m = child->get_combined_minimum_size();
        const int flags = vertical_ ? child->get_v_size_flags() : child->get_h_size_flags();
        items.push_back({vertical_ ? m.y : m.x, (flags & SIZE_EXPAND) != 0, child->get_stretch_ratio()});
    }
    const double seps = sep * double(children.size() - 1);
    const std::vector<double> lengths = layout_math::distribute(items, extent - seps);

    bool any_expand = false;
    double used = seps;
    for (std::size_t i = 0; i < items.size(); ++i) {
        any_expand = any_expand || items[i].expand;
        used += lengths[i];
    }
    double ofs = 0.0;
    // An expanding child takes up the spare room, so alignment matters only when there is none.
    // With an extent of 101 and 60 used, centring starts at floor(20.5) = 20 and end alignment at
    // 41.
    if (!any_expand) {
        if (alignment_ == ALIGNMENT_CENTER)
            ofs = std::floor((extent - used) / 2);
        else if (alignment_ == ALIGNMENT_END)
            ofs = extent - used;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Both edges are rounded from the running offset instead of rounding each length, so
        // errors do not add up. Three lengths of 33.33 without separation give edges 0, 33, 67 and
        // 100, that is widths of 33, 34 and 33 with no gap or overlap.
        const double begin = std::round(ofs);
        const double end = std::round(ofs + lengths[i]);
        const Rect2 cell = vertical_ ? Rect2(0, begin, across, end - begin) : Rect2(begin, 0, end - begin, across);
        fit_child_in_rect(children[i], cell_for_direction(cell));
        ofs += lengths[i] + sep;
    }
}

}  // namespace eng
