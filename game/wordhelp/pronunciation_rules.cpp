/*
 * Turns a raw word into the line system speech says, and picks the platform voice that says it. A
 * word passes through clean_audio_key, which makes a lookup key, and canonical_pronunciation_word,
 * which settles its case, before clear_word_tts_text builds the line. Voices take a separate path:
 * choose_voice searches the text that voice_text makes of each voice and returns the id that
 * voice_id_of reads from the chosen one.
 */
#include "game/wordhelp/pronunciation_rules.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"

namespace game::wordhelp {

namespace {

// Text for searching, not an id: a record's values are joined without their keys, so a keyword can
// match in any field.
std::string voice_text(const eng::Variant& voice) {
    if (voice.is_string()) return eng::to_lower(voice.as_string());
    if (!voice.is_dictionary()) return eng::to_lower(eng::variant_to_text(voice));
    std::vector<std::string> parts;
    for (const auto& [key, value] : voice.as_dictionary()) {
        parts.push_back(value.is_string() ? value.as_string() : eng::variant_to_text(value));
    }
    return eng::to_lower(eng::join(parts, " "));
}

}  // namespace

std::string clean_audio_key(std::string_view word) {
    std::string key = eng::to_lower(eng::trim(word));
    for (const char* blank : {" ", "-", "/", "\\"}) key = eng::replace(key, blank, "_");
    // Marks go before runs are collapsed, because removing one can join two underscores: "a . b"
    // becomes "a_._b", then "a__b", then "a_b".
    for (const char* mark : {".", ",", "!", "?", ":", ";"}) key = eng::replace(key, mark, "");
    while (key.find("__") != std::string::npos) key = eng::replace(key, "__", "_");
    key = eng::trim(key);
    // Runs are already collapsed, so at most one underscore is left at each end.
    if (!key.empty() && key.front() == '_') key.erase(0, 1);
    if (!key.empty() && key.back() == '_') key.pop_back();
    return key;
}

std::string canonical_pronunciation_word(std::string_view raw_word) {
    static const std::unordered_set<std::string_view> kAsTheyAre{"is", "do", "does", "doing", "was",
                                                                 "were", "am", "are", "the"};
    static const std::unordered_map<std::string_view, std::string_view> kLetters{{"a", "A"}, {"e", "E"}, {"i", "I"}};
    const std::string word = eng::trim(raw_word);
    if (word.empty()) return {};
    const std::string key = clean_audio_key(word);
    // Matching goes by the key, so "Is!" gives "is"; the last line of the function works on the
    // trimmed word instead.
    if (kAsTheyAre.count(key) != 0) return key;
    const auto letter = kLetters.find(key);
    if (letter != kLetters.end()) return std::string(letter->second);
    return eng::char_count(word) > 2 ? eng::title_case(word) : eng::to_lower(word);
}

std::string clear_word_tts_text(std::string_view raw_word) {
    static const std::unordered_map<std::string_view, std::string_view> kLines{
        {"is", "Listen. is. This is the word is."},
        {"do", "Listen. do. Do means to do an action."},
        {"does", "Listen. does. He does. She does."},
        {"was", "Listen. was. Was means something happened before."},
        {"were", "Listen. were. We were. They were."},
        {"am", "Listen. am. I am."},
        {"are", "Listen. are. You are. We are."},
        {"the", "Listen. the. The points to one clear thing."},
        {"a", "Listen. letter A. Say A."},
        {"e", "Listen. letter E. Say E."},
        {"i", "Listen. I. I means me, the speaker."},
    };
    const std::string canonical = canonical_pronunciation_word(raw_word);
    // Cleaned again because the canonical form may be upper case: "a" became "A", while the table
    // is keyed by "a".
    const std::string key = clean_audio_key(canonical);
    // A word of punctuation only, such as "?!", has text but no key and gets no line.
    if (key.empty()) return {};
    const auto line = kLines.find(key);
    if (line != kLines.end()) return std::string(line->second);
    return "Listen. " + canonical + ". Say " + canonical + ".";
}

std::string voice_id_of(const eng::Variant& voice) {
    if (!voice.is_dictionary()) return voice.is_string() ? voice.as_string() : eng::variant_to_text(voice);
    for (std::string_view key : {"id", "voice", "name"}) {
        // The first key present decides, even when its value is empty text.
        if (const eng::Variant* value = voice.as_dictionary().find(key)) {
            return value->is_string() ? value->as_string() : eng::variant_to_text(*value);
        }
    }
    return {};
}

std::string choose_voice(const std::vector<eng::Variant>& voices, bool prefer_keywords,
                         const std::vector<std::string>& keywords) {
    if (voices.empty()) return {};
    if (prefer_keywords) {
        // Voices form the outer loop, so their order decides, not that of the keywords.
        for (const eng::Variant& voice : voices) {
            const std::string text = voice_text(voice);
            for (const std::string& raw : keywords) {
                const std::string keyword = eng::to_lower(eng::trim(raw));
                // A blank keyword is skipped, since an empty string is found in any text.
                if (!keyword.empty() && eng::contains(text, keyword)) return voice_id_of(voice);
            }
        }
    }
    for (const eng::Variant& voice : voices) {
        if (!eng::contains(voice_text(voice), "male")) return voice_id_of(voice);
    }
    return voice_id_of(voices.front());
}

}  // namespace game::wordhelp
