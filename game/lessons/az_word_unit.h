// The A to Z word puzzle: one index of the 520-puzzle cycle made into the
// lesson unit of one word puzzle of the language world (letter, frame, word
// row, template sentence, word tokens and picture path).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::lessons {

struct AzUnitSettings {
    std::int64_t cycle_start_id = 1001;
    // The packaged picture folder the row's picture name is joined under.
    std::string asset_root;
    // The letter's overview sheet, or "" when it has none.
    std::function<std::string(std::string_view letter)> letter_overview;
};

// The letter's overview sheet, else the row's picture name under the picture
// folder; "" for a blank name, an absolute one or one with a ".." segment.
std::string az_picture_path(const AzUnitSettings& settings, std::string_view letter, std::string_view file_name);

// Index: negative counts as 0, then modulo 520. The same index always gives the same unit.
eng::Dictionary az_word_unit(std::int64_t completed_total, const AzUnitSettings& settings);

}  // namespace game::lessons
