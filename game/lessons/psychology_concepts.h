// The psychology concept selector: every psychology puzzle is reduced to one
// of twelve focus concepts, rotated per track from the lesson's words and
// number while avoiding recent concepts, and shown with one of the
// concept's bank sentences behind the track's prefix, avoiding recent ones.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::lessons {

std::string psychology_clean_focus_word(std::string_view value);
std::string psychology_title_word(std::string_view value);
bool psychology_is_allowed_final_concept(std::string_view value);
bool psychology_is_weak_focus_word(std::string_view value);
// One of the ten track keys; "psychology_general" for any other mode.
std::string psychology_track_key(std::string_view mode);
std::string psychology_track_prefix(std::string_view mode);
std::int64_t psychology_extract_lesson_number(const eng::Dictionary& row, std::string_view fallback_sentence = "");
// The concept the row's words name, or "".
std::string psychology_candidate_from_context(const eng::Dictionary& row, std::string_view sentence);
bool psychology_sentence_contains_word(std::string_view sentence, std::string_view word);

class PsychologyConceptSelector {
public:
    static constexpr std::size_t kRecentConcepts = 6;
    static constexpr std::size_t kRecentSentences = 18;

    std::string select_rotating_concept(const eng::Dictionary& row, std::string_view sentence,
                                        std::string_view mode) const;
    std::string best_sentence_for_word(std::string_view word, std::string_view sentence, std::string_view mode,
                                       const eng::Dictionary& row = {}) const;
    void remember(std::string_view concept_word, std::string_view sentence);
    // word, word_key, sentence and hint of the puzzle; remembers what it chose.
    eng::Dictionary final_polish(const eng::Dictionary& row, std::string_view sentence, std::string_view word,
                                 std::string_view mode);
    void clear();

    const std::deque<std::string>& recent_concepts() const { return _recent_concepts; }
    const std::deque<std::string>& recent_sentences() const { return _recent_sentences; }

private:
    std::deque<std::string> _recent_concepts, _recent_sentences;
};

}  // namespace game::lessons
