/*
 * Turns presses, drags and wheel steps along one axis into changes of the value inherited from
 * Range, and draws the track and grabber. The grabber's rect is not stored: hit test, drag and
 * drawing compute it from the current value, page and size, so they agree. A press inside the
 * grabber starts a drag and records where it was caught; later motion is followed until release or
 * cancel.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>

#include "engine/input/pointer_events.h"

namespace eng {

namespace {
constexpr double kMinGrabber = 16.0;
}

ScrollBar::ScrollBar(bool vertical) : vertical_(vertical) {
    set_step(0.0);
    set_mouse_filter(MOUSE_FILTER_STOP);
}

void ScrollBar::bind_members(ClassInfo& c) { c.signal("scrolling"); }

Vector2 ScrollBar::_get_minimum_size() const {
    Vector2 size;
    for (const char* name : {"scroll", "grabber"}) {
        if (Ref<StyleBox> style = get_theme_stylebox(name)) {
            const Vector2 m = style->get_minimum_size();
            size = {std::max(size.x, m.x), std::max(size.y, m.y)};
        }
    }
    // Just the thickness comes from the styles; 0 along the track leaves the length to the layout.
    return vertical_ ? Vector2{size.x, 0} : Vector2{0, size.y};
}

Rect2 ScrollBar::get_grabber_rect() const {
    const Vector2 size = get_size();
    const double track = vertical_ ? size.y : size.x;
    const double span = get_max() - get_min();
    if (span <= 0 || track <= 0) return {};
    // With a 200 px track, a page of 250 and a span of 1000 the grabber is 50 long, and at ratio
    // 0.5 it starts at (200 - 50) * 0.5 = 75. The outer min keeps the grabber inside a track
    // shorter than kMinGrabber.
    const double length = std::min(track, std::max(kMinGrabber, track * get_page() / span));
    const double at = (track - length) * get_as_ratio();
    return vertical_ ? Rect2(0, at, size.x, length) : Rect2(at, 0, length, size.y);
}

void ScrollBar::press_at(Vector2 local) {
    const Rect2 grabber = get_grabber_rect();
    const double pos = along(local);
    const double begin = vertical_ ? grabber.position.y : grabber.position.x;
    const double length = vertical_ ? grabber.size.y : grabber.size.x;
    if (pos >= begin && pos < begin + length) {
        dragging_ = true;
        // Without this offset the first motion would pull the grabber's start to the pointer.
        drag_grab_offset_ = pos - begin;
        queue_redraw();
        return;
    }
    const double page = get_page() > 0 ? get_page() : (get_max() - get_min()) / 10;
    set_value(get_value() + (pos < begin ? -page : page));
    emit_signal("scrolling");
}

void ScrollBar::drag_to(Vector2 local) {
    const Rect2 grabber = get_grabber_rect();
    const double track = vertical_ ? get_size().y : get_size().x;
    const double length = vertical_ ? grabber.size.y : grabber.size.x;
    // A grabber as long as the track has no room to travel, and the ratio below would divide by
    // zero.
    if (track - length <= 0) return;
    set_as_ratio((along(local) - drag_grab_offset_) / (track - length));
    emit_signal("scrolling");
}

void ScrollBar::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        const double step = (get_page() > 0 ? get_page() : (get_max() - get_min())) / 10 * mb->factor;
        if (mb->pressed && (mb->button_index == MouseButton::WheelUp || mb->button_index == MouseButton::WheelLeft)) {
            set_value(get_value() - step);
        } else if (mb->pressed &&
                   (mb->button_index == MouseButton::WheelDown || mb->button_index == MouseButton::WheelRight)) {
            set_value(get_value() + step);
        } else if (mb->button_index == MouseButton::Left) {
            if (mb->pressed)
                press_at(mb->position);
            else
                dragging_ = false;
            queue_redraw();
        }
        // Taken even when a wheel step leaves the value unchanged, whereas ScrollContainer takes a
        // wheel event when its offset moved.
        accept_event();
    } else if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        if (touch->pressed)
            press_at(touch->position);
        else
            dragging_ = false;
        queue_redraw();
        accept_event();
    } else if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        if (dragging_) {
            drag_to(mm->position);
            accept_event();
        }
    } else if (auto* drag = dynamic_cast<InputEventScreenDrag*>(&event)) {
        if (dragging_) {
            drag_to(drag->position);
            accept_event();
        }
    }
}

void ScrollBar::draw_builtin() {
    if (Ref<StyleBox> scroll = get_theme_stylebox("scroll")) draw_style_box(scroll, {{0, 0}, get_size()});
    const char* name = dragging_ ? "grabber_pressed" : is_hovered() ? "grabber_highlight" : "grabber";
    Ref<StyleBox> grabber = get_theme_stylebox(name);
    if (!grabber) grabber = get_theme_stylebox("grabber");
    const Rect2 rect = get_grabber_rect();
    if (grabber && rect.size.x > 0 && rect.size.y > 0) draw_style_box(grabber, rect);
}

}  // namespace eng
