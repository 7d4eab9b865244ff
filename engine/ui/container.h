// Container: a control that places its children itself. Sorting runs at the
// end of the frame (before drawing) after anything that affects it: the
// container's size, a child's minimum size, size flags or visibility, a
// child entering or leaving, a theme change. Children that are not
// controls, are hidden or are top-level are left where they are.
#pragma once

#include <vector>

#include "engine/ui/control.h"

namespace eng {

class Container : public Control {
    ENG_CLASS(Container, Control)

    Container();

    // Asks for a sort at the end of the frame (once however often asked).
    void queue_sort();
    bool is_sort_queued() const { return sort_queued_; }
    // Sorts now (what the queued sort runs).
    void sort_now();
    // Places a child in a rect by its size flags: FILL takes the whole
    // extent, otherwise the child keeps its minimum size at the begin,
    // centre or end (horizontally, begin is the right side in RTL).
    void fit_child_in_rect(Control* child, const Rect2& rect);

protected:
    static void bind_members(ClassInfo& c);

    virtual void _sort_children() {}
    // A cell laid out left to right, placed for the layout direction:
    // mirrored across the container's width in RTL.
    Rect2 cell_for_direction(const Rect2& cell) const;
    // The children a container lays out: visible, non-top-level controls.
    std::vector<Control*> get_sortable_children() const;
    void size_changed_notify() override { queue_sort(); }
    void layout_direction_changed() override { queue_sort(); }
    void theme_changed() override;

private:
    bool sort_queued_ = false;
};

}  // namespace eng
