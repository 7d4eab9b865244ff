// Engine-internal: paints a scene tree's canvases with a QPainter.
#pragma once

#include <QPainter>
#include <QRectF>

#include "engine/core/math_types.h"

namespace eng {
class SceneTree;
class StyleBox;
}  // namespace eng

namespace eng::render_internal {

struct PaintStats {
    int items = 0;     // canvas items that drew something
    int commands = 0;  // draw commands replayed
};

// Records pending redraws, then paints every visible canvas item of the tree
// in draw order onto the painter's device (whose size the viewport has).
PaintStats paint_tree(QPainter& painter, SceneTree& tree);

// Paints a style box into rect (painter coordinates), its colours multiplied by tint.
void paint_style_box(QPainter& painter, const StyleBox& style, const QRectF& rect, const Color& tint);

QColor qt_color(const Color& c);
QTransform qt_transform(const Transform2D& t);

}  // namespace eng::render_internal
