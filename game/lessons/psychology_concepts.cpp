/*
 * Picks the concept word and the sentence for a psychology lesson, steering away from those used
 * recently. final_polish drives the work: it selects a concept from the track's pool, finds a bank
 * sentence for that concept, and then records both. The starting point of each search comes from
 * the row's lesson number, or from a hash when there is none, so the same row with the same
 * history gives the same result. The word tables are loaded once and shared by all selectors,
 * while the two recent lists belong to each selector and change only through remember and clear.
 */
#include "game/lessons/psychology_concepts.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lesson_tables.h"

namespace game::lessons {
namespace {

constexpr std::string_view kTable = "psychology_concepts";
// Track used for every mode that is not a psychology mode.
constexpr std::string_view kGeneralTrack = "psychology_general";

// The prefix replaces the {prefix} marker in bank sentences. The pool's order is the rotation
// order.
struct Track {
    std::string prefix;
    std::vector<std::string> pool;
};

// Any one stem found in a lesson's text is enough to suggest the concept.
struct ContextRule {
    std::string concept_word;
    std::vector<std::string> stems;
};

// Lookup form of the concept table. Allowed words are stored in lower case, but bank keys keep the
// table's spelling, so a sentence lookup must use that same spelling.
struct ConceptTables {
    std::unordered_set<std::string> allowed;
    std::unordered_set<std::string> weak = table_set(kTable, "weak_focus_words");
    std::unordered_map<std::string, Track> tracks;
    std::vector<ContextRule> rules;
    std::unordered_map<std::string, std::vector<std::string>> bank;

    ConceptTables() {
        for (const std::string& concept_word : table_list(kTable, "global_rotation"))
            allowed.insert(eng::to_lower(concept_word));
        for (const auto& [key, value] : table_record(kTable, "tracks")) {
            // A malformed track row becomes a track with an empty prefix and pool instead of
            // stopping the load.
            const eng::Dictionary track = value.is_dictionary() ? value.as_dictionary() : eng::Dictionary();
            tracks[key] = {text_of(track.get(lk::prefix, "")), strings(track.get(lk::pool))};
        }
        // Rules stay in a vector because their table order is their priority: the first match
        // wins.
        const eng::Variant rule_rows = lesson_table(kTable).get(lk::context_rules);
        if (rule_rows.is_array()) {
            for (const eng::Variant& row : rule_rows.as_array()) {
                if (!row.is_dictionary()) continue;
                rules.push_back({text_of(row.as_dictionary().get(lk::concept_name, "")),
                                 strings(row.as_dictionary().get(lk::stems))});
            }
        }
        for (const auto& [concept_word, value] : table_record(kTable, "sentence_bank"))
            bank[concept_word] = strings(value);
    }

    // A value that is not an array gives an empty list, so a missing field needs no check by the
    // caller.
    static std::vector<std::string> strings(const eng::Variant& value) {
        std::vector<std::string> out;
        if (value.is_array()) {
            for (const eng::Variant& item : value.as_array()) out.push_back(text_of(item));
        }
        return out;
    }

    const Track& track(std::string_view mode) const {
        // A static empty track lets the function return a reference even for an unknown key.
        // Callers then see an empty prefix and pool.
        static const Track empty;
        const auto found = tracks.find(psychology_track_key(mode));
        return found == tracks.end() ? empty : found->second;
    }
};

// Built on the first call and kept for the rest of the run, so later changes to the lesson tables
// are not picked up. References into it stay valid for callers.
const ConceptTables& tables() {
    static const ConceptTables loaded;
    return loaded;
}

bool is_recent(const std::deque<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Turns underscores and hyphens into spaces and removes punctuation. The second trim is needed
// because removing a mark can expose a space: "self_care !" becomes "self care " and then "self
// care".
std::string psychology_clean_focus_word(std::string_view value) {
    std::string text = eng::replace(eng::replace(eng::trim(value), "_", " "), "-", " ");
    for (const char* mark : {".", ",", "!", "?", ":", ";", "\"", "'"}) text = eng::replace(text, mark, "");
    return eng::trim(text);
}

// Lower-cases before capitalizing, so "SELF-CARE" becomes "Self care".
std::string psychology_title_word(std::string_view value) {
    const std::string word = eng::to_lower(psychology_clean_focus_word(value));
    return eng::capitalize_first(word);
}

// The value is cleaned first, but table entries are only lower-cased. An entry must therefore be
// written without hyphens, underscores or punctuation to match.
bool psychology_is_allowed_final_concept(std::string_view value) {
    return tables().allowed.count(eng::to_lower(psychology_clean_focus_word(value))) > 0;
}

// Words of one or two bytes, and empty ones, are weak whatever the table says.
bool psychology_is_weak_focus_word(std::string_view value) {
    const std::string word = eng::to_lower(psychology_clean_focus_word(value));
    return word.size() <= 2 || tables().weak.count(word) > 0;
}

std::string psychology_track_key(std::string_view mode) {
    const std::string canonical = generator::normalize_puzzle_mode(mode);
    return generator::is_psychology_mode(canonical) ? canonical : std::string(kGeneralTrack);
}

std::string psychology_track_prefix(std::string_view mode) { return tables().track(mode).prefix; }

// The first key in this order that holds a whole number wins; keys with other values are passed
// over. The result has no fixed range, so callers reduce it with abs_mod.
std::int64_t psychology_extract_lesson_number(const eng::Dictionary& row, std::string_view fallback_sentence) {
    for (eng::KeyName key : {lk::lesson, lk::lesson_index, lk::lesson_number, lk::id, lk::index, gk::puzzle_id}) {
        if (const eng::Variant* value = row.find(key)) {
            if (std::optional<std::int64_t> number = whole_number_of(*value)) return *number;
        }
    }
    // Hashing the module, word and sentence gives an unnumbered row a repeatable position in the
    // rotation.
    return eng::stable_hash(text_of(row.get(lk::module, "")) + "|" + text_of(row.get(gk::word, "")) + "|" +
                            std::string(fallback_sentence));
}

// Joins the row's text fields and visual objects into one string and returns the concept of the
// first rule with a stem in it, or an empty string.
std::string psychology_candidate_from_context(const eng::Dictionary& row, std::string_view sentence) {
    std::vector<std::string> parts;
    for (eng::KeyName key : {gk::word, lk::title, lk::module, lk::track}) parts.push_back(text_of(row.get(key, "")));
    parts.push_back(text_of(services::first_present(row, {lk::scene, gk::scene_key}, "")));
    // The row's own sentence takes precedence even when empty; the argument is used only if the
    // key is absent.
    parts.push_back(row.has(gk::sentence) ? text_of(row.get(gk::sentence)) : std::string(sentence));
    const eng::Variant objects = services::first_present(row, {lk::objects, gk::visual});
    if (objects.is_array()) {
        for (const eng::Variant& item : objects.as_array()) parts.push_back(text_of(item));
    } else if (objects.type() == eng::Variant::Type::PackedStringArray) {
        for (const std::string& item : objects.as_packed_strings()) parts.push_back(item);
    }
    // Stems have to be lower case with spaces as separators, since the text is brought to that
    // form here. They match inside words too, so "calm" is found in "calming".
    const std::string text = eng::replace(eng::replace(eng::to_lower(eng::join(parts, " ")), "_", " "), "-", " ");
    for (const ContextRule& rule : tables().rules) {
        for (const std::string& stem : rule.stems) {
            if (eng::contains(text, stem)) return rule.concept_word;
        }
    }
    return "";
}

bool psychology_sentence_contains_word(std::string_view sentence, std::string_view word) {
    const std::string w = eng::to_lower(psychology_clean_focus_word(word));
    if (w.empty()) return false;
    const std::string s = eng::replace(eng::replace(eng::to_lower(sentence), "_", " "), "-", " ");
    // The added spaces make this a whole-word test that also works at either end of the sentence:
    // "art" is not found in "start".
    return eng::contains(" " + s + " ", " " + w + " ");
}

// Prefers the concept suggested by the row's text, provided it is in the track's pool and not
// recent. Otherwise it walks the pool from the lesson's position: with 5 concepts, lesson 12
// starts at index 2 and tries 2, 3, 4, 0, 1.
std::string PsychologyConceptSelector::select_rotating_concept(const eng::Dictionary& row, std::string_view sentence,
                                                               std::string_view mode) const {
    const std::vector<std::string>& pool = tables().track(mode).pool;
    // Besides giving a fallback word, this keeps a zero count out of the modulo below.
    if (pool.empty()) return "Support";
    const std::int64_t count = std::int64_t(pool.size());
    const std::int64_t start = abs_mod(psychology_extract_lesson_number(row, sentence), count);
    const std::string context = psychology_candidate_from_context(row, sentence);
    if (!context.empty() && std::find(pool.begin(), pool.end(), context) != pool.end() &&
        !is_recent(_recent_concepts, context))
        return context;
    for (std::int64_t step = 0; step < count; ++step) {
        const std::string& candidate = pool[std::size_t((start + step) % count)];
        if (!is_recent(_recent_concepts, candidate)) return candidate;
    }
    // Every concept is recent, so the lesson's own position is repeated.
    return pool[std::size_t(start)];
}

std::string PsychologyConceptSelector::best_sentence_for_word(std::string_view word, std::string_view sentence,
                                                              std::string_view mode, const eng::Dictionary& row) const {
    std::string focus = psychology_title_word(word);
    // A word outside the allowed list is replaced by a rotating concept, so the sentence may
    // belong to another word than the one passed in.
    if (focus.empty() || !psychology_is_allowed_final_concept(focus))
        focus = select_rotating_concept(row, sentence, mode);
    std::vector<std::string> options;
    if (const auto found = tables().bank.find(focus); found != tables().bank.end()) {
        for (const std::string& option : found->second) {
            if (std::string trimmed = eng::trim(option); !trimmed.empty()) options.push_back(std::move(trimmed));
        }
    }
    // No usable sentence for the concept is reported as an empty string, which remember does not
    // store.
    if (options.empty()) return "";
    const std::string prefix = psychology_track_prefix(mode);
    const std::int64_t count = std::int64_t(options.size());
    // The 64-bit sum wraps like the lesson numbers' own arithmetic; its magnitude picks the start.
    const std::uint64_t sum =
        std::uint64_t(psychology_extract_lesson_number(row, sentence)) + std::uint64_t(eng::stable_hash(focus));
    // Adding the concept's hash shifts the start per concept, so equal lesson numbers need not
    // begin at the same option. A sum of 10 over 4 options starts at index 2.
    const std::int64_t start = abs_mod(std::int64_t(sum), count);
    // The prefix is filled in before the recency check, because remembered sentences hold the
    // filled text.
    const auto with_prefix = [&](std::size_t i) { return eng::trim(eng::replace(options[i], "{prefix}", prefix)); };
    // Stands as the answer when the loop finds every option recent.
    std::string chosen = with_prefix(std::size_t(start));
    for (std::int64_t step = 0; step < count; ++step) {
        std::string candidate = with_prefix(std::size_t((start + step) % count));
        if (!is_recent(_recent_sentences, candidate)) {
            chosen = std::move(candidate);
            break;
        }
    }
    if (!eng::ends_with(chosen, ".") && !eng::ends_with(chosen, "!") && !eng::ends_with(chosen, "?")) chosen += ".";
    return chosen;
}

// Adds to the back and drops the oldest entries beyond each limit. Blank values are not stored, so
// they cannot push out real ones.
void PsychologyConceptSelector::remember(std::string_view concept_word, std::string_view sentence) {
    if (!concept_word.empty()) _recent_concepts.emplace_back(concept_word);
    while (_recent_concepts.size() > kRecentConcepts) _recent_concepts.pop_front();
    if (std::string trimmed = eng::trim(sentence); !trimmed.empty()) _recent_sentences.push_back(std::move(trimmed));
    while (_recent_sentences.size() > kRecentSentences) _recent_sentences.pop_front();
}

// The incoming word is ignored; the row, sentence and mode decide the concept.
eng::Dictionary PsychologyConceptSelector::final_polish(const eng::Dictionary& row, std::string_view sentence,
                                                        std::string_view /*word*/, std::string_view mode) {
    const std::string concept_word = select_rotating_concept(row, sentence, mode);
    const std::string final_sentence = best_sentence_for_word(concept_word, sentence, mode, row);
    // Must come after both picks. Recorded earlier, the new concept would already count as recent
    // if the sentence step had to select again.
    remember(concept_word, final_sentence);
    return eng::Dictionary{{gk::word, concept_word},
                           {lk::word_key, eng::to_lower(concept_word)},
                           {gk::sentence, final_sentence},
                           {lk::hint, "Look for the word: " + concept_word}};
}

// Forgets the history only, making every concept and sentence eligible again; the loaded tables
// stay.
void PsychologyConceptSelector::clear() {
    _recent_concepts.clear();
    _recent_sentences.clear();
}

}  // namespace game::lessons
