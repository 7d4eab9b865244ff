// Engine-internal: whether a planned frame would paint anything the last
// painted one did not, so an unchanged frame is neither painted nor shown.
// A frame differs when an item recorded its drawing again (a queued redraw),
// when items came, went or changed order (tree, visibility, z), when an
// item's transform, tint, clip or filtering changed, or when pixels it draws
// changed: a texture's new pixels (a video frame), a new text bitmap, an
// edited style box. The change is kept as an area: the old and new bounds of
// the items that changed, came, went or moved past others in the order, so a
// pulse of one piece repaints that piece alone, a spark that comes and goes
// repaints only where it was, and a piece raised above the rest repaints
// where it lies. While no change is noted (eng::frame_change_serial) after
// a settled plan, the next frame is known to show the same without one.
#pragma once

#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/internal/canvas_painter.h"

namespace eng::render_internal {

// Appends everything about an item that decides its pixels.
void append_paint_inputs(const ItemPaint& item, std::vector<std::uint64_t>& out);

class FrameChanges {
public:
    // Whether `plan` differs from the plan last given here; remembers it.
    bool differs(const FramePlan& plan);
    // The next plan counts as changed (the target was resized or uncovered).
    void forget() { known_ = false; }
    // Whether a plan made now would be the one last given: that one was
    // settled and no change that may alter a frame was noted since it began.
    // Such a frame is neither planned nor painted.
    bool stands() const;
    // Where the plan last given differs from the one before, in whole pixels;
    // none when the whole frame must be painted.
    const std::optional<QRect>& changed_area() const { return area_; }

private:
    struct Seen {
        const void* item;
        std::size_t begin, end;  // its values in the flattened plan
        QRectF bounds;
    };
    std::optional<QRect> area_of_changes() const;
    // For a plan made from the last one by going over some of its items:
    // compares those alone. False (nothing changed) when it cannot.
    bool differs_in_patched(const FramePlan& plan, bool& changed);

    std::vector<std::uint64_t> last_;  // the last plan, flattened
    std::vector<std::uint64_t> next_;
    std::vector<Seen> last_items_, next_items_;
    std::optional<QRect> area_;
    bool known_ = false;
    bool settled_ = false;
    std::uint64_t serial_ = 0;
    std::uint64_t plan_id_ = 0;  // of the last plan given
    std::vector<std::vector<std::uint64_t>> patched_values_;  // scratch
};

}  // namespace eng::render_internal
