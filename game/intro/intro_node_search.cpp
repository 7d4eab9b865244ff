/*
 * Finds scene nodes by name or path and walks a subtree in pre-order. The by-name searches recurse
 * through children in order, and walk_pre_order keeps its own stack instead. find_collaborator
 * ties the pieces together: it tries the path first, then climbs to the tree root and runs
 * first_named once per fallback name.
 */
#include "game/intro/intro_node_search.h"

#include "engine/scene/scene_tree.h"

namespace game::intro {

namespace {

void collect_named(eng::Node* node, std::string_view name, std::vector<eng::Node*>& out) {
    if (node->get_name() == name) out.push_back(node);
    for (eng::Node* child : node->get_children()) collect_named(child, name, out);
}

}  // namespace

eng::Node* first_named(eng::Node* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->get_name() == name) return root;
    for (eng::Node* child : root->get_children()) {
        if (eng::Node* found = first_named(child, name)) return found;
    }
    return nullptr;
}

std::vector<eng::Node*> all_named(eng::Node* root, std::string_view name) {
    std::vector<eng::Node*> out;
    if (root != nullptr) collect_named(root, name, out);
    return out;
}

// A null root is popped and skipped without a call to visit. Children are read after visit
// returns, so a change visit makes to that node's children shows in the walk.
void walk_pre_order(eng::Node* root, const std::function<bool(eng::Node*)>& visit) {
    std::vector<eng::Node*> walk{root};
    while (!walk.empty()) {
        eng::Node* node = walk.back();
        walk.pop_back();
        if (node == nullptr || !visit(node)) continue;
        const auto children = node->get_children();
        // The stack is popped from its end, so children A, B go on as B, A and A is visited first.
        walk.insert(walk.end(), children.rbegin(), children.rend());
    }
}

eng::Node* tree_root_of(const eng::Node& from) {
    eng::SceneTree* tree = from.get_tree();
    return tree != nullptr ? tree->get_root() : nullptr;
}

eng::Node* find_collaborator(const eng::Node& from, const std::string& path,
                             std::initializer_list<std::string_view> fallback_names) {
    if (!path.empty()) {
        if (eng::Node* at_path = from.get_node_or_null(eng::NodePath(path))) return at_path;
    }
    // Outside a tree this is nullptr, which first_named turns into no match for each fallback.
    eng::Node* root = tree_root_of(from);
    for (std::string_view name : fallback_names) {
        if (eng::Node* found = first_named(root, name)) return found;
    }
    return nullptr;
}

}  // namespace game::intro
