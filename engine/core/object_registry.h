// Live objects by instance id, so weak references can tell a freed object.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

class Object;

namespace object_registry {
// Ids start at 1 and are never reused within a process.
std::uint64_t register_object(Object* object);
void unregister_object(std::uint64_t id);
Object* lookup(std::uint64_t id);  // nullptr once freed
std::uint64_t id_of(const Object* object);  // 0 when not registered
// How many objects live now (tests check that nothing piles up).
std::size_t live_count();
}  // namespace object_registry

}  // namespace eng
