// Small value types of 2D geometry and colour, plus the game's number rules.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {

constexpr double kPi = 3.14159265358979323846;

// Angles are in radians. The plain operators return a new value and the compound ones change this
// vector in place. operator== compares the doubles exactly, so computed results are better
// compared with is_equal_approx.
struct Vector2 {
    double x = 0.0;
    double y = 0.0;
    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(double s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    double length() const { return std::hypot(x, y); }
    constexpr double length_squared() const { return x * x + y * y; }
    double distance_to(Vector2 o) const { return (*this - o).length(); }
    constexpr double dot(Vector2 o) const { return x * o.x + y * o.y; }
    // Twice the signed area of the triangle the two vectors span. It is positive when a positive
    // turn of less than half a circle leads from this vector to `o`: (1, 0) against (0, 1) gives
    // 1, swapped gives -1. Transform2D::scale relies on this sign to notice mirroring.
    constexpr double cross(Vector2 o) const { return x * o.y - y * o.x; }
    double angle() const { return std::atan2(y, x); }
    Vector2 normalized() const {
        double l = length();
        // The test keeps a zero vector from being divided by zero: it comes back as (0, 0), so a
        // result need not have length 1. (3, 4) gives (0.6, 0.8).
        return l > 0.0 ? Vector2{x / l, y / l} : Vector2{};
    }
    Vector2 rotated(double radians) const {
        double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // `t` is not clamped, so values outside 0..1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
    constexpr Vector2 lerp(Vector2 to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    // The tolerance is absolute and applied per axis, so it does not grow with the size of the
    // coordinates.
    bool is_equal_approx(Vector2 o, double eps = 1e-5) const {
        return std::abs(x - o.x) <= eps && std::abs(y - o.y) <= eps;
    }
};

struct Vector2i {
    std::int64_t x = 0;
    std::int64_t y = 0;
    constexpr Vector2i() = default;
    constexpr Vector2i(std::int64_t x_, std::int64_t y_) : x(x_), y(y_) {}
    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2i&) const = default;
    // Exact up to 2^53 in magnitude; larger coordinates are rounded to the nearest double.
    constexpr Vector2 to_vector2() const { return {double(x), double(y)}; }
};

// `position` is the corner with the smaller coordinates as long as `size` is not negative. Nothing
// here normalises a negative size, and has_point finds no point in such a rectangle.
struct Rect2 {
    Vector2 position;
    Vector2 size;
    constexpr Rect2() = default;
    constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}
    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 center() const { return position + size / 2.0; }
    constexpr double area() const { return size.x * size.y; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not. With (0,
    // 0, 10, 10), the point (0, 0) is inside and (10, 5) is not, so a point on the border of two
    // adjoining tiles belongs to one of them.
    constexpr bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    // Strict comparisons: rectangles that merely touch along an edge do not intersect, which
    // agrees with intersection() returning an empty result for them.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    // Moves each side outward, keeping the centre: (10, 10, 4, 4) grown by 2 is (8, 8, 8, 8). A
    // negative `by` shrinks, and can push the size below zero.
    constexpr Rect2 grow(double by) const { return {position - Vector2{by, by}, size + Vector2{by * 2, by * 2}}; }
    Rect2 intersection(const Rect2& o) const {
        double x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
        double x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
        // Without overlap the result is the default rectangle at (0, 0) with no size, so its
        // position says nothing about where the inputs were.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // An empty rectangle still counts by its position: merging a default Rect2 with (5, 5, 1, 1)
    // gives (0, 0, 6, 6). Start an accumulated bound from the first real rectangle, not from a
    // default one.
    Rect2 merge(const Rect2& o) const {
        double x0 = std::min(position.x, o.position.x), y0 = std::min(position.y, o.position.y);
        double x1 = std::max(end().x, o.end().x), y1 = std::max(end().y, o.end().y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// Colour with real components in 0..1 (values above 1 allowed for glows).
struct Color {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
    constexpr Color() = default;
    constexpr Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color lerp(const Color& to, double t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    constexpr Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
    // "#rrggbb", "#rrggbbaa", "rrggbb", "#rgb"; invalid text gives `fallback`.
    static Color from_html(const std::string& text, Color fallback);
    static Color from_html(const std::string& text) { return from_html(text, Color(0, 0, 0, 1)); }
    std::string to_html(bool with_alpha = true) const;  // "rrggbbaa"
    static Color from_hsv(double h, double s, double v, double a = 1.0);  // h in 0..1
    void to_hsv(double& h, double& s, double& v) const;
    static constexpr Color from_rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
};

// 2D affine transform: x axis, y axis and origin (column vectors).
struct Transform2D {
    Vector2 x{1, 0};
    Vector2 y{0, 1};
    Vector2 origin{0, 0};
    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x_, Vector2 y_, Vector2 o) : x(x_), y(y_), origin(o) {}
    // Scales first, then rotates, then moves to `position`. The columns are the rotated unit axes,
    // each multiplied by its own scale factor.
    static Transform2D from_parts(Vector2 position, double rotation, Vector2 scale) {
        double c = std::cos(rotation), s = std::sin(rotation);
        return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
    }
    constexpr Vector2 xform(Vector2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    // Leaves out the origin, so it suits directions and sizes, while xform suits points.
    constexpr Vector2 basis_xform(Vector2 p) const { return {x.x * p.x + y.x * p.y, x.y * p.x + y.y * p.y}; }
    // The right operand acts first: (a * b).xform(p) equals a.xform(b.xform(p)) up to rounding.
    // Its axes are directions and go through basis_xform; its origin is a point and needs xform.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    Transform2D affine_inverse() const {
        double det = x.x * y.y - y.x * x.y;
        // A transform that flattens the plane has no inverse; the caller gets the identity, with
        // no other sign of failure.
        if (det == 0.0) return {};
        double id = 1.0 / det;
        Transform2D inv{{y.y * id, -x.y * id}, {-y.x * id, x.x * id}, {}};
        // The inverse basis must exist first, because the origin is undone through it. Scale (2,
        // 4) with origin (10, 20) has det 8, inverse axes (0.5, 0) and (0, 0.25), and so inverse
        // origin (-5, -5).
        inv.origin = -inv.basis_xform(origin);
        return inv;
    }
    double rotation() const { return std::atan2(x.y, x.x); }
    // Mirroring is always reported on y. Parts built with scale (-1, 1) read back as half a turn
    // with scale (1, -1), which describes the same transform but not the same numbers.
    Vector2 scale() const { return {x.length(), (x.cross(y) < 0 ? -1.0 : 1.0) * y.length()}; }
    constexpr bool operator==(const Transform2D&) const = default;
};

// The game's number rules: clamp where the lower bound wins when bounds cross,
// rounding halves away from zero, and truncation toward zero.
template <class T>
constexpr T clamp_value(T v, T lo, T hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
// A whole real as int64, saturating beyond the range (nan gives 0).
inline std::int64_t saturate_to_int(double whole) {
    if (std::isnan(whole)) return 0;
    // As a double this literal is 2^63, one past INT64_MAX. Hence >=: casting 2^63 itself would be
    // undefined behaviour.
    if (whole >= 9223372036854775807.0) return INT64_MAX;
    if (whole <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(whole);
}
inline std::int64_t round_half_away(double v) { return saturate_to_int(std::round(v)); }
inline std::int64_t trunc_to_int(double v) { return saturate_to_int(std::trunc(v)); }
// a + b, held at the int64 bounds instead of overflowing (counters read from files).
inline std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of `b` alone tells
    // which bound was passed.
    return b > 0 ? INT64_MAX : INT64_MIN;
}
constexpr double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double deg_to_rad(double d) { return d * kPi / 180.0; }
inline double rad_to_deg(double r) { return r * 180.0 / kPi; }

}  // namespace eng
