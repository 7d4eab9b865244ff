// The authority word of a lesson: the one word that every word key of a
// lesson unit carries after canonicalising, found by a fixed key order.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::generator {

// Not empty and none of "word", "this", "that", "puzzle", "letter".
bool valid_learning_word(std::string_view value);
// The first word after " is for ", without . , ! ?; empty without the phrase.
std::string extract_word_from_alphabet_sentence(std::string_view sentence);
// The first valid value of the nine word keys, else the valid word after
// " is for " in the sentence; empty otherwise.
std::string authority_word_from_keys_or_sentence(const eng::Dictionary& payload);
// As above, then the first valid word token longer than one character.
std::string extract_authority_word(const eng::Dictionary& payload);

}  // namespace game::generator
