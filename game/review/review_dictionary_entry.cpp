/*
 * Starts from the stored entry of a word, the runtime one before the built-in one, and fills just
 * the fields that are blank. The entry is looked up by a base key, but the filler text is made
 * from the cleaned word itself, so the two may be about different forms.
 */
#include "game/review/review_dictionary_entry.h"

#include "engine/core/string_utils.h"
#include "game/wordhelp/builtin_word_tables.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/word_key_rules.h"

namespace game::review {

namespace {

constexpr std::string_view english_meaning{"english_meaning"};
constexpr std::string_view example{"example"};
constexpr std::string_view example_2{"example_2"};

// A missing field counts as blank, and so does one holding only whitespace.
bool is_blank(const eng::Dictionary& entry, std::string_view key) {
    return eng::trim(wordhelp::field_text(entry, key).value_or("")).empty();
}

}  // namespace

std::string second_dictionary_example(std::string_view word_key) { return wordhelp::idiom_dictionary_example(word_key); }

eng::Dictionary review_dictionary_entry(std::string_view word_key, const eng::Dictionary& runtime_entries) {
    const std::string clean_word = wordhelp::normalize_dictionary_word(word_key);
    // The callback accepts keys from both sources, so a word known only at runtime can also serve
    // as the base key.
    const std::string base_key = wordhelp::dictionary_lookup_base_key(clean_word, [&](const std::string& key) {
        return runtime_entries.has(key) || wordhelp::builtin_tables_know(key);
    });
    // Copies share nothing once written to, so the tables never change.
    eng::Dictionary entry = runtime_entries.has(base_key) ? runtime_entries.get(base_key).as_dictionary()
                                                          : wordhelp::dictionary_entry_row(base_key);
    if (is_blank(entry, english_meaning)) entry.set(english_meaning, wordhelp::fallback_dictionary_meaning(clean_word));
    if (is_blank(entry, example)) entry.set(example, wordhelp::first_dictionary_example(clean_word));
    if (is_blank(entry, example_2)) entry.set(example_2, second_dictionary_example(clean_word));
    return entry;
}

}  // namespace game::review
