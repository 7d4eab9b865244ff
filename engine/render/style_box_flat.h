// A flat style box: fill, per-side borders, per-corner radii, a soft shadow
// with size and offset, optional anti-aliasing.
#pragma once

#include <array>
#include <type_traits>

#include "engine/render/style_box.h"

namespace eng {

// Everything a flat box's pixels depend on, as a plain value: what is
// painted from (a worker paints a copy of it, never the shared box) and what
// its kept bitmap is known by.
struct FlatLook {
    Color bg_color{0.6, 0.6, 0.6, 1.0};
    bool draw_center = true;
    std::array<int, 4> border_width{0, 0, 0, 0};
    Color border_color{0.8, 0.8, 0.8, 1.0};
    std::array<int, 4> corner_radius{0, 0, 0, 0};
    Color shadow_color{0, 0, 0, 0.6};
    int shadow_size = 0;
    Vector2 shadow_offset{0, 0};
    bool anti_aliased = true;
    std::array<double, 4> expand_margin{0, 0, 0, 0};
};

class StyleBoxFlat : public StyleBox {
    ENG_CLASS(StyleBoxFlat, StyleBox)

    void set_bg_color(const Color& c) { restyle(look_.bg_color, c); }
    Color get_bg_color() const { return look_.bg_color; }
    void set_draw_center(bool draw) { restyle(look_.draw_center, draw); }
    bool is_draw_center_enabled() const { return look_.draw_center; }

    // Border widths in whole pixels, at least 0.
    void set_border_width(Side side, int width);
    int get_border_width(Side side) const { return look_.border_width[side]; }
    void set_border_width_all(int width);
    int get_border_width_min() const;
    void set_border_color(const Color& c) { restyle(look_.border_color, c); }
    Color get_border_color() const { return look_.border_color; }

    // Corner radii in whole pixels, at least 0; drawn radii shrink to fit the box.
    void set_corner_radius(Corner corner, int radius);
    int get_corner_radius(Corner corner) const { return look_.corner_radius[corner]; }
    void set_corner_radius_all(int radius);

    // The shadow spreads shadow_size pixels around the box, fading outward.
    void set_shadow_color(const Color& c) { restyle(look_.shadow_color, c); }
    Color get_shadow_color() const { return look_.shadow_color; }
    void set_shadow_size(int size) { restyle(look_.shadow_size, size < 0 ? 0 : size); }
    int get_shadow_size() const { return look_.shadow_size; }
    void set_shadow_offset(Vector2 offset) { restyle(look_.shadow_offset, offset); }
    Vector2 get_shadow_offset() const { return look_.shadow_offset; }

    void set_anti_aliased(bool on) { restyle(look_.anti_aliased, on); }
    bool is_anti_aliased() const { return look_.anti_aliased; }

    // Outside-the-rect growth of the drawn box (not of the content).
    void set_expand_margin(Side side, double margin) { restyle(look_.expand_margin[side], margin); }
    double get_expand_margin(Side side) const { return look_.expand_margin[side]; }
    void set_expand_margin_all(double margin) { restyle(look_.expand_margin, {margin, margin, margin, margin}); }

    // The whole look as a value (a copy to paint from on any thread).
    const FlatLook& get_look() const { return look_; }

protected:
    double get_style_margin(Side side) const override { return look_.border_width[side]; }

private:
    static void bind_members(ClassInfo& c);
    template <class T>
    void restyle(T& field, const std::type_identity_t<T>& value) {
        field = value;
        changed();
    }

    FlatLook look_;
};

// A filled box with an even border and even corners, the look most panels
// and buttons take.
Ref<StyleBoxFlat> make_flat_style(const Color& fill, const Color& border, int border_width, int corner_radius);

}  // namespace eng
