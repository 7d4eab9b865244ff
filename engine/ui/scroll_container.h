// ScrollContainer: shows a window onto a child larger than itself. Each
// axis has a mode: DISABLED (the child is fitted to the width/height, no
// scrolling), AUTO (a bar shows when the child is larger), SHOW_ALWAYS,
// SHOW_NEVER (scrolls without a bar). Scrolling: the wheel (a page / 8 per
// notch), trackpad pan, the bars, and touch drags, including drags that
// start on a child that does not take them, once they pass the dead zone.
// Clips its contents. The bars are children (kept last, so they draw on
// top); the scrolled child is the first other control.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class ScrollBar;

class ScrollContainer : public Container {
    ENG_CLASS(ScrollContainer, Container)

    enum ScrollMode : int { SCROLL_MODE_DISABLED, SCROLL_MODE_AUTO, SCROLL_MODE_SHOW_ALWAYS, SCROLL_MODE_SHOW_NEVER };

    ScrollContainer();

    void set_horizontal_scroll_mode(ScrollMode mode);
    ScrollMode get_horizontal_scroll_mode() const { return h_mode_; }
    void set_vertical_scroll_mode(ScrollMode mode);
    ScrollMode get_vertical_scroll_mode() const { return v_mode_; }
    // Scroll offsets in pixels, held within 0..content - visible.
    void set_h_scroll(int value);
    int get_h_scroll() const;
    void set_v_scroll(int value);
    int get_v_scroll() const;
    // Pixels a touch must travel before it scrolls.
    void set_deadzone(int pixels);
    int get_deadzone() const { return deadzone_; }
    void set_follow_focus(bool follow) { follow_focus_ = follow; }
    bool is_following_focus() const { return follow_focus_; }
    ScrollBar* get_h_scroll_bar() const;
    ScrollBar* get_v_scroll_bar() const;
    // Scrolls so a descendant's rect is in view.
    void ensure_control_visible(Control* control);
    // The scrolled child, or nullptr.
    Control* get_content() const;
    // True while a touch drag is scrolling.
    bool is_drag_scrolling() const { return drag_scrolling_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void _gui_input(InputEvent& event) override;
    void _gui_cancel() override;
    bool _intercept_touch_drag(Vector2 press_global, Vector2 global_point) override;
    void _descendant_focused(Control& focused) override {
        if (follow_focus_) ensure_control_visible(&focused);
    }
    void draw_builtin() override;

private:
    bool scrolls(bool vertical) const;
    bool can_scroll(bool vertical) const;
    // Moves by pixels on an axis; true when the offset changed.
    bool scroll_by(bool vertical, double pixels);
    void place_content();

    ScrollMode h_mode_ = SCROLL_MODE_AUTO;
    ScrollMode v_mode_ = SCROLL_MODE_AUTO;
    int deadzone_ = 0;
    bool follow_focus_ = false;
    ObjectId h_bar_ = 0;
    ObjectId v_bar_ = 0;
    // Touch dragging.
    int touch_index_ = -1;
    bool touch_down_ = false;
    bool drag_scrolling_ = false;
    Vector2 drag_from_;         // global position where the scroll drag is anchored
    Vector2 drag_from_scroll_;  // scroll offsets then
};

}  // namespace eng
