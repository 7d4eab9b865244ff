/*
 * Builds a node skeleton from a table by walking it depth first: _ensure_tree asks _ensure_child
 * for each entry and then descends into the node it got. Existing nodes are matched by name alone
 * and kept, so the walk adds nodes but neither removes nor replaces any.
 */
#include "game/app/qbk_root.h"

#include "engine/core/format.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "game/app/app_contract.h"

namespace game::app {

namespace {

bool is_known_kind(const std::string& type_name) {
    return type_name == kKindNode || type_name == kKindNode2D || type_name == kKindControl ||
           type_name == kKindLayer;
}

}  // namespace

void QBKRoot::bind_members(eng::ClassInfo& c) {
    c.method(contract::PagesRoot, &QBKRoot::PagesRoot);
}

void QBKRoot::_ready() {
    if (tree_ensured_) return;
    tree_ensured_ = true;
    _ensure_tree(this, runtime_tree_table());
    eng::log::print("[QBKRoot] Squirrel architecture verified/created.");
}

void QBKRoot::_ensure_tree(eng::Node* parent, const std::vector<TreeEntry>& entries) {
    for (const TreeEntry& entry : entries) {
        eng::Node* child = _ensure_child(parent, entry.name, entry.type);
        if (child != nullptr && !entry.children.empty()) _ensure_tree(child, entry.children);
    }
}

eng::Node* QBKRoot::_ensure_child(eng::Node* parent, const std::string& child_name, const std::string& type_name) {
    for (eng::Node* existing : parent->get_children()) {
        if (existing->get_name() != child_name) continue;
        // A node of the wrong kind is still returned, so the entry's children are ensured below
        // it.
        if (!_matches_type(existing, type_name)) {
            eng::log::warning(eng::format(
                "[QBKRoot] Existing node '%s/%s' has type %s but the runtime tree expects %s. Keeping existing node.",
                parent->get_name(), child_name, existing->get_class(), type_name));
        }
        return existing;
    }
    eng::Node* created = _create_node_by_type(type_name);
    // Named before it is added, so the node enters the tree under its final name.
    created->set_name(child_name);
    parent->add_child(created);
    return created;
}

// Does not return nullptr, so _ensure_child can name and add the result without a test.
eng::Node* QBKRoot::_create_node_by_type(const std::string& type_name) {
    if (!is_known_kind(type_name)) {
        eng::log::warning(eng::format("[QBKRoot] Unknown type '%s'. Fallback to Node.", type_name));
        return new eng::Node();
    }
    if (eng::Node* node = eng::class_registry::create_node(type_name)) return node;
    // The engine area that provides this kind is not registered in this build.
    eng::log::warning(eng::format("[QBKRoot] Node kind '%s' is not available. Fallback to Node.", type_name));
    return new eng::Node();
}

bool QBKRoot::_matches_type(const eng::Node* node, const std::string& expected) {
    // An unknown expected kind accepts any node, as _create_node_by_type could only offer a plain
    // one, and every node satisfies kKindNode.
    if (!is_known_kind(expected) || expected == kKindNode) return true;
    return node->is_class(expected);
}

}  // namespace game::app
