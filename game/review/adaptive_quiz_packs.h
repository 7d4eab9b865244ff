// The adaptive quiz's other question packs: a focus tag per lesson, a
// difficulty label by the solved count, and a question with three answers
// for each label, worded from the lesson word and message.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::review {

std::string adaptive_focus_tag_for_word(std::string_view word_key, std::string_view message);
// "easy" below 1000 solved puzzles, else "simple".
std::string adaptive_difficulty_label(int solved_count);
// {question, correct, wrong_a, wrong_b} for the label ("easy", "simple", "hard",
// "harder", "very_hard" or any other); `idiom_choice` picks the idiom pack's question.
eng::Dictionary adaptive_quiz_pack(std::string_view label, std::string_view word_key, std::string_view message,
                                   int idiom_choice);

}  // namespace game::review
