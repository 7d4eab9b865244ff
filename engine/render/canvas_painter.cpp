// Walks the tree into canvases (the root canvas and one per drawing layer),
// orders them by layer number and their items by z then tree order, and
// paints each item's recorded commands.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/kept_paint.h"
#include "engine/render/internal/still_runs.h"
#include "engine/render/internal/texture_cache.h"
#include "engine/render/viewport.h"
#include "engine/scene/after_frame.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/scene_tree.h"

namespace eng::render_internal {

QColor qt_color(const Color& c) {
    return QColor::fromRgbF(float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)),
                            float(std::clamp(c.b, 0.0, 1.0)), float(std::clamp(c.a, 0.0, 1.0)));
}

QTransform qt_transform(const Transform2D& t) { return QTransform(t.x.x, t.x.y, t.y.x, t.y.y, t.origin.x, t.origin.y); }

namespace {

// What a canvas item passes on to its canvas-item children.
struct Inherited {
    Transform2D global;
    Color modulate{1, 1, 1, 1};
    int z = 0;
    bool clipped = false;
    QRectF clip;  // screen coordinates
    CanvasItem::TextureFilter filter = CanvasItem::TextureFilter::Linear;  // the effective one, found on the way down
};

struct Canvas {
    int layer = 0;
    Transform2D transform;  // canvas to screen
    std::vector<ItemPaint> items;
    std::vector<std::size_t> kept;  // each item's step in the kept walk
};

enum class Kind { Plain, Item, Layer };

// Whether a node is a canvas item, a drawing layer or neither, found once
// per class (a class without a class info of its own is of its parent's
// kind): a cast per node and frame cost more than the rest of the walk.
// Main thread only.
Kind kind_of(Node& node) {
    static std::unordered_map<const ClassInfo*, Kind> by_class;
    static const ClassInfo* last_class = nullptr;  // siblings are mostly of one class
    static Kind last_kind = Kind::Plain;
    const ClassInfo* info = &node.get_class_info();
    if (info == last_class) return last_kind;
    const auto [at, added] = by_class.try_emplace(info, Kind::Plain);
    if (added) {
        at->second = dynamic_cast<CanvasItem*>(&node)    ? Kind::Item
                     : dynamic_cast<CanvasLayer*>(&node) ? Kind::Layer
                                                         : Kind::Plain;
    }
    last_class = info;
    last_kind = at->second;
    return last_kind;
}

constexpr std::size_t kNone = std::size_t(-1);

// The tree's shown canvas items and its drawing layers in walk order, kept
// while the tree stays as it was (no node came, went, moved among its
// siblings or was shown or hidden: the scene change serial counts those),
// with each item's paint from earlier frames. Every frame then goes down
// this list instead of the tree, reading what may change without a tree
// change (transforms, tints, z, clips, a layer's number, place and
// visibility) afresh.
class KeptWalk {
public:
    std::vector<Canvas> canvases;  // the root canvas, then one per layer in walk order
    std::vector<ItemPaint> faded;  // faded out to nothing: not painted
    std::vector<std::size_t> faded_steps;  // their steps

    // The kept paint of the item at a step of this frame's walk.
    KeptPaint* kept_at(std::size_t step) { return &steps_[step].kept; }

    void forget() {
        steps_.clear();
        tree_ = nullptr;
        ++generation_;
    }

    // Whether the list stands as the tree does (no node came, went, moved
    // or was shown or hidden since it was made).
    bool current(const SceneTree& tree, const Node& root) const {
        return &tree == tree_ && &root == root_ && serial_ == Node::scene_change_serial();
    }
    // Rises whenever the steps are made again or move.
    std::uint64_t generation() const { return generation_; }
    std::size_t step_count() const { return steps_.size(); }

    // The steps of a shown item and of the canvas items below it, in walk
    // order (ascending), appended to `out`; false when a drawing layer lies
    // below it or they are more than `most`. Nothing for a node not walked.
    bool steps_under(const Node* node, std::vector<std::size_t>& out, std::size_t most) {
        if (step_of_generation_ != generation_) {
            step_of_.clear();
            for (std::size_t i = 0; i < steps_.size(); ++i) step_of_.emplace(steps_[i].node, i);
            step_of_generation_ = generation_;
        }
        const auto found = step_of_.find(node);
        if (found == step_of_.end()) return true;
        const std::size_t first = found->second;
        if (steps_[first].layer) return false;
        for (std::size_t i = first; i < steps_.size() && (i == first || node->is_ancestor_of(steps_[i].node)); ++i) {
            if (steps_[i].layer || out.size() >= most) return false;
            out.push_back(i);
        }
        return true;
    }

    // The item at a step read afresh (as a frame's walk reads it, its
    // parent's part already read): its paint, unprepared, when it draws;
    // `shown` false when it is faded out.
    std::optional<ItemPaint> revisit(std::size_t at, bool& shown) { return inherit(at, shown); }

    // Goes down the kept list into canvases, walking the tree again first
    // when it changed.
    void collect(SceneTree& tree, Node& root, const Transform2D& root_canvas) {
        for (Canvas& canvas : canvases) {
            canvas.items.clear();
            canvas.kept.clear();
        }
        if (canvases.empty()) canvases.emplace_back();
        canvases[0].layer = 0;
        canvases[0].transform = root_canvas;
        faded.clear();
        faded_steps.clear();
        if (&tree != tree_ || &root != root_ || (serial_ != Node::scene_change_serial() && !add_shown(root))) {
            record(tree, root);
        } else {
            replay();
        }
        // A drawing that changed the tree leaves the walk to be made again.
        if (serial_ != Node::scene_change_serial()) tree_ = nullptr;
    }

    // The item shown last, and the scene change that showing it was.
    const CanvasItem* shown = nullptr;
    std::uint64_t shown_serial = 0;

private:
    struct Step {
        Node* node = nullptr;  // compared only, until the tree is known unchanged
        bool layer = false;
        std::size_t canvas = 0;      // the canvas it draws in (a layer: the one it starts)
        std::size_t parent = kNone;  // an item: the step of the canvas item it inherits from
        std::size_t end = 0;         // a layer: one past the last step below it
        KeptPaint kept;
    };

    // Goes down the kept list.
    void replay() {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            const Step& step = steps_[i];
            if (step.layer) {
                if (!start_layer(step)) i = step.end - 1;
                continue;
            }
            visit(i);
        }
    }

    // The layer's canvas takes its number and place; false when it is hidden.
    bool start_layer(const Step& step) {
        auto* layer = static_cast<CanvasLayer*>(step.node);
        if (!layer->is_visible()) return false;
        canvases[step.canvas].layer = layer->get_layer();
        canvases[step.canvas].transform = layer->get_transform();
        return true;
    }

    // When the tree's only change since the walk was showing one item, puts
    // its subtree's steps into the list where a walk would put them (a
    // drawer opened over an unchanged board). False when the tree must be
    // walked again: another change, or a drawing layer below the item.
    bool add_shown(Node& root) {
        const CanvasItem* item = shown;
        if (item == nullptr || shown_serial != Node::scene_change_serial() || serial_ + 1 != shown_serial) return false;
        // What the subtree inherits: the steps of the nearest canvas item and layer above it.
        std::unordered_map<const Node*, std::size_t> step_of;
        for (std::size_t i = 0; i < steps_.size(); ++i) step_of.emplace(steps_[i].node, i);
        std::vector<const Node*> above;  // from the item's parent up to the root
        for (const Node* node = item->get_parent(); node != nullptr; node = node->get_parent()) above.push_back(node);
        if (above.empty() || above.back() != &root) return false;
        std::size_t parent = kNone, canvas = 0;
        bool parent_found = false;
        for (std::size_t a = 0; a + 1 < above.size(); ++a) {
            Node* node = const_cast<Node*>(above[a]);
            const Kind kind = kind_of(*node);
            if (kind == Kind::Item && !static_cast<CanvasItem*>(node)->is_visible()) {
                serial_ = Node::scene_change_serial();  // shown under a hidden item: nothing drawn changes
                return true;
            }
            if (!parent_found && kind != Kind::Item) parent_found = true;  // a plain node or a layer: none inherited
            if (!parent_found && kind == Kind::Item) {
                const auto found = step_of.find(node);
                if (found == step_of.end()) return false;
                parent = found->second;
                parent_found = true;
            }
            if (kind == Kind::Layer) {
                const auto found = step_of.find(node);
                if (found == step_of.end()) return false;
                canvas = steps_[found->second].canvas;
                break;  // the layer's own place in the walk decides the rest
            }
        }
        // The subtree goes before the first step that follows it in the walk.
        const std::size_t at = first_step_after(*item, above, step_of);
        const std::size_t old_count = steps_.size();
        const std::size_t layers_before = layers_;
        before_.clear();
        before_at_.clear();
        next_before_ = 0;
        add(const_cast<CanvasItem*>(item), canvas, parent, false);
        const std::size_t added = steps_.size() - old_count;
        bool layer_below = layers_ != layers_before;
        for (std::size_t i = old_count; i < steps_.size(); ++i) layer_below = layer_below || steps_[i].layer;
        if (layer_below) {
            steps_.resize(old_count);
            layers_ = layers_before;
            return false;
        }
        const auto moved = [&](std::size_t index) {
            if (index == kNone) return kNone;
            if (index >= old_count) return index - old_count + at;
            return index >= at ? index + added : index;
        };
        for (Step& step : steps_) step.parent = moved(step.parent);
        // A layer's end moves when the subtree lies inside it (the layer is above the item).
        for (std::size_t i = 0; i < old_count; ++i) {
            Step& step = steps_[i];
            if (!step.layer) continue;
            const bool holds = std::find(above.begin(), above.end(), step.node) != above.end();
            if (step.end > at || (step.end == at && holds)) step.end += added;
        }
        std::rotate(steps_.begin() + long(at), steps_.begin() + long(old_count), steps_.end());
        serial_ = Node::scene_change_serial();
        ++generation_;
        return true;
    }

    // The place in the list of the first step of a node that comes after
    // the item's subtree in the walk: of its later siblings' subtrees, then
    // those of its parent's later siblings, and so on up.
    std::size_t first_step_after(const Node& item, const std::vector<const Node*>& above,
                                 const std::unordered_map<const Node*, std::size_t>& step_of) const {
        const Node* child = &item;
        for (const Node* parent : above) {
            for (int i = child->get_index() + 1; i < parent->get_child_count(); ++i) {
                const std::size_t found = first_step_in(parent->get_child(i), step_of);
                if (found != kNone) return found;
            }
            child = parent;
        }
        return steps_.size();
    }

    static std::size_t first_step_in(const Node* node, const std::unordered_map<const Node*, std::size_t>& step_of) {
        if (const auto found = step_of.find(node); found != step_of.end()) return found->second;
        for (int i = 0; i < node->get_child_count(); ++i) {
            const std::size_t found = first_step_in(node->get_child(i), step_of);
            if (found != kNone) return found;
        }
        return kNone;
    }

    // Walks the tree into a new list, going down it on the way as replay() does.
    void record(SceneTree& tree, Node& root) {
        before_.clear();
        before_.swap(steps_);
        next_before_ = 0;
        layers_ = 0;
        walk(&root, 0, kNone, true);
        canvases.resize(layers_ + 1);
        retire_before(tree);
        before_at_.clear();
        tree_ = &tree;
        root_ = &root;
        serial_ = Node::scene_change_serial();
        ++generation_;
    }

    // The last list's steps hold the last of the pictures its items drew
    // that are gone (a video's frame, a finished board): freeing megabytes
    // hands their pages back to the system, which takes milliseconds and
    // would stall the frame, so they go once it is drawn.
    void retire_before(SceneTree& tree) {
        if (before_.empty()) return;
        auto retired = std::make_shared<std::vector<Step>>(std::move(before_));
        before_ = {};
        call_after_frame_drawn(tree, nullptr, [retired] { retired->clear(); });
    }

    // The item's kept paint from the last list, found in the old order a
    // little ahead (items removed before it), else by its place in the old
    // list (many removed at once, a burst's particles ending together, or
    // moved far); a new item starts afresh. Each is taken once.
    KeptPaint kept_paint_of(const Node* node) {
        constexpr std::size_t kLookAhead = 16;
        for (std::size_t k = next_before_; k < before_.size() && k < next_before_ + kLookAhead; ++k) {
            if (before_[k].layer || before_[k].node != node) continue;
            return take_before(k);
        }
        if (before_at_.empty()) {
            for (std::size_t k = 0; k < before_.size(); ++k)
                if (!before_[k].layer && before_[k].node != nullptr) before_at_.emplace(before_[k].node, k);
        }
        const auto found = before_at_.find(node);
        if (found == before_at_.end() || before_[found->second].node != node) return {};
        return take_before(found->second);
    }

    KeptPaint take_before(std::size_t k) {
        next_before_ = k + 1;
        before_[k].node = nullptr;
        return std::move(before_[k].kept);
    }

    // `drawn`: not under a hidden layer.
    void walk(Node* node, std::size_t canvas, std::size_t parent, bool drawn) {
        // By index: no copy of the child list per node.
        for (int i = 0; i < node->get_child_count(); ++i) add(node->get_child(i), canvas, parent, drawn);
    }

    void find_layers(Node* node, bool drawn) {
        for (int i = 0; i < node->get_child_count(); ++i) {
            Node* child = node->get_child(i);
            if (kind_of(*child) == Kind::Layer) {
                add(child, 0, kNone, drawn);
            } else {
                find_layers(child, drawn);
            }
        }
    }

    void add(Node* node, std::size_t canvas, std::size_t parent, bool drawn) {
        const Kind kind = kind_of(*node);
        if (kind == Kind::Layer) {
            // Kept hidden too: a layer's visibility is not a tree change.
            const std::size_t at = steps_.size();
            steps_.push_back({node, true, ++layers_, kNone, 0, {}});
            if (canvases.size() <= layers_) canvases.resize(layers_ + 1);
            const bool shown = drawn && start_layer(steps_[at]);
            walk(node, steps_[at].canvas, kNone, shown);
            steps_[at].end = steps_.size();
            return;
        }
        if (kind == Kind::Plain) {
            walk(node, canvas, kNone, drawn);  // a plain node: its canvas-item children start afresh
            return;
        }
        if (!static_cast<CanvasItem*>(node)->is_visible()) {  // drawing layers below do not inherit the hiding
            find_layers(node, drawn);
            return;
        }
        const std::size_t at = steps_.size();
        steps_.push_back({node, false, canvas, parent, 0, kept_paint_of(node)});
        if (drawn) visit(at);
        walk(node, canvas, at, drawn);
    }

    void visit(std::size_t at) {
        bool shown = false;
        std::optional<ItemPaint> paint = inherit(at, shown);
        if (!paint) return;
        if (shown) {
            Canvas& canvas = canvases[steps_[at].canvas];
            canvas.items.push_back(std::move(*paint));
            canvas.kept.push_back(at);
        } else {
            faded.push_back(std::move(*paint));
            faded_steps.push_back(at);
        }
    }

    // Reads the item at a step into what its children inherit; its paint
    // (unprepared) when it draws, `shown` false when fully faded out.
    std::optional<ItemPaint> inherit(std::size_t at, bool& shown) {
        if (inherited_.size() <= at) inherited_.resize(steps_.size());
        const Step& step = steps_[at];
        auto* item = static_cast<CanvasItem*>(step.node);
        const Inherited* parent = step.parent == kNone ? nullptr : &inherited_[step.parent];
        Inherited& own = inherited_[at];
        if (item->is_redraw_queued()) item->update_draw_commands();

        const bool detached = item->is_set_as_top_level() || !parent;
        own.global = detached ? item->get_transform() : parent->global * item->get_transform();
        own.modulate = (parent ? parent->modulate : Color(1, 1, 1, 1)) * item->get_modulate();
        int z = item->get_z_index();
        if (item->is_z_relative() && !detached) z += parent->z;
        own.z = clamp_value(z, CanvasItem::kZMin, CanvasItem::kZMax);
        own.filter = item->get_texture_filter() != CanvasItem::TextureFilter::ParentNode ? item->get_texture_filter()
                     : parent                                                           ? parent->filter
                                                                                        : CanvasItem::TextureFilter::Linear;
        own.clipped = false;
        own.clip = QRectF();
        if (parent && !item->is_set_as_top_level()) {
            own.clipped = parent->clipped;
            own.clip = parent->clip;
        }

        const Transform2D to_screen = canvases[step.canvas].transform * own.global;
        const Color color = own.modulate * item->get_self_modulate();
        std::optional<ItemPaint> paint;
        if (!item->get_draw_commands().empty()) {
            // Fully faded out, it paints nothing this frame.
            shown = color.a > 0.0;
            paint = ItemPaint{item, qt_transform(to_screen), color, own.z, own.clipped, own.clip,
                              own.filter == CanvasItem::TextureFilter::Linear, {}, {}};
        }
        if (item->clips_children()) {
            const Rect2 r = item->get_clip_rect();
            const QRectF mapped = qt_transform(to_screen).mapRect(QRectF(r.position.x, r.position.y, r.size.x, r.size.y));
            own.clip = own.clipped ? own.clip.intersected(mapped) : mapped;
            own.clipped = true;
        }
        return paint;
    }

    const SceneTree* tree_ = nullptr;
    const Node* root_ = nullptr;
    std::uint64_t serial_ = 0;
    std::size_t layers_ = 0;
    std::vector<Step> steps_;
    std::vector<Inherited> inherited_;  // by step, this frame's
    std::vector<Step> before_;          // while recording: the last list
    std::unordered_map<const Node*, std::size_t> before_at_;  // its places, made on the first item not found near
    std::size_t next_before_ = 0;
    std::uint64_t generation_ = 0;
    std::unordered_map<const Node*, std::size_t> step_of_;  // made when first asked, per generation
    std::uint64_t step_of_generation_ = std::uint64_t(-1);
};

}  // namespace

// Box bitmaps are painted in bands of about this many pixels, and of at
// least this many rows (every band walks the box's paths once).
constexpr double kBoxPixelsPerBand = 64 * 1024;
constexpr int kMinBoxBandRows = 16;

int style_box_band_count(const StyleBoxJob& job) {
    const int rows = job.image.height();
    return std::clamp(int(double(job.image.width()) * rows / kBoxPixelsPerBand), 1, std::max(1, rows / kMinBoxBandRows));
}

// Paints each missing box bitmap once (the same box may serve several
// items), in bands, and each missing text bitmap, side by side on this
// thread and the paint threads; then keeps them in their caches and hands
// them to their commands.
static void fill_in_bitmaps(FramePlan& plan, std::vector<std::pair<std::size_t, PendingBox>>& boxes,
                            std::vector<std::pair<std::size_t, PendingText>>& texts) {
    std::vector<std::size_t> first_of_key(boxes.size());
    std::map<std::string_view, std::size_t> by_key;
    std::vector<std::size_t> unique;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto [at, added] = by_key.try_emplace(boxes[i].second.job.key, i);
        first_of_key[i] = at->second;
        if (added) unique.push_back(i);
    }
    // A big box (a page's panel with its soft shadow) is cut into bands of
    // rows, so it is shared out rather than left to one thread.
    struct Band {
        StyleBoxJob* job;
        int top, bottom;
    };
    std::vector<Band> bands;
    for (std::size_t i : unique) {
        StyleBoxJob& job = boxes[i].second.job;
        start_style_box_job(job);
        const int rows = job.image.height();
        const int count = style_box_band_count(job);
        for (int b = 0; b < count; ++b) bands.push_back({&job, rows * b / count, rows * (b + 1) / count});
    }
    // The texts any thread may paint go first, the largest first: each is
    // one part, and the bands of the boxes fill in around them. The others
    // are painted here meanwhile.
    std::vector<text::TextBitmapJob*> text_jobs, here;
    for (auto& [at, text] : texts) (text.job.layout->impl().paints_anywhere ? text_jobs : here).push_back(&text.job);
    std::stable_sort(text_jobs.begin(), text_jobs.end(), [](const text::TextBitmapJob* a, const text::TextBitmapJob* b) {
        return std::int64_t(a->size.width()) * a->size.height() > std::int64_t(b->size.width()) * b->size.height();
    });
    ParallelParts painting(
        int(text_jobs.size() + bands.size()),
        [&bands, &text_jobs](int n) {
            if (std::size_t(n) < text_jobs.size()) {
                text::paint_text_pixels(*text_jobs[std::size_t(n)]);
                return;
            }
            const Band& band = bands[std::size_t(n) - text_jobs.size()];
            paint_style_box_rows(*band.job, band.top, band.bottom);
        },
        paint_thread_count() - 1);
    for (text::TextBitmapJob* job : here) text::paint_text_pixels(*job);
    painting.finish();
    for (auto& [at, text] : texts) {
        plan.items[at].prepared.edit(text.command).image = text::keep_text_bitmap_job(std::move(text.job)).image;
    }
    std::vector<StyleBoxBitmap> made(boxes.size());
    for (std::size_t i : unique) made[i] = keep_style_box_job(std::move(boxes[i].second.job));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const StyleBoxBitmap& bitmap = made[first_of_key[i]];
        PreparedImage& out = plan.items[boxes[i].first].prepared.edit(boxes[i].second.command);
        out.image = bitmap.image;
        // Each item keeps its own place: two items share a bitmap only at the same sub-pixel offset.
        out.origin = boxes[i].second.job.corner;
    }
}

namespace {

// The bitmaps a plan's prepared items lack, by their place in the plan,
// painted side by side once every item is prepared.
class PendingBitmaps {
public:
    // Prepares the item at `place` in the plan, noting the bitmaps it lacks.
    void prepare(ItemPaint& item, std::size_t place, bool ahead) {
        prepare_item(item, &item_boxes_, &item_texts_, ahead);
        for (PendingBox& box : item_boxes_) boxes_.emplace_back(place, std::move(box));
        for (PendingText& text : item_texts_) texts_.emplace_back(place, std::move(text));
        item_boxes_.clear();
        item_texts_.clear();
    }
    void fill_in(FramePlan& plan) {
        if (!boxes_.empty() || !texts_.empty()) fill_in_bitmaps(plan, boxes_, texts_);
    }

private:
    std::vector<std::pair<std::size_t, PendingBox>> boxes_;
    std::vector<std::pair<std::size_t, PendingText>> texts_;
    std::vector<PendingBox> item_boxes_;
    std::vector<PendingText> item_texts_;
};

}  // namespace

static const ItemPaint& paint_of(const ItemPaint* item) { return *item; }
static const ItemPaint& paint_of(const ItemPaint& item) { return item; }

// The pictures the items draw whose pixels changed since they were last
// made drawable are made drawable side by side on the paint threads, the
// largest first: a board just built shows hundreds of new pieces.
template <class Items>
static void make_drawable(const Items& items) {
    std::vector<const Texture2D*> stale;
    const auto note = [&stale](const Ref<Texture2D>& texture) {
        if (texture && drawable_is_stale(*texture)) stale.push_back(texture.get());
    };
    for (const auto& item : items) {
        for (const draw::Command& command : paint_of(item).item->get_draw_commands()) {
            if (const auto* rect = std::get_if<draw::TextureRect>(&command)) note(rect->texture);
            else if (const auto* polygon = std::get_if<draw::Polygon>(&command)) note(polygon->texture);
        }
    }
    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    // The largest first: a big picture shares its rows out, and the pieces fill in around it.
    std::stable_sort(stale.begin(), stale.end(), [](const Texture2D* a, const Texture2D* b) {
        return std::int64_t(a->get_width()) * a->get_height() > std::int64_t(b->get_width()) * b->get_height();
    });
    run_in_parallel(int(stale.size()), [&stale](int n) { (void)drawable_image(*stale[std::size_t(n)]); });
}

namespace {

// Whether `r` (item coordinates) lies over all of `area` (screen coordinates).
bool lies_over(const ItemPaint& item, const Rect2& r, const QRectF& area) {
    return item.transform.mapRect(QRectF(r.position.x, r.position.y, r.size.x, r.size.y)).contains(area);
}

// Whether the item starts with an opaque picture or fill over all of `area`
// (a full-screen background, a playing video): nothing under it shows there.
bool covers_opaquely(const ItemPaint& item, const QRectF& area) {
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
    const QImage& image = item.prepared.front().image;
    if (image.isNull() || image.hasAlphaChannel()) return false;
    return lies_over(item, picture->rect, area);
}

// Whether the item may cover the whole window opaquely, told before it is
// prepared: only a fill or a picture laid over all of it can.
bool may_cover(const ItemPaint& item, const QRectF& window) {
    if (item.clipped || item.color.a < 1.0 || item.transform.type() > QTransform::TxScale) return false;
    const auto& commands = item.item->get_draw_commands();
    if (commands.empty()) return false;
    if (const auto* fill = std::get_if<draw::Rect>(&commands.front()))
        return fill->filled && fill->color.a >= 1.0 && lies_over(item, fill->rect, window);
    const auto* picture = std::get_if<draw::TextureRect>(&commands.front());
    return picture && !picture->tile && picture->modulate.a >= 1.0 && lies_over(item, picture->rect, window);
}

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

}  // namespace

// Items faded out to nothing are left out of the frame, and their pixels
// (texts, boxes, pictures) are made ahead, a little each frame, once per
// drawing and scale: the frame in which they begin to show finds them made. So a new
// board's pieces rising in on a stagger cost their first frame only the
// ones that show in it, and words that show late (a celebration's) are made
// long before.
constexpr auto kFadedBudget = std::chrono::microseconds(1000);
constexpr std::size_t kMaxReadied = 1u << 14;

// Set when the next frame was readied ahead (plan_ahead): that readying took
// the frame's share of faded items, and its own time goes to showing.
static bool next_frame_readied_ahead = false;

// The faded items under `soonest[k]` first, in the order of k, then the rest
// in tree order.
static void order_soonest_first(std::vector<ItemPaint>& faded, const std::vector<const CanvasItem*>& soonest) {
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

// True when every faded item is readied.
static bool ready_faded_items(std::vector<ItemPaint>& faded, std::chrono::steady_clock::time_point until, bool ahead) {
    // By drawing and scale on the screen (a word's bitmap is made per
    // scale: a piece put home shows its word at the board's); main thread only.
    static std::set<std::tuple<std::uint64_t, double, double>> readied;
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

namespace {

// How a plan readies items faded out to nothing: for the budget, not at
// all, or, ahead of its frame, until a given time and some first.
struct FadedReadying {
    bool skipped = false;
    std::optional<std::chrono::steady_clock::time_point> until;
    const std::vector<const CanvasItem*>* soonest = nullptr;
    bool ahead() const { return soonest != nullptr; }
};

FramePlan plan(SceneTree& tree, const FadedReadying& readying);
KeptWalk& kept_walk();
void forget_last_plan();

// The items whose look changed since the last plan (canvas_item.h), noted
// on the thread that plans; a change noted elsewhere counts as any change.
struct ItemNotes {
    std::uint64_t count = 0;
    std::vector<const CanvasItem*> items;
    bool overflowed = false;
};
constexpr std::size_t kMostNotedItems = 64;
thread_local bool planning_thread = false;
ItemNotes& item_notes() {
    static ItemNotes notes;  // the planning thread's
    return notes;
}

}  // namespace

void note_item_changed(const CanvasItem& item) {
    note_frame_change();
    if (!planning_thread) return;
    ItemNotes& notes = item_notes();
    ++notes.count;
    if (notes.items.size() < kMostNotedItems) {
        notes.items.push_back(&item);
    } else {
        notes.overflowed = true;
    }
}

void forget_kept_plan() {
    kept_walk().forget();
    forget_last_plan();
}

void note_item_shown(const CanvasItem& item) {
    kept_walk().shown = &item;
    kept_walk().shown_serial = Node::scene_change_serial();
}

FramePlan plan_frame(SceneTree& tree) {
    FadedReadying readying;
    readying.skipped = std::exchange(next_frame_readied_ahead, false);
    return plan(tree, readying);
}

void plan_ahead(SceneTree& tree, std::chrono::steady_clock::time_point until,
                const std::vector<const CanvasItem*>& soonest) {
    FadedReadying readying;
    readying.until = until;
    readying.soonest = &soonest;
    (void)plan(tree, readying);
    next_frame_readied_ahead = true;
}

namespace {

KeptWalk& kept_walk() {
    static KeptWalk walk;  // main thread only
    return walk;
}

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

LastPlan& last_plan() {
    static LastPlan last;  // main thread only
    return last;
}

void forget_last_plan() { last_plan().id = 0; }

std::uint64_t next_plan_id() {
    static std::uint64_t last_id = 0;
    return ++last_id;
}

constexpr std::size_t kMostPatchedSteps = 256;

// The last plan with only the noted items (and those below them) read
// again and those whose paint changed prepared again; none when anything
// else may have changed: the tree's shape, a layer, the camera, a picture's
// pixels, an item's order, an item fading in or out or coming to cover the
// window.
std::optional<FramePlan> patched_plan(SceneTree& tree, Node& root, const Viewport* viewport,
                                      const std::vector<const CanvasItem*>& noted, std::uint64_t frame_serial,
                                      std::uint64_t item_serial) {
    LastPlan& last = last_plan();
    KeptWalk& walk = kept_walk();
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
    if (!last.faded_ready) last.faded_ready = ready_faded_items(walk.faded, std::chrono::steady_clock::now() + kFadedBudget, false);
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

FramePlan plan(SceneTree& tree, const FadedReadying& readying) {
    planning_thread = true;
    FramePlan plan;
    plan.change_serial = frame_change_serial();
    ItemNotes& notes = item_notes();
    const std::uint64_t item_serial = notes.count;
    const bool overflowed = std::exchange(notes.overflowed, false);
    std::vector<const CanvasItem*> noted;
    noted.swap(notes.items);
    Node* root = tree.get_root();
    if (!root) return plan;
    KeptWalk& walk = kept_walk();
    const auto* viewport = dynamic_cast<Viewport*>(root);
    if (!readying.ahead() && !readying.skipped && !overflowed) {
        if (std::optional<FramePlan> patched = patched_plan(tree, *root, viewport, noted, plan.change_serial, item_serial))
            return std::move(*patched);
    }
    LastPlan& last = last_plan();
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
            walk.faded, readying.until.value_or(std::chrono::steady_clock::now() + kFadedBudget), readying.ahead());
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

}  // namespace

namespace {

// Threads: one per this much estimated work (a pixel of an item inside the
// painted region, or of the region cleared), so a small change does not
// wake helpers whose start-up costs more than the pixels save, while a
// region under many layered items (a panel over the board) is shared out.
constexpr double kWorkPerThread = 256 * 1024;
// Bands: several per thread, so a thread that finishes early takes another,
// and small enough that a band's pixels stay in a core's cache while every
// item over them is painted.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 8;

// The estimated work of painting the region's rows, as a running sum: entry
// y is the work of its first y rows. Each item painted (from `from` on) costs
// the width of its bounds on every row it covers, a cleared row its width.
std::vector<double> work_before_rows(const FramePlan& plan, const QRect& region, std::size_t from, bool cleared) {
    const int rows = region.height();
    std::vector<double> change(std::size_t(rows) + 1, 0.0);
    for (std::size_t i = from; i < plan.items.size(); ++i) {
        const QRectF r = plan.items[i].bounds.intersected(QRectF(region));
        if (r.isEmpty()) continue;
        const int top = std::clamp(int(r.top()) - region.top(), 0, rows);
        const int bottom = std::clamp(int(std::ceil(r.bottom())) - region.top(), 0, rows);
        change[std::size_t(top)] += r.width();
        change[std::size_t(bottom)] -= r.width();
    }
    const double row_base = (cleared ? region.width() : 0.0) + 1.0;  // + 1: an empty row still costs a little
    std::vector<double> before(std::size_t(rows) + 1, 0.0);
    double row_cost = 0.0;
    for (int y = 0; y < rows; ++y) {
        row_cost += change[std::size_t(y)];
        before[std::size_t(y) + 1] = before[std::size_t(y)] + row_cost + row_base;
    }
    return before;
}

// Band edges (frame rows) that share the estimated work evenly: rows under a
// burst of effects get thin bands and rows under the bare background wide ones.
std::vector<int> balanced_band_edges(const std::vector<double>& before, int top, int bands) {
    const int rows = int(before.size()) - 1;
    std::vector<int> edges{0};
    for (int b = 1; b < bands; ++b) {
        const double wanted = before.back() * b / bands;
        int y = int(std::lower_bound(before.begin(), before.end(), wanted) - before.begin());
        y = std::clamp(y, edges.back() + kMinBandRows, rows);
        if (rows - y < kMinBandRows) break;
        edges.push_back(y);
    }
    edges.push_back(rows);
    for (int& edge : edges) edge += top;
    return edges;
}

// The part of a kept picture inside `area`, over what is painted (or, an
// opaque one, in its place).
void paint_flat_run(QPainter& painter, const FlatRun& run, const QTransform& base, const QRectF& area) {
    const QRect part = QRect(run.origin, run.picture->size()).intersected(area.toAlignedRect());
    if (part.isEmpty()) return;
    painter.setClipping(false);
    painter.setTransform(base);
    painter.setOpacity(1.0);
    if (run.opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(part.topLeft(), *run.picture, part.translated(-run.origin));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void paint_items(QPainter& painter, const FramePlan& plan, const QTransform& base, const QRectF& area,
                 std::size_t from = 0, std::span<const FlatRun> flat = {}) {
    auto run = flat.begin();
    for (std::size_t i = from; i < plan.items.size(); ++i) {
        if (run != flat.end() && run->begin == i) {
            paint_flat_run(painter, *run, base, area);
            i = run->end - 1;
            ++run;
            continue;
        }
        const ItemPaint& item = plan.items[i];
        if (item.bounds.intersects(area)) paint_item(painter, item, base);
    }
}

// Views of the frame's bands between `edges` (frame rows) across `region`,
// a null one for an empty band: the painters write straight into the frame.
// Views are kept from frame to frame, as a view keeps the paint engine made
// the first time a painter begins on it, which costs more than painting a
// band of a few pieces; views beyond those kept live in `extra`. Main
// thread only; each view is painted by one band.
std::vector<QImage*> band_views(QImage& frame, const QRect& region, const std::vector<int>& edges,
                                std::vector<QImage>& extra) {
    struct View {
        const uchar* start;
        int width, height;
        qsizetype bytes_per_line;
        QImage::Format format;
        QImage image;
    };
    constexpr std::size_t kKeptViews = 64;
    static std::vector<View> kept = [] {
        std::vector<View> views;
        views.reserve(kKeptViews);  // never moved: the frame's bands point into it
        return views;
    }();
    const std::size_t bands = edges.size() - 1;
    if (kept.size() + bands > kKeptViews) kept.clear();
    uchar* pixels = frame.bits();  // detaches here, once, not in every band
    std::vector<QImage*> views(bands, nullptr);
    extra.reserve(bands);  // never moved either
    for (std::size_t band = 0; band < bands; ++band) {
        const int top = edges[band], height = edges[band + 1] - top;
        if (height <= 0) continue;
        uchar* start = pixels + qsizetype(top) * frame.bytesPerLine() + qsizetype(region.left()) * 4;
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const View& view) {
            return view.start == start && view.width == region.width() && view.height == height &&
                   view.bytes_per_line == frame.bytesPerLine() && view.format == frame.format();
        });
        if (found != kept.end()) {
            views[band] = &found->image;
        } else if (kept.size() < kKeptViews) {
            kept.push_back({start, region.width(), height, frame.bytesPerLine(), frame.format(),
                            QImage(start, region.width(), height, frame.bytesPerLine(), frame.format())});
            views[band] = &kept.back().image;
        } else {
            views[band] = &extra.emplace_back(start, region.width(), height, frame.bytesPerLine(), frame.format());
        }
    }
    return views;
}

// The last item that covers `area` opaquely, from which on painting it is
// enough; the number of items when none does (the area is cleared first).
std::size_t topmost_opaque_cover(const FramePlan& plan, const QRectF& area) {
    for (std::size_t i = plan.items.size(); i-- > 0;) {
        if (covers_opaquely(plan.items[i], area)) return i;
    }
    return plan.items.size();
}

}  // namespace

PaintStats paint_plan(QImage& target, const FramePlan& plan, const QColor& clear, const std::optional<QRect>& area,
                      StillRuns* still) {
    const QRect whole = target.rect();
    // Only a 32-bit frame can be painted in part: its rows are cut into views by byte.
    const QRect region = area && target.depth() == 32 ? area->intersected(whole) : whole;
    if (region.isEmpty()) return {int(plan.items.size()), plan.command_count};
    const std::size_t cover = topmost_opaque_cover(plan, QRectF(region));
    const std::size_t from = cover == plan.items.size() ? 0 : cover;
    // Kept pictures of still runs from where painting starts: an opaque one only there.
    std::vector<FlatRun> flat = still && target.depth() == 32 ? still->ready(plan, whole, clear) : std::vector<FlatRun>{};
    std::erase_if(flat, [from](const FlatRun& run) { return run.begin < from || (run.opaque && run.begin != from); });
    if (!flat.empty()) count_frame_drawn_from_still_runs();
    const bool clear_first = cover == plan.items.size() && (flat.empty() || !flat.front().opaque);
    const std::vector<double> work = work_before_rows(plan, region, from, clear_first);
    const int threads = std::clamp(int(work.back() / kWorkPerThread), 1, paint_thread_count());
    const std::vector<int> edges = threads == 1 ? std::vector<int>{region.top(), region.bottom() + 1}
                                                : balanced_band_edges(work, region.top(), threads * kBandsPerThread);
    std::vector<QImage> extra_views;
    const std::vector<QImage*> views = band_views(target, region, edges, extra_views);
    run_in_parallel(
        int(edges.size()) - 1,
        [&](int band) {
            QImage* view = views[std::size_t(band)];
            if (view == nullptr) return;
            const int y0 = edges[std::size_t(band)];
            if (clear_first) view->fill(clear);
            QPainter painter(view);
            paint_items(painter, plan, QTransform::fromTranslate(-region.left(), -y0),
                        QRectF(region.left(), y0, region.width(), view->height()), from, flat);
        },
        threads);
    return {int(plan.items.size()), plan.command_count};
}

PaintStats paint_plan_with(QPainter& painter, const FramePlan& plan) {
    const QRectF area(QPointF(0, 0), painter.device() ? QSizeF(painter.device()->width(), painter.device()->height()) : QSizeF());
    paint_items(painter, plan, QTransform(), area);
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(1.0);
    return {int(plan.items.size()), plan.command_count};
}

}  // namespace eng::render_internal
