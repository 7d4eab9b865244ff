// Name searches the intro's components share: the first node of a name in a
// depth-first walk (a node before its children, children in order), every
// node of a name, and a collaborator found by a path setting, else by name
// anywhere in the tree.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace game::intro {

// The first node named `name` at or below `root`; nullptr when none.
eng::Node* first_named(eng::Node* root, std::string_view name);

// Every node named `name` at or below `root`.
std::vector<eng::Node*> all_named(eng::Node* root, std::string_view name);

// Visits `root` and the nodes below it, a node before its children; `visit`
// answers whether to go on into that node's children.
void walk_pre_order(eng::Node* root, const std::function<bool(eng::Node*)>& visit);

// The tree's root for `from`, or nullptr outside a tree.
eng::Node* tree_root_of(const eng::Node& from);

// The node at `path` from `from` (relative or absolute) when the path is not
// empty and names a node; else the first node of the first fallback name
// that any node of the whole tree bears.
eng::Node* find_collaborator(const eng::Node& from, const std::string& path,
                             std::initializer_list<std::string_view> fallback_names);

}  // namespace game::intro
