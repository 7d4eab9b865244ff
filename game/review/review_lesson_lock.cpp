/*
 * Builds lesson records of one fixed shape and answers whether a word key is known. Both record
 * builders go through lesson_lock, which leaves the letter and the wrong answers empty, so they
 * differ only in word, message and correct answer.
 */
#include "game/review/review_lesson_lock.h"

#include "engine/core/string_utils.h"
#include "game/review/review_words.h"
#include "game/wordhelp/builtin_word_tables.h"

namespace game::review {

namespace {

eng::Dictionary lesson_lock(std::string_view word_key, std::string message, std::string correct) {
    const std::string title = review_title_case(word_key);
    return eng::Dictionary{
        {"letter", ""},          {"word", title},     {"title", title},    {"message", std::move(message)},
        {"concept", "live_generator_payload"}, {"correct", std::move(correct)}, {"wrong_a", ""}, {"wrong_b", ""},
    };
}

}  // namespace

eng::Dictionary semantic_locked_lesson(std::string_view lesson_word, std::string_view current_sentence,
                                       std::string_view snapshot_sentence) {
    // Trimming comes before the emptiness test, so a sentence of spaces gives way to the
    // snapshot's; if both are blank the message stays empty.
    std::string message = eng::trim(std::string(current_sentence));
    if (message.empty()) message = eng::trim(std::string(snapshot_sentence));
    return lesson_lock(lesson_word, std::move(message), "Replay the completed puzzle");
}

eng::Dictionary semantic_lesson_lock_for_word(std::string_view raw_word) {
    return lesson_lock(dictionary_form(raw_word), "", "");
}

std::string current_semantic_lesson_title(std::string_view current_sentence, std::string_view lesson_word) {
    const std::string sentence = eng::trim(std::string(current_sentence));
    return sentence.empty() ? review_title_case(lesson_word) : sentence;
}

bool review_has_dictionary_word(std::string_view word_key, const eng::Dictionary& runtime_entries,
                                const eng::Dictionary& runtime_localized) {
    const std::string key(word_key);
    // The key is looked up as given, without cleaning or a base form. A runtime key counts even
    // when its record is empty, while a built-in row must hold something.
    return !wordhelp::dictionary_entry_row(key).empty() || !wordhelp::localized_meaning_row(key).empty() ||
           runtime_entries.has(key) || runtime_localized.has(key);
}

}  // namespace game::review
