#include "engine/render/internal/frame_planner.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/internal/frame_bitmaps.h"
#include "engine/render/internal/frame_cover.h"
#include "engine/render/internal/kept_walk.h"
#include "engine/render/viewport.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/game_thread.h"

namespace eng::render_internal {

namespace {

// Where the frame's items start to show: the topmost item that covers the
// whole window opaquely (a playing full-screen video) hides every item
// under it, which are then neither prepared nor painted. Candidates are
// prepared here, by `prepare` (given their place).
std::size_t first_shown(const std::vector<ItemPaint*>& items, const std::optional<QRectF>& window,
                        const std::function<void(std::size_t)>& prepare) {
    if (!window) return 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!may_cover(*items[i], *window)) continue;
        prepare(i);
        if (covers_opaquely(*items[i], *window)) return i;
    }
    return 0;
}

// Items faded out to nothing are left out of the frame, and their pixels
// (texts, boxes, pictures) are made ahead, a little each frame, once per
// drawing and scale: the frame in which they begin to show finds them made. So a new
// board's pieces rising in on a stagger cost their first frame only the
// ones that show in it, and words that show late (a celebration's) are made
// long before.
constexpr auto kFadedBudget = std::chrono::microseconds(1000);
constexpr std::size_t kMaxReadied = 1u << 14;

// The faded items under `soonest[k]` first, in the order of k, then the rest
// in tree order.
void order_soonest_first(std::vector<ItemPaint>& faded, const std::vector<const CanvasItem*>& soonest) {
    if (soonest.empty()) return;
    std::unordered_map<const Node*, std::size_t> rank_of;
    for (std::size_t k = 0; k < soonest.size(); ++k) rank_of.try_emplace(soonest[k], k);
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // (rank, place in tree order)
    ranked.reserve(faded.size());
    for (std::size_t i = 0; i < faded.size(); ++i) {
        std::size_t rank = soonest.size();
        for (const Node* node = faded[i].item; node != nullptr; node = node->get_parent()) {
            if (const auto found = rank_of.find(node); found != rank_of.end()) {
                rank = found->second;
                break;
            }
        }
        ranked.emplace_back(rank, i);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<ItemPaint> ordered;
    ordered.reserve(faded.size());
    for (const auto& [rank, at] : ranked) ordered.push_back(std::move(faded[at]));
    faded.swap(ordered);
}

// Ahead of a frame, faded items are readied a group at a time, the group's
// new pictures made drawable side by side first.
constexpr int kAheadGroupPerThread = 4;

// The faded items readied, by drawing and scale on the screen (a word's
// bitmap is made per scale: a piece put home shows its word at the board's).
using Readied = std::set<std::tuple<std::uint64_t, double, double>>;

// True when every faded item is readied.
bool ready_faded_items(std::vector<ItemPaint>& faded, std::chrono::steady_clock::time_point until, bool ahead,
                       Readied& readied) {
    if (readied.size() > kMaxReadied) readied.clear();
    const auto group = std::ptrdiff_t(ahead ? kAheadGroupPerThread * paint_thread_count() : 1);
    for (auto begin = faded.begin(); begin != faded.end();) {
        const auto end = begin + std::min(group, faded.end() - begin);
        if (ahead) make_drawable(std::span<const ItemPaint>(begin, end));
        for (; begin != end; ++begin) {
            if (!readied.emplace(begin->item->get_drawing_stamp(), begin->transform.m11(), begin->transform.m22()).second)
                continue;
            prepare_item(*begin, nullptr, nullptr, ahead);
            if (std::chrono::steady_clock::now() >= until) return std::next(begin) == faded.end();
        }
    }
    return true;
}

// How a plan readies items faded out to nothing: for the budget, not at
// all, or, ahead of its frame, until a given time and some first.
struct FadedReadying {
    bool skipped = false;
    std::optional<std::chrono::steady_clock::time_point> until;
    const std::vector<const CanvasItem*>* soonest = nullptr;
    bool ahead() const { return soonest != nullptr; }
};

// The items whose look changed since the last plan (canvas_item.h), noted
// on the game's thread; a change noted elsewhere counts as any change.
struct ItemNotes {
    std::uint64_t count = 0;
    std::vector<const CanvasItem*> items;
    bool overflowed = false;
};
constexpr std::size_t kMostNotedItems = 64;

// The last plan made for a frame, with where each step's item went in it,
// so the next one can go over only the items whose look changed.
struct LastPlan {
    static constexpr std::uint32_t kNotPlanned = std::uint32_t(-1), kFaded = std::uint32_t(-2);
    std::uint64_t id = 0;  // 0: none to go on from
    FramePlan plan;
    std::vector<std::size_t> step_of_item;    // by place in the plan
    std::vector<std::uint32_t> place_of_step;  // a place, kNotPlanned or kFaded
    std::vector<int> commands;                 // by place
    std::vector<std::size_t> unsettled;        // places whose paint is to be made again
    bool faded_ready = false;
    std::uint64_t walk_generation = 0, frame_serial = 0, item_serial = 0;
    Transform2D root_canvas;
};

// Plans are numbered across all planners, so a frame's changes are never
// read against another renderer's plan. Main thread only.
std::uint64_t next_plan_id() {
    static std::uint64_t last_id = 0;
    return ++last_id;
}

}  // namespace

// What a planner keeps from one plan to the next.
struct FramePlanner::State {
    explicit State(SceneTree& t) : tree(t) {}
    SceneTree& tree;
    KeptWalk walk;
    LastPlan last;
    ItemNotes notes;
    Readied readied;
    // Set when the next frame was readied ahead (plan_ahead): that readying
    // took the frame's share of faded items, and its own time goes to showing.
    bool next_frame_readied_ahead = false;

    std::optional<FramePlan> patched_plan(Node& root, const Viewport* viewport, const std::vector<const CanvasItem*>& noted,
                                          std::uint64_t frame_serial, std::uint64_t item_serial);
    FramePlan plan(const FadedReadying& readying);
};

namespace {

constexpr std::size_t kMostPatchedSteps = 256;

}  // namespace

// The last plan with only the noted items (and those below them) read
// again and those whose paint changed prepared again; none when anything
// else may have changed: the tree's shape, a layer, the camera, a picture's
// pixels, an item's order, an item fading in or out or coming to cover the
// window.
std::optional<FramePlan> FramePlanner::State::patched_plan(Node& root, const Viewport* viewport,
                                                           const std::vector<const CanvasItem*>& noted,
                                                           std::uint64_t frame_serial, std::uint64_t item_serial) {
    const Transform2D root_canvas = viewport ? viewport->get_canvas_transform() : Transform2D();
    if (last.id == 0 || !walk.current(tree, root) || walk.generation() != last.walk_generation ||
        frame_serial - last.frame_serial != item_serial - last.item_serial || !(root_canvas == last.root_canvas)) {
        return std::nullopt;
    }
    std::vector<std::size_t> steps;
    for (const CanvasItem* item : noted) {
        if (!walk.steps_under(item, steps, kMostPatchedSteps)) return std::nullopt;
    }
    for (const std::size_t place : last.unsettled) steps.push_back(last.step_of_item[place]);
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    const QRectF window = viewport ? QRectF(0, 0, viewport->get_size().x, viewport->get_size().y) : QRectF();
    last.id = 0;  // until the patch is whole
    std::vector<std::size_t> places;
    for (const std::size_t step : steps) {  // parents before their children
        bool shown = false;
        std::optional<ItemPaint> paint = walk.revisit(step, shown);
        const std::uint32_t place = last.place_of_step[step];
        if (place == LastPlan::kNotPlanned && !paint) continue;
        if (place == LastPlan::kNotPlanned || place == LastPlan::kFaded || !paint || !shown) return std::nullopt;
        ItemPaint& item = last.plan.items[place];
        if (paint->item != item.item || paint->z != item.z || (viewport && may_cover(*paint, window))) return std::nullopt;
        paint->prepared = std::move(item.prepared);
        paint->bounds = item.bounds;
        item = std::move(*paint);
        places.push_back(place);
    }
    // As a whole plan does: kept paint where the inputs stayed, else prepared again.
    std::vector<const ItemPaint*> to_prepare;
    std::vector<std::size_t> prepared;
    for (const std::size_t place : places) {
        ItemPaint& item = last.plan.items[place];
        if (walk.kept_at(last.step_of_item[place])->reuse(item)) continue;
        to_prepare.push_back(&item);
        prepared.push_back(place);
    }
    make_drawable(to_prepare);
    PendingBitmaps pending;
    for (const std::size_t place : prepared) pending.prepare(last.plan.items[place], place, false);
    pending.fill_in(last.plan);
    last.unsettled.clear();
    for (const std::size_t place : prepared) {
        if (!walk.kept_at(last.step_of_item[place])->keep(last.plan.items[place])) last.unsettled.push_back(place);
    }
    for (const std::size_t place : places) {
        const int commands = int(last.plan.items[place].item->get_draw_commands().size());
        last.plan.command_count += commands - last.commands[place];
        last.commands[place] = commands;
    }
    if (!last.faded_ready)
        last.faded_ready = ready_faded_items(walk.faded, std::chrono::steady_clock::now() + kFadedBudget, false, readied);
    FramePlan plan = last.plan;
    plan.change_serial = frame_serial;
    plan.settled = last.unsettled.empty() && last.faded_ready;
    plan.base = last.plan.id;
    plan.id = next_plan_id();
    plan.patched = std::move(places);
    last.plan.id = plan.id;
    last.id = plan.id;
    last.frame_serial = frame_serial;
    last.item_serial = item_serial;
    // A drawing that changed the tree leaves the next plan to be made whole.
    if (!walk.current(tree, root)) last.id = 0;
    return plan;
}

FramePlan FramePlanner::State::plan(const FadedReadying& readying) {
    ENG_ASSERT_MAIN_THREAD();
    FramePlan plan;
    plan.change_serial = frame_change_serial();
    const std::uint64_t item_serial = notes.count;
    const bool overflowed = std::exchange(notes.overflowed, false);
    std::vector<const CanvasItem*> noted;
    noted.swap(notes.items);
    Node* root = tree.get_root();
    if (!root) return plan;
    const auto* viewport = dynamic_cast<Viewport*>(root);
    if (!readying.ahead() && !readying.skipped && !overflowed) {
        if (std::optional<FramePlan> patched = patched_plan(*root, viewport, noted, plan.change_serial, item_serial))
            return std::move(*patched);
    }
    last.id = 0;
    walk.collect(tree, *root, viewport ? viewport->get_canvas_transform() : Transform2D());

    // The canvases stay in walk order (the kept walk knows them by place); their order is by layer.
    std::vector<Canvas>& canvases = walk.canvases;
    std::vector<std::size_t> canvas_order(canvases.size());
    std::iota(canvas_order.begin(), canvas_order.end(), std::size_t(0));
    std::stable_sort(canvas_order.begin(), canvas_order.end(),
                     [&canvases](std::size_t a, std::size_t b) { return canvases[a].layer < canvases[b].layer; });
    std::vector<ItemPaint*> ordered;  // in draw order
    std::vector<KeptPaint*> kept;     // by place in `ordered`
    std::vector<std::size_t> steps;   // likewise
    std::vector<std::size_t> order;
    for (const std::size_t c : canvas_order) {
        Canvas& canvas = canvases[c];
        // Sorted by place, not moved about: an item's paint is large.
        order.resize(canvas.items.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&items = canvas.items](std::size_t a, std::size_t b) { return items[a].z < items[b].z; });
        for (const std::size_t at : order) {
            ordered.push_back(&canvas.items[at]);
            kept.push_back(walk.kept_at(canvas.kept[at]));
            steps.push_back(canvas.kept[at]);
        }
    }
    std::optional<QRectF> window;
    if (viewport) {
        const Vector2i size = viewport->get_size();
        window = QRectF(0, 0, size.x, size.y);
    }
    // Each item takes its kept paint when its inputs stayed as they were, or
    // is prepared again; one prepared for its frame (not readied ahead,
    // which leaves scaled copies out) is kept once its bitmaps are in.
    enum class Ready : std::uint8_t { No, Kept, Prepared };
    std::vector<Ready> ready(ordered.size(), Ready::No);
    const auto reuse_kept = [&](std::size_t i) {
        if (kept[i]->reuse(*ordered[i])) ready[i] = Ready::Kept;
    };
    const std::size_t first = first_shown(ordered, window, [&](std::size_t i) {
        reuse_kept(i);
        if (ready[i] != Ready::No) return;
        prepare_item(*ordered[i], nullptr, nullptr, readying.ahead());
        ready[i] = Ready::Prepared;
    });
    ordered.erase(ordered.begin(), ordered.begin() + long(first));
    kept.erase(kept.begin(), kept.begin() + long(first));
    ready.erase(ready.begin(), ready.begin() + long(first));
    steps.erase(steps.begin(), steps.begin() + long(first));
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ready[i] == Ready::No) reuse_kept(i);
    }
    // The frame's new pictures, before the items that draw them are prepared.
    std::vector<const ItemPaint*> to_prepare;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ready[i] == Ready::No) to_prepare.push_back(ordered[i]);
    }
    make_drawable(to_prepare);
    plan.items.reserve(ordered.size());
    // The style box and text bitmaps the frame lacks (a page shown for the
    // first time has many) are painted once every item is prepared, side by
    // side on the paint threads.
    PendingBitmaps pending;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ItemPaint& item = *ordered[i];
        if (ready[i] == Ready::No) {
            pending.prepare(item, plan.items.size(), readying.ahead());
            ready[i] = Ready::Prepared;
        }
        plan.command_count += int(item.item->get_draw_commands().size());
        plan.items.push_back(std::move(item));
    }
    pending.fill_in(plan);
    std::vector<std::size_t> unsettled;
    if (!readying.ahead()) {
        for (std::size_t i = 0; i < plan.items.size(); ++i) {
            if (ready[i] == Ready::Prepared && !kept[i]->keep(plan.items[i])) unsettled.push_back(i);
        }
    }
    bool faded_ready = false;
    if (!readying.skipped) {
        if (readying.soonest != nullptr) order_soonest_first(walk.faded, *readying.soonest);
        faded_ready = ready_faded_items(
            walk.faded, readying.until.value_or(std::chrono::steady_clock::now() + kFadedBudget), readying.ahead(), readied);
    }
    plan.settled = unsettled.empty() && faded_ready && !readying.skipped;
    plan.id = next_plan_id();
    // Kept for the next plan to go on from, when it stands as the tree does
    // and no item under an opaque cover was left out.
    if (readying.ahead() || first != 0 || !walk.current(tree, *root)) return plan;
    last.plan = plan;
    last.step_of_item = std::move(steps);
    last.place_of_step.assign(walk.step_count(), LastPlan::kNotPlanned);
    for (std::size_t i = 0; i < last.step_of_item.size(); ++i) last.place_of_step[last.step_of_item[i]] = std::uint32_t(i);
    for (const std::size_t step : walk.faded_steps) last.place_of_step[step] = LastPlan::kFaded;
    last.commands.resize(plan.items.size());
    for (std::size_t i = 0; i < plan.items.size(); ++i) last.commands[i] = int(plan.items[i].item->get_draw_commands().size());
    last.unsettled = std::move(unsettled);
    last.faded_ready = faded_ready;
    last.walk_generation = walk.generation();
    last.frame_serial = plan.change_serial;
    last.item_serial = item_serial;
    last.root_canvas = viewport ? viewport->get_canvas_transform() : Transform2D();
    last.id = plan.id;
    return plan;
}

namespace {

// The planners alive, each told of the items noted changed or shown.
std::vector<FramePlanner*>& planners() {
    static std::vector<FramePlanner*> all;  // main thread only
    return all;
}

}  // namespace

FramePlanner::FramePlanner(SceneTree& tree) : state_(std::make_unique<State>(tree)) {
    ENG_ASSERT_MAIN_THREAD();
    planners().push_back(this);
}

FramePlanner::~FramePlanner() {
    ENG_ASSERT_MAIN_THREAD();
    std::erase(planners(), this);
}

FramePlan FramePlanner::plan() {
    FadedReadying readying;
    readying.skipped = std::exchange(state_->next_frame_readied_ahead, false);
    return state_->plan(readying);
}

void FramePlanner::plan_ahead(std::chrono::steady_clock::time_point until, const std::vector<const CanvasItem*>& soonest) {
    FadedReadying readying;
    readying.until = until;
    readying.soonest = &soonest;
    (void)state_->plan(readying);
    state_->next_frame_readied_ahead = true;
}

void FramePlanner::forget() {
    state_->walk.forget();
    state_->last.id = 0;
}

SceneTree& FramePlanner::tree() const { return state_->tree; }

void note_item_changed(const CanvasItem& item) {
    note_frame_change();
    if (!on_game_thread()) return;
    for (FramePlanner* planner : planners()) {
        ItemNotes& notes = planner->state_->notes;
        ++notes.count;
        if (notes.items.size() < kMostNotedItems) {
            notes.items.push_back(&item);
        } else {
            notes.overflowed = true;
        }
    }
}

void note_item_shown(const CanvasItem& item) {
    if (!on_game_thread()) return;  // an item made on a worker, outside any tree
    for (FramePlanner* planner : planners()) {
        planner->state_->walk.shown = &item;
        planner->state_->walk.shown_serial = Node::scene_change_serial();
    }
}

void plan_ahead(SceneTree& tree, std::chrono::steady_clock::time_point until,
                const std::vector<const CanvasItem*>& soonest) {
    for (FramePlanner* planner : planners()) {
        if (&planner->tree() == &tree) planner->plan_ahead(until, soonest);
    }
}

}  // namespace eng::render_internal
