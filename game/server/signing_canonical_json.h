// The one text form of a value that both ends of a signed message sign:
// compact, the members of every object in ascending key order, texts as
// UTF-8. The two signing schemes differ only in how they write reals.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game::server {

enum class RealForm {
    fixed_point,  // rounded to 15 places, trailing zeros and point removed: 3.0 is "3", 2.50 is "2.5"
    ordinary,     // the shortest form that reads back; a whole-valued real keeps ".0"
};

std::string signing_canonical_json(const eng::Variant& value, RealForm reals);

}  // namespace game::server
