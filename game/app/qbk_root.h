// QBKRoot: the root component of the runtime scene (node qbk_root_master).
// The first time it is ready it makes sure the fixed skeleton of
// runtime_tree_table() exists below it: nodes the scene already has stay as
// they are (a kind mismatch only warns), missing ones are made empty.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/app/runtime_tree_table.h"

namespace game::app {

class QBKRoot : public eng::Node {
    ENG_CLASS(QBKRoot, eng::Node)

    void _ready() override;

    // Placeholder of the older arrangement's page hook; does nothing.
    void PagesRoot() {}

    // Ensures `entries` below `parent`, depth-first in table order.
    static void _ensure_tree(eng::Node* parent, const std::vector<TreeEntry>& entries);
    // The direct child of that name, created as `type_name` when missing.
    static eng::Node* _ensure_child(eng::Node* parent, const std::string& child_name, const std::string& type_name);
    // A new empty node of the kind; a plain node (with a warning) for an unknown kind.
    static eng::Node* _create_node_by_type(const std::string& type_name);
    static bool _matches_type(const eng::Node* node, const std::string& expected);

private:
    static void bind_members(eng::ClassInfo& c);
    bool tree_ensured_ = false;
};

}  // namespace game::app
