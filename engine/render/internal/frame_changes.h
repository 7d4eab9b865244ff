// Engine-internal: whether a planned frame would paint anything the last
// painted one did not, so an unchanged frame is neither painted nor shown.
// A frame differs when an item recorded its drawing again (a queued redraw),
// when items came, went or changed order (tree, visibility, z), when an
// item's transform, tint, clip or filtering changed, or when pixels it draws
// changed: a texture's new pixels (a video frame), a new text bitmap, an
// edited style box.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/internal/canvas_painter.h"

namespace eng::render_internal {

class FrameChanges {
public:
    // Whether `plan` differs from the plan last given here; remembers it.
    bool differs(const FramePlan& plan);
    // The next plan counts as changed (the target was resized or uncovered).
    void forget() { known_ = false; }

private:
    std::vector<std::uint64_t> last_;  // the last plan, flattened
    std::vector<std::uint64_t> next_;
    bool known_ = false;
};

}  // namespace eng::render_internal
