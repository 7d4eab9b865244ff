/*
 * Turns generated puzzle data and its sentences into the display word of a solved puzzle. The
 * sources are tried from most to least direct: a word field, the part after " is for ", then the
 * first word of the fallback sentence that is not a stop word. Each step yields an empty string
 * when it finds nothing, which lets the next one run, and whatever is found leaves in title case.
 * Nothing here keeps state.
 */
#include "game/review/review_words.h"

#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/word_key_rules.h"

namespace game::review {

namespace {

// Entries must be lower case, because the words compared with them come out of dictionary_form.
constexpr std::array<std::string_view, 19> stop_words{
    "learn", "solve", "and", "build", "your", "progress", "step", "by", "current", "lesson",
    "is",    "for",   "the", "a",     "an",   "to",       "of",   "in", "on"};

bool is_stop_word(std::string_view word) {
    for (std::string_view stop : stop_words) {
        if (stop == word) return true;
    }
    return false;
}

// The order of the keys is their priority; a field that is absent or blank after trimming passes
// the turn to the next key.
std::string first_filled_text(const eng::Dictionary& data, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        std::string text = eng::trim(wordhelp::field_text(data, key).value_or(""));
        if (!text.empty()) return text;
    }
    return {};
}

// "A is for apple." gives "apple"; "" when the sentence has no such part.
std::string word_after_is_for(std::string_view sentence) {
    const eng::PackedStringArray parts = eng::split(eng::trim(sentence), " is for ", false);
    if (parts.size() < 2) return {};
    const std::string& second = parts[1];
    const std::size_t period = second.find('.');
    return eng::trim(period == std::string::npos ? second : second.substr(0, period));
}

}  // namespace

std::string plain_text(const eng::Variant& value) { return value.is_nil() ? std::string() : value.to_string(); }

std::string dictionary_form(std::string_view raw_word) {
    std::string word = wordhelp::normalize_dictionary_word(raw_word);
    // Only a to z count as letters here, so a normalized word made up of other characters comes
    // back empty.
    const bool has_letter = std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return has_letter ? word : std::string();
}

std::string review_title_case(std::string_view text) {
    const eng::PackedStringArray words = eng::split(eng::replace(text, "_", " "), " ", false);
    return eng::title_case(eng::join(words, " "));
}

std::string sentence_from_generated_data(const eng::Dictionary& data) {
    return first_filled_text(data,
                             {"generated_sentence_text", "sentence", "voice_line", "generated_voice_line", "message"});
}

std::string extract_review_word(std::string_view sentence) {
    std::string text = eng::trim(sentence);
    // Punctuation becomes a blank rather than vanishing, so "Build:apple." splits into "Build" and
    // "apple"; "build" is a stop word and "apple" is returned.
    for (char& c : text) {
        if (c == '.' || c == ',' || c == ':') c = ' ';
    }
    for (const std::string& part : eng::split(text, " ", false)) {
        std::string word = dictionary_form(part);
        if (!word.empty() && !is_stop_word(word)) return word;
    }
    return {};
}

std::string word_from_generated_data(const eng::Dictionary& data, std::string_view fallback_sentence) {
    const std::string field_word = first_filled_text(data, {"word", "generated_word", "lesson_word", "current_word"});
    if (!field_word.empty()) return review_title_case(field_word);
    // The key's presence decides, not its content: an empty generated_sentence_text still keeps
    // the fallback out of the " is for " search.
    const std::string sentence =
        data.has("generated_sentence_text") ? data.get("generated_sentence_text").to_string() : std::string(fallback_sentence);
    const std::string is_for_word = word_after_is_for(sentence);
    if (!is_for_word.empty()) return review_title_case(is_for_word);
    return review_title_case(extract_review_word(fallback_sentence));
}

}  // namespace game::review
