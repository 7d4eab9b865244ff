// The controller's plain child nodes that hold a share's state: found by
// their fixed name, or made and added on first use.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game::account {

template <class T>
T& child_node_of(eng::Node& owner) {
    if (auto* existing = dynamic_cast<T*>(owner.get_node_or_null(std::string(T::kNodeName)))) return *existing;
    auto* made = new T();
    owner.add_child(made);
    return *made;
}

}  // namespace game::account
