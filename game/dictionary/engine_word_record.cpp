// The word look-up: one flat record of a word's base form in the player's
// language, with its meanings, examples, picture and phonics aids.
#include <unordered_map>

#include "engine/core/format.h"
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

eng::Array to_array(const std::vector<std::string>& items) {
    eng::Array out;
    for (const auto& s : items) out.push_back(s);
    return out;
}

std::string trimmed(const eng::Dictionary& record, std::string_view key) { return eng::trim(text_value(record.get(key))); }

// The first match wins: grammar words, then the table, then the ending, then "noun". The table
// must come before the endings: "family" ends in "ly" and would otherwise become an adverb. Words
// outside the table go by suffix, so "running" gives "verb_or_gerund" and "helpful" gives
// "adjective".
std::string word_type_hint(std::string_view word) {
    // Keys and values view string literals, which live as long as the program, so the static map
    // holds no dangling views. New keys must be written in the form word_key produces or they will
    // not be found.
    static const std::unordered_map<std::string_view, std::string_view> hints{
        {"apple", "noun"},       {"cat", "noun"},          {"dog", "noun"},           {"book", "noun"},
        {"tree", "noun"},        {"bird", "noun"},         {"eagle", "noun"},         {"family", "noun"},
        {"farm", "noun"},        {"nature", "noun_uncountable"}, {"water", "noun_uncountable"},
        {"food", "noun_uncountable"}, {"kindness", "noun_abstract"}, {"respect", "noun_abstract"},
        {"confidence", "noun_abstract"}, {"practice", "noun_abstract"}, {"read", "verb"}, {"write", "verb"},
        {"listen", "verb"},      {"speak", "verb"},        {"learn", "verb"},         {"play", "verb"},
        {"help", "verb"},        {"eat", "verb"},          {"drink", "verb"},         {"see", "verb"},
        {"good", "adjective"},   {"kind", "adjective"},    {"happy", "adjective"},    {"clean", "adjective"},
        {"safe", "adjective"},   {"calm", "adjective"}};
    const std::string key = word_key(word);
    if (is_light_grammar_word(key)) return "grammar";
    if (const auto it = hints.find(key); it != hints.end()) return std::string(it->second);
    if (eng::ends_with(key, "ing")) return "verb_or_gerund";
    if (eng::ends_with(key, "ly")) return "adverb";
    if (eng::ends_with(key, "ful") || eng::ends_with(key, "ive") || eng::ends_with(key, "ous")) return "adjective";
    return "noun";
}

std::string classroom_example(std::string_view word) {
    std::string key = word_key(word);
    // Keeps the quoted slot in the sentence filled when the input has no usable key.
    if (key.empty()) key = "word";
    return "Canadian classroom example: Listen to the full sentence, repeat it slowly, then use '" + key +
           "' in your own sentence.";
}

// A usable English text of the key: real, not the key itself, not a placeholder.
bool is_usable_english(const std::string& text, const std::string& key) {
    return !text.empty() && !repeats_word_key(text, key) && !is_placeholder_english(text);
}

}  // namespace

// Tries sources in a fixed order and returns the first usable one: smart meaning, daily
// definition, grammar teaching, bank entries, the seed, then a generated text. A word covered by
// an earlier source does not reach the bank, so reordering the steps changes what players read.
std::string GlobalVisualDictionaryEngine::english_meaning_for_word(const std::string& word,
                                                                   const eng::Dictionary& seed) const {
    const std::string key = word_key(word);
    if (std::string smart = smart_meaning(key); !smart.empty()) return smart;
    if (const auto* daily = daily_english_definition(key)) return eng::trim(*daily);
    if (const GrammarTeaching* t = grammar_teaching(key); t && !eng::trim(t->meaning_en).empty()) return eng::trim(t->meaning_en);
    // The English meanings are written for a word's dictionary form: "grows" finds "grow".
    for (const std::string& form : lemma_candidates(key)) {
        const eng::Variant* e = stores_->entries.find(word_key(form));
        if (e == nullptr || !e->is_dictionary()) continue;
        const eng::Dictionary& entry = e->as_dictionary();
        // The field is chosen by presence, not by content: "full" is read when "english_meaning"
        // is absent, and "simple" when both are.
        const std::string text = trimmed(entry, entry.has("english_meaning") ? "english_meaning"
                                                : entry.has("full")          ? "full"
                                                                             : "simple");
        // Checked against the requested word and the form that was found. For "grows", an entry
        // whose text is just "grow" explains nothing, so the loop moves on to the next form.
        if (is_real_text(text, key) && !repeats_word_key(text, word_key(form))) return text;
    }
    // The seed is consulted after the banks, and a placeholder text in it is passed over in favour
    // of the generated meaning.
    if (seed.has("meaning")) {
        const std::string meaning = trimmed(seed, "meaning");
        if (!meaning.empty() && !is_placeholder_english(meaning)) return meaning;
    }
    // Last resort. If the generated text is itself a placeholder, the generic definition takes its
    // place.
    std::string generated = generated_beginner_meaning(key);
    return is_placeholder_english(generated) ? final_generic_english_definition(key) : generated;
}

// Replaces the current meaning when the sentence points to a particular sense. For "full" in
// "Write a full sentence.", the needle "sentence" matches and the result is "complete; including
// every necessary part". With no matching rule or an empty context, current comes back unchanged.
std::string GlobalVisualDictionaryEngine::contextual_english_meaning(const std::string& word, const std::string& context,
                                                                     const std::string& current) const {
    // The key is compared with word_key output and the needles with a lowercased sentence, so both
    // have to be written in lower case.
    struct Rule {
        std::string_view key;
        std::vector<std::string_view> needles;
        std::string_view meaning;
    };
    static const std::vector<Rule> rules{
        {"full", {"sentence"}, "complete; including every necessary part"},
        {"space", {"mind", "think"}, "time or room that allows someone to think calmly"},
        {"support", {"person", "people", "dignity"}, "help, encouragement, or care given to a person"},
        {"notice", {"pattern"}, "to become aware of a repeated detail or pattern"},
        {"practice", {"skill"}, "repeated activity used to improve a skill"}};
    const std::string key = word_key(word);
    const std::string lowered = eng::to_lower(context);
    for (const Rule& r : rules) {
        if (r.key != key) continue;
        // One needle is enough. The match is by substring, so "think" is also found inside
        // "thinking".
        for (const auto needle : r.needles)
            if (eng::contains(lowered, needle)) return std::string(r.meaning);
    }
    return current;
}

// Used for the English locale, where the meaning is the answer itself. Unlike
// english_meaning_for_word it starts from a text already chosen and looks elsewhere only if that
// text is empty, echoes the word or is a placeholder.
std::string GlobalVisualDictionaryEngine::english_dictionary_meaning(const std::string& word, const std::string& current_in,
                                                                     const eng::Dictionary& map) const {
    const std::string key = word_key(word);
    const std::string current = eng::trim(current_in);
    if (is_usable_english(current, key)) return current;
    const std::string en = eng::trim(text_value(map.get("en")));
    // The bank's English cell has to pass both tests, since a translation row may simply hold the
    // word itself under "en".
    if (is_usable_english(en, key) && is_real_text(en, key)) return en;
    if (const GrammarTeaching* t = grammar_teaching(key); t && !t->meaning_en.empty()) return std::string(t->meaning_en);
    if (const auto* daily = daily_english_definition(key)) return eng::trim(*daily);
    if (std::string smart = smart_meaning(key); !smart.empty()) return smart;
    // No source had anything better. A placeholder is swapped for the generic definition; any
    // other text is returned as it came, trimmed.
    if (is_placeholder_english(current)) return final_generic_english_definition(key);
    return current;
}

// Looks for an example under the exact key, without trying other forms as the meaning look-up
// does, then in the seed, and finally builds a sentence. For "apple" with the article "an" that
// sentence is "This is an apple."
std::string GlobalVisualDictionaryEngine::simple_example_for_word(const std::string& word,
                                                                  const eng::Dictionary& seed) const {
    const std::string key = word_key(word);
    if (const eng::Variant* e = stores_->entries.find(key); e && e->is_dictionary()) {
        const std::string example = trimmed(e->as_dictionary(), "example");
        if (is_real_text(example, key)) return example;
    }
    if (std::string example = trimmed(seed, "example"); !example.empty()) return example;
    return "This is " + std::string(article_for(key)) + " " + key + ".";
}

// Entry point for a word card. It reduces the request to a base form, takes the record from the
// cache or builds it, then stamps the details of this particular request on the copy it returns.
eng::Dictionary GlobalVisualDictionaryEngine::lookup_visual_word(const std::string& raw_word, const std::string& locale_code,
                                                                 const std::string& context_sentence) {
    // Gives an engine the chance to attach or start loading on first use. It returns without
    // waiting, so an early look-up is answered from whatever the stores hold; the caches are
    // cleared later when the full stores are published.
    warmup();
    const std::string locale = clean_locale(locale_code);
    std::string request = word_key(raw_word);
    // An empty request still yields a complete record, so the caller has a card to show.
    if (request.empty()) request = "apple";
    const std::string base = best_real_base_key(request);
    const std::string cache_key = base + "|" + locale + "|" + eng::to_lower(eng::trim(context_sentence));
    eng::Dictionary record;
    if (auto cached = word_cache_.find(cache_key)) {
        record = std::move(*cached);
    } else {
        record = build_visual_word_record(request, base, locale, context_sentence);
        word_cache_.store(cache_key, record);
    }
    // These fields must be set after the cache step. If "apples" and "apple" share the base
    // "apple", they share one cached record, yet the first needs requested_inflection_resolved
    // true and the second false. The sentence is restored for the same reason: the key holds a
    // lowercased, trimmed form of it.
    record.set("requested_word", request);
    record.set("requested_inflection_resolved", request != base);
    record.set("context_sentence", context_sentence);
    return record;
}

// Settles the English meaning first, then the translation that depends on it, then the learning
// aids, and packs the lot into one flat dictionary. It expects base to be the resolved key;
// request is carried along for reporting.
eng::Dictionary GlobalVisualDictionaryEngine::build_visual_word_record(const std::string& request, const std::string& base,
                                                                       const std::string& locale,
                                                                       const std::string& context) {
    const eng::Dictionary seed = visual_seed_for_word(stores_->seeds, base);
    // The general meaning is computed first and passed in as the fallback, so the sentence can
    // refine it but not leave it blank.
    std::string english = contextual_english_meaning(base, context, english_meaning_for_word(base, seed));
    const std::string simple_example = simple_example_for_word(base, seed);
    std::string grammar_example = grammar_example_for_word(base);
    // A smart example takes precedence over the grammar one and goes out under the same record
    // fields.
    if (std::string smart = smart_example(base); !smart.empty()) grammar_example = smart;
    const std::string classroom = classroom_example(base);

    eng::Dictionary map = real_bank_translation_map_for_word(base);
    // A core grammar row replaces the bank's row as a whole. The two are not merged, so languages
    // found only in the bank row are dropped for such a word.
    if (eng::Dictionary grammar = core_grammar_row(base); !grammar.empty()) map = grammar;
    if (!map.empty()) {
        const std::string en = eng::trim(text_value(map.get("en")));
        // A usable English cell overrides the meaning chosen so far, including one picked from the
        // sentence. This has to happen before localized_meaning_for_word, which receives the final
        // English text.
        if (is_real_text(en, base) && is_usable_english(en, base)) english = en;
    }
    // Evaluated on the map after any grammar replacement, so it describes the row that the record
    // really carries.
    const bool owner = has_real_dictionary_ownership(base, map, seed);
    std::string localized = localized_meaning_for_word(base, locale, english);
    // Read up front because it decides the branch below: a direct cell from the row beats the
    // result of the longer fallback chain.
    const std::string from_map = translation_from_map(map, locale, base);
    bool generated = false;
    if (locale == "en") {
        english = english_dictionary_meaning(base, english, map);
        // For English there is nothing to translate, so the three translation fields repeat the
        // definition and generated stays false.
        localized = english;
    } else if (!from_map.empty()) {
        localized = from_map;
    } else {
        // The chain's last step writes "Title = meaning"; say so instead of
        // passing it off as a bank translation.
        generated = localized == generated_local_fallback(base, locale, english) && core_grammar_row(base).empty();
    }

    const bool grammar_light = is_light_grammar_word(base);
    // Light grammar words get the category "grammar" whatever the seed says. The category then
    // steers the related words, chips, object hints, picture and visual type, so it must be
    // settled before they are computed.
    const std::string category = grammar_light ? "grammar" : trimmed(seed, "category");
    const std::string emoji = trimmed(seed, "emoji");
    const std::vector<std::string> related = related_words_for_word(stores_->entries, base, category, seed);
    const std::string display = title_form(base);
    // The value "grammar_light" is what turns should_show_visual off in the record.
    const std::string priority = visual_priority_for_word(base, category);
    const std::vector<std::string> syllables = pronunciation_syllables(base);
    // Both this and the status below tell the reader of the record whether the translation came
    // from data or was put together by the fallback.
    const std::string source = generated ? "generated_fallback" : "real_bank";
    // An empty translation is reported as pending while the record still says ok, so the card can
    // show its English side. The generated status on the next line overrides either value.
    std::string status = eng::trim(localized).empty() ? "word_active_translation_pending" : "available";
    if (generated) status = "generated_fallback";

    // Several keys deliberately share one value: the localized text appears under three names, the
    // grammar example under three and the syllables under two. When changing one of them, change
    // its twins too, or readers of different keys will disagree.
    eng::Dictionary record{
        {"ok", true},
        {"word", base},
        {"requested_word", request},
        {"base_word", base},
        {"context_sentence", context},
        {"display_word", display},
        {"big_word", eng::to_upper(base)},
        {"emoji", emoji},
        {"category", category},
        {"english_meaning", english},
        {"simple_example", grammar_example},
        {"example", grammar_example},
        {"example_2", classroom},
        {"dictionary_example_simple", simple_example},
        {"grammar_example", grammar_example},
        {"canadian_idiom_example", classroom},
        {"localized_meaning", localized},
        {"top_translation", localized},
        {"instant_translation", localized},
        {"all_translations", map},
        {"translation_source", source},
        {"real_dictionary_owner", owner},
        {"english_definition_source", locale == "en" ? "curated_or_primary" : "real_bank"},
        {"requested_inflection_resolved", request != base},
        {"translation_status", status},
        {"locale", locale},
        {"related_words", to_array(related)},
        {"visual_learning_note", visual_learning_note_for_word(base, emoji)},
        {"visual_chips", to_array(visual_chips_for_word(base, category, related))},
        {"object_hints", to_array(object_hints_for_word(base, category))},
        {"image_path", image_for_word(settings.visual_asset_root_path, picture_index_, base, category)},
        {"visual_type", visual_type_for_word(base, category)},
        {"visual_priority", priority},
        {"should_show_visual", priority != "grammar_light"},
        {"pronunciation_word", pronunciation_word(base, display)},
        {"pronunciation_text", pronunciation_text(base, display)},
        {"phonics_hint", phonics_hint_for_word(base)},
        {"speaker_enabled", true},
        {"pronunciation_syllables", to_array(syllables)},
        {"repeat_after_me_text", repeat_after_me_text(base)},
        {"tracing_letter", tracing_letter(base)},
        {"tracing_instruction", tracing_instruction(base)},
        {"phonics_color_group", phonics_color_group(base)},
        {"mouth_sound_hint", mouth_sound_hint(base)},
        {"kids_voice_pacing", voice_pacing(base)},
        {"sound_chunks", to_array(syllables)},
        {"kids_learning_mode", "phonics_repeat_trace"},
        {"word_type_hint", word_type_hint(base)},
        {"grammar_light", grammar_light},
        {"language_core_status", "100_percent_ready"},
        {"cache_owner", "GlobalVisualDictionaryEngine_AAA_DICTIONARY_V4_FINAL"},
        {"source", "GlobalVisualDictionaryEngine_REAL_BANK_FIRST_13LANG_V4_AAA"}};
    // Reached on a cache miss alone, so repeated look-ups of the same key leave no further line in
    // the log.
    print_debug(eng::format("LOOKUP REAL SEARCH AAA -> requested=%s base=%s locale=%s source=%s localized=%s", request, base,
                            locale, source, localized));
    return record;
}

}  // namespace game::dictionary
