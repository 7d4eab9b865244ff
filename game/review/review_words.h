// How the review names a solved puzzle: its sentence and lesson word from the
// generated puzzle data, the first meaningful word of a sentence, and the
// title form every review word is shown in. All pure.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::review {

// A value as text; nil (an absent key or property) reads as "".
std::string plain_text(const eng::Variant& value);

// The word in dictionary form; "" for a text without a letter ("'" or "-").
std::string dictionary_form(std::string_view raw_word);

// Lower case, underscores as blanks, blanks squeezed and trimmed, and every
// word's first letter raised ("APPLE_TREE" gives "Apple Tree").
std::string review_title_case(std::string_view text);

// The first non-empty trimmed sentence field of the generated data; "" when none.
std::string sentence_from_generated_data(const eng::Dictionary& data);

// The first word of the sentence that is not a stop word, in dictionary form.
std::string extract_review_word(std::string_view sentence);

// The lesson word in title case: a word field of the data, else the part
// after " is for " of its sentence, else the first meaningful word of the
// fallback sentence. May be empty.
std::string word_from_generated_data(const eng::Dictionary& data, std::string_view fallback_sentence);

}  // namespace game::review
