// Text forms of values: what printing a value shows, and printf-style
// formatting over Variant arguments.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace eng {

// "(640, 480)" for vectors, ["a", "b"] for lists (strings quoted and
// escaped inside containers), {"k": 1} for dictionaries, whole reals as "2.0".
std::string variant_to_text(const Variant& value);

// A real number as text: shortest form that reads back, whole values get ".0".
std::string real_to_text(double value);

}  // namespace eng
