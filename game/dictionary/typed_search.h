// Text typed in any of the 13 languages, normalised so one reverse index
// holds them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::dictionary {

// Trimmed, lower-cased in every cased script, zero-width non-joiners as
// blanks, Arabic tatweel removed, blank runs collapsed.
std::string normalize_multilingual_input(std::string_view value);

// The candidates of one translation text, cut at " / ", "/", "،", ",", ";" and "|".
std::vector<std::string> split_translation_candidates(std::string_view value);

}  // namespace game::dictionary
