// Style boxes: the looks of panels and buttons. StyleBox carries the content
// margins every box has; StyleBoxEmpty draws nothing; StyleBoxFlat (in
// style_box_flat.h) draws a filled, bordered, rounded box with a shadow.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math_types.h"
#include "engine/render/sides.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/resource.h"

namespace eng {

class StyleBox : public Resource {
    ENG_CLASS(StyleBox, Resource)

    // Space between the box's edge and its content; negative: the style's own
    // margin (a flat box's border width) is used instead.
    void set_content_margin(Side side, double margin);
    double get_content_margin(Side side) const;
    void set_content_margin_all(double margin);
    // The margin in effect on a side.
    double get_margin(Side side) const;
    // The smallest size that holds the margins.
    Vector2 get_minimum_size() const;
    // Top-left content offset (left and top margins).
    Vector2 get_offset() const { return {get_margin(SIDE_LEFT), get_margin(SIDE_TOP)}; }

    // Bumped whenever the look changes, so a frame showing it is painted anew.
    std::uint64_t get_generation() const { return generation_; }

protected:
    virtual double get_style_margin(Side /*side*/) const { return 0.0; }
    void changed() {
        ++generation_;
        note_frame_change();
    }

private:
    static void bind_members(ClassInfo& c);
    std::array<double, 4> content_margin_{-1.0, -1.0, -1.0, -1.0};
    std::uint64_t generation_ = 1;
};

class StyleBoxEmpty : public StyleBox {
    ENG_CLASS(StyleBoxEmpty, StyleBox)
};

}  // namespace eng
