// Test trees are built from named nodes: this adds one under its parent.
#pragma once

#include <string>

#include "engine/scene/node.h"

template <class T = eng::Node>
T* add_named_child(eng::Node* parent, const std::string& name) {
    auto* node = new T();
    node->set_name(name);
    parent->add_child(node);
    return node;
}
