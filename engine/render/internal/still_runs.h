// Engine-internal: the kept pictures of still runs of items (still_runs.h),
// one set per painted target.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/internal/canvas_painter.h"
#include "engine/scene/object.h"

namespace eng {
class SceneTree;
}

namespace eng::render_internal {

// A kept picture standing for the plan's items [begin, end), its top-left
// at `origin` on the frame. An opaque one holds the run from the plan's
// first item painted over the cleared frame, and replaces what lies under it.
struct FlatRun {
    std::size_t begin = 0, end = 0;
    const QImage* picture = nullptr;
    QPoint origin;
    bool opaque = false;
};

class StillRuns {
public:
    // The finished pictures this frame's plan can use, in draw order; each
    // long run that stayed still since the last frame and has no picture is
    // noted, to be painted by paint_ahead(). None while no one asks for
    // them (the kept ones are then let go). `frame` is the target's rectangle.
    std::vector<FlatRun> ready(const FramePlan& plan, const QRect& frame, const QColor& clear);
    // Paints the noted pictures, a band of rows at a time, until `until`
    // (at least one band); for the time after a frame is shown. True while
    // some are left to paint.
    bool paint_ahead(std::chrono::steady_clock::time_point until);
    bool painting_ahead() const;
    // The target was resized or given another clear colour.
    void forget();

private:
    struct Kept {
        const void* first = nullptr;  // the run's first item
        ObjectId first_id = 0;
        std::size_t count = 0;
        std::vector<std::uint64_t> values;  // what decides the run's pixels
        std::vector<std::size_t> ends;      // each item's end in `values`
        std::vector<QRectF> bounds;         // each item's, as painted
        QImage picture;
        QRect rect;  // on the frame
        bool opaque = false;
        QColor clear;
        // While painted ahead: the run's paint as planned, and the rows done.
        std::vector<ItemPaint> items;
        std::vector<ObjectId> ids;
        int rows_done = 0;
        bool done() const { return items.empty(); }
    };
    struct Span {
        std::size_t begin, end;  // in values_
    };
    void read(const FramePlan& plan);
    bool still(const FramePlan& plan, std::size_t item) const;  // as it was in the last frame
    void note_run(const FramePlan& plan, std::size_t begin, std::size_t end, const QRect& frame, const QColor& clear);
    static bool paint_rows(Kept& kept, int rows);  // false when an item of it is gone
    // Whether the kept picture stands for the plan's items from `begin` on,
    // painted again where some of them changed in place (each one's old and
    // new bounds, while those add up to a small part of it).
    bool matches(Kept& kept, const FramePlan& plan, std::size_t begin);
    // Whether none of the finished picture's items is in this frame's plan
    // (an item over them covers the window) while its first one lives: the
    // picture is kept for when they show again.
    bool waits_unseen(const Kept& kept) const;

    std::vector<Kept> kept_;
    std::vector<std::uint64_t> values_, last_values_;  // this frame's and the last one's, item by item
    std::vector<Span> spans_;
    std::unordered_map<const void*, Span> last_spans_;
    std::unordered_map<const void*, std::size_t> at_;  // this frame's items by their place
};

// The frames drawn so far that copied a kept picture.
void count_frame_drawn_from_still_runs();
// Once the tree's frame is drawn, paints the noted pictures until shortly
// before its next frame is due, and so after each frame until all are done.
void paint_still_runs_after_frames(SceneTree& tree, const std::shared_ptr<StillRuns>& runs);

}  // namespace eng::render_internal
