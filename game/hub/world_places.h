// Where a world goes on: the place after the last puzzle it has solved, read
// from the solved-puzzle records the save keeps (newest first). Each world
// counts its own places, whatever other worlds were played between.
#pragma once

#include <string_view>

#include "engine/core/variant.h"

namespace game::hub {

// The 1-based place of a world's next puzzle: one after the highest place
// among its solved records, 1 when it has solved none.
int next_place_in_world(const eng::Array& solved_records, std::string_view mode);
// The records of one world, in their order.
eng::Array solved_records_of_world(const eng::Array& solved_records, std::string_view mode);

}  // namespace game::hub
