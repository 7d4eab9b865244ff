// The psychology world engine: one lesson unit per puzzle from the track's
// curriculum row (or a built-in row when the track has no lessons), with the
// focus word and sentence the psychology polish settles.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lesson_tables.h"
#include "game/lessons/psychology_curriculum.h"

namespace game::lessons {
namespace {

constexpr std::string_view kFallbackTable = "psychology_fallback_rows";
// Upper limit on how many built-in rows of a world take part in the rotation; further rows in the
// table are not reached.
constexpr std::int64_t kFallbackRowsPerWorld = 3;
constexpr std::string_view kLessonType = "psychology_learning";
constexpr std::string_view kCurriculumFolder = "res://data/psychology";
// Fills goal and explanation in the base unit until generate_psychology_engine writes the
// curriculum note over them.
constexpr std::string_view kBaseNote = "Independent Psychology JSON curriculum.";

std::string curriculum_note() {
    return "Independent Psychology curriculum. Did-you-know lessons are loaded from " + std::string(kCurriculumFolder) +
           " JSON files.";
}

// Expects the polished word and sentence, so that the picture shows the same concept as the puzzle
// text. The word is named twice, once as the topic and once as the content of the scene.
std::string psychology_image_prompt(const std::string& word, const std::string& scene_key, const std::string& mode,
                                    const std::string& sentence) {
    return "Quillbrook AAA educational psychology image. Main learning word: " + word +
           ". Visual scene key: " + scene_key + ". Category: " + mode + ". Sentence: '" + sentence +
           "'. Show one clear child-safe real-life scene for " + word +
           ". Use bright friendly colors, high contrast, glossy educational style, mobile jigsaw readability, no "
           "text in image, no watermark, no unrelated fallback.";
}

// Row values may be of any Variant type; they become text first, and a value of only spaces ends
// up empty.
std::string trimmed(const eng::Variant& value) { return eng::trim(text_of(value)); }

}  // namespace

// Read afresh from the generator on each call, though the curriculum applies them only when it
// first loads a track.
PsychologyCurriculumSettings LessonEngines::psychology_curriculum_settings() const {
    const generator::PuzzleGenerator& settings = owner();
    return {settings.qbk_psychology_curriculum_json_enabled, settings.qbk_psychology_curriculum_root,
            settings.qbk_psychology_curriculum_print_loads};
}

// Not const, because the first request for a track fills the curriculum's store. The returned
// reference points into that store.
const eng::Array& LessonEngines::psychology_curriculum_for_mode(const std::string& mode) {
    return _curriculum.rows_for_mode(mode, psychology_curriculum_settings(),
                                     [](const std::string& line) { eng::log::print("[PuzzleGenerator] " + line); });
}

// The table is keyed by scene name, not by mode or track key, hence the conversion. A world
// without a list gives an empty array.
eng::Array LessonEngines::psychology_fallback_rows_for_mode(const std::string& mode) const {
    const eng::Variant rows = table_record(kFallbackTable, "sets").get(psychology_scene_for_mode(mode));
    return rows.is_array() ? rows.as_array() : eng::Array();
}

// Picks by progress alone, so the same count gives the same row while the rows stay the same. An
// empty dictionary means that neither the curriculum nor the built-in table had a row, and callers
// must cope with missing fields.
eng::Dictionary LessonEngines::psychology_sentence_for_mode(const std::string& mode, std::int64_t completed_total) {
    const std::string m = generator::normalize_puzzle_mode(mode);
    // Negative progress counts as none and picks the first row.
    const std::int64_t n = std::max<std::int64_t>(0, completed_total);
    const eng::Array& rows = psychology_curriculum_for_mode(m);
    if (!rows.empty()) {
        // Rows repeat in file order once used up: with 5 rows, a count of 7 picks index 2. The
        // empty check above keeps the divisor from being zero. The cast to a dictionary holds
        // because the curriculum reader stores only normalised lesson objects.
        const eng::Dictionary row = rows[std::size_t(abs_mod(n, std::int64_t(rows.size())))].as_dictionary();
        log(eng::format("PSYCHOLOGY CURRICULUM PICK AAA -> mode=%s track=%s module=%s lesson=%s word=%s", m,
                        text_of(row.get(lk::track, "")), text_of(row.get(lk::module, "")),
                        text_of(row.get(lk::lesson, "")), text_of(row.get(gk::word, ""))));
        return row;
    }
    const eng::Array fallback = psychology_fallback_rows_for_mode(m);
    if (fallback.empty()) return {};
    // Rotates over at most three rows, or fewer if the table has fewer: a count of 4 picks index 1
    // out of ten rows and index 0 out of two.
    const eng::Variant& row = fallback[std::size_t(abs_mod(n, std::min<std::int64_t>(kFallbackRowsPerWorld,
                                                                                         fallback.size())))];
    // The reference points into the local array, so the row is returned by value.
    return row.is_dictionary() ? row.as_dictionary() : eng::Dictionary();
}

// Builds the unit around the lesson: ids, level, age band, styles and piece settings. It touches
// no curriculum row and leaves word, sentence, hint and prompt blank for
// generate_psychology_engine to fill.
eng::Dictionary LessonEngines::build_psychology_json_only_base_unit(std::int64_t puzzle_id, const std::string& mode,
                                                                    std::int64_t age, std::int64_t level,
                                                                    const std::string& locale) const {
    const generator::PuzzleGenerator& g = owner();
    // The upper bound is raised to the lower one if max_generated_puzzles is smaller, since
    // std::clamp requires low not to exceed high.
    const std::int64_t id = std::clamp<std::int64_t>(puzzle_id, generator::FIRST_TEXT_CONTENT_PUZZLE_ID,
                                                     std::max(generator::FIRST_TEXT_CONTENT_PUZZLE_ID,
                                                              g.max_generated_puzzles));
    const std::int64_t l = std::clamp<std::int64_t>(level, generator::LEVEL_MIN, generator::LEVEL_MAX);
    const std::string trimmed_locale = eng::trim(locale);
    const std::string m = generator::normalize_puzzle_mode(mode);

    eng::Dictionary unit;
    // Several keys carry the same value because readers look under different names. Whoever
    // changes one key of such a group later has to change the whole group, or the names disagree.
    set_keys(unit, {lk::id, gk::puzzle_id, gk::generated_puzzle_id}, id);
    set_keys(unit, {gk::category, gk::learning_type, gk::puzzle_mode, gk::home_hub_mode, gk::sub_mode}, m);
    set_keys(unit,
             {lk::level, gk::difficulty_level, lk::generated_difficulty_level, gk::english_level,
              lk::generated_english_level},
             l);
    set_keys(unit, {gk::age_group, lk::generated_age_group}, generator::age_band_for(age));
    set_keys(unit, {gk::letter, gk::file_name}, "");
    unit.set(gk::display_label, psychology_track_title(m));
    // A blank or all-space locale takes the generator's default locale.
    unit.set(gk::translation_pack,
             generator::build_translation_pack("", trimmed_locale.empty() ? g.default_locale : trimmed_locale));
    set_keys(unit, {gk::lesson_type, lk::generated_lesson_type}, std::string(kLessonType));
    set_keys(unit, {gk::visual_style, lk::generated_visual_style}, m + "_visual_world");
    set_keys(unit, {gk::reward_profile, lk::generated_reward_profile}, m + "_reward");
    unit.set(gk::scene_style, generator::real_scene_style());
    unit.set(gk::contrast_mode, "high");
    unit.set(gk::text_readability, "max");
    unit.set(gk::source, "quillbrook_psychology_json_only_engine_final_aaa");
    unit.set(gk::selected_piece_count, g.qbk_active_piece_count);
    unit.set(gk::selected_piece_style, g.qbk_active_piece_style);
    unit.set(gk::selected_puzzle_size, g.qbk_active_puzzle_size);
    unit.set(gk::selected_background_theme, g.qbk_active_background_theme);
    set_keys(unit, {gk::should_generate_visual, lk::generated_should_generate_visual}, true);
    set_keys(unit, {gk::text_content_active_from, lk::generated_text_content_active_from},
             generator::FIRST_TEXT_CONTENT_PUZZLE_ID);
    set_keys(unit, {gk::visual_generation_active_from, lk::generated_visual_generation_active_from},
             generator::FIRST_GENERATED_VISUAL_PUZZLE_ID);
    // The last static id is one below the first generated one, so the two ranges meet without gap
    // or overlap.
    set_keys(unit, {gk::uses_static_image_until, lk::generated_uses_static_image_until},
             generator::FIRST_GENERATED_VISUAL_PUZZLE_ID - 1);
    set_keys(unit, {lk::legacy_psychology_generator_disabled, lk::psychology_json_only_engine_lock}, true);
    unit.set(lk::psychology_dictionary_policy, "dictionary_frozen_open_for_all_words");

    // Neutral values for what the later steps write.
    set_keys(unit,
             {gk::word, gk::generated_word, gk::dictionary_word, gk::review_word, gk::visual_exact_word, gk::sentence,
              gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line,
              gk::generated_voice_line, gk::hint_text, lk::generated_hint_text, gk::image_prompt,
              gk::generated_image_prompt},
             "");
    // List fields start as empty string arrays rather than "", so a reader finds the same type
    // before and after they are filled.
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens, gk::visual_objects, gk::generated_visual_objects},
             eng::PackedStringArray());
    set_keys(unit,
             {gk::lesson_goal, lk::generated_lesson_goal, gk::explanation_text, lk::generated_explanation_text},
             std::string(kBaseNote));
    set_keys(unit, {gk::scene_key, gk::semantic_scene_key}, m);
    unit.set(gk::real_scene, g.build_real_scene_blueprint({}, m, ""));
    return unit;
}

// Control runs from id and level to the base unit, then the lesson row, the polish, the world
// payload, and last the final text fields. Later steps overwrite earlier ones, so their order is
// part of the result. It also changes state: a track may be loaded, and the polish takes part in
// choosing the word.
eng::Dictionary LessonEngines::generate_psychology_engine(std::int64_t completed_total, std::int64_t age,
                                                          const std::string& locale, const std::string& mode) {
    generator::PuzzleGenerator& g = owner();
    const std::int64_t n = std::max<std::int64_t>(0, completed_total);
    const std::string m = generator::normalize_puzzle_mode(mode);
    const std::int64_t max_id = std::max(generator::FIRST_TEXT_CONTENT_PUZZLE_ID, g.max_generated_puzzles);
    // Limits before adding one, so even the largest count cannot overflow. With max_id 500, a
    // count of 0 gives id 1, 499 gives 500, and 500 or more stays at 500.
    const std::int64_t id = std::min<std::int64_t>(n, max_id - 1) + 1;
    const std::int64_t level =
        std::clamp<std::int64_t>(generator::level_for_progress(id), generator::LEVEL_MIN, generator::LEVEL_MAX);
    // Zero and negative ages mean "not given"; the default of -1 bound for this parameter relies
    // on that.
    const std::int64_t safe_age = age <= 0 ? g.default_age : age;
    log(eng::format("ENGINE PSYCHOLOGY JSON-ONLY AAA -> mode=%s completed_total=%d next_id=%d level=%d "
                    "legacy_generate=false dictionary=open",
                    m, n, id, level));

    // Both routes only supply the frame: the word, sentence, hint, goal and prompt fields are
    // written again below, whichever is taken.
    eng::Dictionary unit = g.qbk_psychology_json_only_engine_enabled_aaa
                               ? build_psychology_json_only_base_unit(id, m, safe_age, level, locale)
                               : g.generate(id, age, level, locale);

    // Uses the progress count, not the capped id, so lessons go on rotating after the id has
    // reached its limit: with max_id 500 and 5 rows, counts 600 and 601 share id 500 but pick rows
    // 0 and 1.
    const eng::Dictionary row = psychology_sentence_for_mode(m, n);
    const eng::PackedStringArray objects = variant_to_string_array(first_present(row, {lk::objects, gk::visual}));
    // Falling back to the title matters for built-in rows; a normalised curriculum row has a word
    // in any case.
    const std::string row_word = trimmed(first_present(row, {gk::word, lk::title}, ""));
    const std::string row_sentence = trimmed(row.get(gk::sentence, ""));
    // The last argument covers a row without either scene field, including the empty row returned
    // when no lessons exist.
    const std::string scene_key =
        trimmed(first_present(row, {lk::scene, gk::scene_key}, psychology_scene_for_mode(m)));

    // The row's word and sentence are only proposals. From here on the polished pair is used, so
    // text, tokens, image prompt and highlight refer to the same concept.
    const eng::Dictionary polish = psychology_final_polish(row, row_sentence, row_word, m);
    const std::string word = trimmed(polish.get(gk::word, ""));
    const std::string sentence = trimmed(polish.get(gk::sentence, ""));
    const std::string hint = text_of(polish.get(lk::hint, ""));
    const std::string note = curriculum_note();

    // Has to run before the assignments below: it is given the sentence but not the word, and the
    // values set afterwards are the ones that stay.
    unit = apply_independent_world_payload(unit, m, sentence, m, scene_key, std::string(kLessonType), note, objects,
                                           safe_age, level);
    // The display fields keep the word's capitals, while dictionary, review and comparison keys
    // take the lower-case form: "Empathy" is shown and "empathy" is looked up.
    const std::string word_key = eng::to_lower(word);
    set_keys(unit, {gk::word, gk::generated_word, lk::educational_focus_word, lk::smart_highlight_word,
                    lk::learning_keyword},
             word);
    set_keys(unit, {gk::dictionary_word, gk::review_word, gk::visual_exact_word, lk::smart_highlight_word_key,
                    lk::learning_keyword_key},
             word_key);
    // Displayed and spoken text are set together, so the voice line cannot differ from the
    // sentence on screen.
    set_keys(unit,
             {gk::sentence, gk::sentence_text, gk::generated_sentence_text, gk::message_text, gk::voice_line,
              gk::generated_voice_line},
             sentence);
    // Split from the final sentence, replacing tokens that an earlier step may have made from
    // another text.
    set_keys(unit, {gk::word_tokens, gk::generated_word_tokens}, generator::tokenize_sentence(sentence));
    set_keys(unit, {gk::hint_text, lk::generated_hint_text}, hint);
    set_keys(unit, {gk::lesson_goal, lk::generated_lesson_goal}, note);
    set_keys(unit, {gk::explanation_text, lk::generated_explanation_text}, note + " Sentence: " + sentence);
    // Built last among the text fields because it needs the final word and sentence as well as the
    // scene.
    set_keys(unit, {gk::image_prompt, gk::generated_image_prompt},
             psychology_image_prompt(word, scene_key, m, sentence));
    set_keys(unit, {lk::psychology_final_polish_lock, lk::psychology_json_sentence_lock}, true);
    unit.set(lk::psychology_final_polish_owner, "PuzzleGenerator_PsychologyFinalAAAPolish_AAA");
    unit.set(lk::psychology_json_sentence_owner, "PuzzleGenerator_PsychologyJsonFinalPayloadLock_AAA");
    // Built-in rows may have no track, so it is then derived from the mode. The module, lesson and
    // title fall back to "", 0 and "", which keeps these keys present in the unit.
    unit.set(lk::psychology_curriculum_track, row.get(lk::track, psychology_track_key_for_mode(m)));
    unit.set(lk::psychology_curriculum_module, row.get(lk::module, ""));
    unit.set(lk::psychology_curriculum_lesson, row.get(lk::lesson, 0));
    unit.set(lk::psychology_curriculum_title, row.get(lk::title, ""));
    unit.set(lk::psychology_curriculum_source, "json_first_curriculum_aaa");

    // Works on the finished unit with the same word and sentence that were just stored; changing
    // either after this call would leave the highlight data behind.
    unit = apply_smart_highlight_meta(unit, word, sentence, m);
    log("PSYCHOLOGY FINAL AAA POLISH LOCK -> mode=" + m + " word=" + word + " hint=" + hint +
        " sentence=" + sentence);
    log("PSYCHOLOGY JSON FINAL PAYLOAD LOCK AAA -> mode=" + m + " word=" + word + " sentence=" + sentence);
    return tag_engine_payload(unit, m, "PsychologyEngine", "psychology", "json_curriculum_psychology_learning");
}

// Makes the engine callable by name. Member functions are bound directly, while free and static
// functions are wrapped in lambdas that take the engine as first argument. Inside this function, m
// is the namespace of contract names, not a mode.
void LessonEngines::bind_psychology_members(eng::ClassInfo& c) {
    namespace m = contract;
    using Self = LessonEngines;
    using Str = const std::string&;

    // The three defaults belong to the last parameters. A call with completed_total alone
    // therefore passes age -1, which becomes the generator's default age, a blank locale, which
    // the base unit replaces with the default one, and the general world.
    c.method(m::generate_psychology_engine, &Self::generate_psychology_engine,
             {"completed_total", "age", "locale", "mode"}, {-1, "", "psychology_general"});
    c.method(m::psychology_sentence_for_mode, &Self::psychology_sentence_for_mode, {"mode", "completed_total"});
    c.method(m::psychology_fallback_rows_for_mode, &Self::psychology_fallback_rows_for_mode, {"mode"});
    c.method(m::build_psychology_json_only_base_unit, &Self::build_psychology_json_only_base_unit,
             {"puzzle_id", "active_mode", "safe_age", "safe_level", "locale"});
    // The free functions take string views; the wrapper receives a std::string that lives until
    // the call returns, so the view stays valid.
    c.method(m::psychology_track_key_for_mode, [](Self&, Str mode) { return psychology_track_key_for_mode(mode); },
             {"mode"});
    c.method(m::psychology_scene_for_track_key,
             [](Self&, Str key) { return psychology_scene_for_track_key(key); }, {"track_key"});
    c.method(m::psychology_track_title, [](Self&, Str mode) { return psychology_track_title(mode); }, {"mode"});
    c.method(m::psychology_scene_for_mode, [](Self&, Str mode) { return psychology_scene_for_mode(mode); },
             {"mode"});
    // Passes the generator's current root, the same one rows_for_mode is given, so the list shows
    // where a first load would look. It reads no file and changes nothing.
    c.method(m::psychology_curriculum_candidate_paths,
             [](Self& e, Str mode) {
                 const std::vector<std::string> paths =
                     PsychologyCurriculum::candidate_paths(mode, e.owner().qbk_psychology_curriculum_root);
                 return eng::PackedStringArray(paths);
             },
             {"mode"});
    // Gives the path even when no file exists there, since path_for_mode then returns the first
    // candidate; a non-empty result does not prove that lessons are available.
    c.method(m::psychology_curriculum_path_for_mode,
             [](Self& e, Str mode) {
                 return PsychologyCurriculum::path_for_mode(mode, e.owner().qbk_psychology_curriculum_root);
             },
             {"mode"});
    c.method(m::psychology_clean_string_array,
             [](Self&, const eng::Variant& value) { return psychology_clean_string_array(value); }, {"value"});
    // With fallback_module left out, a lesson without module fields gets the track's default name,
    // such as "career_module".
    c.method(m::psychology_normalize_json_lesson,
             [](Self&, const eng::Dictionary& raw, Str track, std::int64_t id, Str module) {
                 return psychology_normalize_json_lesson(raw, track, id, module);
             },
             {"raw", "track_key", "fallback_id", "fallback_module"}, {""});
    // Takes data that is already parsed and bypasses the stored rows, so the call neither fills
    // nor replaces a track.
    c.method(m::psychology_extract_lessons_from_json,
             [](Self&, const eng::Variant& parsed, Str track) {
                 return psychology_extract_lessons_from_json(parsed, track);
             },
             {"parsed", "track_key"});
    // The lambda's deduced return type drops the reference, so the caller receives an eng::Array
    // value instead of a reference into the store. The call can still trigger the track's first
    // load and its log line.
    c.method(m::psychology_curriculum_for_mode, [](Self& e, Str mode) { return e.psychology_curriculum_for_mode(mode); },
             {"mode"});
}

}  // namespace game::lessons
