// Painting flat style boxes: a soft shadow, the border ring, then the fill,
// all with per-corner radii shrunk to fit the box.
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/style_box_flat.h"

namespace eng::render_internal {

namespace {

using Radii = std::array<double, 4>;  // top-left, top-right, bottom-right, bottom-left

// Radii scaled down together so no two on one side overlap.
Radii fitted(Radii r, const QRectF& rect) {
    // One factor for all four radii keeps their proportions. With radii of 30 on a 100 by 40 box,
    // the width holds 60 but the height does not, so the scale is 40 / 60 and each radius becomes
    // 20.
    double scale = 1.0;
    auto limit = [&](double a, double b, double length) {
        if (a + b > length && a + b > 0.0) scale = std::min(scale, length / (a + b));
    };
    limit(r[0], r[1], rect.width());
    limit(r[3], r[2], rect.width());
    limit(r[0], r[3], rect.height());
    limit(r[1], r[2], rect.height());
    for (double& v : r) v = std::max(0.0, v * scale);
    return r;
}

QPainterPath rounded(const QRectF& rect, const Radii& radii) {
    QPainterPath path;
    // A rect with no area gives an empty path, which callers rely on: added to a ring it cuts no
    // hole, and filled it draws nothing.
    if (rect.width() <= 0.0 || rect.height() <= 0.0) return path;
    const Radii r = fitted(radii, rect);
    const double l = rect.left(), t = rect.top(), rt = rect.right(), b = rect.bottom();
    path.moveTo(l + r[0], t);
    path.lineTo(rt - r[1], t);
    // Qt counts angles counter-clockwise from three o'clock, so a sweep of -90 runs clockwise,
    // starting where the line before it ended. A zero radius skips the arc and leaves a square
    // corner.
    if (r[1] > 0) path.arcTo(QRectF(rt - 2 * r[1], t, 2 * r[1], 2 * r[1]), 90, -90);
    path.lineTo(rt, b - r[2]);
    if (r[2] > 0) path.arcTo(QRectF(rt - 2 * r[2], b - 2 * r[2], 2 * r[2], 2 * r[2]), 0, -90);
    path.lineTo(l + r[3], b);
    if (r[3] > 0) path.arcTo(QRectF(l, b - 2 * r[3], 2 * r[3], 2 * r[3]), 270, -90);
    path.lineTo(l, t + r[0]);
    if (r[0] > 0) path.arcTo(QRectF(l, t, 2 * r[0], 2 * r[0]), 180, -90);
    path.closeSubpath();
    return path;
}

// Growing the radii by as much as the rect keeps each corner's centre in place, so the rings stay
// evenly spaced around it.
Radii grown(const Radii& r, double by) { return {r[0] + by, r[1] + by, r[2] + by, r[3] + by}; }

// A shadow fading from full strength at the box's edge to nothing at
// shadow_size: stacked rings, each adding the same share of alpha.
void paint_shadow(QPainter& painter, const FlatLook& box, const QRectF& rect, const Radii& radii, const Color& tint) {
    const int size = box.shadow_size;
    const Color color = box.shadow_color * tint;
    if (size <= 0 || color.a <= 0.0) return;
    const Vector2 offset = box.shadow_offset;
    const QRectF base = rect.translated(offset.x, offset.y);
    const QPainterPath inner = rounded(base, radii);
    // About one ring per two pixels, from 1 to 12: size 8 takes 4 rings, size 40 takes 12.
    const int steps = std::clamp(size / 2, 1, 12);
    // Solved so that all the rings laid over each other reach the shadow's alpha: 0.6 over 4 rings
    // gives a share of about 0.2. The cap at 0.999 keeps the share below 1, where every ring would
    // be opaque and nothing would fade.
    const double share = 1.0 - std::pow(1.0 - std::min(color.a, 0.999), 1.0 / steps);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qt_color(color));
    painter.drawPath(inner);
    painter.setBrush(qt_color(color.with_alpha(share)));
    for (int i = 1; i <= steps; ++i) {
        const double by = size * double(i) / steps;
        // With size 8 the rings reach 2, 4, 6 and 8 pixels out, so a point 3 pixels out lies under
        // three of them and one 7 pixels out under a single one.
        QPainterPath ring = rounded(base.adjusted(-by, -by, by, by), grown(radii, by));
        ring.addPath(inner);
        // Odd-even filling leaves the inner shape out, as it is already painted at full strength.
        ring.setFillRule(Qt::OddEvenFill);
        painter.drawPath(ring);
    }
}

}  // namespace

void paint_style_box(QPainter& painter, const StyleBox& style, const QRectF& area, const Color& tint) {
    const auto* box = dynamic_cast<const StyleBoxFlat*>(&style);
    if (box) paint_flat_look(painter, box->get_look(), area, tint);  // else an empty box, or a kind without a look of its own
}

void paint_flat_look(QPainter& painter, const FlatLook& box, const QRectF& area, const Color& tint) {
    const QRectF rect = area.adjusted(-box.expand_margin[SIDE_LEFT], -box.expand_margin[SIDE_TOP],
                                      box.expand_margin[SIDE_RIGHT], box.expand_margin[SIDE_BOTTOM]);
    // Negative expand margins can shrink the box to nothing. This return comes before save(), so
    // it needs no restore().
    if (rect.width() <= 0.0 || rect.height() <= 0.0) return;
    const Radii radii = {double(box.corner_radius[CORNER_TOP_LEFT]), double(box.corner_radius[CORNER_TOP_RIGHT]),
                         double(box.corner_radius[CORNER_BOTTOM_RIGHT]),
                         double(box.corner_radius[CORNER_BOTTOM_LEFT])};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, box.anti_aliased);
    paint_shadow(painter, box, rect, radii, tint);

    const double bl = box.border_width[SIDE_LEFT], bt = box.border_width[SIDE_TOP];
    const double br = box.border_width[SIDE_RIGHT], bb = box.border_width[SIDE_BOTTOM];
    const QPainterPath outer = rounded(rect, radii);
    const QRectF inner_rect = rect.adjusted(bl, bt, -br, -bb);
    // An inner corner loses the wider of its two borders: radius 8 with a left border of 2 and a
    // top border of 5 leaves 3, and never less than 0.
    const QPainterPath inner = rounded(inner_rect, {std::max(0.0, radii[0] - std::max(bl, bt)),
                                                    std::max(0.0, radii[1] - std::max(br, bt)),
                                                    std::max(0.0, radii[2] - std::max(br, bb)),
                                                    std::max(0.0, radii[3] - std::max(bl, bb))});
    const bool has_border = bl + bt + br + bb > 0.0;
    painter.setPen(Qt::NoPen);
    const Color border = box.border_color * tint;
    if (has_border && border.a > 0.0) {
        QPainterPath ring = outer;
        // Where the borders use up the whole box, inner is empty: the ring then covers all of
        // outer and the fill below draws nothing.
        ring.addPath(inner);
        ring.setFillRule(Qt::OddEvenFill);
        painter.setBrush(qt_color(border));
        painter.drawPath(ring);
    }
    const Color fill = box.bg_color * tint;
    if (box.draw_center && fill.a > 0.0) {
        painter.setBrush(qt_color(fill));
        // Filling only inside the border keeps the fill from showing through a translucent one.
        painter.drawPath(has_border ? inner : outer);
    }
    painter.restore();
}

double style_box_overhang(const StyleBox& style) {
    const auto* box = dynamic_cast<const StyleBoxFlat*>(&style);
    return box ? flat_look_overhang(box->get_look()) : 0.0;
}

double flat_look_overhang(const FlatLook& look) {
    const double expand = *std::max_element(look.expand_margin.begin(), look.expand_margin.end());
    // One reach for all sides, taken from the largest values: expand 4, shadow size 8 and offset
    // (2, -6) give 18. Bitmaps are sized by it, so anything painted further out would be cut off.
    return std::max(0.0, expand) + look.shadow_size + std::max(std::abs(look.shadow_offset.x), std::abs(look.shadow_offset.y));
}

}  // namespace eng::render_internal
