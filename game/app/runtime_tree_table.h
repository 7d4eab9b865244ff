// The fixed skeleton of the runtime scene below qbk_root_master: every place
// other components address by path or search for by name. QBKRoot ensures
// it exists; the table order is the creation order.
#pragma once

#include <string>
#include <vector>

namespace game::app {

// Node kinds of the skeleton, by engine class name.
inline constexpr const char* kKindNode = "Node";
inline constexpr const char* kKindNode2D = "Node2D";
inline constexpr const char* kKindControl = "Control";
inline constexpr const char* kKindLayer = "CanvasLayer";

struct TreeEntry {
    std::string name;
    std::string type;
    std::vector<TreeEntry> children;
};

// The 159 entries, nested; the top level are the root's own children.
const std::vector<TreeEntry>& runtime_tree_table();

}  // namespace game::app
