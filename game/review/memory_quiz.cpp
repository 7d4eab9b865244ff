/*
 * Builds one quiz record with a right answer, two wrong ones and a lesson text. build_memory_quiz
 * first settles the word and lesson from its arguments and the snapshot, then takes two words from
 * quiz_distractor and places the right answer among them. No random draw is made: the word, the
 * snapshot and the counters decide everything.
 */
#include "game/review/memory_quiz.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/review/review_contract.h"
#include "game/review/review_words.h"

namespace game::review {

namespace {

namespace snapshot_keys = contract::snapshot;

constexpr std::array<std::string_view, 12> fixed_distractors{
    "Apple", "Dog", "Book", "Tree", "Family", "Friend", "Horse", "Bird", "Water", "Garden", "School", "Coin"};

std::int64_t character_count(std::string_view text) { return std::int64_t(eng::char_count(text)); }

}  // namespace

std::string quiz_distractor(std::string_view correct_word, int offset, const QuizContext& context) {
    const std::string key = dictionary_form(correct_word);
    std::vector<std::string> candidates;
    auto add = [&](const std::string& candidate) {
        // Repeats are dropped by exact spelling, so a snapshot word that is also a fixed one is
        // listed once, at its earlier place.
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
    };
    for (const std::string& word : context.snapshot_words) {
        const std::string normal = dictionary_form(word);
        if (!normal.empty() && normal != key) add(review_title_case(normal));
    }
    for (std::string_view word : fixed_distractors) {
        if (dictionary_form(word) != key) add(std::string(word));
    }
    // Review index 2, 4 solved, offset 0 and a three-character key make 14 + 12 + 0 + 3 = 29; with
    // only the twelve fixed words that is entry 5, "Friend". Offset 1 makes 34, entry 10,
    // "School". The step of 5 keeps the two apart while the list holds more than five words.
    const std::int64_t position = std::llabs(std::int64_t(context.review_index) * 7 + std::int64_t(context.solved_count) * 3 +
                                             std::int64_t(offset) * 5 + character_count(key));
    return candidates[std::size_t(position % std::int64_t(candidates.size()))];
}

eng::Dictionary build_memory_quiz(std::string_view word_key, std::string_view message, const QuizContext& context) {
    std::string word = dictionary_form(word_key);
    std::string lesson = eng::trim(message);
    if (!context.snapshot.empty()) {
        const std::string snapshot_word =
            dictionary_form(plain_text(context.snapshot.get(snapshot_keys::word)));
        // The snapshot's word wins over the argument, but its text is used only when the message
        // is blank.
        if (!snapshot_word.empty()) word = snapshot_word;
        if (lesson.empty()) {
            const eng::Variant sentence = context.snapshot.has(snapshot_keys::sentence)
                                              ? context.snapshot.get(snapshot_keys::sentence)
                                              : context.snapshot.get(snapshot_keys::message);
            lesson = eng::trim(plain_text(sentence));
        }
    }
    if (word.empty()) word = "lesson";
    if (lesson.empty()) lesson = "Review the completed puzzle.";

    const std::string correct = review_title_case(word);
    const std::string first = quiz_distractor(word, 0, context);
    const std::string second = quiz_distractor(word, 1, context);
    // Review index 2, 4 solved and a three-letter word sum to 9, so shift is 0 and the right
    // answer comes first; a sum of 10 puts it second and 11 third.
    const std::int64_t shift =
        std::llabs(std::int64_t(context.review_index) + context.solved_count + character_count(word)) % 3;
    const eng::Array answers = shift == 0 ? eng::Array{correct, first, second}
                               : shift == 1 ? eng::Array{first, correct, second}
                                            : eng::Array{second, first, correct};
    return {
        {"word", word},
        {"question", std::string(quiz_question)},
        {"answers", answers},
        {"correct", correct},
        {"lesson", lesson},
        {"lesson_index", context.review_index},
        {"solved_puzzles", context.solved_count},
        {"focus_tag", std::string(quiz_focus_tag)},
        {"question_id", eng::format("review_%d_%s", context.review_index, word)},
        {"adaptive_level", 1},
    };
}

}  // namespace game::review
