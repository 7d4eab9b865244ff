// Scroll bars: a track ("scroll" style) and a grabber ("grabber",
// "grabber_highlight" while hovered, "grabber_pressed" while dragged) whose
// length shows page / (max - min). Dragging the grabber moves the value;
// a press on the track moves it by a page; the wheel by a tenth of a page.
#pragma once

#include "engine/ui/range.h"

namespace eng {

class ScrollBar : public Range {
    ENG_CLASS(ScrollBar, Range)

    explicit ScrollBar(bool vertical = true);

    bool is_vertical() const { return vertical_; }
    // The grabber's rect in the bar's coordinates.
    Rect2 get_grabber_rect() const;
    bool is_dragging() const { return dragging_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _gui_cancel() override { dragging_ = false; }
    void _mouse_entered() override { queue_redraw(); }
    void _mouse_exited() override { queue_redraw(); }
    void draw_builtin() override;

private:
    double along(Vector2 p) const { return vertical_ ? p.y : p.x; }
    void press_at(Vector2 local);
    void drag_to(Vector2 local);

    bool vertical_;
    bool dragging_ = false;
    double drag_grab_offset_ = 0.0;
};

class VScrollBar : public ScrollBar {
    ENG_CLASS(VScrollBar, ScrollBar)
    VScrollBar() : ScrollBar(true) {}
};

class HScrollBar : public ScrollBar {
    ENG_CLASS(HScrollBar, ScrollBar)
    HScrollBar() : ScrollBar(false) {}
};

}  // namespace eng
