/*
 * Keeps two maps in step, one from id to object and one from object to id, so that either can be
 * looked up from the other. Registering fills both and unregistering clears both; lookups miss
 * with nullptr or 0. The registry stores plain pointers and does not own the objects.
 */
#include "engine/core/object_registry.h"

#include <unordered_map>

namespace eng::object_registry {
namespace {
// Objects live on the main thread; workers never touch the registry.
std::unordered_map<std::uint64_t, Object*>& table() {
    // Built on first call, so objects registered during static initialisation find a ready map.
    static std::unordered_map<std::uint64_t, Object*> live;
    return live;
}
std::unordered_map<const Object*, std::uint64_t>& ids() {
    static std::unordered_map<const Object*, std::uint64_t> by_pointer;
    return by_pointer;
}
std::uint64_t next_id = 1;
}  // namespace

std::uint64_t register_object(Object* object) {
    std::uint64_t id = next_id++;
    table()[id] = object;
    ids()[object] = id;
    return id;
}

void unregister_object(std::uint64_t id) {
    auto it = table().find(id);
    if (it == table().end()) return;
    // The pointer entry goes first, since erasing from table() invalidates `it`.
    ids().erase(it->second);
    table().erase(it);
}

std::size_t live_count() { return table().size(); }

Object* lookup(std::uint64_t id) {
    auto it = table().find(id);
    return it == table().end() ? nullptr : it->second;
}

}  // namespace eng::object_registry

namespace eng::object_registry {
std::uint64_t id_of(const Object* object) {
    auto it = ids().find(object);
    return it == ids().end() ? 0 : it->second;
}
}  // namespace eng::object_registry
