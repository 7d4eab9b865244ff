// Engine-internal: a renderer's walk of its tree, kept from frame to frame.
// The tree's shown canvas items and its drawing layers in walk order, kept
// while the tree stays as it was (no node came, went, moved among its
// siblings or was shown or hidden: the scene change serial counts those),
// with each item's paint from earlier frames. Every frame then goes down
// this list instead of the tree, reading what may change without a tree
// change (transforms, tints, z, clips, a layer's number, place and
// visibility) afresh. Main thread only.
#pragma once

#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/canvas_item.h"
#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/kept_paint.h"

namespace eng {
class Node;
class SceneTree;
}  // namespace eng

namespace eng::render_internal {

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
Kind kind_of(Node& node);

inline constexpr std::size_t kNone = std::size_t(-1);

class KeptWalk {
public:
    std::vector<Canvas> canvases;  // the root canvas, then one per layer in walk order
    std::vector<ItemPaint> faded;  // faded out to nothing: not painted
    std::vector<std::size_t> faded_steps;  // their steps

    // The kept paint of the item at a step of this frame's walk.
    KeptPaint* kept_at(std::size_t step) { return &steps_[step].kept; }

    void forget();

    // Whether the list stands as the tree does (no node came, went, moved
    // or was shown or hidden since it was made).
    bool current(const SceneTree& tree, const Node& root) const;
    // Rises whenever the steps are made again or move.
    std::uint64_t generation() const { return generation_; }
    std::size_t step_count() const { return steps_.size(); }

    // The steps of a shown item and of the canvas items below it, in walk
    // order (ascending), appended to `out`; false when a drawing layer lies
    // below it or they are more than `most`. Nothing for a node not walked.
    bool steps_under(const Node* node, std::vector<std::size_t>& out, std::size_t most);

    // The item at a step read afresh (as a frame's walk reads it, its
    // parent's part already read): its paint, unprepared, when it draws;
    // `shown` false when it is faded out.
    std::optional<ItemPaint> revisit(std::size_t at, bool& shown) { return inherit(at, shown); }

    // Goes down the kept list into canvases, walking the tree again first
    // when it changed.
    void collect(SceneTree& tree, Node& root, const Transform2D& root_canvas);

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
    void replay();

    // The layer's canvas takes its number and place; false when it is hidden.
    bool start_layer(const Step& step);

    // When the tree's only change since the walk was showing one item, puts
    // its subtree's steps into the list where a walk would put them (a
    // drawer opened over an unchanged board). False when the tree must be
    // walked again: another change, or a drawing layer below the item.
    bool add_shown(Node& root);

    // The place in the list of the first step of a node that comes after
    // the item's subtree in the walk: of its later siblings' subtrees, then
    // those of its parent's later siblings, and so on up.
    std::size_t first_step_after(const Node& item, const std::vector<const Node*>& above,
                                 const std::unordered_map<const Node*, std::size_t>& step_of) const;

    static std::size_t first_step_in(const Node* node, const std::unordered_map<const Node*, std::size_t>& step_of);

    // Walks the tree into a new list, going down it on the way as replay() does.
    void record(SceneTree& tree, Node& root);

    // The last list's steps hold the last of the pictures its items drew
    // that are gone (a video's frame, a finished board): freeing megabytes
    // hands their pages back to the system, which takes milliseconds and
    // would stall the frame, so they go once it is drawn.
    void retire_before(SceneTree& tree);

    // The item's kept paint from the last list, found in the old order a
    // little ahead (items removed before it), else by its place in the old
    // list (many removed at once, a burst's particles ending together, or
    // moved far); a new item starts afresh. Each is taken once.
    KeptPaint kept_paint_of(const Node* node);

    KeptPaint take_before(std::size_t k);

    // `drawn`: not under a hidden layer.
    void walk(Node* node, std::size_t canvas, std::size_t parent, bool drawn);

    void find_layers(Node* node, bool drawn);

    void add(Node* node, std::size_t canvas, std::size_t parent, bool drawn);

    void visit(std::size_t at);

    // Reads the item at a step into what its children inherit; its paint
    // (unprepared) when it draws, `shown` false when fully faded out.
    std::optional<ItemPaint> inherit(std::size_t at, bool& shown);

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

}  // namespace eng::render_internal
