/*
 * Decides whether an item's first draw command alone paints an area solid, so that what lies
 * beneath can be left out. may_cover judges by the command and transform only, before any pictures
 * are made; covers_opaquely also reads the item's bounds and prepared pictures, so it needs a
 * prepared item. A no is the cautious answer.
 */
#include "engine/render/internal/frame_cover.h"

#include <variant>

#include "engine/render/canvas_item.h"

namespace eng::render_internal {

namespace {

// Whether `r` (item coordinates) lies over all of `area` (screen coordinates).
bool lies_over(const ItemPaint& item, const Rect2& r, const QRectF& area) {
    return item.transform.mapRect(QRectF(r.position.x, r.position.y, r.size.x, r.size.y)).contains(area);
}

}  // namespace

bool covers_opaquely(const ItemPaint& item, const QRectF& area) {
    // Under rotation or shear, mapRect would give the bounding box, whose corners the shape leaves
    // bare; up to scaling the mapped rectangle is exact.
    if (item.clipped || item.color.a < 1.0 || item.transform.type() > QTransform::TxScale) return false;
    if (!item.bounds.contains(area)) return false;
    const auto& commands = item.item->get_draw_commands();
    if (commands.empty() || item.prepared.empty()) return false;
    if (const auto* fill = std::get_if<draw::Rect>(&commands.front())) {
        return fill->filled && fill->color.a >= 1.0 && fill->rect.size.x > 0 && fill->rect.size.y > 0 &&
               lies_over(item, fill->rect, area);
    }
    const auto* picture = std::get_if<draw::TextureRect>(&commands.front());
    if (!picture || picture->tile || picture->modulate.a < 1.0) return false;
    // Relies on the first prepared entry belonging to the first command.
    const QImage& image = item.prepared.front().image;
    // An alpha channel rules the picture out even if every pixel is opaque, as pixels aren't
    // scanned.
    if (image.isNull() || image.hasAlphaChannel()) return false;
    return lies_over(item, picture->rect, area);
}

bool may_cover(const ItemPaint& item, const QRectF& window) {
    if (item.clipped || item.color.a < 1.0 || item.transform.type() > QTransform::TxScale) return false;
    const auto& commands = item.item->get_draw_commands();
    if (commands.empty()) return false;
    if (const auto* fill = std::get_if<draw::Rect>(&commands.front()))
        return fill->filled && fill->color.a >= 1.0 && lies_over(item, fill->rect, window);
    const auto* picture = std::get_if<draw::TextureRect>(&commands.front());
    return picture && !picture->tile && picture->modulate.a >= 1.0 && lies_over(item, picture->rect, window);
}

}  // namespace eng::render_internal
