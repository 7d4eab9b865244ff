// Engine-internal: planning a renderer's frames. Each renderer owns one
// planner, which keeps what goes on from frame to frame: the walk of its
// tree with each item's prepared paint, its last plan, and the items noted
// changed since. Two renderers (a test's offscreen one and the window's)
// never share any of it. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/render/internal/canvas_painter.h"

namespace eng {
class CanvasItem;
class SceneTree;
}  // namespace eng

namespace eng::render_internal {

class FramePlanner {
public:
    explicit FramePlanner(SceneTree& tree);
    ~FramePlanner();
    FramePlanner(const FramePlanner&) = delete;
    FramePlanner& operator=(const FramePlanner&) = delete;

    // Records pending redraws and prepares the frame; items faded out to
    // nothing are readied ahead for about a millisecond. The walk's list of
    // items and each item's prepared paint are kept from frame to frame and
    // made again only where the tree or an item's inputs changed. While the
    // only changes since the last plan are items' looks (note_item_changed),
    // that plan is taken and only those items and the ones below them are
    // read and prepared again: a pulsing piece costs its own item, not a walk.
    FramePlan plan();
    // The same ahead of the next frame, as the tree stands now: faded items
    // are readied until `until`, those under `soonest` first (in that
    // order), and the next plan then readies none of its own.
    void plan_ahead(std::chrono::steady_clock::time_point until, const std::vector<const CanvasItem*>& soonest);
    // The next plan walks the tree and prepares every item afresh.
    void forget();

    SceneTree& tree() const;

private:
    friend void note_item_changed(const CanvasItem& item);
    friend void note_item_shown(const CanvasItem& item);
    struct State;
    std::unique_ptr<State> state_;
};

// A canvas item's place, tint, order or drawing changed (canvas_item.h):
// while such changes are all there are, a planner's next plan goes over
// those items alone. Told to every planner.
void note_item_changed(const CanvasItem& item);
// An item was shown: when that is a tree's only change, its planners' next
// plans add its subtree to the kept walk instead of walking the whole tree.
void note_item_shown(const CanvasItem& item);
// Every planner of the tree plans ahead (FramePlanner::plan_ahead).
void plan_ahead(SceneTree& tree, std::chrono::steady_clock::time_point until,
                const std::vector<const CanvasItem*>& soonest);

}  // namespace eng::render_internal
