// Scene files: our own JSON description of a node tree, kept under
// assets/scenes/. One node:
//   {"class": "Node2D", "name": "Board", "properties": {"position": [10, 20]},
//    "groups": ["boards"], "children": [ ...nodes... ]}
// "class" defaults to "Node" and may be any registered name or path text;
// "properties" are set through reflection after the node is made (vectors as
// [x, y], rectangles as [x, y, w, h], colours as "#rrggbb[aa]" or
// [r, g, b, a]); "name" defaults to the class name (the root: the file name).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/scene/resource.h"

namespace eng {

class Node;

class PackedScene : public Resource {
    ENG_CLASS(PackedScene, Resource)

    // A new tree; every node below the root has the root as owner. The
    // caller owns the result (adds it to the tree or frees it). nullptr when
    // a class can no longer be made.
    Node* instantiate() const;

    // The parsed description, checked: the root node's Dictionary.
    const Dictionary& get_description() const { return description_; }

    // Checks a description (classes known, properties declared, value
    // shapes) and makes a scene of it; nullptr with `error` set otherwise.
    static std::shared_ptr<PackedScene> from_description(const Dictionary& root, std::string* error = nullptr,
                                                         std::string_view default_root_name = "");

private:
    friend std::shared_ptr<PackedScene> load_scene(std::string_view, std::string*);
    static std::shared_ptr<PackedScene> checked(const Dictionary& root, std::string_view default_root_name,
                                                std::string& reason);
    Dictionary description_;
};

// Loads a scene file ("assets/scenes/intro.json", "res://..." or an
// absolute path inside the content root). On a missing or malformed file or
// an unknown class: nullptr, an error line in the log, and the reason in
// `error` when given.
std::shared_ptr<PackedScene> load_scene(std::string_view path, std::string* error = nullptr);
bool scene_exists(std::string_view path);

}  // namespace eng
