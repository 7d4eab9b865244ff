// Engine-internal: replaying one canvas item's draw commands.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "engine/core/math_types.h"

namespace eng {
class CanvasItem;
}

namespace eng::render_internal {

struct ItemPaint {
    CanvasItem* item = nullptr;
    QTransform transform;  // item to screen
    Color color{1, 1, 1, 1};  // inherited modulate times self modulate
    int z = 0;
    bool clipped = false;
    QRectF clip;  // screen coordinates
    bool smooth = true;  // linear texture filtering
};

// Paints the item's commands; returns how many were replayed.
int paint_item(QPainter& painter, const ItemPaint& item);

}  // namespace eng::render_internal
