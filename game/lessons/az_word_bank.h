// The A to Z word lessons: 26 letters of 20 word rows each, the fallback
// words of every letter and frame, and the sentence templates of the ten
// word groups. All three are JSON tables under data/lessons/, read once per
// run; a reader gets copies, so nothing changes the tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::lessons {

inline constexpr std::int64_t kAzLetters = 26;
inline constexpr std::int64_t kAzFramesPerLetter = 20;
inline constexpr std::int64_t kAzLessonCount = kAzLetters * kAzFramesPerLetter;

// The rows of a capital letter in frame order; empty for a letter the bank lacks.
const eng::Array& az_letter_rows(std::string_view letter);

// Whether the trimmed word begins with the letter's first character (the
// word compared in upper case, nothing else normalised).
bool az_word_matches_letter(std::string_view word, std::string_view letter);

// The fallback word of a letter at a frame number (1 to 20, clamped);
// "Apple" for a character outside A to Z.
std::string az_fallback_word(std::string_view letter, std::int64_t frame_number);

// One of the ten group ids that choose a word's sentence templates.
std::string az_sentence_group(std::string_view word, std::string_view category_hint = "");

// The template sentence of a word at a frame number.
std::string az_sentence(std::string_view letter, std::string_view word, std::int64_t frame_number,
                        std::string_view category_hint = "");

// The row to use for the letter at a frame index, given the row found there
// and all rows of the letter: an off-letter row gives way to the next row
// that passes the letter test, else to the fallback word.
eng::Dictionary az_validate_row(const eng::Dictionary& option, const eng::Array& options, std::string_view letter,
                                std::int64_t frame_index);

// A JSON number's whole-number part; `fallback` for anything else, NaN and
// values beyond the 32-bit range included.
std::int64_t az_whole_number(const eng::Variant& value, std::int64_t fallback);

}  // namespace game::lessons
