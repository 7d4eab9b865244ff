/*
 * Keeps the node hierarchy and carries nodes through entering, becoming ready, leaving and being
 * freed. attach_child and remove_child do the linking: they change children_, child_names_ and
 * parent_ together, and run the propagate methods when a tree is involved. Entering goes from
 * parent to children, while ready and exit reach children before their parent. Hooks and signal
 * handlers may free or move nodes at any of these points, so the walks hold ids and check them
 * again after each call out. Change counters record edits to the scene and its texts.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/object_registry.h"
#include "engine/os/log.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/live_nodes.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/thread/game_thread.h"

namespace eng {

namespace {

// Replaces characters that would confuse a path lookup, so "a/b" becomes "a_b". The names "." and
// ".." mean steps in get_node_or_null and therefore turn into underscores of the same length.
std::string sanitize_name(std::string_view wanted) {
    std::string name(wanted);
    for (char& ch : name) {
        if (ch == '/' || ch == ':' || ch == '@' || ch == '%' || ch == '"') ch = '_';
    }
    if (name == "." || name == "..") name = std::string(name.size(), '_');
    return name;
}

using detail::ids_of;
using detail::live_node;

// Owners in a subtree, to restore after a move where they stay ancestors.
std::vector<std::pair<ObjectId, ObjectId>> collect_owners(Node* subtree) {
    // Pairs are kept as ids because the hooks that run during the move may free either node.
    std::vector<std::pair<ObjectId, ObjectId>> owners;
    std::vector<Node*> stack{subtree};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (Node* owner = n->get_owner()) owners.emplace_back(n->get_instance_id(), owner->get_instance_id());
        for (Node* c : n->get_children()) stack.push_back(c);
    }
    return owners;
}

void restore_owners(const std::vector<std::pair<ObjectId, ObjectId>>& owners) {
    for (const auto& [node_id, owner_id] : owners) {
        Node* node = live_node(node_id);
        Node* owner = live_node(owner_id);
        // Testing the ancestor here skips owners left behind by the move without the error that
        // set_owner would log.
        if (node && owner && owner->is_ancestor_of(node)) node->set_owner(owner);
    }
}

}  // namespace

bool name_matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with backtracking to the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // A mismatch lets the last star take one more character and tries the rest again. For
            // "abab" against "*ab", the first "ab" uses up the pattern too early; the star then
            // grows to "a" and to "ab", and the second "ab" matches to the end.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

Node::Node() = default;

Node::~Node() {
    // Normally reached through free(); a node deleted directly still leaves
    // its parent's list, and the tree's list of nodes with per-frame work.
    note_scene_change();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->child_names_.remove(name_);
        parent_ = nullptr;
    }
    // The list is moved out and each child is unlinked before its deletion, so a child's
    // destructor finds no parent and does not edit the list being walked.
    std::vector<Node*> children = std::move(children_);
    children_.clear();
    child_names_.clear();
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->tree_ = nullptr;
        delete child;
    }
}

// Methods that take string views or a NodePath are wrapped in lambdas, so the reflection table
// sees plain std::string arguments.
void Node::bind_members(ClassInfo& c) {
    c.property("name", &Node::get_name, [](Node& n, const std::string& name) { n.set_name(name); });
    c.property("process_mode", &Node::get_process_mode, &Node::set_process_mode);
    c.method("get_name", &Node::get_name);
    c.method("set_name", [](Node& n, const std::string& name) { n.set_name(name); }, {"name"});
    c.method("get_parent", &Node::get_parent);
    c.method("get_child_count", &Node::get_child_count);
    c.method("get_child", &Node::get_child, {"index"});
    c.method("get_children", &Node::get_children);
    c.method("get_index", &Node::get_index);
    c.method("add_child", &Node::add_child, {"node"});
    c.method("remove_child", &Node::remove_child, {"node"});
    c.method("queue_free", &Node::queue_free);
    c.method("is_inside_tree", &Node::is_inside_tree);
    c.method("get_path", &Node::get_path);
    c.method("get_node_or_null", [](const Node& n, const std::string& path) { return n.get_node_or_null(path); },
             {"path"});
    c.method("has_node", [](const Node& n, const std::string& path) { return n.has_node(path); }, {"path"});
    c.method("find_child", [](const Node& n, const std::string& pattern, bool recursive) {
        return n.find_child(pattern, recursive);
    }, {"pattern", "recursive"}, {true});
    c.method("add_to_group", [](Node& n, const std::string& g) { n.add_to_group(g); }, {"group"});
    c.method("remove_from_group", [](Node& n, const std::string& g) { n.remove_from_group(g); }, {"group"});
    c.method("is_in_group", [](const Node& n, const std::string& g) { return n.is_in_group(g); }, {"group"});
    c.method("set_process", &Node::set_process, {"enabled"});
    c.method("set_physics_process", &Node::set_physics_process, {"enabled"});
    c.method("is_processing", &Node::is_processing);
    c.signal("ready");
    c.signal("tree_entered");
    c.signal("tree_exiting");
    c.signal("tree_exited");
    c.signal("renamed");
    c.signal("child_entered_tree", {"node"});
    c.signal("child_exiting_tree", {"node"});
}

// ---- name and place ----

namespace {
std::uint64_t scene_changes = 0;
std::uint64_t text_changes = 0;
// Atomic because note_frame_change may be called from a worker, unlike the two plain counters
// above.
std::atomic<std::uint64_t> drawn_changes{0};
}  // namespace

std::uint64_t frame_change_serial() {
    // The counters only go up, so a change in any of them alters the sum. Relaxed order is enough
    // since the value is just compared and does not publish other data.
    return scene_changes + text_changes + drawn_changes.load(std::memory_order_relaxed);
}
void note_frame_change() { drawn_changes.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t Node::scene_change_serial() { return scene_changes; }
void Node::note_scene_change() { ++scene_changes; }
std::uint64_t Node::text_change_serial() { return text_changes; }
void Node::note_text_change() {
    ++text_changes;
    ++own_text_changes_;
}

// Picks a name that is clean and unique among the siblings, then puts it back into the parent's
// index. The text change and the "renamed" signal depend on the final name, so a request that ends
// in the present name is silent.
void Node::set_name(std::string_view wanted) {
    std::string name = sanitize_name(wanted);
    // Out of the siblings' index while choosing, so the old name counts as free.
    if (parent_) parent_->child_names_.remove(name_);
    if (parent_) name = parent_->unique_child_name(name, this);
    // Needed for a node without a parent; with one, unique_child_name has already replaced an
    // empty name by the class name.
    if (name.empty()) name = get_class();
    const bool same = name == name_;
    name_ = std::move(name);
    if (parent_) parent_->child_names_.add(name_, this);
    if (!same) {
        note_text_change();
        emit_signal("renamed");
    }
}

std::string Node::unique_child_name(std::string_view wanted, const Node* child) const {
    return child_names_.unique(!wanted.empty() ? std::string(wanted) : child ? child->get_class() : std::string("Node"));
}

// Strict test: a node is not its own ancestor, and null gives false.
bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

std::string Node::get_path() const {
    // A path starts at the tree root, so a node outside a tree has none and gets an empty string.
    if (!tree_) return {};
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->name_;
    return path;
}

// ---- children ----

bool Node::add_child(Node* child) {
    // Taking in an ancestor would close a loop in the hierarchy and make the parent walks endless.
    // The tree's root has no parent either, so it needs its own test.
    if (!child || child == this || child->parent_ || child->is_ancestor_of(this) ||
        (child->tree_ && child->tree_->get_root() == child)) {
        log::error("[Node] add_child refused on " + to_string() + ": the child is missing, already placed or an ancestor");
        return false;
    }
    attach_child(child, int(children_.size()));
    return true;
}

bool Node::add_sibling(Node* sibling) {
    if (!parent_ || !sibling || sibling->parent_ || sibling == this || sibling->is_ancestor_of(this)) {
        log::error("[Node] add_sibling refused on " + to_string());
        return false;
    }
    parent_->attach_child(sibling, get_index() + 1);
    return true;
}

// Links the child completely before any hook runs, so hooks already see its final name, parent and
// position. If this node is in a tree, the whole subtree enters first and only then becomes ready,
// which lets _ready rely on all nodes that came in together. Callers must have ruled out loops and
// an existing parent.
void Node::attach_child(Node* child, int index) {
    child->name_ = unique_child_name(child->name_, child);
    index = std::clamp(index, 0, int(children_.size()));
    children_.insert(children_.begin() + index, child);
    child_names_.add(child->name_, child);
    child->parent_ = this;
    if (tree_) {
        ENG_ASSERT_MAIN_THREAD();
        note_scene_change();
        const ObjectId id = child->get_instance_id();
        child->propagate_enter_tree(tree_);
        // _enter_tree may have freed the child or moved it elsewhere, so the pointer is fetched
        // again from its id before each further step.
        if (Node* c = live_node(id); c && c->parent_ == this) emit_signal("child_entered_tree", c);
        if (Node* c = live_node(id); c && c->tree_) c->propagate_ready();
    }
}

// Takes the child out without freeing it; the caller then holds a detached node. The exit hooks
// run while the child is still linked. False means that it was not a child here, or that a handler
// freed or moved it meanwhile.
bool Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return false;
    const ObjectId id = child->get_instance_id();
    if (child->tree_) {
        ENG_ASSERT_MAIN_THREAD();
        note_scene_change();
        emit_signal("child_exiting_tree", child);
        // The id is tested first so that child is not read after a handler has freed it.
        if (!live_node(id) || child->parent_ != this) return false;
        child->propagate_exit_tree();
        if (!live_node(id) || child->parent_ != this) return false;
    }
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child_names_.remove(child->name_);
    child->parent_ = nullptr;
    // Owners must be ancestors, and those above the cut no longer are.
    child->clear_owner_outside(child);
    child->emit_signal("tree_exited");
    return true;
}

bool Node::reparent(Node* new_parent) {
    if (!new_parent || new_parent == this || is_ancestor_of(new_parent)) return false;
    if (new_parent == parent_) return true;
    // Collected before the removal, because remove_child clears every owner that lies outside the
    // moved subtree.
    auto owners = collect_owners(this);
    if (parent_ && !parent_->remove_child(this)) return false;
    if (!new_parent->add_child(this)) return false;
    restore_owners(owners);
    return true;
}

void Node::move_child(Node* child, int index) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    const int from = int(it - children_.begin());
    // This is the last valid index, not the number of children. With four children it is 3, so -1
    // becomes 3 and 7 is clamped to 3.
    int count = int(children_.size()) - 1;
    if (index < 0) index += count + 1;
    index = std::clamp(index, 0, count);
    if (index == from) return;  // already there: the scene did not change
    if (tree_) ENG_ASSERT_MAIN_THREAD();
    children_.erase(it);
    // The child is already out of the list, so index is its final position whichever way it moves.
    children_.insert(children_.begin() + index, child);
    note_scene_change();
}

Node* Node::get_child(int index) const {
    int count = int(children_.size());
    // Negative indices count from the end: with three children -1 gives the last one, while -4
    // becomes -1 and yields nullptr.
    if (index < 0) index += count;
    if (index < 0 || index >= count) return nullptr;
    return children_[std::size_t(index)];
}

int Node::get_index() const {
    if (!parent_) return -1;
    auto& siblings = parent_->children_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Walks the path segment by segment, starting at this node or, after a leading slash, above the
// root. From a node A, "../B" goes to the parent and then to its child B. A segment that cannot be
// followed ends the search with nullptr.
Node* Node::get_node_or_null(const NodePath& path) const {
    std::string_view text = path.path;
    if (text.empty()) return nullptr;
    const Node* current = this;
    bool at_top = false;  // above the root, before the "root" segment
    if (text.front() == '/') {
        if (!tree_) return nullptr;
        at_top = true;
        current = nullptr;
    }
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t slash = text.find('/', pos);
        if (slash == std::string_view::npos) slash = text.size();
        std::string_view segment = text.substr(pos, slash - pos);
        pos = slash + 1;
        // Empty segments and "." stay where they are, so "A//B" and "A/./B" both mean "A/B", and
        // "A/" means "A".
        if (segment.empty() || segment == ".") {
            if (slash == text.size()) break;
            continue;
        }
        if (at_top) {
            Node* root = tree_->get_root();
            // The first named segment of an absolute path must be the root's own name; its
            // children are reached only after that.
            if (!root || segment != root->name_) return nullptr;
            current = root;
            at_top = false;
        } else if (segment == "..") {
            current = current->parent_;
            if (!current) return nullptr;
        } else {
            const Node* next = current->child_names_.find(segment);
            if (!next) return nullptr;
            current = next;
        }
        if (slash == text.size()) break;
    }
    // A path of slashes alone never names the root and so finds nothing.
    return at_top ? nullptr : const_cast<Node*>(current);
}

Node* Node::find_child(std::string_view pattern, bool recursive) const {
    for (Node* c : children_) {
        if (name_matches(c->name_, pattern)) return c;
        if (recursive) {
            // A child's whole subtree is searched before its next sibling, so a deep match in the
            // first child wins over a direct match in the second.
            if (Node* found = c->find_child(pattern, true)) return found;
        }
    }
    return nullptr;
}

std::vector<Node*> Node::find_children(std::string_view pattern, std::string_view class_name, bool recursive) const {
    std::vector<Node*> out;
    // Pre-order: a node before its children, children in order.
    std::vector<std::pair<const Node*, std::size_t>> walk{{this, 0}};
    while (!walk.empty()) {
        // Each entry holds a node and the index of its next child, which replaces recursion with
        // an explicit stack.
        auto& [node, next] = walk.back();
        if (next >= node->children_.size()) {
            walk.pop_back();
            continue;
        }
        Node* child = node->children_[next++];
        if (name_matches(child->name_, pattern) && (class_name.empty() || child->is_class(class_name)))
            out.push_back(child);
        // This may move the vector's storage, so node and next, which refer into it, must not be
        // used afterwards.
        if (recursive) walk.emplace_back(child, 0);
    }
    return out;
}

// The owner is kept as an id, so an owner that has been freed reads as nullptr instead of
// dangling.
Node* Node::get_owner() const { return owner_ ? dynamic_cast<Node*>(object_registry::lookup(owner_)) : nullptr; }

void Node::set_owner(Node* owner) {
    if (owner && !owner->is_ancestor_of(this)) {
        log::error("[Node] set_owner: " + owner->to_string() + " is not an ancestor of " + to_string());
        return;
    }
    owner_ = owner ? owner->get_instance_id() : 0;
}

void Node::clear_owner_outside(Node* subtree_root) {
    Node* owner = get_owner();
    // An owner inside the removed subtree stays. If S owns A and A owns its child B, removing A
    // from S clears A's owner but keeps B's.
    if (owner && owner != subtree_root && !subtree_root->is_ancestor_of(owner)) owner_ = 0;
    if (owner == this) owner_ = 0;
    for (Node* c : children_) c->clear_owner_outside(subtree_root);
}

// ---- groups ----

void Node::add_to_group(std::string_view group) {
    // The groups form a set, so adding the same one twice has no effect.
    if (!group.empty()) groups_.emplace(group);
}
void Node::remove_from_group(std::string_view group) {
    auto it = groups_.find(group);
    if (it != groups_.end()) groups_.erase(it);
}
bool Node::is_in_group(std::string_view group) const { return groups_.find(group) != groups_.end(); }

// ---- lifecycle ----

void Node::propagate_enter_tree(SceneTree* tree) {
    tree_ = tree;
    const ObjectId self = get_instance_id();
    tree->node_entered(this);
    _enter_tree();
    // The hook may have freed this node or taken it out again; its children must then not enter.
    if (!live_node(self) || tree_ != tree) return;
    emit_signal("tree_entered");
    for (ObjectId id : ids_of(children_)) {
        Node* c = live_node(id);
        // A child added by a hook has already entered through attach_child, and the test of its
        // tree_ keeps it from entering twice.
        if (c && c->parent_ == this && !c->tree_ && tree_) c->propagate_enter_tree(tree);
    }
}

void Node::propagate_ready() {
    const ObjectId self = get_instance_id();
    for (ObjectId id : ids_of(children_)) {
        Node* c = live_node(id);
        if (c && c->parent_ == this && c->tree_) c->propagate_ready();
        if (!live_node(self)) return;
    }
    // The flag is not reset on exit, so a node that leaves and enters again does not get _ready a
    // second time.
    if (ready_done_ || !tree_) return;
    // Set before the hook, so that a nested pass started from _ready cannot call it again.
    ready_done_ = true;
    _ready();
    if (live_node(self)) emit_signal("ready");
}

void Node::propagate_exit_tree() {
    const ObjectId self = get_instance_id();
    std::vector<ObjectId> ids = ids_of(children_);
    // Reverse order mirrors entering: the last child leaves first, and each child before its
    // parent.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        Node* c = live_node(*it);
        if (c && c->parent_ == this && c->tree_) c->propagate_exit_tree();
        if (!live_node(self)) return;
    }
    if (!tree_) return;
    _exit_tree();
    if (!live_node(self)) return;
    emit_signal("tree_exiting");
    // tree_ stays set through the hook and the signal so that both can still use the tree; it is
    // tested again because either may have taken the node out already.
    if (tree_) tree_->node_exiting(this);
    tree_ = nullptr;
}

// ---- freeing ----

void Node::prepare_free() {
    // The whole subtree drops its waiting coroutines before the first destructor runs, while every
    // node in it is still complete.
    for (Node* c : children_) c->prepare_free();
    cancel_suspensions();
}

void Node::free() {
    if (tree_) ENG_ASSERT_MAIN_THREAD();
    if (tree_ && tree_->get_root() == this) {
        log::error("[Node] the tree root is freed with its tree, not by itself");
        return;
    }
    const ObjectId self = get_instance_id();
    if (parent_) parent_->remove_child(this);
    // Exit handlers may have freed this node during the removal; deleting it again would be a
    // double free.
    if (!live_node(self)) return;
    prepare_free();
    delete this;
}

void Node::queue_free() {
    ENG_ASSERT_MAIN_THREAD();
    // A second request is ignored, so the node is queued only once.
    if (queued_for_deletion_) return;
    queued_for_deletion_ = true;
    message_queue::push_free(this);
}

// Puts replacement in this node's place, handing over metadata, children, name, groups and owner.
// Position and owners are read first, since the removal below erases them. Returns nullptr when
// refused or when the removal does not complete.
Node* Node::replace_by(Node* replacement) {
    if (!replacement || replacement == this || replacement->parent_ || replacement->is_ancestor_of(this) ||
        is_ancestor_of(replacement)) {
        log::error("[Node] replace_by refused on " + to_string());
        return nullptr;
    }
    Node* parent = parent_;
    const int index = get_index();
    const std::string name = name_;
    Node* owner = get_owner();
    auto owners = collect_owners(this);
    const std::set<std::string, std::less<>> groups = groups_;
    for (const std::string& key : get_meta_list()) replacement->set_meta(key, get_meta(key));

    if (parent && !parent->remove_child(this)) return nullptr;
    for (ObjectId id : ids_of(children_)) {
        if (Node* c = live_node(id); c && c->parent_ == this) {
            // The child must be detached first, because add_child refuses a node that still has a
            // parent.
            remove_child(c);
            replacement->add_child(c);
        }
    }
    replacement->name_ = name;
    for (const std::string& g : groups) replacement->groups_.insert(g);
    // Attached last, with children and groups in place, so the enter hooks see the finished
    // subtree. The old name is free again by now, since the removal took it out of the parent's
    // index.
    if (parent) parent->attach_child(replacement, index);
    if (owner && owner->is_ancestor_of(replacement)) replacement->set_owner(owner);
    for (auto& [node_id, owner_id] : owners) {
        // Nodes that this node owned now belong to the replacement; other pairs keep their owner
        // if it is still an ancestor.
        if (owner_id == get_instance_id()) owner_id = replacement->get_instance_id();
    }
    restore_owners(owners);
    // Queued, not freed at once, so the method and its caller can still use this node until the
    // frees step.
    queue_free();
    return replacement;
}

// ---- processing ----

bool Node::is_processing() const { return process_ < 0 ? get_class_info().overrides_process : process_ == 1; }
bool Node::is_physics_processing() const {
    // A negative value means no explicit choice: the hook then runs if the class overrides it. The
    // other processing switches work the same way.
    return physics_process_ < 0 ? get_class_info().overrides_physics_process : physics_process_ == 1;
}
bool Node::is_processing_input() const {
    return process_input_ < 0 ? get_class_info().overrides_input : process_input_ == 1;
}
bool Node::is_processing_unhandled_input() const {
    return process_unhandled_input_ < 0 ? get_class_info().overrides_unhandled_input : process_unhandled_input_ == 1;
}

Node::ProcessMode Node::resolved_process_mode() const {
    // The nearest node with a mode of its own decides, starting with this one; if all inherit, the
    // result is Pausable.
    for (const Node* n = this; n; n = n->parent_) {
        if (n->process_mode_ != ProcessMode::Inherit) return n->process_mode_;
    }
    return ProcessMode::Pausable;
}

bool Node::can_process() const {
    if (!tree_) return false;
    switch (resolved_process_mode()) {
        case ProcessMode::Disabled: return false;
        case ProcessMode::Always: return true;
        case ProcessMode::WhenPaused: return tree_->is_paused();
        default: return !tree_->is_paused();
    }
}

std::shared_ptr<Tween> Node::create_tween() {
    // A node outside a tree borrows the main tree; without one there is nothing to run the tween,
    // and the result is nullptr.
    SceneTree* tree = tree_ ? tree_ : SceneTree::get_main();
    if (!tree) return nullptr;
    auto tween = tree->create_tween();
    tween->bind_node(this);
    return tween;
}

std::string Node::to_string() const { return name_ + ":" + Object::to_string(); }

}  // namespace eng
