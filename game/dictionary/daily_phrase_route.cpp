/*
 * Turns parsed phrase libraries into id lists that decide which phrase is served when, and builds
 * the record handed out for one phrase. collect stores the phrases, files their ids under the
 * letter of their learning word and, when a route plan is present, adds its lists and rebuilds the
 * opening loop; phrase_record reads the phrases back by id. The lists keep the order of first
 * arrival and hold no id twice. The learning word, the slot arithmetic and the sentence harvest
 * are free functions that share no state with the class.
 */
#include "game/dictionary/daily_phrase_route.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/string_utils.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

bool holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void append_new(std::vector<std::string>& list, const std::string& id) {
    if (!id.empty() && !holds(list, id)) list.push_back(id);
}

// Ids of an array as trimmed texts, without empties or repeats.
std::vector<std::string> id_list(const eng::Variant& value) {
    std::vector<std::string> out;
    if (!value.is_array()) return out;
    for (const eng::Variant& item : value.as_array()) append_new(out, eng::trim(text_value(item)));
    return out;
}

void append_to_keyed_list(eng::Dictionary& lists, const std::string& key, const std::string& id) {
    eng::PackedStringArray list = lists.get(key, eng::PackedStringArray()).as_packed_strings();
    if (list.has(id)) return;
    list.push_back(id);
    lists.set(key, list);
}

// The order of keys is their priority. Presence decides, not content: a blank phrase_en still
// hides a filled sentence_en.
const eng::Variant* first_present(const eng::Dictionary& object, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        if (const eng::Variant* v = object.find(key)) return v;
    return nullptr;
}

// phrase_en, else sentence_en, else sentence, else translations.en.
std::string registration_text(const eng::Dictionary& phrase) {
    if (const eng::Variant* v = first_present(phrase, {"phrase_en", "sentence_en", "sentence"}))
        return eng::trim(text_value(*v));
    const eng::Variant translations = phrase.get("translations");
    if (translations.is_dictionary() && translations.as_dictionary().has("en"))
        return eng::trim(text_value(translations.as_dictionary().get("en")));
    return {};
}

// phrase_en, else translations.en, else empty.
std::string english_text(const eng::Dictionary& phrase) {
    if (phrase.has("phrase_en")) return eng::trim(text_value(phrase.get("phrase_en")));
    const eng::Variant translations = phrase.get("translations");
    if (translations.is_dictionary() && translations.as_dictionary().has("en"))
        return eng::trim(text_value(translations.as_dictionary().get("en")));
    return {};
}

// n must be above zero. The C++ remainder takes the sign of the left side, so -3 % 10 is -3, which
// is lifted here to 7.
std::int64_t non_negative_mod(std::int64_t value, std::int64_t n) {
    const std::int64_t r = value % n;
    return r < 0 ? r + n : r;
}

}  // namespace

std::string daily_learning_word(std::string_view text) {
    static const std::unordered_set<std::string_view> stop{
        "a",   "an",    "the",  "i",   "you",  "we",   "they", "he",    "she",    "it",  "my",    "your", "our",  "their",
        "his", "her",   "this", "that", "these", "those", "is", "am",   "are",    "was", "were",  "be",   "been", "do",
        "does", "did",  "have", "has", "had",  "can",  "could", "will", "would", "should", "may", "might", "must", "to",
        "of",  "in",    "on",   "at",  "for",  "with", "from", "as",    "and",    "or",  "but",   "please"};
    std::string lowered = eng::to_lower(text);
    for (char& c : lowered)
        if (std::string_view(".,!?:;'()[]{}\"").find(c) != std::string_view::npos) c = ' ';
    for (const std::string& raw : eng::split(lowered, " ", false).items) {
        const std::string piece = eng::trim(raw);
        if (piece.empty() || stop.count(piece)) continue;
        std::string letters;
        for (const char c : piece)
            if (c >= 'a' && c <= 'z') letters.push_back(c);
        if (letters.size() >= 2) return letters;
    }
    return {};
}

std::string daily_learning_letter(std::string_view text) {
    const std::string word = daily_learning_word(text);
    return word.empty() ? std::string() : std::string(1, char(word[0] - 'a' + 'A'));
}

// Slots below 1 count as 1 and do not wrap backwards; higher ones fold in tens, so 0 gives 1, 11
// gives 1 and 23 gives 3.
int daily_route_slot(std::int64_t slot_index) {
    return int(non_negative_mod(std::max<std::int64_t>(1, slot_index) - 1, kDailyPhrasesPerRouteBlock)) + 1;
}

// With n = 7, cycle 2 and slot 3 the cycle part is 2 * 3 % 7 = 6, and 6 + 3 - 1 = 8 folds to place
// 1, the same as 22 % 7. An empty list also yields 0, so the caller must check the size before
// indexing.
std::int64_t daily_route_place(std::int64_t slot_index, std::int64_t cycle_index, std::int64_t n) {
    if (n <= 0) return 0;
    // (cycle * 10 + slot) mod n, folded step by step so no product overflows.
    const std::int64_t cycle_part = non_negative_mod(cycle_index, n) * (kDailyPhrasesPerRouteBlock % n) % n;
    return non_negative_mod(cycle_part + daily_route_slot(slot_index) - 1, n);
}

// An object is first read as a sentence record, then its members are walked as well, so a sentence
// nested inside another record is found too.
void collect_sentence_translations(const eng::Variant& value, eng::Dictionary& sentence_store) {
    if (value.is_array()) {
        for (const eng::Variant& item : value.as_array()) collect_sentence_translations(item, sentence_store);
        return;
    }
    if (!value.is_dictionary()) return;
    const eng::Dictionary& object = value.as_dictionary();
    const eng::Variant* sentence_value = first_present(object, {"sentence_en", "sentence", "phrase_en"});
    const std::string sentence = sentence_value ? eng::trim(text_value(*sentence_value)) : std::string();
    eng::Variant translations = eng::Dictionary();
    if (object.has("sentence_translations")) translations = object.get("sentence_translations");
    else if (object.has("phrase_en")) translations = object.get("translations", eng::Dictionary());
    if (!sentence.empty() && translations.is_dictionary()) {
        const eng::Dictionary cleaned = clean_translation_map(translations.as_dictionary(), sentence);
        const std::string key = sentence_key(sentence);
        if (!key.empty()) {
            const eng::Variant* stored = sentence_store.find(key);
            if (!stored || !stored->is_dictionary()) {
                sentence_store.set(key, cleaned);
            } else {
                eng::Dictionary merged = stored->as_dictionary();
                // Only gaps are filled: a stored map with an en text and a blank fa that meets new
                // fa and fr texts gains both and keeps its en.
                for (const auto& [code, text] : cleaned)
                    if (eng::trim(text_value(merged.get(code))).empty()) merged.set(code, text);
                sentence_store.set(key, merged);
            }
        }
    }
    for (const auto& [name, member] : object)
        if (member.is_dictionary() || member.is_array()) collect_sentence_translations(member, sentence_store);
}

// A phrase without a learning word still enters all_ids_, so it can fill the opening loop though
// it has no letter list.
void DailyPhraseRoute::register_entry(const std::string& id, const eng::Dictionary& phrase) {
    append_new(all_ids_, id);
    const std::string letter = daily_learning_letter(registration_text(phrase));
    if (!letter.empty()) append_to_keyed_list(ids_by_letter_, letter, id);
}

void DailyPhraseRoute::collect(const eng::Variant& library) {
    if (!library.is_dictionary()) return;
    const eng::Dictionary& root = library.as_dictionary();
    if (const eng::Variant* entries = root.find("entries"); entries && entries->is_array()) {
        for (const eng::Variant& item : entries->as_array()) {
            if (!item.is_dictionary()) continue;
            const std::string id = eng::trim(text_value(item.as_dictionary().get("id")));
            if (id.empty()) continue;
            entries_by_id_.set(id, item);
            register_entry(id, item.as_dictionary());
        }
    }
    const eng::Variant plan = root.get("route_plan");
    if (!plan.is_dictionary()) return;
    const eng::Dictionary& p = plan.as_dictionary();
    // Plan ids are taken over without a look at the stored phrases, so a plan may name phrases of
    // a library collected later; rebuild_opening_loop is where unknown ids drop out.
    for (const std::string& id : id_list(p.get("before_13_free_puzzles"))) append_new(opening_plan_, id);
    if (const eng::Variant between = p.get("between_letters"); between.is_dictionary()) {
        for (const auto& [name, ids] : between.as_dictionary()) {
            const std::string letter = eng::to_upper(eng::trim(name));
            for (const std::string& id : id_list(ids)) append_to_keyed_list(between_letters_, letter, id);
        }
    }
    for (const std::string& id : id_list(p.get("reserve_rotation"))) append_new(reserve_, id);
    rebuild_opening_loop();
}

// Planned ids come first, then other stored phrases in arrival order until ten are reached. Six
// planned ids of which one is unknown give five, and all_ids_ supplies the other five if it can.
void DailyPhraseRoute::rebuild_opening_loop() {
    opening_loop_.clear();
    for (const auto* list : {&opening_plan_, &all_ids_}) {
        for (const std::string& id : *list) {
            if (opening_loop_.size() >= std::size_t(kDailyPhrasesPerRouteBlock)) return;
            if (entries_by_id_.has(id)) append_new(opening_loop_, id);
        }
    }
}

// The pointer leads into the stored list, so it must not be kept across a collect. Letters are
// filed in upper case; null means that no phrase was filed under the letter.
const std::vector<std::string>* DailyPhraseRoute::letter_ids(std::string_view letter) const {
    const eng::Variant* list = ids_by_letter_.find(letter);
    return list ? &list->as_packed_strings().items : nullptr;
}

eng::Dictionary DailyPhraseRoute::phrase_record(const std::string& id, std::string_view locale) const {
    const eng::Variant* stored = id.empty() ? nullptr : entries_by_id_.find(id);
    if (!stored || !stored->is_dictionary()) return {};
    const eng::Dictionary& phrase = stored->as_dictionary();
    const std::string english = english_text(phrase);
    const eng::Variant translations_value = phrase.get("translations");
    const eng::Dictionary translations =
        translations_value.is_dictionary() ? translations_value.as_dictionary() : eng::Dictionary();
    const std::string lang = clean_locale(locale);
    // The text falls back from the asked language to the en translation and then to the English
    // phrase: "fa-IR" is reduced to "fa" first, and without a fa member the en text is used.
    std::string localized = english;
    if (translations.has(lang)) localized = eng::trim(text_value(translations.get(lang)));
    else if (translations.has("en")) localized = eng::trim(text_value(translations.get("en")));
    // A stored phrase without English text still gets a full record, with ok false, while an
    // unknown id gets an empty map; callers may meet both.
    return {{"ok", !english.empty()},
            {"id", id},
            {"sentence", english},
            {"phrase_en", english},
            {"localized_sentence", localized},
            {"translations", translations},
            {"category", phrase.has("category") ? text_value(phrase.get("category")) : std::string("daily_communication")},
            {"route_role", text_value(phrase.get("route_role"))},
            {"after_letter", text_value(phrase.get("after_letter"))},
            {"slot", clamped_whole_number(phrase.get("slot"), 0, -1000000, 1000000)},
            {"tts", phrase.get("tts", eng::Dictionary())},
            {"learning_word", daily_learning_word(english)},
            {"learning_letter", daily_learning_letter(english)},
            {"source", "DAILY_COMMUNICATION_400_ALPHABETIC_ROUTE_AAA"}};
}

}  // namespace game::dictionary
