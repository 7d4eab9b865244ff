// Range: a value between min_value and max_value - page, moved in steps
// (step 0: any value). "value_changed" tells of every change; "changed" of
// a change of the bounds or the page.
#pragma once

#include "engine/ui/control.h"

namespace eng {

class Range : public Control {
    ENG_CLASS(Range, Control)

    void set_min(double v);
    double get_min() const { return min_; }
    void set_max(double v);
    double get_max() const { return max_; }
    void set_step(double v);
    double get_step() const { return step_; }
    // The part of the range shown at once (a scroll bar's visible length).
    void set_page(double v);
    double get_page() const { return page_; }
    void set_value(double v);
    void set_value_no_signal(double v);
    double get_value() const { return value_; }
    // Position of the value from 0 to 1 over the movable part.
    double get_as_ratio() const;
    void set_as_ratio(double ratio);

protected:
    static void bind_members(ClassInfo& c);
    virtual void value_changed_notify() {}

private:
    double clamped(double v) const;
    void bounds_changed();

    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
    double page_ = 0.0;
    double value_ = 0.0;
};

}  // namespace eng
