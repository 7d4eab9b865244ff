// Node: a named element of the scene tree. A node owns its children (freeing
// a node frees its subtree), has a name unique among its siblings, may belong
// to groups, and receives lifecycle and processing hooks while it is inside
// a SceneTree.
//
// Lifecycle inside a tree:
//   enter tree  top-down (a node before its children), also after reparenting
//   ready       bottom-up (children before their parent), once per node
//   exit tree   bottom-up, later siblings first, on removal, reparent and free
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/sibling_names.h"

namespace eng {

class SceneTree;
class InputEvent;
class Tween;

class Node : public Object {
    ENG_CLASS(Node, Object)

    enum class ProcessMode { Inherit, Pausable, WhenPaused, Always, Disabled };

    Node();
    ~Node() override;

    // ---- name and place ----
    const std::string& get_name() const { return name_; }
    // Invalid characters ('/', ':', '@', '%', '"') become '_'; a clash with a
    // sibling gets a unique variant ("Name2", "Name3", ...).
    void set_name(std::string_view name);
    Node* get_parent() const { return parent_; }
    SceneTree* get_tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ancestor_of(const Node* node) const;
    // Absolute path text, "/root/A/B"; empty when not inside a tree.
    std::string get_path() const;

    // A count that rises whenever a node enters or leaves a tree or moves
    // among its siblings, or a canvas item is shown or hidden: a pass that
    // judges the tree's shape by those alone (the frame's walk of drawn
    // items) can skip the frames in which it stayed as it was. Switching a
    // node's per-frame work on or off counts too: the tree keeps its list of
    // nodes with per-frame work by it.
    static std::uint64_t scene_change_serial();
    static void note_scene_change();
    // A count that rises whenever a node is renamed or a label's or button's
    // text changes: with the one above, what a pass that judges nodes by
    // their names and texts needs. A text set while the shape stays (a
    // hidden row filled in ahead) leaves the shape's passes alone. Each node
    // counts its own too, so such a pass can judge again only the nodes
    // whose name or text changed.
    static std::uint64_t text_change_serial();
    std::uint64_t own_text_changes() const { return own_text_changes_; }

    // ---- children ----
    // False when `child` is null, this node itself or an ancestor, or already
    // has a parent. A clashing name is made unique.
    bool add_child(Node* child);
    // Inserts right after this node under the same parent.
    bool add_sibling(Node* sibling);
    // Detaches without freeing; the caller owns the child afterwards.
    bool remove_child(Node* child);
    // Moves to another parent, keeping the name where it is free there.
    bool reparent(Node* new_parent);
    // Negative indexes count from the end (-1: last).
    void move_child(Node* child, int index);
    int get_child_count() const { return int(children_.size()); }
    Node* get_child(int index) const;  // negative from the end; nullptr out of range
    std::vector<Node*> get_children() const { return children_; }
    int get_index() const;  // -1 without a parent

    // Paths: "A/B" relative, ".." the parent, "." this node, "/root/A"
    // absolute. Nothing (nullptr) when any step is missing.
    Node* get_node_or_null(const NodePath& path) const;
    Node* get_node(const NodePath& path) const { return get_node_or_null(path); }
    bool has_node(const NodePath& path) const { return get_node_or_null(path) != nullptr; }
    template <class T>
    T* get_node_as(const NodePath& path) const {
        return dynamic_cast<T*>(get_node_or_null(path));
    }

    // Searches over all descendants, owned by a scene or not, depth-first
    // with a node before its children. `pattern` is a name or a wildcard
    // pattern ('*' any run, '?' one character), so "*Board*" finds by part.
    Node* find_child(std::string_view pattern, bool recursive = true) const;
    // Every match; `class_name` (if not empty) keeps only nodes of that kind.
    std::vector<Node*> find_children(std::string_view pattern, std::string_view class_name = {},
                                     bool recursive = true) const;

    // The root of the scene this node was instanced from (nullptr if none).
    Node* get_owner() const;
    void set_owner(Node* owner);

    // ---- groups ----
    void add_to_group(std::string_view group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    std::vector<std::string> get_groups() const { return {groups_.begin(), groups_.end()}; }

    // ---- freeing ----
    // Frees this node and its subtree now (after the exit-tree hooks).
    void free();
    // Frees at the end of the current frame (the frees step of the loop).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }

    // Replaces this node by `replacement` at the same name, parent, index,
    // owner and groups, moving every child over. This node is freed at the
    // end of the frame. Returns the replacement (nullptr when it is unusable).
    Node* replace_by(Node* replacement);

    // ---- processing ----
    // A class that overrides a hook processes by default; these switch it.
    void set_process(bool enabled) { set_hook_switch(process_, enabled); }
    bool is_processing() const;
    void set_physics_process(bool enabled) { set_hook_switch(physics_process_, enabled); }
    bool is_physics_processing() const;
    void set_process_input(bool enabled) { set_hook_switch(process_input_, enabled); }
    bool is_processing_input() const;
    void set_process_unhandled_input(bool enabled) { set_hook_switch(process_unhandled_input_, enabled); }
    bool is_processing_unhandled_input() const;
    // Engine-side per-frame work (timers, controls) independent of the
    // game's switch above; runs through _process_internal.
    void set_process_internal(bool enabled) {
        if (process_internal_ != enabled) note_scene_change();
        process_internal_ = enabled;
    }
    bool is_processing_internal() const { return process_internal_; }
    void set_physics_process_internal(bool enabled) {
        if (physics_process_internal_ != enabled) note_scene_change();
        physics_process_internal_ = enabled;
    }
    bool is_physics_processing_internal() const { return physics_process_internal_; }

    void set_process_mode(ProcessMode mode) { process_mode_ = mode; }
    ProcessMode get_process_mode() const { return process_mode_; }
    // Whether this node runs now, given its (inherited) mode and the pause.
    bool can_process() const;

    // A tween bound to this node: it pauses with the node and ends with it.
    std::shared_ptr<Tween> create_tween();

    // ---- hooks for subclasses ----
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    virtual void _process(double /*delta*/) {}
    virtual void _physics_process(double /*delta*/) {}
    virtual void _input(InputEvent& /*event*/) {}
    virtual void _unhandled_input(InputEvent& /*event*/) {}
    virtual void _process_internal(double /*delta*/) {}
    virtual void _physics_process_internal(double /*delta*/) {}
    bool is_node_ready() const { return ready_done_; }

    std::string to_string() const override;  // "Name:<Class#id>"

protected:
    static void bind_members(ClassInfo& c);
    // This node's name or text changed (both counts rise).
    void note_text_change();

private:
    friend class SceneTree;

    void attach_child(Node* child, int index);
    void propagate_enter_tree(SceneTree* tree);
    void propagate_ready();
    void propagate_exit_tree();
    void prepare_free();
    void clear_owner_outside(Node* subtree_root);
    // A free name among this node's children for `child` (not among them yet).
    std::string unique_child_name(std::string_view wanted, const Node* child) const;
    ProcessMode resolved_process_mode() const;
    void set_hook_switch(int& hook, bool enabled) {
        const int wanted = enabled ? 1 : 0;
        if (hook != wanted) note_scene_change();
        hook = wanted;
    }

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<Node*> children_;
    SiblingNames child_names_;
    ObjectId owner_ = 0;
    std::uint64_t own_text_changes_ = 0;
    std::set<std::string, std::less<>> groups_;
    ProcessMode process_mode_ = ProcessMode::Inherit;
    // -1: not set (the class decides), 0: off, 1: on
    int process_ = -1, physics_process_ = -1, process_input_ = -1, process_unhandled_input_ = -1;
    bool process_internal_ = false;
    bool physics_process_internal_ = false;
    bool ready_done_ = false;
    bool queued_for_deletion_ = false;
};

// Wildcard match of a node name: '*' any run of characters, '?' one.
bool name_matches(std::string_view name, std::string_view pattern);

}  // namespace eng
