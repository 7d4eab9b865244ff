// Engine-internal: the bitmaps a frame plan's items lack (style boxes and
// texts painted for the first time) and the pictures whose pixels changed,
// made side by side on the paint threads once the plan's items are prepared.
// Main thread only.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/internal/canvas_painter.h"

namespace eng::render_internal {

// The bitmaps a plan's prepared items lack, by their place in the plan,
// painted side by side once every item is prepared.
class PendingBitmaps {
public:
    // Prepares the item at `place` in the plan, noting the bitmaps it lacks.
    void prepare(ItemPaint& item, std::size_t place, bool ahead);
    // Paints what was noted and hands each bitmap to its command in the plan.
    void fill_in(FramePlan& plan);

private:
    std::vector<std::pair<std::size_t, PendingBox>> boxes_;
    std::vector<std::pair<std::size_t, PendingText>> texts_;
    std::vector<PendingBox> item_boxes_;
    std::vector<PendingText> item_texts_;
};

// The pictures the items draw whose pixels changed since they were last
// made drawable are made drawable side by side on the paint threads, the
// largest first: a board just built shows hundreds of new pieces.
void make_drawable(std::span<const ItemPaint* const> items);
void make_drawable(std::span<const ItemPaint> items);

}  // namespace eng::render_internal
