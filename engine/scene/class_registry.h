// Component registry: names and path texts ("Node2D",
// "scripts/KidsPedagogyDirector", "runtime/worlds/WorldRuntimeManager") map
// to C++ factories. Nothing is ever loaded from a path: an unregistered name
// is simply missing. Areas register their classes explicitly (see
// engine_classes.h); the game registers its components at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/class_info.h"

namespace eng {

class Object;
class Node;

namespace class_registry {

using Factory = std::function<Object*()>;
// Builds a class's reflection table on first use.
using Describer = const ClassInfo& (*)();

// Registers `factory` under the class name and under every alias (path
// texts). A later registration of a name replaces the earlier one.
void register_factory(std::string_view name, const ClassInfo* info, Factory factory,
                      std::vector<std::string> aliases = {});
// The same, with the class's table built only when first asked for, so
// registering many classes at start-up costs little.
void register_factory(std::string_view name, Describer describe, Factory factory,
                      std::vector<std::string> aliases = {});

template <class T>
void register_class(std::vector<std::string> aliases = {}) {
    register_factory(T::static_class_name(), &T::static_class_info, [] { return static_cast<Object*>(new T()); },
                     std::move(aliases));
}

// Names are trimmed; a "res://" prefix is ignored. nullptr / false when missing.
bool has(std::string_view name);
const ClassInfo* find_info(std::string_view name);
Object* create(std::string_view name);
// Every registered class once (aliases collapse to their class), by name.
std::vector<const ClassInfo*> registered_classes();
// A new node of the named class; nullptr when missing or not a node.
Node* create_node(std::string_view name);

// Gives `placeholder` the behaviour of the named component in place: a new
// node of that class takes its name, parent, index, owner, groups and
// children (Node::replace_by). Returns the new node, or nullptr when the
// component is missing (the placeholder then stays as it was).
Node* attach_behaviour(Node* placeholder, std::string_view name);

}  // namespace class_registry
}  // namespace eng
