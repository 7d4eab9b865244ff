/*
 * Filters one world's records out of the mixed list and takes the highest place among them, so the
 * next place does not depend on the records' order.
 */
#include "game/hub/world_places.h"

#include <algorithm>
#include <cstdint>

#include "game/generator/world_modes.h"
#include "game/review/solved_world_places.h"

namespace game::hub {

eng::Array solved_records_of_world(const eng::Array& solved_records, std::string_view mode) {
    const std::string wanted = generator::normalize_puzzle_mode(mode);
    eng::Array own;
    for (const eng::Variant& entry : solved_records) {
        if (entry.is_dictionary() && review::world_of_solved_record(entry.as_dictionary()) == wanted) {
            own.push_back(entry);
        }
    }
    return own;
}

int next_place_in_world(const eng::Array& solved_records, std::string_view mode) {
    // Starting from 0 makes a world without records begin at place 1.
    std::int64_t last = 0;
    for (const eng::Variant& entry : solved_records_of_world(solved_records, mode)) {
        last = std::max(last, review::place_of_solved_record(entry.as_dictionary()));
    }
    // Capped while still 64 bits wide, before the cast to int.
    return int(std::min(last + 1, review::kHighestWorldPlace));
}

}  // namespace game::hub
