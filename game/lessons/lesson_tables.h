// The lesson engines' word lists, sentence banks and token lists, kept as
// JSON tables under data/lessons/ and read once per run.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/variant.h"

namespace game::lessons {

// The whole table file data/lessons/<name>.json; an empty record (and one
// warning) when it is missing or not a JSON object. Safe from any thread.
const eng::Dictionary& lesson_table(std::string_view name);
// Reads every table under data/lessons/ ahead of the first lesson (the
// intro's warm-up does it on a worker, so the first puzzle's lesson does not
// parse them in a frame).
void read_all_lesson_tables();

// Readers of one entry of a table; empty when the entry is missing or of another shape.
std::vector<std::string> table_list(std::string_view name, std::string_view key);
std::unordered_set<std::string> table_set(std::string_view name, std::string_view key);
std::unordered_map<std::string, std::string> table_text_map(std::string_view name, std::string_view key);
eng::Dictionary table_record(std::string_view name, std::string_view key);

}  // namespace game::lessons
