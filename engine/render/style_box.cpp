/*
 * Exposes one content margin property per side and resolves the margin in effect. Stored values
 * stay raw, so reading one back can give a negative number; get_margin swaps that for the style's
 * own margin, and the minimum size builds on the result.
 */
#include "engine/render/style_box.h"

#include <string>

namespace eng {

void StyleBox::bind_members(ClassInfo& c) {
    for (int side = 0; side < 4; ++side) {
        c.property(
            std::string("content_margin_") + kSideNames[side],
            [side](const StyleBox& box) { return box.get_content_margin(Side(side)); },
            [side](StyleBox& box, double margin) { box.set_content_margin(Side(side), margin); });
    }
    c.method("get_minimum_size", &StyleBox::get_minimum_size);
    c.method("set_content_margin_all", &StyleBox::set_content_margin_all, {"margin"});
}

void StyleBox::set_content_margin(Side side, double margin) { content_margin_[side] = margin; }
double StyleBox::get_content_margin(Side side) const { return content_margin_[side]; }
void StyleBox::set_content_margin_all(double margin) { content_margin_.fill(margin); }

double StyleBox::get_margin(Side side) const {
    // Zero counts as set: with a 3 pixel border, 0 gives 0 and -1 gives 3.
    return content_margin_[side] >= 0.0 ? content_margin_[side] : get_style_margin(side);
}

Vector2 StyleBox::get_minimum_size() const {
    return {get_margin(SIDE_LEFT) + get_margin(SIDE_RIGHT), get_margin(SIDE_TOP) + get_margin(SIDE_BOTTOM)};
}

}  // namespace eng
