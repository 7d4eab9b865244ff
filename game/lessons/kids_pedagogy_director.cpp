/*
 * Enrichment is a single pass over a copy. enrich_lesson reads the level, word and sentence from
 * the payload as it came in, then overwrites keys in the copy, so no write can feed a later
 * lookup. The free functions hold the age and level cut-offs and the two text lookups, and depend
 * on their arguments alone. The member debug_prints affects the log line and not the result.
 */
#include "game/lessons/kids_pedagogy_director.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/generator/authority_word.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

constexpr std::int64_t kDefaultLevel = 1;
const char* const kGentleMessage = "Great try. Small practice helps you grow.";
const char* const kGrowingMessage = "Good progress. Learning grows with repetition.";

}  // namespace

// The bounds are inclusive and tested in rising order: 7 gives visual_first, 8 gives
// word_picture_sentence, 13 gives sentence_choice_memory and 14 the last mode. Zero and negative
// ages also land in visual_first.
std::string pedagogy_mode_for_age(std::int64_t age) {
    if (age <= 7) return "visual_first";
    if (age <= 10) return "word_picture_sentence";
    if (age <= 13) return "sentence_choice_memory";
    return "meaning_context_growth";
}

std::string confidence_message_for_age(std::int64_t age) { return age <= 10 ? kGentleMessage : kGrowingMessage; }

// Levels of 1 and below, including 0, share the first goal; 3 and above share the last.
std::string repetition_goal_for_level(std::int64_t level) {
    if (level <= 1) return "repeat letter and word";
    if (level == 2) return "repeat simple sentence";
    return "connect word to meaning";
}

std::string enricher_authority_word(const eng::Dictionary& payload) {
    const std::string word = generator::authority_word_from_keys_or_sentence(payload);
    return word.empty() ? "word" : word;
}

std::string enricher_sentence(const eng::Dictionary& payload) {
    return eng::trim(text_of(first_present(payload, {gk::sentence, gk::sentence_text, gk::generated_sentence_text}, "")));
}

eng::Dictionary KidsPedagogyDirector::enrich_lesson(const eng::Dictionary& payload, std::int64_t age) const {
    eng::Dictionary out = payload;
    // A level that is missing or can't be read as a whole number counts as 1, so the goal is still
    // filled in.
    const std::int64_t level =
        whole_number_of(first_present(payload, {lk::level, gk::difficulty_level}, kDefaultLevel)).value_or(kDefaultLevel);
    const std::string word = enricher_authority_word(payload);
    const std::string sentence = enricher_sentence(payload);
    for (eng::KeyName key : {gk::word, gk::generated_word, gk::image_authority_word, gk::strict_visual_word,
                             gk::dictionary_word, gk::review_word, gk::kids_object_word})
        out.set(key, word);
    out.set(gk::visual_exact_word, eng::to_lower(word));
    // A payload with no sentence ends up with blank text in all three keys.
    for (eng::KeyName key : {gk::sentence, gk::sentence_text, gk::generated_sentence_text}) out.set(key, sentence);
    out.set(lk::pedagogy_mode, pedagogy_mode_for_age(age));
    out.set(lk::repetition_goal, repetition_goal_for_level(level));
    out.set(lk::confidence_message, confidence_message_for_age(age));
    out.set(lk::visual_rule, "show one clear object first, then word, then sentence");
    out.set(lk::failure_rule, "never shame the child; always invite another try");
    out.set(lk::micro_steps,
            eng::PackedStringArray{"Look at the picture", "Say the word", "Match the puzzle", "Repeat the sentence"});
    // With the placeholder word this reads "Can you find Word again?".
    out.set(lk::review_question, "Can you find " + eng::capitalize(word) + " again?");
    out.set(lk::pedagogy_authority_lock, "AAA_PAYLOAD_WORD_ONLY_NO_DEFAULT_APPLE_V1");
    eng::log::print_if(debug_prints,
                       "[KidsPedagogyDirector] ENRICH AAA -> word=" + word + " age=" + std::to_string(age));
    return out;
}

void KidsPedagogyDirector::bind_members(eng::ClassInfo& c) {
    c.method(contract::enrich_lesson, &KidsPedagogyDirector::enrich_lesson, {"payload", "age"}, {7});
    c.property("debug_prints", &KidsPedagogyDirector::debug_prints);
}

}  // namespace game::lessons
