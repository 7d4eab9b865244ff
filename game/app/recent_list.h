// A list of recent values, newest first, without repeats, capped.
#pragma once

#include <cstddef>

#include "engine/core/variant.h"

namespace game::app {

// Moves `value` to the front (removing an earlier copy), then drops entries past `cap`.
inline void push_recent(eng::Array& list, const eng::Variant& value, std::size_t cap) {
    list.erase(value);
    list.insert(0, value);
    while (list.size() > cap) list.pop_back();
}

}  // namespace game::app
