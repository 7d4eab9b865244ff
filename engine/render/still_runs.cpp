/*
 * Finds stretches of consecutive plan items whose paint inputs stay the same from frame to frame
 * and keeps each as one picture that stands in for painting them singly. For each frame, ready
 * compares the plan with the kept pictures and the last frame's values, records new runs and
 * returns the finished pictures. The painting itself happens in bands after frames are drawn,
 * through paint_still_runs_after_frames, so a new run becomes usable only some frames later. All
 * of it depends on an owner item having asked and being visible.
 */
#include "engine/render/still_runs.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/internal/frame_changes.h"
#include "engine/render/internal/still_runs.h"
#include "engine/scene/after_frame.h"
#include "engine/scene/scene_tree.h"

namespace eng {

namespace {

// Who asks for still runs to be kept, and where effects will come (main thread only).
struct Asked {
    // Both empty means nobody asks, which is the state stop_flattening_still_runs restores.
    WeakRef<CanvasItem> owner, cut;
};

Asked& asked() {
    static Asked state;
    return state;
}

std::uint64_t& frames_from_still_runs() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

void flatten_still_runs(const CanvasItem& owner, const CanvasItem& cut) {
    // There is one request at a time: a later call replaces the earlier owner and cut. The
    // const_cast only fits the weak reference's type; both items are just read here.
    asked() = {const_cast<CanvasItem*>(&owner), const_cast<CanvasItem*>(&cut)};
}

void stop_flattening_still_runs() { asked() = {}; }

std::uint64_t frames_drawn_from_still_runs() { return frames_from_still_runs(); }

namespace render_internal {

namespace {

// Shorter runs are painted item by item: their picture would save less
// than it costs to keep.
constexpr std::size_t kMinRunItems = 16;
// Items changed in place are painted again in a picture while their areas
// add up to at most this share of it (one part in this many); past that
// the run is painted anew.
constexpr qint64 kMostRepaintedShare = 16;
// A picture is painted ahead in bands of this many rows, each shared among
// the paint threads.
constexpr int kRowsPerBand = 48;
// They are painted until this long before the next frame is due, so the
// painting never holds that frame back, or for this long when nothing
// paces the frames.
constexpr auto kDueMargin = std::chrono::microseconds(2000);
constexpr auto kUnpacedBudget = std::chrono::microseconds(4000);

// A hidden owner counts as not asking, so ready then drops the pictures and they are painted anew
// once it shows again.
bool still_runs_asked() {
    const CanvasItem* owner = asked().owner.get();
    return owner != nullptr && owner->is_visible_in_tree();
}

// Where an item sorts among the drawing layers and z indices.
std::pair<int, int> order_key(const CanvasItem& item, int z) {
    // Pairs compare by layer first, then z: {0, 5} sorts before {1, -3}. An item without a canvas
    // layer counts as layer 0.
    const CanvasLayer* layer = item.get_canvas_layer_node();
    return {layer ? layer->get_layer() : 0, z};
}

}  // namespace

void count_frame_drawn_from_still_runs() { ++frames_from_still_runs(); }

// Clears the last frame's values too, so the next plan has nothing to be still against and new
// runs start one frame later.
void StillRuns::forget() {
    kept_.clear();
    last_spans_.clear();
    last_values_.clear();
}

// Flattens the plan into values_, with spans_[i] as the half-open range of item i and at_ leading
// from an item to its index. If the first item adds five inputs, its span is {0, 6} and the next
// starts at 6.
void StillRuns::read(const FramePlan& plan) {
    values_.clear();
    spans_.clear();
    at_.clear();
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const ItemPaint& item = plan.items[i];
        const std::size_t begin = values_.size();
        // The address comes first in each span; matches and waits_unseen rely on that to tell
        // which item a span belongs to.
        values_.push_back(std::uint64_t(reinterpret_cast<std::uintptr_t>(item.item)));
        append_paint_inputs(item, values_);
        spans_.push_back({begin, values_.size()});
        at_.emplace(item.item, i);
    }
}

// Compares the spans made by read for this plan with those ready stored for the last one; an item
// absent then is not still.
bool StillRuns::still(const FramePlan& plan, std::size_t item) const {
    const auto found = last_spans_.find(plan.items[item].item);
    if (found == last_spans_.end()) return false;
    const Span now = spans_[item], before = found->second;
    return std::equal(values_.begin() + long(now.begin), values_.begin() + long(now.end),
                      last_values_.begin() + long(before.begin), last_values_.begin() + long(before.end));
}

void StillRuns::note_run(const FramePlan& plan, std::size_t begin, std::size_t end, const QRect& frame,
                         const QColor& clear) {
    // The run from the first item is painted over the cleared frame, whole; another only over its items.
    Kept kept;
    kept.opaque = begin == 0;
    QRectF reach;
    for (std::size_t i = begin; i < end; ++i) reach = reach.united(plan.items[i].bounds);
    kept.rect = kept.opaque ? frame : reach.toAlignedRect().intersected(frame);
    // A run wholly outside the frame gets no picture.
    if (kept.rect.isEmpty()) return;
    kept.first = plan.items[begin].item;
    kept.first_id = plan.items[begin].item->get_instance_id();
    kept.count = end - begin;
    kept.values.assign(values_.begin() + long(spans_[begin].begin), values_.begin() + long(spans_[end - 1].end));
    for (std::size_t i = begin; i < end; ++i) {
        // Ends count from the run's own start, so they stay valid wherever the run later stands in
        // values_: a span {40, 46} opening the run gives 6.
        kept.ends.push_back(spans_[i].end - spans_[begin].begin);
        kept.bounds.push_back(plan.items[i].bounds);
    }
    kept.clear = kept.opaque ? clear : QColor(Qt::transparent);
    // The plan's items are copied because painting is spread over later frames; the ids let
    // paint_rows notice an item that has gone since.
    kept.items.assign(plan.items.begin() + long(begin), plan.items.begin() + long(end));
    for (const ItemPaint& item : kept.items) kept.ids.push_back(item.item->get_instance_id());
    kept_.push_back(std::move(kept));
}

// The order matters: read fills the values, kept pictures claim their items in covered, only
// unclaimed still items form new runs, and the values become the last frame's at the end.
std::vector<FlatRun> StillRuns::ready(const FramePlan& plan, const QRect& frame, const QColor& clear) {
    if (!still_runs_asked()) {
        if (!kept_.empty() || !last_spans_.empty()) forget();
        return {};
    }
    read(plan);
    // The kept pictures whose runs stand in the plan exactly as they were planned, and those waiting
    // unseen; the others go.
    std::vector<bool> covered(plan.items.size(), false);
    const auto stands = [&](Kept& kept) {
        const auto found = at_.find(kept.first);
        if (found == at_.end() || found->second + kept.count > plan.items.size()) return false;
        const std::size_t begin = found->second, end = begin + kept.count;
        // A picture painted over the cleared frame fits only a run from the first item at the same
        // frame rectangle; one with a transparent ground fits only a run starting later.
        if (kept.opaque != (begin == 0) || (kept.opaque && kept.rect != frame)) return false;
        if (!matches(kept, plan, begin)) return false;
        // Claims these items, so the search for new runs below passes over them.
        std::fill(covered.begin() + long(begin), covered.begin() + long(end), true);
        return true;
    };
    std::vector<bool> in_plan;  // by kept picture: false for one waiting unseen
    for (auto kept = kept_.begin(); kept != kept_.end();) {
        const bool stood = stands(*kept);
        // Dropping a picture here leaves its items unclaimed, so those still unchanged can join a
        // new run in this same call.
        if (!stood && !waits_unseen(*kept)) {
            kept = kept_.erase(kept);
            continue;
        }
        in_plan.push_back(stood);
        ++kept;
    }
    // Runs still since the last frame, cut where the effects will draw, that have no picture yet.
    const CanvasItem* cut = asked().cut.get();
    const std::pair<int, int> cut_key = cut ? order_key(*cut, cut->get_effective_z_index()) : std::pair{0, 0};
    std::pair<int, int> key_before{0, 0};
    std::size_t start = 0;
    const auto close_run = [&](std::size_t end) {
        if (end >= start + kMinRunItems) note_run(plan, start, end, frame, clear);
    };
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const std::pair<int, int> key = order_key(*plan.items[i].item, plan.items[i].z);
        // True at the first item that reaches the cut's place: with keys {0, 0}, {0, 0}, {0, 5}
        // and a cut at {0, 3}, the third item. No new run then spans the place where effects draw.
        const bool cut_here = cut != nullptr && i > 0 && key_before < cut_key && cut_key <= key;
        key_before = key;
        if (covered[i] || !still(plan, i)) {
            close_run(i);
            // A claimed or changed item belongs to no new run, so the next may start only after
            // it; at a cut the item itself opens the next run.
            start = i + 1;
        } else if (cut_here) {
            close_run(i);
            start = i;
        }
    }
    close_run(plan.items.size());
    std::vector<FlatRun> runs;
    // in_plan covers the pictures that were there before note_run added new ones, and those have
    // nothing painted yet.
    for (std::size_t k = 0; k < in_plan.size(); ++k) {
        const Kept& kept = kept_[k];
        if (!in_plan[k] || !kept.done()) continue;
        const std::size_t begin = at_.at(kept.first);
        // Points into kept_, so this must follow the last addition to it, and the pointer holds
        // only while the entry stays there.
        runs.push_back({begin, begin + kept.count, &kept.picture, kept.rect.topLeft(), kept.opaque});
    }
    // kept_ is in the order the runs were found, not the order they are drawn.
    std::ranges::sort(runs, {}, &FlatRun::begin);
    // The spans index into these values, so both must be replaced together.
    last_values_.swap(values_);
    last_spans_.clear();
    for (std::size_t i = 0; i < spans_.size(); ++i) last_spans_.emplace(plan.items[i].item, spans_[i]);
    return runs;
}

// True when the picture shows the run as planned now, if need be after repainting small changed
// areas in place. False makes ready drop the picture.
bool StillRuns::matches(Kept& kept, const FramePlan& plan, std::size_t begin) {
    const std::size_t end = begin + kept.count;
    const long from = long(spans_[begin].begin), to = long(spans_[end - 1].end);
    if (std::equal(values_.begin() + from, values_.begin() + to, kept.values.begin(), kept.values.end())) return true;
    if (!kept.done()) return false;
    // The same items in the same order, some changed in place: each one's old and new bounds are painted
    // again, while that is a small part of the picture.
    std::vector<QRect> areas;
    qint64 pixels = 0;
    for (std::size_t k = 0; k < kept.count; ++k) {
        const Span now = spans_[begin + k];
        const std::size_t before = k == 0 ? 0 : kept.ends[k - 1];
        if (values_[now.begin] != kept.values[before]) return false;  // another item
        if (now.end - now.begin == kept.ends[k] - before &&
            std::equal(values_.begin() + long(now.begin), values_.begin() + long(now.end),
                       kept.values.begin() + long(before))) {
            continue;
        }
        // The old bounds are included to wipe the item from where it was, the new ones to show it
        // where it is.
        const QRect area =
            kept.bounds[k].united(plan.items[begin + k].bounds).toAlignedRect().intersected(kept.rect);
        if (area.isEmpty()) continue;
        areas.push_back(area);
        pixels += qint64(area.width()) * area.height();
    }
    // For a 1600 by 900 picture the limit is 90000 pixels: one 300 by 300 area is repainted, 301
    // by 300 is not. Overlapping areas count twice.
    if (pixels * kMostRepaintedShare > qint64(kept.rect.width()) * kept.rect.height()) return false;
    for (const QRect& area : areas) {
        const QPoint at = area.topLeft() - kept.rect.topLeft();
        // A view onto the picture's own memory, at 4 bytes a pixel, so painting writes straight
        // into it and is clipped to the area.
        QImage view(kept.picture.bits() + qsizetype(at.y()) * kept.picture.bytesPerLine() + qsizetype(at.x()) * 4,
                    area.width(), area.height(), kept.picture.bytesPerLine(), kept.picture.format());
        view.fill(kept.clear);
        QPainter painter(&view);
        const QTransform base = QTransform::fromTranslate(-area.left(), -area.top());
        // The fill wiped everything in the area, so unchanged items touching it are painted again
        // too, in plan order to keep the overlaps right.
        for (std::size_t i = begin; i < end; ++i) {
            if (plan.items[i].bounds.intersects(QRectF(area))) paint_item(painter, plan.items[i], base);
        }
    }
    // Without the new values the next frame would find the same differences and repaint them
    // again.
    kept.values.assign(values_.begin() + from, values_.begin() + to);
    for (std::size_t k = 0; k < kept.count; ++k) {
        kept.ends[k] = spans_[begin + k].end - spans_[begin].begin;
        kept.bounds[k] = plan.items[begin + k].bounds;
    }
    return true;
}

// Keeps a finished picture whose items are all absent from the plan, so it is ready if they
// return; a single item in the plan is enough to let it go.
bool StillRuns::waits_unseen(const Kept& kept) const {
    if (!kept.done() || object_from_id(kept.first_id) == nullptr) return false;
    for (std::size_t k = 0; k < kept.count; ++k) {
        // The stored address serves only as a lookup key and is not followed.
        const auto item = reinterpret_cast<const void*>(std::uintptr_t(kept.values[k == 0 ? 0 : kept.ends[k - 1]]));
        if (at_.contains(item)) return false;
    }
    return true;
}

// Paints the next rows of the picture, split among the paint threads. False means it cannot be
// finished, and paint_ahead then removes it.
bool StillRuns::paint_rows(Kept& kept, int rows) {
    for (std::size_t i = 0; i < kept.items.size(); ++i) {
        // Comparing the object behind the id with the pointer also catches a new object at an old
        // address.
        if (object_from_id(kept.ids[i]) != kept.items[i].item) return false;
    }
    if (kept.picture.isNull()) {
        kept.picture = QImage(kept.rect.size(), QImage::Format_ARGB32_Premultiplied);
        if (kept.picture.isNull()) return false;
    }
    const int top = kept.rows_done, bottom = std::min(kept.rect.height(), top + rows);
    // Taken once before the threads start, since bits() may detach the image; each part then
    // writes only its own rows.
    uchar* pixels = kept.picture.bits();
    const qsizetype line = kept.picture.bytesPerLine();
    const int threads = paint_thread_count();
    run_in_parallel(threads, [&](int part) {
        // These shares meet without gap or overlap: 100 rows on 4 threads give 0 to 25, 25 to 50
        // and so on. With 2 rows on 4 threads some parts are empty and return.
        const int from = top + (bottom - top) * part / threads, to = top + (bottom - top) * (part + 1) / threads;
        if (to <= from) return;
        QImage view(pixels + qsizetype(from) * line, kept.rect.width(), to - from, line, kept.picture.format());
        view.fill(kept.clear);
        QPainter painter(&view);
        const QTransform base = QTransform::fromTranslate(-kept.rect.left(), -(kept.rect.top() + from));
        const QRectF area(kept.rect.left(), kept.rect.top() + from, kept.rect.width(), to - from);
        for (const ItemPaint& item : kept.items) {
            if (item.bounds.intersects(area)) paint_item(painter, item, base);
        }
    });
    kept.rows_done = bottom;
    if (kept.rows_done >= kept.rect.height()) {
        // The finished picture needs no more painting, so the copied items, whose pointers may go
        // stale, are let go.
        kept.items.clear();
        kept.ids.clear();
    }
    return true;
}

// Returns true when time ran out with work left, false when nothing is left to paint.
bool StillRuns::paint_ahead(std::chrono::steady_clock::time_point until) {
    bool first = true;
    for (auto kept = kept_.begin(); kept != kept_.end();) {
        if (kept->done()) {
            ++kept;
            continue;
        }
        // The time is checked between bands, not before the first, so each call makes some
        // progress even when already late.
        if (!first && std::chrono::steady_clock::now() >= until) return true;
        first = false;
        if (!paint_rows(*kept, kRowsPerBand * paint_thread_count())) {
            kept = kept_.erase(kept);
            continue;
        }
        if (kept->done()) ++kept;
    }
    return false;
}

bool StillRuns::painting_ahead() const {
    return std::ranges::any_of(kept_, [](const Kept& kept) { return !kept.done(); });
}

void paint_still_runs_after_frames(SceneTree& tree, const std::shared_ptr<StillRuns>& runs) {
    if (!runs->painting_ahead()) return;
    // The weak pointer keeps a waiting call from holding the runs alive. The call books itself
    // again only while paint_ahead reports work left.
    call_after_frame_drawn(tree, nullptr, [&tree, weak = std::weak_ptr<StillRuns>(runs)] {
        const std::shared_ptr<StillRuns> runs = weak.lock();
        if (!runs) return;
        const std::optional<SceneTree::DueTime> due = tree.get_next_frame_due();
        const auto now = std::chrono::steady_clock::now();
        if (runs->paint_ahead(due ? *due - kDueMargin : now + kUnpacedBudget)) paint_still_runs_after_frames(tree, runs);
    });
}

}  // namespace render_internal

}  // namespace eng
