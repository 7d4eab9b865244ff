/*
 * Holds a value on a grid of steps between min_ and max_ - page_. Changes to the bounds, step or
 * page run through bounds_changed(), which puts the old value through set_value() again, so
 * value_changed can follow "changed".
 */
#include "engine/ui/range.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Range::bind_members(ClassInfo& c) {
    c.signal("value_changed", {"value"});
    c.signal("changed");
    c.property("min_value", &Range::get_min, &Range::set_min);
    c.property("max_value", &Range::get_max, &Range::set_max);
    c.property("step", &Range::get_step, &Range::set_step);
    c.property("page", &Range::get_page, &Range::set_page);
    c.property("value", &Range::get_value, &Range::set_value);
    c.property("ratio", &Range::get_as_ratio, &Range::set_as_ratio);
    c.method("set_value_no_signal", &Range::set_value_no_signal, {"value"});
}

// Steps count from min_, not from 0: with min 1 and step 5, 7 becomes 6. Clamping comes last, so
// the upper end can be reached even off the grid. A page larger than the range leaves only min_.
double Range::clamped(double v) const {
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    return std::clamp(v, min_, std::max(min_, max_ - page_));
}

void Range::bounds_changed() {
    emit_signal("changed");
    set_value(value_);
    queue_redraw();
}

void Range::set_min(double v) {
    if (v == min_) return;
    min_ = v;
    max_ = std::max(max_, min_);
    bounds_changed();
}

void Range::set_max(double v) {
    if (v == max_) return;
    max_ = std::max(v, min_);
    bounds_changed();
}

void Range::set_step(double v) {
    step_ = std::max(0.0, v);
    bounds_changed();
}

void Range::set_page(double v) {
    v = std::max(0.0, v);
    if (v == page_) return;
    page_ = v;
    bounds_changed();
}

// Compared after clamping, so a request that lands on the present value tells nobody.
void Range::set_value(double v) {
    v = clamped(v);
    if (v == value_) return;
    value_ = v;
    queue_redraw();
    value_changed_notify();
    emit_signal("value_changed", value_);
}

void Range::set_value_no_signal(double v) {
    value_ = clamped(v);
    queue_redraw();
}

// With no movable part the ratio is 0, which avoids dividing by zero.
double Range::get_as_ratio() const {
    const double span = max_ - page_ - min_;
    return span > 0 ? (value_ - min_) / span : 0.0;
}

void Range::set_as_ratio(double ratio) { set_value(min_ + std::clamp(ratio, 0.0, 1.0) * (max_ - page_ - min_)); }

}  // namespace eng
