/*
 * Turns the scene tree into lists of item paints, one list per canvas plus one for fully faded
 * items. The first collect() walks the tree and records a step for each visible item and each
 * layer; later calls replay those steps while the scene change serial stands. When the only change
 * is one item being shown, its subtree is spliced into the steps instead. Steps lie in depth-first
 * order, parents before children, because inherit() reads the parent's entry in inherited_, which
 * shares its indexes with steps_.
 */
#include "engine/render/internal/kept_walk.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/canvas_layer.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/scene/after_frame.h"
#include "engine/scene/scene_tree.h"

namespace eng::render_internal {

// The casts run once per class and the answer is cached. The caches are unguarded statics, so
// calls must not overlap between threads.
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

// Without tree_ the next collect() has to record, and the new generation makes steps_under()
// rebuild its lookup.
void KeptWalk::forget() {
    steps_.clear();
    tree_ = nullptr;
    ++generation_;
}

bool KeptWalk::current(const SceneTree& tree, const Node& root) const {
    return &tree == tree_ && &root == root_ && serial_ == Node::scene_change_serial();
}

// Appends the indexes of the node's step and those below it. False means a layer is among them or
// `out` would exceed `most`, counting what it held before; `out` may then be partly filled. A node
// without a step adds nothing and gives true.
bool KeptWalk::steps_under(const Node* node, std::vector<std::size_t>& out, std::size_t most) {
    if (step_of_generation_ != generation_) {
        step_of_.clear();
        for (std::size_t i = 0; i < steps_.size(); ++i) step_of_.emplace(steps_[i].node, i);
        step_of_generation_ = generation_;
    }
    const auto found = step_of_.find(node);
    if (found == step_of_.end()) return true;
    const std::size_t first = found->second;
    if (steps_[first].layer) return false;
    // A subtree's steps are contiguous, so the first one not below the node ends it.
    for (std::size_t i = first; i < steps_.size() && (i == first || node->is_ancestor_of(steps_[i].node)); ++i) {
        if (steps_[i].layer || out.size() >= most) return false;
        out.push_back(i);
    }
    return true;
}

void KeptWalk::collect(SceneTree& tree, Node& root, const Transform2D& root_canvas) {
    for (Canvas& canvas : canvases) {
        canvas.items.clear();
        canvas.kept.clear();
    }
    if (canvases.empty()) canvases.emplace_back();
    canvases[0].layer = 0;
    canvases[0].transform = root_canvas;
    faded.clear();
    faded_steps.clear();
    // add_shown() is tried only for the same tree and root with a changed serial; if it succeeds,
    // the steps are up to date and can be replayed.
    if (&tree != tree_ || &root != root_ || (serial_ != Node::scene_change_serial() && !add_shown(root))) {
        record(tree, root);
    } else {
        replay();
    }
    // A drawing that changed the tree leaves the walk to be made again.
    if (serial_ != Node::scene_change_serial()) tree_ = nullptr;
}

void KeptWalk::replay() {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        if (step.layer) {
            // The loop's own increment lands on the first step after the layer: with end 9, i
            // becomes 8 and then 9.
            if (!start_layer(step)) i = step.end - 1;
            continue;
        }
        visit(i);
    }
}

// Number and transform are read again on every replay, because the recorded step holds neither.
bool KeptWalk::start_layer(const Step& step) {
    auto* layer = static_cast<CanvasLayer*>(step.node);
    if (!layer->is_visible()) return false;
    canvases[step.canvas].layer = layer->get_layer();
    canvases[step.canvas].transform = layer->get_transform();
    return true;
}

// Splices the subtree of a newly shown item into the recorded steps. This holds only if the
// showing is the single change since they were recorded, hence the test that shown_serial is both
// current and one past serial_. False sends collect() to record(), which rebuilds everything.
bool KeptWalk::add_shown(Node& root) {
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
    // The root is left out, as walk() starts at its children and gives it no step.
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
    // New steps are appended at the end first, so an index of old_count or more marks them until
    // they are moved into place.
    const std::size_t old_count = steps_.size();
    const std::size_t layers_before = layers_;
    // With no earlier steps to search, kept_paint_of() gives the new items empty kept paints.
    before_.clear();
    before_at_.clear();
    next_before_ = 0;
    // Not drawn here: the replay() that follows paints the new steps together with the old.
    add(const_cast<CanvasItem*>(item), canvas, parent, false);
    const std::size_t added = steps_.size() - old_count;
    bool layer_below = layers_ != layers_before;
    for (std::size_t i = old_count; i < steps_.size(); ++i) layer_below = layer_below || steps_[i].layer;
    // Layers below a hidden item already have steps, so adding them again would duplicate them.
    // The appended steps are dropped and the caller records afresh.
    if (layer_below) {
        steps_.resize(old_count);
        layers_ = layers_before;
        return false;
    }
    // Maps an index to its place after the rotation. With old_count 10, at 4 and added 3, new step
    // 11 becomes 5, old step 6 becomes 9 and old step 2 stays.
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
        // An end equal to `at` is ambiguous: the subtree either closes this layer or follows it.
        // Only a layer above the item grows; otherwise a hidden layer would skip steps that are
        // not its own.
        if (step.end > at || (step.end == at && holds)) step.end += added;
    }
    // Moves the appended steps to `at` and shifts the later ones back, keeping the order within
    // both groups.
    std::rotate(steps_.begin() + long(at), steps_.begin() + long(old_count), steps_.end());
    serial_ = Node::scene_change_serial();
    ++generation_;
    return true;
}

// Searches the later siblings of the item, then those of each ancestor up to the root, which is
// the order the walk takes. With nothing after it, the subtree goes at the end.
std::size_t KeptWalk::first_step_after(const Node& item, const std::vector<const Node*>& above,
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

// Plain nodes and hidden items have no step, yet nodes below them may, so the search goes down
// depth first.
std::size_t KeptWalk::first_step_in(const Node* node, const std::unordered_map<const Node*, std::size_t>& step_of) {
    if (const auto found = step_of.find(node); found != step_of.end()) return found->second;
    for (int i = 0; i < node->get_child_count(); ++i) {
        const std::size_t found = first_step_in(node->get_child(i), step_of);
        if (found != kNone) return found;
    }
    return kNone;
}

void KeptWalk::record(SceneTree& tree, Node& root) {
    before_.clear();
    // The old steps stay available during the walk, so that nodes still present can take over
    // their kept paints.
    before_.swap(steps_);
    next_before_ = 0;
    layers_ = 0;
    walk(&root, 0, kNone, true);
    // Canvas 0 belongs to the root and each layer has one more; canvases of layers that are gone
    // are cut off.
    canvases.resize(layers_ + 1);
    retire_before(tree);
    // Its indexes refer to the list just retired.
    before_at_.clear();
    tree_ = &tree;
    root_ = &root;
    serial_ = Node::scene_change_serial();
    ++generation_;
}

// Hands the old steps, with the kept paints nobody took, to a callback for after the frame, so
// that freeing them does not hold it up.
void KeptWalk::retire_before(SceneTree& tree) {
    if (before_.empty()) return;
    auto retired = std::make_shared<std::vector<Step>>(std::move(before_));
    before_ = {};
    call_after_frame_drawn(tree, nullptr, [retired] { retired->clear(); });
}

// Finds the node's earlier step and takes its kept paint. The order mostly repeats, so the next 16
// steps are tried before a map of all remaining ones is built. Old node pointers are only
// compared, never followed, as those nodes may be gone.
KeptPaint KeptWalk::kept_paint_of(const Node* node) {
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
    // The map is not updated as steps are taken; a taken one has a null node and fails this
    // comparison.
    if (found == before_at_.end() || before_[found->second].node != node) return {};
    return take_before(found->second);
}

// Taking step 5 makes the next search begin with steps 6 to 21. The null node keeps a paint from
// being taken twice.
KeptPaint KeptWalk::take_before(std::size_t k) {
    next_before_ = k + 1;
    before_[k].node = nullptr;
    return std::move(before_[k].kept);
}

void KeptWalk::walk(Node* node, std::size_t canvas, std::size_t parent, bool drawn) {
    // By index: no copy of the child list per node.
    for (int i = 0; i < node->get_child_count(); ++i) add(node->get_child(i), canvas, parent, drawn);
}

// Goes down to the nearest layers only; add() walks on from there. The canvas and parent passed do
// not matter, since a layer starts its own.
void KeptWalk::find_layers(Node* node, bool drawn) {
    for (int i = 0; i < node->get_child_count(); ++i) {
        Node* child = node->get_child(i);
        if (kind_of(*child) == Kind::Layer) {
            add(child, 0, kNone, drawn);
        } else {
            find_layers(child, drawn);
        }
    }
}

void KeptWalk::add(Node* node, std::size_t canvas, std::size_t parent, bool drawn) {
    const Kind kind = kind_of(*node);
    if (kind == Kind::Layer) {
        // Kept hidden too: a layer's visibility is not a tree change.
        const std::size_t at = steps_.size();
        // The first layer gets canvas 1. The end stays 0 until the layer's subtree has been
        // walked.
        steps_.push_back({node, true, ++layers_, kNone, 0, {}});
        if (canvases.size() <= layers_) canvases.resize(layers_ + 1);
        const bool shown = drawn && start_layer(steps_[at]);
        // A hidden layer's subtree is recorded but not visited, so replay() can paint it once the
        // layer shows.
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
    // Must come before the children, which read this step's entry in inherited_.
    if (drawn) visit(at);
    walk(node, canvas, at, drawn);
}

// Each paint is stored with its step index in a parallel list, so both lists must grow together.
void KeptWalk::visit(std::size_t at) {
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

// Works out what the item takes from its parent step and leaves its own values in inherited_ for
// its children. Returns nothing when the item has no draw commands, though its children still need
// the entry.
std::optional<ItemPaint> KeptWalk::inherit(std::size_t at, bool& shown) {
    // Has to happen before the references below are taken, as resizing may move the entries.
    if (inherited_.size() <= at) inherited_.resize(steps_.size());
    const Step& step = steps_[at];
    auto* item = static_cast<CanvasItem*>(step.node);
    const Inherited* parent = step.parent == kNone ? nullptr : &inherited_[step.parent];
    Inherited& own = inherited_[at];
    if (item->is_redraw_queued()) item->update_draw_commands();

    const bool detached = item->is_set_as_top_level() || !parent;
    own.global = detached ? item->get_transform() : parent->global * item->get_transform();
    // A top-level item starts transform, z and clip afresh but still takes its parent's modulate
    // and texture filter.
    own.modulate = (parent ? parent->modulate : Color(1, 1, 1, 1)) * item->get_modulate();
    int z = item->get_z_index();
    if (item->is_z_relative() && !detached) z += parent->z;
    // Clamped at every level, so children add to the limited value, not the raw sum.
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
    // Self-modulate is left out of own.modulate, so it tints this item but not its children.
    const Color color = own.modulate * item->get_self_modulate();
    std::optional<ItemPaint> paint;
    if (!item->get_draw_commands().empty()) {
        // Fully faded out, it paints nothing this frame.
        shown = color.a > 0.0;
        paint = ItemPaint{item, qt_transform(to_screen), color, own.z, own.clipped, own.clip,
                          own.filter == CanvasItem::TextureFilter::Linear, {}, {}};
    }
    // Comes after the paint is made, so an item's clip rectangle limits its children and not
    // itself.
    if (item->clips_children()) {
        const Rect2 r = item->get_clip_rect();
        // mapRect() gives the upright bounding box: a 10 by 10 rectangle turned 45 degrees clips
        // to about 14.1 by 14.1.
        const QRectF mapped = qt_transform(to_screen).mapRect(QRectF(r.position.x, r.position.y, r.size.x, r.size.y));
        own.clip = own.clipped ? own.clip.intersected(mapped) : mapped;
        own.clipped = true;
    }
    return paint;
}

}  // namespace eng::render_internal
