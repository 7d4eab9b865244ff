// The kids and general language engines, the tagging every engine applies
// to its unit, the independent-world rewrite and the final step that
// psychology and simple-world units take.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "game/content/content_contract.h"
#include "game/generator/authority_word.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/lesson_content.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"

namespace game::lessons {
namespace {

// The three numbers belong together: 26 letters of 20 frames make 520 lessons. Changing one alone
// would make the letter index below disagree with the lesson index.
constexpr std::int64_t kAzLessons = 520;
constexpr std::int64_t kAzFrames = 20;
constexpr std::int64_t kLetters = 26;

// The scene table's own row for a key (no default row in its place).
eng::Dictionary scene_table_row(const generator::PuzzleGenerator& generator, const std::string& scene_key) {
    // A missing row, or one that is not a dictionary, comes back as an empty dictionary, so the
    // caller can merge the result without a check.
    const eng::Dictionary table = content_table(generator.lesson_content(), content::contract::real_scene_blueprints);
    const eng::Variant* row = table.find(scene_key);
    return row != nullptr && row->is_dictionary() ? row->as_dictionary() : eng::Dictionary();
}

}  // namespace

// Works on a copy and overwrites the mode, world, engine and runtime keys, so an earlier tag does
// not survive a second tagging. The result is never empty, even for an empty source, because the
// tags themselves are written.
eng::Dictionary tag_engine_payload(const eng::Dictionary& source, const std::string& mode,
                                   const std::string& engine_name, const std::string& world_name,
                                   const std::string& runtime_type) {
    eng::Dictionary unit = source;
    const std::string m = generator::normalize_puzzle_mode(mode);
    set_keys(unit, {gk::puzzle_mode, gk::home_hub_mode, gk::sub_mode}, m);
    // A category the unit already carries is kept, even a blank one, since the test is for the key
    // and not its text.
    if (!unit.has(gk::category)) unit.set(gk::category, m);
    unit.set(gk::world, world_name);
    unit.set(gk::engine_name, engine_name);
    unit.set(gk::runtime_type, runtime_type);
    unit.set(gk::engine_split_version, "AAA_MULTI_WORLD_ENGINE_SPLIT_FINAL_V1");
    unit.set(gk::engine_owner, "PuzzleGenerator");
    unit.set(gk::selected_mode_owner, "PuzzleGenerator_MasterRouter");
    return unit;
}

// Turns a loose value into a clean list: each item is trimmed, blanks are dropped, and order and
// duplicates are kept. An array of " red " and "" gives one item, "red".
eng::PackedStringArray variant_to_string_array(const eng::Variant& value) {
    eng::PackedStringArray out;
    const auto add = [&out](const std::string& text) {
        if (std::string item = eng::trim(text); !item.empty()) out.push_back(std::move(item));
    };
    if (value.is_array()) {
        for (const eng::Variant& item : value.as_array()) add(text_of(item));
    } else if (value.type() == eng::Variant::Type::PackedStringArray) {
        for (const std::string& item : value.as_packed_strings().items) add(item);
    } else if (!value.is_nil()) {
        // A single value becomes a list of one, or an empty list if its text is blank; nil gives
        // an empty list.
        add(text_of(value));
    }
    return out;
}

// Picks the kids engine when the pack is forced for children and the age is within the limit,
// which is inclusive. The default age stands in for an age of 0 or less in this choice alone; the
// chosen engine still receives the age as given.
eng::Dictionary LessonEngines::generate_language_engine(std::int64_t total, std::int64_t age,
                                                        const std::string& locale) {
    const generator::PuzzleGenerator& settings = owner();
    const std::int64_t choice_age = age <= 0 ? settings.default_age : age;
    const bool kids =
        settings.qbk_language_force_kids_pack_for_children && choice_age <= settings.qbk_language_kids_age_max;
    return kids ? generate_kids_language_engine(total, age, locale)
                : generate_general_language_engine(total, age, locale);
}

// Maps an endless lesson count onto the 520 lessons. A total of 545 gives index 25, letter index
// 25 / 20 = 1 (B) and round 1. A negative total counts as 0.
eng::Dictionary LessonEngines::generate_kids_language_engine(std::int64_t total, std::int64_t age,
                                                             const std::string& locale) {
    const std::int64_t t = std::max<std::int64_t>(0, total);
    const std::int64_t index = t % kAzLessons;
    // These members record the last lesson asked for, so each call replaces them, including calls
    // made by the learning route for a phrase's background picture.
    _qbk_active_alphabet_completed_total = t;
    _qbk_active_alphabet_letter_index = (index / kAzFrames) % kLetters;
    _qbk_active_alphabet_cycle_round = t / kAzLessons;
    const eng::Dictionary unit = az_lesson_unit(index, age, locale);
    log(eng::format(
        "KIDS LANGUAGE AZ 520 RUNTIME READY AAA -> records=520 completed_total=%d letter=%s frame=%s word=%s", t,
        text_of(unit.get(gk::letter, "")), text_of(unit.get(lk::az_frame, "")), text_of(unit.get(gk::word, ""))));
    return tag_engine_payload(unit, "language", "LanguageEngine", "language", "kids_az_520_visual_alphabet_learning");
}

eng::Dictionary LessonEngines::generate_general_language_engine(std::int64_t total, std::int64_t age,
                                                                const std::string& locale) {
    generator::PuzzleGenerator& generator = owner();
    const std::int64_t t = std::max<std::int64_t>(0, total);
    // Moves the zero-based count to a one-based puzzle id and holds it at the last puzzle. With a
    // maximum of 100, a total of 0 gives 1, 99 gives 100, and 500 also gives 100. A maximum of 0
    // or less is treated as 1.
    const std::int64_t id = std::min<std::int64_t>(t, std::max(1, generator.max_generated_puzzles) - 1) + 1;
    const int level = generator::level_for_progress(id);
    log(eng::format("ENGINE GENERAL LANGUAGE AAA -> completed_total=%d next_id=%d level=%d", t, id, level));
    const eng::Dictionary unit = generator.generate(id, age, level, locale);
    return tag_engine_payload(unit, "language", "LanguageEngine", "language", "sentence_building_language_learning");
}

// Rewrites a copy of the unit so its text, scene and prompt come from the arguments, not from the
// source lesson. Keys not named here keep the source's values, which is why paired keys, plain and
// generated, are set together.
eng::Dictionary LessonEngines::apply_independent_world_payload(
    const eng::Dictionary& source, const std::string& mode, const std::string& sentence, const std::string& category,
    const std::string& scene_key, const std::string& lesson_type, const std::string& runtime_note,
    const eng::PackedStringArray& visual_objects, std::int64_t age, std::int64_t level) const {
    const generator::PuzzleGenerator& generator = owner();
    eng::Dictionary unit = source;
    // The cleaned sentence is made first because the tokens, hint, explanation, scene and prompt
    // are derived from it; using the raw argument in one of them could make them differ.
    const std::string s = generator::sanitize_sentence(sentence);
    const eng::PackedStringArray tokens = generator::tokenize_sentence(s);
    set_keys(unit, {gk::category, gk::learning_type}, category);
    unit.set(gk::theme, category + "_independent_world");
    set_keys(unit, {gk::lesson_type, lk::generated_lesson_type}, lesson_type);
    set_keys(unit, {gk::lesson_goal, lk::generated_lesson_goal}, runtime_note);
    set_keys(unit,
             {gk::sentence, gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line,
              gk::generated_voice_line},
             s);
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens}, tokens);
    set_keys(unit, {gk::hint_text, lk::generated_hint_text}, generator::build_hint_text(tokens, level));
    set_keys(unit, {gk::explanation_text, lk::generated_explanation_text}, runtime_note + " Sentence: " + s);
    set_keys(unit, {gk::reward_profile, lk::generated_reward_profile}, category + "_reward");
    set_keys(unit, {gk::visual_style, lk::generated_visual_style}, category + "_visual_world");
    unit.set(gk::file_name, "");

    // The scene is built in steps: a blueprint from the objects, then its key, then the table's
    // row. The prompt further down is made from the finished scene, so it must stay after the
    // merge.
    eng::Dictionary scene = generator.build_real_scene_blueprint(visual_objects, category, s);
    scene.set(gk::scene_key, scene_key);
    scene.merge(scene_table_row(generator, scene_key));
    unit.set(gk::real_scene, scene);
    set_keys(unit, {gk::scene_key, gk::semantic_scene_key}, scene_key);
    set_keys(unit, {gk::image_prompt, gk::generated_image_prompt},
             generator::build_real_scene_prompt(scene, s, age, level));
    set_keys(unit, {gk::visual_objects, gk::generated_visual_objects}, visual_objects);
    unit.set(lk::independent_world_lock, "AAA_WORLD_SENTENCE_DATASET_ISOLATION_V1");
    unit.set(lk::independent_world_sentence_owner, "PuzzleGenerator_IndependentWorldSentenceLock_AAA");
    // The bucket follows the mode argument, while the category and theme follow the category
    // argument; the two may differ.
    unit.set(lk::dataset_bucket, generator::dataset_bucket_for_mode(mode));
    return unit;
}

// Has two exits. Simple-world modes go through the sentence-free rewrite and return early; other
// modes get one sentence copied through their text keys, fresh tokens and highlight data. Both
// drop the visual object lists and carry release stamps.
eng::Dictionary LessonEngines::language_release_finalize_payload(const eng::Dictionary& source, std::int64_t total,
                                                                 std::int64_t /*age*/, const std::string& /*locale*/,
                                                                 const std::string& mode) const {
    const generator::PuzzleGenerator& settings = owner();
    const std::string m = generator::normalize_puzzle_mode(mode);
    eng::Dictionary unit = source;
    // The lambda holds the unit by reference, so it stamps whatever the unit is at the time of the
    // call. In the simple-world branch it runs after the unit has been replaced, which puts the
    // stamps on the rewritten unit.
    const auto write_release = [&](const char* version, const char* status) {
        unit.set(lk::language_first_policy, settings.qbk_language_first_policy_enabled);
        unit.set(lk::language_release_lock, settings.qbk_language_release_lock_enabled);
        unit.set(lk::language_release_version, version);
        unit.set(lk::language_release_completed_total, std::max<std::int64_t>(0, total));
        unit.set(lk::world_publish_status, status);
    };
    if (is_simple_world_mode(m)) {
        unit = make_simple_world_sentence_free(unit, m, settings.qbk_simple_world_sentence_free_enabled_aaa);
        write_release("AAA_SIMPLE_WORLD_SENTENCE_FREE_FINAL_V1", "simple_world_image_only_final");
        unit.erase(gk::visual_objects);
        unit.erase(gk::generated_visual_objects);
        return unit;
    }
    std::string sentence = eng::trim(
        text_of(services::first_present(unit, {gk::sentence_text, gk::generated_sentence_text, gk::sentence}, "")));
    // The voice line is the last resort when the sentence keys yield blank text. If it is blank
    // too, the keys below are set to blank text.
    if (sentence.empty()) sentence = eng::trim(text_of(unit.get(gk::voice_line, "")));
    // The focus word is read before the sentence and token keys are overwritten, so it reflects
    // the unit as it arrived.
    const std::string focus = generator::extract_authority_word(unit);
    set_keys(unit, {gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line}, sentence);
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens}, generator::tokenize_sentence(sentence));
    set_keys(unit, {gk::puzzle_mode, gk::home_hub_mode}, m);
    write_release("QUILLBROOK_WORLD_RELEASE_FINAL_V1", "pim_final_language_law_active");
    unit.erase(gk::visual_objects);
    unit.erase(gk::generated_visual_objects);
    // Highlighting comes last because it needs the final sentence and the focus word taken
    // earlier.
    return apply_smart_highlight_meta(unit, focus, sentence, m);
}

}  // namespace game::lessons
