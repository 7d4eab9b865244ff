/*
 * Provides the sorting cycle that layout containers share. queue_sort defers and merges requests,
 * sort_now runs the subclass's _sort_children and then tells listeners, and the helpers choose the
 * children and fit them into cells. Subclasses compute cells from left to right and mirror them
 * with cell_for_direction.
 */
#include "engine/ui/container.h"

#include <cmath>

namespace eng {

Container::Container() {
    set_mouse_filter(MOUSE_FILTER_PASS);
    // A deferred sort that runs outside the tree is dropped, so entering the tree has to request
    // one again.
    connect("tree_entered", Callable::from(this, [this] { queue_sort(); }));
}

void Container::bind_members(ClassInfo& c) {
    c.signal("sort_children");
    c.method("queue_sort", &Container::queue_sort);
    c.method("fit_child_in_rect", &Container::fit_child_in_rect, {"child", "rect"});
}

void Container::queue_sort() {
    if (sort_queued_) return;
    sort_queued_ = true;
    call_deferred_fn([this] {
        // Cleared before sorting, so a request made during the sort queues another pass instead of
        // being lost.
        sort_queued_ = false;
        if (is_inside_tree()) sort_now();
    });
}

void Container::sort_now() {
    _sort_children();
    // Emitted after the subclass has placed its children, so receivers can adjust the result.
    emit_signal("sort_children");
    queue_redraw();
}

void Container::theme_changed() {
    Control::theme_changed();
    queue_sort();
}

std::vector<Control*> Container::get_sortable_children() const {
    std::vector<Control*> out;
    for (Node* child : get_children()) {
        auto* c = dynamic_cast<Control*>(child);
        // Hidden, top-level and dying children take no space.
        if (c && c->is_visible() && !c->is_set_as_top_level() && !c->is_queued_for_deletion()) out.push_back(c);
    }
    return out;
}

Rect2 Container::cell_for_direction(const Rect2& cell) const {
    if (!is_layout_rtl()) return cell;
    // In a container 200 wide, a cell from 0 to 50 moves to 150 to 200.
    return {{get_size().x - cell.end().x, cell.position.y}, cell.size};
}

void Container::fit_child_in_rect(Control* child, const Rect2& rect) {
    if (!child || child->get_parent() != this) return;
    const Vector2 min = child->get_combined_minimum_size();
    Rect2 r = rect;
    // Begin and end swap sides along a right-to-left row.
    auto place = [](double& pos, double& size, double min_size, int flags, bool mirrored) {
        // Fill wins over the shrink flags and keeps the whole cell. Otherwise, a minimum of 40 in
        // a cell of 100 leaves 60 free: the child moves by 60 for the end, 30 for the centre and 0
        // for the begin, with begin and end exchanged when mirrored.
        if (flags & SIZE_FILL) return;
        const double free_space = size - min_size;
        if (flags & SIZE_SHRINK_END)
            pos += mirrored ? 0.0 : free_space;
        else if (flags & SIZE_SHRINK_CENTER)
            pos += std::floor(free_space / 2);
        else
            pos += mirrored ? free_space : 0.0;
        size = min_size;
    };
    place(r.position.x, r.size.x, min.x, child->get_h_size_flags(), is_layout_rtl());
    place(r.position.y, r.size.y, min.y, child->get_v_size_flags(), false);
    child->set_rect(r);
}

}  // namespace eng
