// A word's seed, related words, picture, visual class and the phonics aids
// written for young learners. Pure: answers depend on the arguments and on
// the stores passed in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::dictionary {

// The stored seed of the word (a copy), or one built from the English
// lexicon and not stored. An empty key reads as "apple".
eng::Dictionary visual_seed_for_word(const eng::Dictionary& seed_store, std::string_view word);

// At most six distinct word keys other than the word.
std::vector<std::string> related_words_for_word(const eng::Dictionary& entries_store, std::string_view word,
                                                std::string_view category, const eng::Dictionary& seed);

// A packaged picture named after the word in `root`, else the first indexed
// picture whose path holds the word or the category; "" when none.
std::string image_for_word(std::string_view root, const std::vector<std::string>& picture_index,
                           std::string_view word, std::string_view category);

std::string visual_type_for_word(std::string_view word, std::string_view category);
std::string visual_priority_for_word(std::string_view word, std::string_view category);
std::string visual_learning_note_for_word(std::string_view word, std::string_view emoji);
std::vector<std::string> visual_chips_for_word(std::string_view word_key, std::string_view category,
                                               const std::vector<std::string>& related);
std::vector<std::string> object_hints_for_word(std::string_view word, std::string_view category);
std::string pronunciation_word(std::string_view word, std::string_view display_word);
std::string pronunciation_text(std::string_view word, std::string_view display_word);
std::string phonics_hint_for_word(std::string_view word);
std::vector<std::string> pronunciation_syllables(std::string_view word);
std::string repeat_after_me_text(std::string_view word);
std::string tracing_letter(std::string_view word);
std::string tracing_instruction(std::string_view word);
std::string phonics_color_group(std::string_view word);
std::string mouth_sound_hint(std::string_view word);
eng::Dictionary voice_pacing(std::string_view word);

}  // namespace game::dictionary
