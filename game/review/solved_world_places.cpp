#include "game/review/solved_world_places.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string_view>

#include "engine/core/string_utils.h"
#include "game/generator/world_modes.h"

namespace game::review {

namespace {

// Every record of a psychology or simple world names its picture style after
// its world; records saved before they named the world itself are read so.
constexpr std::string_view kWorldStyleEnd = "_visual_world";

std::string text_at(const eng::Dictionary& data, std::string_view key) {
    const eng::Variant value = data.get(key);
    return value.is_string() ? eng::trim(value.as_string()) : std::string();
}

// The psychology or simple world a mode text names; "" for any other.
std::string world_named(const std::string& named) {
    const std::string mode = generator::normalize_puzzle_mode(named);
    return generator::is_psychology_mode(mode) || generator::is_simple_mode(mode) ? mode : std::string();
}

// A whole number from a number or a numeric text; 0 for anything else.
std::int64_t whole_number(const eng::Variant& value) {
    if (value.is_int()) return value.to_int();
    if (value.is_float()) return std::isfinite(value.to_float()) ? value.to_int() : 0;
    if (!value.is_string()) return 0;
    const std::string text = eng::trim(value.as_string());
    return eng::is_valid_int(text) ? eng::Variant(text).to_int() : 0;
}

}  // namespace

std::string world_of_solved_record(const eng::Dictionary& record) {
    const eng::Variant generated_value = record.get("generated_data");
    if (!generated_value.is_dictionary()) return {};
    const eng::Dictionary& generated = generated_value.as_dictionary();
    // The language world walks its route instead; a damaged world name
    // leaves the picture style to say it.
    if (const std::string named = text_at(generated, "puzzle_mode"); generator::names_puzzle_mode(named)) {
        return world_named(named);
    }
    const std::string style = text_at(generated, "generated_visual_style");
    if (!eng::ends_with(style, kWorldStyleEnd)) return {};
    return world_named(style.substr(0, style.size() - kWorldStyleEnd.size()));
}

std::int64_t place_of_solved_record(const eng::Dictionary& record) {
    const eng::Variant generated_value = record.get("generated_data");
    const eng::Dictionary generated = generated_value.is_dictionary() ? generated_value.as_dictionary() : eng::Dictionary();
    for (const eng::Variant& value :
         {generated.get("generated_puzzle_id"), generated.get("puzzle_id"), record.get("puzzle_id")}) {
        const std::int64_t place = whole_number(value);
        if (place >= 1 && place <= kHighestWorldPlace) return place;
    }
    return 0;
}

std::vector<std::size_t> solved_records_kept_within(const eng::Array& records, std::size_t limit) {
    std::vector<std::size_t> kept(records.size());
    std::iota(kept.begin(), kept.end(), std::size_t(0));
    if (records.size() <= limit) return kept;

    struct Holder {
        std::int64_t place;
        std::size_t position;
    };
    std::map<std::string, Holder> holders;  // world -> its record of the highest place
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].is_dictionary()) continue;
        const eng::Dictionary& record = records[i].as_dictionary();
        const std::string world = world_of_solved_record(record);
        const std::int64_t place = world.empty() ? 0 : place_of_solved_record(record);
        if (place == 0) continue;
        const auto [held, added] = holders.try_emplace(world, Holder{place, i});
        if (!added && place > held->second.place) held->second = Holder{place, i};
    }
    std::vector<bool> keep(records.size(), false);
    std::vector<std::size_t> places;
    for (const auto& [world, holder] : holders) places.push_back(holder.position);
    std::sort(places.begin(), places.end());
    std::size_t count = 0;
    for (const std::size_t position : places) {
        if (count == limit) break;
        keep[position] = true;
        ++count;
    }
    for (std::size_t i = 0; i < records.size() && count < limit; ++i) {
        if (keep[i]) continue;
        keep[i] = true;
        ++count;
    }
    kept.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (keep[i]) kept.push_back(i);
    }
    return kept;
}

}  // namespace game::review
