/*
 * Decides which word and sentence a picture stands for from the text of its path, so that a lesson
 * names what the file name says is shown. Text is normalised and searched for the aliases of known
 * subjects, one subject is selected by priority or by fallbacks, and a sentence is made for it.
 * The lists behind this are loaded once and shared by the functions here. image_truth_from_path
 * runs the whole chain and returns a record; apply_image_truth_to_payload writes that record over
 * the word and sentence fields of an existing lesson.
 */
#include "game/lessons/image_truth.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/generator/authority_word.h"
#include "game/generator/lesson_text.h"
#include "game/lessons/english_rules.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lesson_tables.h"

namespace game::lessons {
namespace {

constexpr std::string_view kTable = "image_truth";

// One word that can be recognised in a path, with the spellings that lead to it.
struct Subject {
    std::string word;
    std::vector<std::string> aliases;  // the word itself first
};

// The member initialisers run before the constructor body, which then joins the subject list with
// its further aliases. The order of the subjects is the order in which matches are reported.
struct TruthTables {
    std::vector<Subject> subjects;
    std::vector<std::string> priority = table_list(kTable, "priority");
    std::unordered_map<std::string, std::string> bucket_subjects = table_text_map(kTable, "bucket_subjects");
    std::unordered_map<std::string, std::string> sentences = table_text_map(kTable, "fixed_sentences");

    TruthTables() {
        const eng::Dictionary aliases = table_record(kTable, "further_aliases");
        for (const std::string& word : table_list(kTable, "subjects")) {
            // The word goes in as its own first alias, so a subject without further aliases can
            // still be found.
            Subject subject{word, {word}};
            for (const std::string& alias : generator::variant_to_packed_string_array(aliases.get(word)))
                subject.aliases.push_back(alias);
            subjects.push_back(std::move(subject));
        }
    }
    bool is_subject(const std::string& word) const {
        return std::any_of(subjects.begin(), subjects.end(), [&](const Subject& s) { return s.word == word; });
    }
};

const TruthTables& tables() {
    // Loaded on the first call and kept until the program ends, so later changes to the tables are
    // not picked up.
    static const TruthTables loaded;
    return loaded;
}

}  // namespace

// Turns separators into spaces and puts one space at each end, so that a search for " word " also
// works for the first and last word: "Red_Apple.png" becomes " red apple png ".
std::string image_truth_normalized_text(std::string_view text) {
    std::string out = eng::to_lower(eng::trim(text));
    for (char& ch : out) {
        if (ch == '\\')
            ch = '/';
        else if (std::string_view(".,;:_-+=()[]").find(ch) != std::string_view::npos)
            ch = ' ';
    }
    return " " + out + " ";
}

// Matches whole words only: "cat" is found in " cat png " but not in " cattle png ". The text must
// already be normalised; the alias is normalised here, so "polar_bear" matches "polar bear".
bool image_truth_text_has_alias(std::string_view normalized_text, std::string_view alias) {
    const std::string needle = eng::trim(image_truth_normalized_text(alias));
    // An alias with nothing left after trimming would otherwise search for two spaces and match
    // wherever separators stand together.
    return !needle.empty() && eng::contains(normalized_text, " " + needle + " ");
}

eng::PackedStringArray image_truth_subjects_from_text(std::string_view text) {
    const std::string normalized = image_truth_normalized_text(text);
    eng::PackedStringArray found;
    for (const Subject& subject : tables().subjects) {
        for (const std::string& alias : subject.aliases) {
            if (image_truth_text_has_alias(normalized, alias)) {
                found.push_back(subject.word);
                // One matching alias is enough, and stopping here keeps a subject from being
                // listed twice.
                break;
            }
        }
    }
    return found;
}

// Tries in turn the priority list, the fallback word, the subject of the bucket and finally
// "picture", so the result is not empty as long as the tables hold no empty words. The priority
// list sets the order, not the position in the text.
std::string image_truth_select_subject(const eng::PackedStringArray& subjects, std::string_view fallback_word,
                                       std::string_view fallback_bucket) {
    eng::PackedStringArray cleaned;
    for (const std::string& subject : subjects) {
        if (std::string word = language_clean_word(subject); !word.empty() && !cleaned.has(word))
            cleaned.push_back(std::move(word));
    }
    for (const std::string& word : tables().priority) {
        if (cleaned.has(word)) return word;
    }
    if (std::string word = language_clean_word(fallback_word); !word.empty()) return word;
    const auto bucket = tables().bucket_subjects.find(eng::to_lower(eng::trim(fallback_bucket)));
    return bucket != tables().bucket_subjects.end() ? bucket->second : "picture";
}

std::string image_truth_sentence_for(std::string_view word, std::string_view mode) {
    const std::string w = language_clean_word(word);
    if (const auto fixed = tables().sentences.find(w); fixed != tables().sentences.end()) return fixed->second;
    if (tables().is_subject(w))
        return std::string("I see ") +
               (std::string_view("aeiou").find(w.front()) != std::string_view::npos ? "an" : "a") + " " + w + ".";
    return language_natural_object_sentence(w, 1, mode);
}

// Unlike the alias search this finds parts of words. Empty needles are skipped because they would
// be found in any text.
bool image_truth_has_any(std::string_view text, const eng::PackedStringArray& needles) {
    const std::string lower = eng::to_lower(text);
    return std::any_of(needles.begin(), needles.end(), [&](const std::string& needle) {
        return !needle.empty() && eng::contains(lower, eng::to_lower(needle));
    });
}

eng::Dictionary image_truth_from_path(std::string_view path, std::string_view fallback_word,
                                      std::string_view fallback_bucket, std::string_view mode) {
    const std::string p = eng::to_lower(eng::trim(path));
    eng::PackedStringArray subjects = image_truth_subjects_from_text(p);
    // The bucket is searched only when the path names no subject, so a general folder topic cannot
    // compete with the file name.
    if (subjects.empty() && !eng::trim(fallback_bucket).empty())
        subjects = image_truth_subjects_from_text(fallback_bucket);
    std::string word = image_truth_select_subject(subjects, fallback_word, fallback_bucket);
    std::string reason = subjects.empty() ? "fallback_no_visible_subject_token" : "visible_subject_from_image_path";
    // A path such as "weather_sun.png" becomes "weather", while "weather_sun_sunny.png" keeps
    // "sun". The change comes before the sentence is made, so the sentence follows the new word.
    if (word == "sun" && eng::contains(p, "weather") &&
        !image_truth_has_any(p, {"sunny", "sunrise", "sunset", "sunlight", "sun_light"})) {
        word = "weather";
        reason = "generic_weather_without_visible_sun";
    }
    return eng::Dictionary{{gk::word, word},
                           {gk::sentence, image_truth_sentence_for(word, mode)},
                           {lk::reason, reason},
                           {lk::visible_subjects, subjects},
                           {lk::image_truth_path, std::string(path)}};
}

// Replaces word, sentence and tokens of a finished lesson and leaves the picture fields alone.
eng::Dictionary apply_image_truth_to_payload(const eng::Dictionary& source, std::string_view picture_path,
                                             std::string_view mode) {
    eng::Dictionary unit = source;
    // Has to be read before the word fields are overwritten, since it is the fallback when the
    // path gives no subject.
    const std::string old_word = generator::extract_authority_word(unit);
    std::string bucket = eng::trim(text_of(unit.get(gk::category, "")));
    if (bucket.empty()) bucket = eng::trim(text_of(unit.get(lk::global_dataset_bucket, "")));
    const eng::Dictionary truth = image_truth_from_path(picture_path, old_word, bucket, mode);
    std::string word = text_of(truth.get(gk::word, ""));
    if (word.empty()) word = old_word;
    std::string sentence = text_of(truth.get(gk::sentence, ""));
    if (sentence.empty())
        sentence = language_build_payload_sentence(word, text_of(unit.get(gk::sentence_text, "")), 1, mode);

    const std::string display = eng::title_case(word);
    // Display fields get the title-cased word and lookup fields the lower-cased one; mixing them
    // up would break comparisons that depend on case.
    for (eng::KeyName key : {gk::word, gk::generated_word, gk::image_authority_word}) unit.set(key, display);
    for (eng::KeyName key : {gk::dictionary_word, gk::review_word, gk::visual_exact_word})
        unit.set(key, eng::to_lower(word));
    for (eng::KeyName key : {gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line})
        unit.set(key, sentence);
    // Tokens are cut from the new sentence, since the old ones would no longer fit the text.
    const eng::PackedStringArray tokens = generator::tokenize_sentence(sentence);
    unit.set(gk::word_tokens, tokens);
    unit.set(gk::generated_word_tokens, tokens);
    unit.set(lk::image_truth_sentence_lock, true);
    unit.set(lk::image_truth_sentence_reason, truth.get(lk::reason));
    unit.set(lk::image_truth_visible_subjects, truth.get(lk::visible_subjects));
    unit.set(lk::image_truth_owner, "PuzzleGenerator_VisibleImageSentenceCommander_AAA");
    return apply_smart_highlight_meta(unit, word, sentence, mode);
}

}  // namespace game::lessons
