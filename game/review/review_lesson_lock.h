// The lesson records the review can describe its page with, and the check
// that a word has a dictionary entry.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::review {

// A lesson-lock record (`letter`, `word`, `title`, `message`, `concept`,
// `correct`, `wrong_a`, `wrong_b`) for the page's lesson word. The message
// is the current sentence, else the snapshot's sentence.
eng::Dictionary semantic_locked_lesson(std::string_view lesson_word, std::string_view current_sentence,
                                       std::string_view snapshot_sentence);
// The same record for any word, with no message and no correct answer.
eng::Dictionary semantic_lesson_lock_for_word(std::string_view raw_word);
// The current sentence, else the lesson word in title case.
std::string current_semantic_lesson_title(std::string_view current_sentence, std::string_view lesson_word);

// Whether the built-in entry or meaning tables, or the runtime tables
// (word key to record), know the word key.
bool review_has_dictionary_word(std::string_view word_key, const eng::Dictionary& runtime_entries,
                                const eng::Dictionary& runtime_localized);

}  // namespace game::review
