// The short dictionary entry the review shows for its word: an English
// meaning and two example sentences, always filled.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::review {

// A fresh entry with non-empty `english_meaning`, `example` and `example_2`.
// `runtime_entries` (word key to entry) is tried before the built-in table.
eng::Dictionary review_dictionary_entry(std::string_view word_key, const eng::Dictionary& runtime_entries = {});

// The second example sentence: the idiom line of the word.
std::string second_dictionary_example(std::string_view word_key);

}  // namespace game::review
