// Readying an item's pixels before it shows: the text and box bitmaps that
// painting it takes are made now, into the caches the frame that shows it
// reads, so that frame only copies them.
#include <chrono>

#include "engine/render/canvas_item.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"

namespace eng {

namespace {

// Faded items are readied until this long before the next frame is due, so
// the readying never holds that frame back (a word takes a few tenths of a
// millisecond) ...
constexpr auto kDueMargin = std::chrono::microseconds(1500);
// ... or for this long when nothing paces the frames.
constexpr auto kUnpacedBudget = std::chrono::microseconds(4000);

}  // namespace

void prepare_next_frame(SceneTree& tree, const std::vector<const CanvasItem*>& soonest) {
    if (!tree.is_drawn()) return;
    const std::optional<SceneTree::DueTime> due = tree.get_next_frame_due();
    render_internal::plan_ahead(tree, due ? *due - kDueMargin : std::chrono::steady_clock::now() + kUnpacedBudget,
                                soonest);
}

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
