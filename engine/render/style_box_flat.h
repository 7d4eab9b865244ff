// A flat style box: fill, per-side borders, per-corner radii, a soft shadow
// with size and offset, optional anti-aliasing.
#pragma once

#include <array>
#include <type_traits>

#include "engine/render/style_box.h"

namespace eng {

class StyleBoxFlat : public StyleBox {
    ENG_CLASS(StyleBoxFlat, StyleBox)

    void set_bg_color(const Color& c) { restyle(bg_color_, c); }
    Color get_bg_color() const { return bg_color_; }
    void set_draw_center(bool draw) { restyle(draw_center_, draw); }
    bool is_draw_center_enabled() const { return draw_center_; }

    // Border widths in whole pixels, at least 0.
    void set_border_width(Side side, int width);
    int get_border_width(Side side) const { return border_width_[side]; }
    void set_border_width_all(int width);
    int get_border_width_min() const;
    void set_border_color(const Color& c) { restyle(border_color_, c); }
    Color get_border_color() const { return border_color_; }

    // Corner radii in whole pixels, at least 0; drawn radii shrink to fit the box.
    void set_corner_radius(Corner corner, int radius);
    int get_corner_radius(Corner corner) const { return corner_radius_[corner]; }
    void set_corner_radius_all(int radius);

    // The shadow spreads shadow_size pixels around the box, fading outward.
    void set_shadow_color(const Color& c) { restyle(shadow_color_, c); }
    Color get_shadow_color() const { return shadow_color_; }
    void set_shadow_size(int size) { restyle(shadow_size_, size < 0 ? 0 : size); }
    int get_shadow_size() const { return shadow_size_; }
    void set_shadow_offset(Vector2 offset) { restyle(shadow_offset_, offset); }
    Vector2 get_shadow_offset() const { return shadow_offset_; }

    void set_anti_aliased(bool on) { restyle(anti_aliased_, on); }
    bool is_anti_aliased() const { return anti_aliased_; }

    // Outside-the-rect growth of the drawn box (not of the content).
    void set_expand_margin(Side side, double margin) { restyle(expand_margin_[side], margin); }
    double get_expand_margin(Side side) const { return expand_margin_[side]; }
    void set_expand_margin_all(double margin) { restyle(expand_margin_, {margin, margin, margin, margin}); }

protected:
    double get_style_margin(Side side) const override { return border_width_[side]; }

private:
    static void bind_members(ClassInfo& c);
    template <class T>
    void restyle(T& field, const std::type_identity_t<T>& value) {
        field = value;
        changed();
    }

    Color bg_color_{0.6, 0.6, 0.6, 1.0};
    bool draw_center_ = true;
    std::array<int, 4> border_width_{0, 0, 0, 0};
    Color border_color_{0.8, 0.8, 0.8, 1.0};
    std::array<int, 4> corner_radius_{0, 0, 0, 0};
    Color shadow_color_{0, 0, 0, 0.6};
    int shadow_size_ = 0;
    Vector2 shadow_offset_{0, 0};
    bool anti_aliased_ = true;
    std::array<double, 4> expand_margin_{0, 0, 0, 0};
};

// A filled box with an even border and even corners, the look most panels
// and buttons take.
Ref<StyleBoxFlat> make_flat_style(const Color& fill, const Color& border, int border_width, int corner_radius);

}  // namespace eng
