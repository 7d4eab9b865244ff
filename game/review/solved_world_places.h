// What a solved record says of its world's road: the psychology or simple
// world it was solved in and its place there. The list of solved records is
// capped; its trim keeps each world's record of its highest place, so a world
// goes on where it was however many puzzles other worlds had solved since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace game::review {

// The highest place a record may name; anything beyond is no place.
inline constexpr std::int64_t kHighestWorldPlace = 1000000;

// The psychology or simple world a solved record belongs to
// ("psychology_parenting", "simple_birds", ...), or "" when it names none.
std::string world_of_solved_record(const eng::Dictionary& record);
// The 1-based place the record's puzzle had on its world's road; 0 for none.
// A damaged or out-of-range id is passed over for the record's next one.
std::int64_t place_of_solved_record(const eng::Dictionary& record);

// The positions, in order, of the entries of a newest-first list that stay
// when it is cut to `limit`: each world's record of its highest place (the
// newest of equal ones), then the newest of the rest. All of them when the
// list is within the limit.
std::vector<std::size_t> solved_records_kept_within(const eng::Array& records, std::size_t limit);

}  // namespace game::review
