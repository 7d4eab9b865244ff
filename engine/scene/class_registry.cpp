/*
 * Keeps one process-wide map from normalized names to entries that hold a factory and the class's
 * reflection table or the means to build it. Registration and lookup normalize names the same way,
 * so both arrive at the same key. Node creation builds on plain creation, and attaching a
 * behaviour builds on node creation; both delete a new object they cannot hand on.
 */
#include "engine/scene/class_registry.h"

#include <cctype>
#include <map>

#include "engine/os/log.h"
#include "engine/scene/node.h"

namespace eng::class_registry {
namespace {

struct Entry {
    const ClassInfo* info = nullptr;  // once built
    Describer describe = nullptr;
    Factory factory;

    // Stays null for an entry registered with neither a table nor a describer. An alias has its
    // own Entry copy and so caches the pointer separately.
    const ClassInfo* class_info() {
        if (info == nullptr && describe != nullptr) info = &describe();
        return info;
    }
};

std::map<std::string, Entry, std::less<>>& entries() {
    // Built on the first call, so registration also works from static initializers that run early.
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

std::string_view normalized(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    if (name.starts_with("res://")) name.remove_prefix(6);
    return name;
}

Entry* find(std::string_view name) {
    auto it = entries().find(normalized(name));
    return it == entries().end() ? nullptr : &it->second;
}

void add(std::string_view name, const Entry& entry, const std::vector<std::string>& aliases) {
    entries()[std::string(normalized(name))] = entry;
    for (const std::string& alias : aliases) entries()[std::string(normalized(alias))] = entry;
}

}  // namespace

void register_factory(std::string_view name, const ClassInfo* info, Factory factory, std::vector<std::string> aliases) {
    add(name, Entry{info, nullptr, std::move(factory)}, aliases);
}

void register_factory(std::string_view name, Describer describe, Factory factory, std::vector<std::string> aliases) {
    add(name, Entry{nullptr, describe, std::move(factory)}, aliases);
}

bool has(std::string_view name) { return find(name) != nullptr; }

const ClassInfo* find_info(std::string_view name) {
    Entry* e = find(name);
    return e ? e->class_info() : nullptr;
}

std::vector<const ClassInfo*> registered_classes() {
    std::map<std::string_view, const ClassInfo*> by_name;
    for (auto& [name, entry] : entries()) {
        // Listing builds every table still pending and leaves out entries that have none. The key
        // is the class's own name, so emplace ignores its aliases.
        if (const ClassInfo* info = entry.class_info()) by_name.emplace(info->name(), info);
    }
    std::vector<const ClassInfo*> classes;
    for (const auto& [name, info] : by_name) classes.push_back(info);
    return classes;
}

Object* create(std::string_view name) {
    const Entry* e = find(name);
    return e ? e->factory() : nullptr;
}

Node* create_node(std::string_view name) {
    Object* object = create(name);
    if (!object) return nullptr;
    if (auto* node = dynamic_cast<Node*>(object)) return node;
    log::error("[ClassRegistry] '" + std::string(name) + "' is not a node kind");
    delete object;
    return nullptr;
}

Node* attach_behaviour(Node* placeholder, std::string_view name) {
    if (!placeholder) return nullptr;
    Node* node = create_node(name);
    if (!node) return nullptr;
    // If the replacement is refused, the new node is still held only here and must be deleted.
    if (!placeholder->replace_by(node)) {
        delete node;
        return nullptr;
    }
    return node;
}

}  // namespace eng::class_registry
