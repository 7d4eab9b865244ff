/*
 * Lays out one child behind a clipped view and moves it as the offsets change. The two bars hold
 * the offsets, even on an axis whose bar is hidden: wheel, pan, touch and the setters write a
 * bar's value, and its value_changed signal leads to place_content, which moves the child.
 * _sort_children decides which bars show and gives them their range and page, so scrolling depends
 * on a layout pass having run. A touch drag is anchored at a point and the offsets held there,
 * either by a press on the container itself or by taking over a drag that began on a child.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/input/pointer_events.h"
#include "engine/ui/scroll_bar.h"

namespace eng {

namespace {
// A drag that starts on a child scrolls only after this far, so taps stay taps.
constexpr double kChildDragThreshold = 12.0;
}  // namespace

ScrollContainer::ScrollContainer() {
    set_clip_contents(true);
    auto* h = new HScrollBar();
    h->set_name("_h_scroll");
    auto* v = new VScrollBar();
    v->set_name("_v_scroll");
    add_child(h);
    add_child(v);
    // The bars are kept by id and looked up at each use, so code here checks for null instead of
    // holding pointers to children that may be gone.
    h_bar_ = h->get_instance_id();
    v_bar_ = v->get_instance_id();
    for (ScrollBar* bar : {static_cast<ScrollBar*>(h), static_cast<ScrollBar*>(v)}) {
        bar->hide();
        // Any change of a bar's value, from whatever source, places the content through this one
        // connection.
        bar->connect("value_changed", Callable::from(this, [this](double) { place_content(); }));
    }
}

void ScrollContainer::bind_members(ClassInfo& c) {
    c.signal("scroll_started");
    c.signal("scroll_ended");
    c.property("horizontal_scroll_mode", &ScrollContainer::get_horizontal_scroll_mode,
               &ScrollContainer::set_horizontal_scroll_mode);
    c.property("vertical_scroll_mode", &ScrollContainer::get_vertical_scroll_mode,
               &ScrollContainer::set_vertical_scroll_mode);
    c.property("scroll_horizontal", &ScrollContainer::get_h_scroll, &ScrollContainer::set_h_scroll);
    c.property("scroll_vertical", &ScrollContainer::get_v_scroll, &ScrollContainer::set_v_scroll);
    c.property("scroll_deadzone", &ScrollContainer::get_deadzone, &ScrollContainer::set_deadzone);
    c.property("follow_focus", &ScrollContainer::is_following_focus, &ScrollContainer::set_follow_focus);
    c.method("get_v_scroll_bar", &ScrollContainer::get_v_scroll_bar);
    c.method("get_h_scroll_bar", &ScrollContainer::get_h_scroll_bar);
    c.method("ensure_control_visible", &ScrollContainer::ensure_control_visible, {"control"});
}

ScrollBar* ScrollContainer::get_h_scroll_bar() const { return dynamic_cast<ScrollBar*>(object_from_id(h_bar_)); }
ScrollBar* ScrollContainer::get_v_scroll_bar() const { return dynamic_cast<ScrollBar*>(object_from_id(v_bar_)); }

Control* ScrollContainer::get_content() const {
    for (Node* child : get_children()) {
        auto* c = dynamic_cast<Control*>(child);
        if (!c || c == get_h_scroll_bar() || c == get_v_scroll_bar() || c->is_set_as_top_level()) continue;
        // Hidden children and those about to be deleted are passed over, so the next eligible
        // control in child order becomes the content.
        if (c->is_visible() && !c->is_queued_for_deletion()) return c;
    }
    return nullptr;
}

void ScrollContainer::set_horizontal_scroll_mode(ScrollMode mode) {
    h_mode_ = mode;
    // The mode decides whether the child's own minimum counts on this axis, so the minimum size
    // changes along with the layout.
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode mode) {
    v_mode_ = mode;
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_deadzone(int pixels) { deadzone_ = std::max(0, pixels); }

int ScrollContainer::get_h_scroll() const {
    ScrollBar* bar = get_h_scroll_bar();
    return bar ? int(std::lround(bar->get_value())) : 0;
}

int ScrollContainer::get_v_scroll() const {
    ScrollBar* bar = get_v_scroll_bar();
    return bar ? int(std::lround(bar->get_value())) : 0;
}

void ScrollContainer::set_h_scroll(int value) {
    if (ScrollBar* bar = get_h_scroll_bar()) bar->set_value(value);
}

void ScrollContainer::set_v_scroll(int value) {
    if (ScrollBar* bar = get_v_scroll_bar()) bar->set_value(value);
}

bool ScrollContainer::scrolls(bool vertical) const {
    return (vertical ? v_mode_ : h_mode_) != SCROLL_MODE_DISABLED;
}

bool ScrollContainer::can_scroll(bool vertical) const {
    ScrollBar* bar = vertical ? get_v_scroll_bar() : get_h_scroll_bar();
    // Content that just fits does not count: with min 0 and page 200, a max of 200 gives false and
    // a max of 500 gives true.
    return scrolls(vertical) && bar && bar->get_max() - bar->get_page() > bar->get_min();
}

bool ScrollContainer::scroll_by(bool vertical, double pixels) {
    ScrollBar* bar = vertical ? get_v_scroll_bar() : get_h_scroll_bar();
    if (!bar || !scrolls(vertical)) return false;
    const double before = bar->get_value();
    bar->set_value(std::round(before + pixels));  // whole pixels keep text sharp
    // Compared after set_value, so a step against the end of the range reports false and the
    // caller can leave the event to others.
    return bar->get_value() != before;
}

Vector2 ScrollContainer::_get_minimum_size() const {
    Vector2 min;
    const Control* content = get_content();
    const Vector2 child = content ? content->get_combined_minimum_size() : Vector2{};
    ScrollBar* h = get_h_scroll_bar();
    ScrollBar* v = get_v_scroll_bar();
    // A disabled axis cannot hide overflow, so it must be as large as the child; a scrolling axis
    // asks nothing for the child. A bar that always shows adds its thickness to the other axis.
    if (h_mode_ == SCROLL_MODE_DISABLED) min.x = child.x;
    if (v_mode_ == SCROLL_MODE_DISABLED) min.y = child.y;
    if (h_mode_ == SCROLL_MODE_SHOW_ALWAYS && h) min.y += h->get_combined_minimum_size().y;
    if (v_mode_ == SCROLL_MODE_SHOW_ALWAYS && v) min.x += v->get_combined_minimum_size().x;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) min += panel->get_minimum_size();
    return min;
}

void ScrollContainer::_sort_children() {
    ScrollBar* h = get_h_scroll_bar();
    ScrollBar* v = get_v_scroll_bar();
    if (!h || !v) return;
    // The bars stay the last children so they draw over the content.
    move_child(h, -1);
    move_child(v, -1);

    Rect2 inner({0, 0}, get_size());
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) {
        inner.position = panel->get_offset();
        inner.size -= panel->get_minimum_size();
    }
    Control* content = get_content();
    const Vector2 child = content ? content->get_combined_minimum_size() : Vector2{};
    const double bar_w = v->get_combined_minimum_size().x;
    const double bar_h = h->get_combined_minimum_size().y;
    auto shows = [](ScrollMode mode, bool needed) {
        return mode == SCROLL_MODE_SHOW_ALWAYS || (mode == SCROLL_MODE_AUTO && needed);
    };
    // A bar takes room from the other axis, which can make that bar needed too.
    bool show_v = shows(v_mode_, child.y > inner.size.y);
    bool show_h = shows(h_mode_, child.x > inner.size.x - (show_v ? bar_w : 0));
    // The vertical bar is tested again now that the horizontal one is known. With a 200 x 100
    // interior, bars 10 thick and a 205 x 95 child, the first test says no (95 > 100), the
    // horizontal bar shows (205 > 200), and now 95 > 90 brings in the vertical bar too, leaving
    // 190 x 90 visible.
    show_v = shows(v_mode_, child.y > inner.size.y - (show_h ? bar_h : 0));
    const Vector2 visible{inner.size.x - (show_v ? bar_w : 0), inner.size.y - (show_h ? bar_h : 0)};

    Vector2 content_size = child;
    if (content) {
        // Without a bar on the axis the child is stretched to cover the view. In AUTO mode a bar
        // means the child is already larger, so the expand flag makes a difference just for a bar
        // that always shows over a smaller child.
        const bool fill_w = h_mode_ == SCROLL_MODE_DISABLED || (content->get_h_size_flags() & SIZE_EXPAND) || !show_h;
        const bool fill_h = v_mode_ == SCROLL_MODE_DISABLED || (content->get_v_size_flags() & SIZE_EXPAND) || !show_v;
        if (fill_w) content_size.x = std::max(child.x, visible.x);
        if (fill_h) content_size.y = std::max(child.y, visible.y);
    }
    // Range and page go in before the offsets are read for the content's rect below, so the
    // content is placed with offsets that fit its new size.
    h->set_max(content_size.x);
    h->set_page(visible.x);
    v->set_max(content_size.y);
    v->set_page(visible.y);
    h->set_visible(show_h);
    v->set_visible(show_v);
    // The bars run along the visible part, so when both show, the corner where they would cross
    // stays free.
    h->set_rect({inner.position.x, inner.end().y - bar_h, visible.x, bar_h});
    v->set_rect({inner.end().x - bar_w, inner.position.y, bar_w, visible.y});
    if (content) {
        content->set_rect({inner.position - Vector2{h->get_value(), v->get_value()}, content_size});
    }
}

void ScrollContainer::place_content() {
    Control* content = get_content();
    if (!content) return;
    Vector2 origin;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) origin = panel->get_offset();
    ScrollBar* h = get_h_scroll_bar();
    ScrollBar* v = get_v_scroll_bar();
    // Position alone changes here, with no new sort, which keeps scrolling cheap. A larger offset
    // moves the content up or left.
    content->set_position(origin - Vector2{h ? h->get_value() : 0.0, v ? v->get_value() : 0.0});
    queue_redraw();
}

void ScrollContainer::ensure_control_visible(Control* control) {
    Control* content = get_content();
    if (!control || !content || (control != content && !content->is_ancestor_of(control))) return;
    // Measured in the content's own space, where the current offset plays no part, so the rect can
    // be compared directly with the bars' values.
    const Transform2D to_content = content->get_global_transform().affine_inverse() * control->get_global_transform();
    const Rect2 r(to_content.origin, control->get_size());
    ScrollBar* h = get_h_scroll_bar();
    ScrollBar* v = get_v_scroll_bar();
    if (v && scrolls(true)) {
        const double top = v->get_value(), page = v->get_page();
        // Moves by the least that brings the rect in: with top 100 and page 200, a control at
        // 350..380 ends below 300, so the offset becomes 380 - 200 = 180.
        if (r.position.y < top)
            v->set_value(r.position.y);
        else if (r.end().y > top + page)
            v->set_value(r.end().y - page);
    }
    if (h && scrolls(false)) {
        const double left = h->get_value(), page = h->get_page();
        if (r.position.x < left)
            h->set_value(r.position.x);
        else if (r.end().x > left + page)
            h->set_value(r.end().x - page);
    }
}

bool ScrollContainer::_intercept_touch_drag(Vector2 press_global, Vector2 global_point) {
    const Vector2 moved = global_point - press_global;
    const double reach = std::max<double>(deadzone_, kChildDragThreshold);
    // An axis with nothing to scroll cannot claim the drag, so it stays with the child. The
    // distance is tested per axis, not along the diagonal.
    const bool vertical = can_scroll(true) && std::abs(moved.y) > reach;
    const bool horizontal = can_scroll(false) && std::abs(moved.x) > reach;
    if (!vertical && !horizontal) return false;
    touch_down_ = true;
    drag_scrolling_ = true;
    // Anchored at the current point, not at the press, so the content does not jump by the
    // distance spent on the threshold.
    drag_from_ = global_point;
    drag_from_scroll_ = {double(get_h_scroll()), double(get_v_scroll())};
    emit_signal("scroll_started");
    return true;
}

void ScrollContainer::_gui_cancel() {
    // The state is cleared before the signal, so a receiver already sees is_drag_scrolling() as
    // false.
    const bool was = drag_scrolling_;
    touch_down_ = false;
    drag_scrolling_ = false;
    touch_index_ = -1;
    if (was) emit_signal("scroll_ended");
}

void ScrollContainer::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (!mb->pressed) return;
        // A page of 400 gives 50 px per notch at factor 1.
        const double v_step = (get_v_scroll_bar() ? get_v_scroll_bar()->get_page() : 0) / 8 * mb->factor;
        const double h_step = (get_h_scroll_bar() ? get_h_scroll_bar()->get_page() : 0) / 8 * mb->factor;
        bool moved = false;
        // With vertical scrolling disabled, the plain wheel drives the horizontal axis, as it does
        // with shift held.
        const bool sideways = mb->modifiers.shift || !scrolls(true);
        switch (mb->button_index) {
            case MouseButton::WheelUp: moved = sideways ? scroll_by(false, -h_step) : scroll_by(true, -v_step); break;
            case MouseButton::WheelDown: moved = sideways ? scroll_by(false, h_step) : scroll_by(true, v_step); break;
            case MouseButton::WheelLeft: moved = scroll_by(false, -h_step); break;
            case MouseButton::WheelRight: moved = scroll_by(false, h_step); break;
            default: break;
        }
        if (moved) accept_event();
    } else if (auto* pan = dynamic_cast<InputEventPanGesture*>(&event)) {
        const double v_page = get_v_scroll_bar() ? get_v_scroll_bar()->get_page() : 0;
        const double h_page = get_h_scroll_bar() ? get_h_scroll_bar()->get_page() : 0;
        // Both results are stored before they are combined; calling inside the || would skip the
        // horizontal move whenever the vertical one succeeded.
        const bool a = scroll_by(true, v_page * pan->delta.y / 8);
        const bool b = scroll_by(false, h_page * pan->delta.x / 8);
        if (a || b) accept_event();
    } else if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        if (touch->pressed) {
            touch_index_ = touch->index;
            touch_down_ = true;
            drag_scrolling_ = false;
            drag_from_ = touch->global_position;
            drag_from_scroll_ = {double(get_h_scroll()), double(get_v_scroll())};
        } else if (touch->index == touch_index_ || drag_scrolling_) {
            const bool was = drag_scrolling_;
            touch_down_ = false;
            drag_scrolling_ = false;
            touch_index_ = -1;
            if (was) {
                accept_event();
                emit_signal("scroll_ended");
            }
        }
    } else if (auto* drag = dynamic_cast<InputEventScreenDrag*>(&event)) {
        if (!touch_down_) return;
        const Vector2 moved = drag->global_position - drag_from_;
        if (!drag_scrolling_) {
            // The anchor stays at the press here: with a dead zone of 10, a first accepted travel
            // of 12 px scrolls by the full 12. A dead zone of 0 starts on any movement.
            if (moved.length() <= deadzone_) return;
            drag_scrolling_ = true;
            // Accepted before the signal, because a receiver may free this container; the weak
            // reference then stops the code from touching its members.
            accept_event();
            const WeakRef<ScrollContainer> self(this);
            emit_signal("scroll_started");
            if (!self) return;
        }
        accept_event();
        // Computed from the anchor on each event, so rounding does not add up. From offset 100, a
        // finger 30 px further up or left gives 100 - (-30) = 130.
        if (scrolls(false)) set_h_scroll(int(std::lround(drag_from_scroll_.x - moved.x)));
        if (scrolls(true)) set_v_scroll(int(std::lround(drag_from_scroll_.y - moved.y)));
    }
}

void ScrollContainer::draw_builtin() {
    if (Ref<StyleBox> panel = get_theme_stylebox("panel")) draw_style_box(panel, {{0, 0}, get_size()});
}

}  // namespace eng
