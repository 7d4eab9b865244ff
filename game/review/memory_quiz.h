// The three-answer word quiz under every review page: the page's word and two
// other words, in an order that changes from page to page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::review {

// What the quiz is built from: the page on show and the run's snapshots.
struct QuizContext {
    int review_index = 0;
    int solved_count = 0;
    eng::Dictionary snapshot;                 // the snapshot on show; empty when none
    std::vector<std::string> snapshot_words;  // every snapshot's word, newest first
};

inline constexpr std::string_view quiz_question{"Which word best matches this completed puzzle?"};
inline constexpr std::string_view quiz_focus_tag{"review_image_word_memory"};

// A quiz record: word, question, answers (3), correct, lesson, lesson_index,
// solved_puzzles, focus_tag, question_id, adaptive_level.
eng::Dictionary build_memory_quiz(std::string_view word_key, std::string_view message, const QuizContext& context);
// A word other than the correct one, from the snapshots' words then twelve fixed words.
std::string quiz_distractor(std::string_view correct_word, int offset, const QuizContext& context);

}  // namespace game::review
