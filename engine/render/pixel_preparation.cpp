// Readying an item's pixels before it shows: the text and box bitmaps that
// painting it takes are made now, into the caches the frame that shows it
// reads, so that frame only copies them.
#include "engine/render/canvas_item.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/renderer.h"

namespace eng {

void prepare_pixels(CanvasItem& item) {
    item.update_draw_commands();
    if (item.get_draw_commands().empty()) return;
    // The tint it will be painted with: its own and that of the items above it.
    Color tint = item.get_self_modulate();
    for (Node* node = &item; node != nullptr; node = node->get_parent()) {
        const auto* above = dynamic_cast<const CanvasItem*>(node);
        if (above == nullptr) break;
        tint = tint * above->get_modulate();
    }
    render_internal::ItemPaint paint;
    paint.item = &item;
    paint.transform = render_internal::qt_transform(item.get_global_transform_with_canvas());
    paint.color = tint;
    paint.smooth = item.get_effective_texture_filter() == CanvasItem::TextureFilter::Linear;
    render_internal::prepare_item(paint);
}

}  // namespace eng
