/*
 * Exposes a flat box's look as properties and holds the setters that clamp their input. Every
 * setter here goes through restyle, which writes into the one FlatLook and bumps the generation,
 * so a frame showing the box is painted anew. Values are kept as asked, apart from the floor at
 * zero; fitting them to a box's size is left to painting.
 */
#include "engine/render/style_box_flat.h"

#include <algorithm>
#include <string>

namespace eng {

void StyleBoxFlat::bind_members(ClassInfo& c) {
    c.property("bg_color", &StyleBoxFlat::get_bg_color, &StyleBoxFlat::set_bg_color);
    c.property("draw_center", &StyleBoxFlat::is_draw_center_enabled, &StyleBoxFlat::set_draw_center);
    c.property("border_color", &StyleBoxFlat::get_border_color, &StyleBoxFlat::set_border_color);
    c.property("shadow_color", &StyleBoxFlat::get_shadow_color, &StyleBoxFlat::set_shadow_color);
    c.property("shadow_size", &StyleBoxFlat::get_shadow_size, &StyleBoxFlat::set_shadow_size);
    c.property("shadow_offset", &StyleBoxFlat::get_shadow_offset, &StyleBoxFlat::set_shadow_offset);
    c.property("anti_aliasing", &StyleBoxFlat::is_anti_aliased, &StyleBoxFlat::set_anti_aliased);
    for (int side = 0; side < 4; ++side) {
        // The index picks both the name and the enum value, so kSideNames has to list the sides in
        // the order of Side.
        c.property(
            std::string("border_width_") + kSideNames[side],
            [side](const StyleBoxFlat& box) { return box.get_border_width(Side(side)); },
            [side](StyleBoxFlat& box, int width) { box.set_border_width(Side(side), width); });
        c.property(
            std::string("expand_margin_") + kSideNames[side],
            [side](const StyleBoxFlat& box) { return box.get_expand_margin(Side(side)); },
            [side](StyleBoxFlat& box, double margin) { box.set_expand_margin(Side(side), margin); });
    }
    for (int corner = 0; corner < 4; ++corner) {
        c.property(
            std::string("corner_radius_") + kCornerNames[corner],
            [corner](const StyleBoxFlat& box) { return box.get_corner_radius(Corner(corner)); },
            [corner](StyleBoxFlat& box, int radius) { box.set_corner_radius(Corner(corner), radius); });
    }
    c.method("set_border_width_all", &StyleBoxFlat::set_border_width_all, {"width"});
    c.method("set_corner_radius_all", &StyleBoxFlat::set_corner_radius_all, {"radius"});
    c.method("set_expand_margin_all", &StyleBoxFlat::set_expand_margin_all, {"margin"});
}

void StyleBoxFlat::set_border_width(Side side, int width) { restyle(look_.border_width[side], std::max(0, width)); }
void StyleBoxFlat::set_border_width_all(int width) {
    const int w = std::max(0, width);
    // The four widths go in as one value, so the generation rises by one, not by four.
    restyle(look_.border_width, {w, w, w, w});
}
// Gives 0 as soon as one side has no border.
int StyleBoxFlat::get_border_width_min() const { return *std::min_element(look_.border_width.begin(), look_.border_width.end()); }
void StyleBoxFlat::set_corner_radius(Corner corner, int radius) { restyle(look_.corner_radius[corner], std::max(0, radius)); }
void StyleBoxFlat::set_corner_radius_all(int radius) {
    const int r = std::max(0, radius);
    restyle(look_.corner_radius, {r, r, r, r});
}

// Each call makes a new box, so restyling the result touches no other. Content margins stay at -1
// and follow the border: a border width of 2 gives a minimum size of 4 by 4.
Ref<StyleBoxFlat> make_flat_style(const Color& fill, const Color& border, int border_width, int corner_radius) {
    auto style = make_ref<StyleBoxFlat>();
    style->set_bg_color(fill);
    style->set_border_color(border);
    style->set_border_width_all(border_width);
    style->set_corner_radius_all(corner_radius);
    return style;
}

}  // namespace eng
