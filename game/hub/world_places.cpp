#include "game/hub/world_places.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "game/generator/world_modes.h"

namespace game::hub {

namespace {

// Every record of a psychology or simple world names its picture style after
// its world; records saved before they named the world itself are read so.
constexpr std::string_view kWorldStyleEnd = "_visual_world";

std::string text_at(const eng::Dictionary& data, std::string_view key) {
    const eng::Variant value = data.get(key);
    return value.is_string() ? eng::trim(value.as_string()) : std::string();
}

// The place the record's puzzle had on its world's road; 0 for none.
std::int64_t place_of(const eng::Dictionary& record, const eng::Dictionary& generated) {
    for (const eng::Variant& value :
         {generated.get("generated_puzzle_id"), generated.get("puzzle_id"), record.get("puzzle_id")}) {
        if (!value.is_number()) continue;
        const std::int64_t place = value.to_int();
        return place >= 1 && place <= kHighestWorldPlace ? place : 0;
    }
    return 0;
}

}  // namespace

std::string world_of_solved_record(const eng::Dictionary& record) {
    const eng::Variant generated_value = record.get("generated_data");
    if (!generated_value.is_dictionary()) return {};
    const eng::Dictionary& generated = generated_value.as_dictionary();
    std::string named = text_at(generated, "puzzle_mode");
    if (named.empty()) {
        const std::string style = text_at(generated, "generated_visual_style");
        if (!eng::ends_with(style, kWorldStyleEnd)) return {};
        named = style.substr(0, style.size() - kWorldStyleEnd.size());
    }
    // The language world walks its route instead; any other text is no world.
    std::string mode = generator::normalize_puzzle_mode(named);
    return generator::is_psychology_mode(mode) || generator::is_simple_mode(mode) ? mode : std::string();
}

eng::Array solved_records_of_world(const eng::Array& solved_records, std::string_view mode) {
    const std::string wanted = generator::normalize_puzzle_mode(mode);
    eng::Array own;
    for (const eng::Variant& entry : solved_records) {
        if (entry.is_dictionary() && world_of_solved_record(entry.as_dictionary()) == wanted) own.push_back(entry);
    }
    return own;
}

int next_place_in_world(const eng::Array& solved_records, std::string_view mode) {
    std::int64_t last = 0;
    for (const eng::Variant& entry : solved_records_of_world(solved_records, mode)) {
        const eng::Dictionary& record = entry.as_dictionary();
        last = std::max(last, place_of(record, record.get("generated_data").as_dictionary()));
    }
    return int(std::min(last + 1, kHighestWorldPlace));
}

}  // namespace game::hub
