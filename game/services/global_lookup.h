// Reaching the process-wide services by their fixed names: a global service
// of the node's tree, else a child of the tree root with that name.
#pragma once

#include <string_view>

#include "engine/scene/node.h"

namespace game::services {

eng::Node* find_global_node(const eng::Node& from, std::string_view name);

template <class T>
T* find_global(const eng::Node& from, std::string_view name) {
    return dynamic_cast<T*>(find_global_node(from, name));
}

// The root of the scene a node runs in: the tree's current scene when the
// node is inside it, else the tree root. Name searches whose finds a
// component moves, hides or restyles start here, so they never reach into
// another scene.
eng::Node* own_scene_root(const eng::Node& node);

}  // namespace game::services
