// The global services: single process-wide nodes directly below the tree
// root, made before any scene and reached by fixed names. Each later
// service adds one row to the table in global_services.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
class SceneTree;
}  // namespace eng

namespace game::app {

struct GlobalServiceEntry {
    std::string name;                     // the fixed name callers look up
    std::function<eng::Node*()> create;  // a new, not yet added node
};

// In creation order; the save store comes before every service that reads it.
const std::vector<GlobalServiceEntry>& global_service_table();

// Creates every service of the table under its name below the tree root,
// skipping names already present. Returns how many were added.
int install_global_services(eng::SceneTree& tree);

}  // namespace game::app
