// The small English grammar of single-word lesson sentences: articles,
// plurals, everyday and object sentences, a sentence for a word by level
// and world, and a polisher that repairs a sentence for its focus word.
// Levels default to 1 and the world mode to "language".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game::lessons {

// The cleaned word with only its first character in upper case.
std::string language_capitalize_word(std::string_view value);
bool language_is_uncountable(std::string_view word);
bool language_is_plural_word(std::string_view word);
// "a", "an", "the" or "" (uncountable words take none).
std::string language_article(std::string_view word);
// "an eagle", "the river", "water", "fruits"; "a word" for an empty word.
std::string language_object_phrase(std::string_view word);
// The everyday sentence of a word; "" when it has none in that world.
std::string language_daily_sentence(std::string_view word, std::int64_t level = 1, std::string_view mode = "language");
// Never empty.
std::string language_natural_object_sentence(std::string_view word, std::int64_t level = 1,
                                             std::string_view mode = "language");
std::string language_polish_sentence(std::string_view sentence, std::string_view focus_word, std::int64_t level = 1,
                                     std::string_view mode = "language");
// The polished existing sentence, else the natural sentence of the word.
std::string language_build_payload_sentence(std::string_view word, std::string_view existing_sentence,
                                            std::int64_t level = 1, std::string_view mode = "language");

}  // namespace game::lessons
