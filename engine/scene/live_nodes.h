// Walking lists of nodes while their hooks run: the nodes are held as ids
// and looked up again before each use, so a hook that frees or moves nodes
// cannot leave dangling pointers behind.
#pragma once

#include <vector>

#include "engine/core/object_registry.h"
#include "engine/scene/node.h"

namespace eng::detail {

inline std::vector<ObjectId> ids_of(const std::vector<Node*>& nodes) {
    std::vector<ObjectId> ids;
    ids.reserve(nodes.size());
    for (Node* n : nodes) ids.push_back(n->get_instance_id());
    return ids;
}

// The node of an id taken from ids_of; nullptr once it is freed.
inline Node* live_node(ObjectId id) { return static_cast<Node*>(object_registry::lookup(id)); }

// Calls fn on each node of the list that is still alive when its turn comes.
template <class F>
void for_each_live(const std::vector<Node*>& nodes, F&& fn) {
    for (ObjectId id : ids_of(nodes)) {
        if (Node* n = live_node(id)) fn(n);
    }
}

}  // namespace eng::detail
