/*
 * Searches a payload for one usable teaching word, going from the most direct source to the least:
 * the word keys, the "is for" phrase in the sentence, then the token list. Each candidate must
 * pass the same placeholder test, and a rejected one sends the search on instead of ending it.
 * Lower-casing serves comparison only, so the caller gets the word in the payload's own casing. An
 * empty string means that no source had a usable word.
 */
#include "game/generator/authority_word.h"

#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::text_of;

namespace k = contract::keys;

// Array order is priority: when several keys hold valid words, the earliest listed here wins.
const eng::KeyName kWordKeys[] = {k::word,             k::generated_word,  k::image_authority_word,
                                  k::strict_visual_word, k::kids_object_word, k::alphabet_word,
                                  k::dictionary_word,  k::review_word,     k::visual_exact_word};
const char* const kPlaceholderWords[] = {"word", "this", "that", "puzzle", "letter"};


}  // namespace

bool valid_learning_word(std::string_view value) {
    const std::string word = eng::to_lower(eng::trim(value));
    if (word.empty()) return false;
    for (const char* placeholder : kPlaceholderWords) {
        if (word == placeholder) return false;
    }
    return true;
}

std::string extract_word_from_alphabet_sentence(std::string_view sentence) {
    const std::string trimmed = eng::trim(sentence);
    // The phrase is located in a lower-cased copy but the word is cut from the original, which
    // keeps its casing. For "A is for Apple." the match is at 1, and 1 + 8 skips the phrase to
    // give "Apple.".
    const std::int64_t at = eng::find(eng::to_lower(trimmed), " is for ");
    if (at < 0) return "";
    std::string rest = eng::substr(trimmed, at + 8);
    // Marks turn into spaces instead of vanishing, so "Apple,ant" yields "Apple" and not
    // "Appleant".
    for (const char* mark : {".", ",", "!", "?"}) rest = eng::replace(rest, mark, " ");
    const eng::PackedStringArray parts = eng::split(eng::trim(rest), " ", false);
    return parts.empty() ? "" : parts[0];
}

std::string authority_word_from_keys_or_sentence(const eng::Dictionary& payload) {
    for (eng::KeyName key : kWordKeys) {
        const eng::Variant* value = payload.find(key);
        if (value == nullptr) continue;
        std::string word = eng::trim(text_of(*value));
        if (valid_learning_word(word)) return word;
    }
    const std::string sentence = eng::trim(text_of(
        services::first_present(payload, {k::sentence, k::sentence_text, k::generated_sentence_text}, "")));
    if (std::string word = extract_word_from_alphabet_sentence(sentence); valid_learning_word(word)) return word;
    return "";
}

std::string extract_authority_word(const eng::Dictionary& payload) {
    if (std::string word = authority_word_from_keys_or_sentence(payload); !word.empty()) return word;
    const eng::Variant tokens = services::first_present(payload, {k::word_tokens, k::generated_word_tokens});
    if (tokens.is_array() || tokens.type() == eng::Variant::Type::PackedStringArray) {
        for (const std::string& raw : variant_to_packed_string_array(tokens)) {
            std::string token = eng::trim(raw);
            // The length test passes over single letters: the tokens "A", "big", "cat" give "big".
            if (valid_learning_word(token) && eng::char_count(token) > 1) return token;
        }
    }
    return "";
}

}  // namespace game::generator
