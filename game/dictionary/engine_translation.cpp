// The translation chain: a word's meaning in a language from the stores,
// the built-in tables and the seeds, ending in a generated text.
#include "engine/core/string_utils.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/builtin_translations.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"
#include "game/dictionary/word_visuals.h"

namespace game::dictionary {

namespace {

// Trims but does not judge the text, unlike passing_cell below.
std::string cell(const eng::Dictionary& map, std::string_view lang) { return eng::trim(text_value(map.get(lang))); }

// The cell when it is a real text for the key, else empty.
std::string passing_cell(const eng::Dictionary& map, std::string_view lang, std::string_view key) {
    // The test needs the key to judge the text against its own word. An empty result tells callers
    // to try the next source.
    std::string text = cell(map, lang);
    return is_real_text(text, key) ? text : std::string();
}

}  // namespace

// Tries the localized store, then the extra table, then the store again for a plural's singular.
// An exact store entry settles the matter: if it lacks the language, the result is empty and the
// other two steps are not tried.
std::string GlobalVisualDictionaryEngine::runtime_translation_for_word(const std::string& word,
                                                                       const std::string& locale) const {
    std::string key = word_key(word);
    const std::string lang = clean_locale(locale);
    if (key.empty()) return {};
    const eng::Variant* entry = stores_->localized.find(key);
    if (!entry) {
        if (std::string extra = passing_cell(extra_translation_row(key), lang, key); !extra.empty()) return extra;
        // "cats" falls back to the entry for "cat". The length check keeps a lone "s" from
        // becoming an empty key. Just one letter is dropped, so "boxes" would look for "boxe".
        if (key.size() > 1 && key.back() == 's') entry = stores_->localized.find(key.substr(0, key.size() - 1));
        if (!entry) return {};
        // From here the text is judged against the singular, the word the entry belongs to.
        key.pop_back();
    }
    if (!entry->is_dictionary()) return {};
    return passing_cell(entry->as_dictionary(), lang, key);
}

std::string GlobalVisualDictionaryEngine::hard_translation_for_word(const std::string& word,
                                                                    const std::string& locale) const {
    const std::string key = word_key(word);
    if (key.empty()) return {};
    eng::Dictionary row = hard_translation_row(key);
    // The extra row is used when there is no hard row at all. A hard row that lacks the language
    // is not filled up from it.
    if (row.empty()) row = extra_translation_row(key);
    return passing_cell(row, clean_locale(locale), key);
}

// Takes the key and language as they are, so both must be normalized by the caller.
std::string GlobalVisualDictionaryEngine::seed_translation(const std::string& key, const std::string& lang) const {
    if (key.empty()) return {};
    const eng::Variant translations = visual_seed_for_word(stores_->seeds, key).get("translations");
    return translations.is_dictionary() ? passing_cell(translations.as_dictionary(), lang, key) : std::string();
}

// Reports whether the full banks are ready, loading them here at most once. After a failed attempt
// it keeps returning false, unless the banks get loaded by another route.
bool GlobalVisualDictionaryEngine::ensure_real_banks_before_generated_fallback() {
    if (treasure_loaded_) return true;
    if (treasure_loading_ || real_bank_forced_once_) return false;
    // Set before the load, so that a lookup made during loading returns false above and does not
    // start a second load.
    real_bank_forced_once_ = true;
    ensure_dictionary_treasure_loaded();
    return treasure_loaded_;
}

// The result is never empty. A grammar word gets its table text, another word a pair such as "Cat
// = a small pet", or its title on both sides when no English meaning is given.
std::string GlobalVisualDictionaryEngine::generated_local_fallback(const std::string& word, const std::string& locale,
                                                                   const std::string& english_meaning) const {
    const std::string key = word_key(word);
    if (std::string grammar = cell(core_grammar_row(key), clean_locale(locale)); !grammar.empty()) return grammar;
    const std::string title = title_form(key);
    std::string meaning = eng::trim(english_meaning);
    if (meaning.empty()) meaning = title;
    return title + " = " + meaning;
}

// Returns empty text when no source knows the word, and leaves the last resort to the caller:
// word_meaning keeps the word, localized_meaning_for_word generates a text.
std::string GlobalVisualDictionaryEngine::bank_meaning_for_word(const std::string& word, const std::string& locale) {
    const std::string lang = clean_locale(locale);
    const std::string key = word_key(word);
    // The first source with a real text wins: store, built-in tables, seeds. It is a lambda
    // because the same search runs again after a load.
    auto look_up = [&] {
        std::string text = runtime_translation_for_word(key, lang);
        if (text.empty()) text = hard_translation_for_word(key, lang);
        if (text.empty()) text = seed_translation(key, lang);
        return text;
    };
    if (std::string text = look_up(); !text.empty()) return text;
    // The costly load is put off until the first search fails, and the sub1s setting rules it out
    // entirely.
    if (!settings.qbk_dictionary_sub1s_mode_aaa && ensure_real_banks_before_generated_fallback()) {
        if (std::string text = look_up(); !text.empty()) return text;
    }
    return cell(core_grammar_row(key), lang);
}

// English returns the given meaning untouched, even if empty. Other languages always get some
// text.
std::string GlobalVisualDictionaryEngine::localized_meaning_for_word(const std::string& word, const std::string& locale,
                                                                     const std::string& english_meaning) {
    const std::string lang = clean_locale(locale);
    if (lang == "en") return english_meaning;
    if (std::string text = bank_meaning_for_word(word, lang); !text.empty()) return text;
    return generated_local_fallback(word_key(word), lang, english_meaning);
}

// Returns the whole language map, not one text, and does not trigger a load.
eng::Dictionary GlobalVisualDictionaryEngine::real_bank_translation_map_for_word(const std::string& word) const {
    const std::string key = word_key(word);
    if (key.empty()) return {};
    if (const eng::Variant* stored = stores_->localized.find(key); stored && stored->is_dictionary()) {
        const eng::Dictionary& map = stored->as_dictionary();
        bool usable = false;
        // One passing language is enough to accept the stored map. If none passes, the tables
        // below get their turn.
        for (const std::string_view code : kLanguageCodes) usable = usable || !passing_cell(map, code, key).empty();
        if (usable) {
            eng::Dictionary copy = map;
            if (cell(copy, "en").empty()) copy.set("en", title_form(key));
            return copy;
        }
    }
    // The extra table comes before the hard one here, the reverse of hard_translation_for_word.
    if (eng::Dictionary extra = extra_translation_row(key); !extra.empty()) return extra;
    if (eng::Dictionary hard = hard_translation_row(key); !hard.empty()) return hard;
    const eng::Variant translations = visual_seed_for_word(stores_->seeds, key).get("translations");
    // The word must have its own seed entry, a check that seed_translation does not make.
    return stores_->seeds.has(key) && translations.is_dictionary() ? translations.as_dictionary() : eng::Dictionary();
}

std::string GlobalVisualDictionaryEngine::translation_from_map(const eng::Dictionary& map, const std::string& locale,
                                                               const std::string& word) const {
    // An empty map ends here, before the grammar table is tried.
    if (map.empty()) return {};
    const std::string lang = clean_locale(locale);
    const std::string key = word_key(word);
    const std::string text = cell(map, lang);
    // Outside English, a cell that merely repeats the English word counts as missing and the
    // grammar table answers. English is exempt, since a match with the word is natural there.
    if (lang != "en" && (text.empty() || is_fake_same_as_english(text, key, lang)))
        return cell(core_grammar_row(key), lang);
    return is_real_text(text, key) ? text : std::string();
}

}  // namespace game::dictionary
