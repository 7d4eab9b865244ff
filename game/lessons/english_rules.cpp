/*
 * Builds and repairs short English sentences around one word, using word lists and ready sentences
 * from a single lesson table. Each public function cleans its word itself, directly or through the
 * one it calls, so raw words may be passed in. Sentence building tries the everyday table first,
 * then the object table, then patterns chosen by world and level. Polishing leans on the same
 * builders whenever a sentence is blank or does not fit its word.
 */
#include "game/lessons/english_rules.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_tables.h"

namespace game::lessons {
namespace {

constexpr std::string_view kTable = "english_rules";

// Each member is filled by its initializer when the object is made, so a new list needs only a
// member here and a key in the table.
struct EnglishTables {
    std::unordered_set<std::string> uncountable = table_set(kTable, "uncountable_nouns");
    std::unordered_set<std::string> always_the = table_set(kTable, "always_the_nouns");
    std::unordered_set<std::string> plural = table_set(kTable, "common_plural_nouns");
    // Beyond the short lists above: singular words that end in "s", more
    // mass nouns, and beginnings whose sound, not letter, picks "a" or "an",
    // so a lesson never says "These are bus.", "a bread" or "an unicorn".
    std::unordered_set<std::string> singular_s = table_set(kTable, "singular_nouns_ending_in_s");
    std::unordered_set<std::string> more_uncountable = table_set(kTable, "more_uncountable_nouns");
    // A list and not a set, because its entries are tested as beginnings of a word; vowel_sounds
    // holds whole words and can be looked up directly.
    std::vector<std::string> consonant_sounds = table_list(kTable, "consonant_sound_beginnings");
    std::unordered_set<std::string> vowel_sounds = table_set(kTable, "vowel_sound_words");
    std::unordered_map<std::string, std::string> daily = table_text_map(kTable, "daily_english_sentences");
    std::unordered_map<std::string, std::string> objects = table_text_map(kTable, "object_sentences");
    std::unordered_set<std::string> weather = table_set(kTable, "weather_sentences");
    // The order of the pairs is kept because polishing applies them one after another, each to the
    // result of the one before.
    std::vector<std::pair<std::string, std::string>> article_drops = read_pairs("article_drops");
    std::vector<std::string> plural_repairs = table_list(kTable, "plural_repairs");

    static std::vector<std::pair<std::string, std::string>> read_pairs(std::string_view key) {
        std::vector<std::pair<std::string, std::string>> out;
        const eng::Variant rows = lesson_table(kTable).get(key);
        // A missing or malformed key gives no pairs, and a row that is not exactly two items long
        // is skipped.
        if (!rows.is_array()) return out;
        for (const eng::Variant& row : rows.as_array()) {
            if (row.is_array() && row.as_array().size() == 2)
                out.emplace_back(row.as_array()[0].to_string(), row.as_array()[1].to_string());
        }
        return out;
    }
};

const EnglishTables& tables() {
    // Loaded on the first call; C++ runs this initialisation once even if several threads arrive
    // together.
    static const EnglishTables loaded;
    return loaded;
}

bool world_begins_with(std::string_view mode, std::string_view prefix) {
    return eng::begins_with(generator::normalize_puzzle_mode(mode), prefix);
}

// A missing key and a stored empty text look the same to the callers, and both make them try the
// next source.
std::string find_or_empty(const std::unordered_map<std::string, std::string>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

// "These are owls.", "I see water.", "I see an owl.".
std::string level_one_sentence(const std::string& word) {
    // Plural is asked first, so a word on both the plural and the uncountable list gets "These
    // are".
    if (language_is_plural_word(word)) return "These are " + word + ".";
    if (language_is_uncountable(word)) return "I see " + word + ".";
    return "I see " + language_object_phrase(word) + ".";
}

// "owls can fly" becomes "Owls can fly."; text that already ends in a stop, "!" or "?" gets no
// second mark.
std::string finish_sentence(std::string text) {
    if (!text.empty() && !eng::ends_with(text, ".") && !eng::ends_with(text, "!") && !eng::ends_with(text, "?"))
        text += ".";
    return eng::capitalize_first(text);
}

}  // namespace

std::string language_capitalize_word(std::string_view value) {
    return eng::capitalize_first(language_clean_word(value));
}

bool language_is_uncountable(std::string_view word) {
    const std::string w = language_clean_word(word);
    return tables().uncountable.count(w) > 0 || tables().more_uncountable.count(w) > 0;
}

// The lists outrank the spelling: a listed plural needs no "s", and a listed singular may end in
// one. Only then does the ending decide, so "cats" is plural while "glass" is not.
bool language_is_plural_word(std::string_view word) {
    const std::string w = language_clean_word(word);
    if (w.empty()) return false;
    if (tables().plural.count(w) > 0) return true;
    if (tables().singular_s.count(w) > 0) return false;
    return eng::ends_with(w, "s") && !eng::ends_with(w, "ss") && !language_is_uncountable(w);
}

// The order of the tests matters: uncountable and "the" words leave before sound is considered,
// and a whole-word "an" entry beats a consonant beginning that also matches. The first letter
// decides last, giving "an owl" and "a hat".
std::string language_article(std::string_view word) {
    const std::string w = language_clean_word(word);
    if (w.empty()) return "a";
    if (language_is_uncountable(w)) return "";
    if (tables().always_the.count(w) > 0) return "the";
    const EnglishTables& t = tables();
    if (t.vowel_sounds.count(w) > 0) return "an";
    const bool sounds_like_consonant = std::any_of(t.consonant_sounds.begin(), t.consonant_sounds.end(),
                                                   [&](const std::string& start) { return eng::begins_with(w, start); });
    if (sounds_like_consonant) return "a";
    // front() needs a character; the empty word has already returned above.
    return std::string_view("aeiou").find(w.front()) != std::string_view::npos ? "an" : "a";
}

std::string language_object_phrase(std::string_view word) {
    const std::string w = language_clean_word(word);
    if (w.empty()) return "a word";
    const std::string article = language_article(w);
    // A plural goes out bare even when language_article gives it "the".
    if (language_is_uncountable(w) || language_is_plural_word(w) || article.empty()) return w;
    return article + " " + w;
}

std::string language_daily_sentence(std::string_view word, std::int64_t /*level*/, std::string_view mode) {
    const std::string w = language_clean_word(word);
    if (w.empty()) return "";
    if (std::string row = find_or_empty(tables().daily, w); !row.empty()) return row;
    // In a world whose normalised mode begins with "simple_", any non-empty word gets a sentence
    // here. The natural and polishing functions therefore stop at this result there and do not
    // reach their later rules.
    if (world_begins_with(mode, "simple_")) return level_one_sentence(w);
    return "";
}

std::string language_natural_object_sentence(std::string_view word, std::int64_t level, std::string_view mode) {
    std::string w = language_clean_word(word);
    if (w.empty()) w = "word";
    if (std::string daily = language_daily_sentence(w, level, mode); !daily.empty()) return daily;
    if (std::string row = find_or_empty(tables().objects, w); !row.empty()) return row;
    if (world_begins_with(mode, "psychology"))
        return level <= 1 ? level_one_sentence(w) : language_capitalize_word(w) + " helps us grow.";
    if (level <= 1) return level_one_sentence(w);
    if (level == 2) return "I can learn about " + language_object_phrase(w) + ".";
    if (level == 3) return language_capitalize_word(w) + " helps me learn new words.";
    return "I use " + language_object_phrase(w) + " to build strong English.";
}

std::string language_polish_sentence(std::string_view sentence, std::string_view focus_word, std::int64_t level,
                                     std::string_view mode) {
    std::string s = eng::trim(sentence);
    const std::string w = language_clean_word(focus_word);
    if (s.empty()) return language_natural_object_sentence(w, level, mode);
    // This must precede the everyday lookup, which would otherwise replace the weather sentence
    // with the focus word's own. The match is exact, including case and end mark.
    if (tables().weather.count(s) > 0) return s;
    // An everyday sentence replaces the given one entirely, however good that was.
    if (std::string daily = language_daily_sentence(w, level, mode); !daily.empty()) return daily;
    if (eng::begins_with(s, "I is for ")) s = "The letter " + s;
    for (const auto& [wrong, right] : tables().article_drops) s = eng::replace(s, wrong, right);
    for (const std::string& plural : tables().plural_repairs) {
        // The full stop is part of the pattern, so with "owls" listed "This is a owls." is
        // repaired, while "This is owls at night." is left to the check below.
        for (const std::string& wrong : {"This is a " + plural + ".", "This is " + plural + "."})
            s = eng::replace(s, wrong, "These are " + plural + ".");
    }
    if (!w.empty()) {
        // Here the whole sentence is replaced, not just its opening: for "owls", "This is owls at
        // night." becomes "These are owls."
        if (language_is_plural_word(w) && eng::begins_with(s, "This is ")) return "These are " + w + ".";
        if (language_is_uncountable(w) &&
            (eng::contains(s, "This is ") || eng::contains(s, "I see a ") || eng::contains(s, "I see an ")))
            return language_natural_object_sentence(w, level, mode);
    }
    return finish_sentence(s);
}

std::string language_build_payload_sentence(std::string_view word, std::string_view existing_sentence,
                                            std::int64_t level, std::string_view mode) {
    std::string polished = language_polish_sentence(existing_sentence, word, level, mode);
    // Polishing already answers a blank sentence, so this fallback matters only when the table
    // replacements leave no text at all.
    return polished.empty() ? language_natural_object_sentence(word, level, mode) : polished;
}

}  // namespace game::lessons
