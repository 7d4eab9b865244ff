/*
 * Finds nodes through the scene tree of the node that asks; outside a tree both searches give
 * null, so callers must check the result.
 */
#include "game/services/global_lookup.h"

#include "engine/scene/scene_tree.h"

namespace game::services {

eng::Node* find_global_node(const eng::Node& from, std::string_view name) {
    eng::SceneTree* tree = from.get_tree();
    if (tree == nullptr) return nullptr;
    if (eng::Node* global = tree->get_global(name)) return global;
    eng::Node* root = tree->get_root();
    // Reached only when no global has the name.
    return root != nullptr ? root->get_node_or_null(eng::NodePath(std::string(name))) : nullptr;
}

eng::Node* own_scene_root(const eng::Node& node) {
    eng::SceneTree* tree = node.get_tree();
    if (!tree) return nullptr;
    eng::Node* scene = tree->get_current_scene();
    // The scene's own root counts as inside the scene.
    if (scene && (scene == &node || scene->is_ancestor_of(&node))) return scene;
    return tree->get_root();
}

}  // namespace game::services
