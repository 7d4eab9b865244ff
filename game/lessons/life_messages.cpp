// The lesson records behind the generator's generate: the record of a
// psychology track or a simple world, its visual objects widened through
// the visual object table, and the bindings of these and the simple-world
// engine.
#include <algorithm>

#include "engine/core/string_utils.h"
#include "game/content/content_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/highlight_keys.h"
#include "game/lessons/lesson_content.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lesson_record_names.h"
#include "game/lessons/lesson_tables.h"
#include "game/lessons/word_semantics.h"

namespace game::lessons {
namespace {

// Cap applied at the end of expand_visual_objects, so entries past the eighth are dropped.
constexpr std::size_t kMaxVisualObjects = 8;

// The match is exact, so callers pass a mode that has already been through normalize_puzzle_mode.
bool is_listed(std::string_view mode, const auto& tracks) {
    return std::find(tracks.begin(), tracks.end(), mode) != tracks.end();
}

// The world's row of a simple-world table, the simple_general row for any other world.
eng::Dictionary simple_world_row(std::string_view table, const std::string& mode) {
    // The found row points into this local table, so the result is returned by value. A row that
    // exists but is not a dictionary gives an empty record and does not fall back to
    // simple_general.
    const eng::Dictionary rows = table_record("simple_worlds", table);
    const eng::Variant* row = rows.find(mode);
    if (row == nullptr) row = rows.find("simple_general");
    return row != nullptr && row->is_dictionary() ? row->as_dictionary() : eng::Dictionary();
}

// Skips empty strings and exact duplicates while keeping first-seen order. Case counts, so "Sun"
// and "sun" are both kept.
void append_unique(eng::PackedStringArray& list, const std::string& value) {
    if (!value.empty() && !list.has(value)) list.push_back(value);
}

}  // namespace

// Reads the world's engine_rows entry and returns sentence, scene and objects with all three keys
// set, even when the row lacks them. generate_fun_engine relies on this when it reads them without
// defaults.
eng::Dictionary fun_sentence_for_mode(std::string_view mode) {
    const eng::Dictionary row = simple_world_row("engine_rows", generator::normalize_puzzle_mode(mode));
    return eng::Dictionary{{gk::sentence, row.get(gk::sentence, "")},
                           {lk::scene, row.get(lk::scene, "")},
                           {lk::objects, variant_to_string_array(row.get(lk::objects))}};
}

// The world comes from the owner's active mode rather than from an argument, so that mode must be
// set before the call. Psychology tracks are tested before simple ones, and a mode in neither list
// gives an empty dictionary.
eng::Dictionary LessonEngines::pick_life_message(std::int64_t puzzle_id, std::int64_t level) {
    const std::string world = generator::normalize_puzzle_mode(owner().qbk_active_puzzle_mode);
    if (is_listed(world, generator::QBK_FINAL_PSYCHOLOGY_TRACKS)) return psychology_life_message(puzzle_id, level, world);
    if (is_listed(world, generator::QBK_FINAL_SIMPLE_TRACKS))
        return build_mode_simple_track_lesson(puzzle_id, level, world);
    return {};
}

// Takes a curriculum row, lets the polish step replace its word and sentence, then settles scene
// and title before filling the record.
eng::Dictionary LessonEngines::psychology_life_message(std::int64_t puzzle_id, std::int64_t level,
                                                       const std::string& track) {
    eng::Dictionary row;
    // The sentence source is optional. If it is not there, or answers with something other than a
    // dictionary, row stays empty and the defaults below still produce a complete lesson.
    if (has_method(contract::psychology_sentence_for_mode)) {
        // Puzzle ids count from one and the index passed here from zero: puzzle 5 asks for index
        // 4, and ids of 0 or below ask for index 0.
        const eng::Variant answer =
            call(contract::psychology_sentence_for_mode, track, std::max<std::int64_t>(0, puzzle_id - 1));
        if (answer.is_dictionary()) row = answer.as_dictionary();
    }
    const std::string raw_word = eng::trim(text_of(first_present(row, {gk::word, lk::title}, "Reflection")));
    const std::string raw_sentence =
        eng::trim(text_of(row.get(gk::sentence, "Reflection helps people choose a better next step.")));
    // The polished values win. The row's own word and sentence serve only as fallbacks for keys
    // the polish result leaves out.
    const eng::Dictionary polish = psychology_final_polish(row, raw_sentence, raw_word, track);
    const std::string word = eng::trim(text_of(polish.get(gk::word, raw_word)));
    const std::string sentence = eng::trim(text_of(polish.get(gk::sentence, raw_sentence)));

    std::string scene = eng::trim(text_of(first_present(row, {lk::scene, gk::scene_key}, psychology_scene_for_mode(track))));
    // Catches a scene that is present but blank after trimming, which the default in the lookup
    // above does not cover. The scene also decides the style, so it is settled before the record
    // is built.
    if (scene.empty()) scene = psychology_scene_for_mode(track);
    std::string title;
    if (has_method(contract::psychology_track_title)) title = text_of(call(contract::psychology_track_title, track));
    const std::string lower_word = eng::to_lower(word);
    // The letter is left blank here, unlike in the simple-track record. Level is held within 1 to
    // 4, so 0 becomes 1 and 9 becomes 4.
    return eng::Dictionary{
        {lk::id, puzzle_id},
        {gk::category, track},
        {gk::word, word},
        {gk::letter, ""},
        {gk::sentence, sentence},
        {gk::message, "Independent Psychology JSON curriculum."},
        {gk::display_label, title},
        {gk::file_name, ""},
        {gk::visual, variant_to_string_array(first_present(row, {lk::objects, gk::visual}, eng::Array()))},
        {lk::style, semantic_style_for_scene(scene)},
        {gk::theme, track + "_module"},
        {gk::lesson_type, "psychology_learning"},
        {gk::reward_profile, track + "_reward"},
        {gk::dictionary_word, lower_word},
        {gk::review_word, lower_word},
        {gk::scene_key, scene},
        {gk::semantic_scene_key, scene},
        {lk::level, std::clamp<std::int64_t>(level, 1, 4)},
        {lk::difficulty, "psychology_json_only"},
        {lk::lesson, "Psychology content is owned by JSON curriculum only."},
        {gk::semantic_owner, "PuzzleGenerator.PsychologyJsonOnlyLegacyBypassAAA"},
        {lk::grammar_level, "psychology_json_conceptual_sentence"},
        {lk::legacy_psychology_bank_bypassed_aaa, true},
    };
}

// Builds the whole record from the world's lesson_records row. The level argument is ignored and
// the record states level 1.
eng::Dictionary LessonEngines::build_mode_simple_track_lesson(std::int64_t puzzle_id, std::int64_t /*level*/,
                                                              const std::string& mode) const {
    // Normalized again because the method is also bound for outside callers, who may pass a raw
    // mode name.
    const std::string world = generator::normalize_puzzle_mode(mode);
    // A world without its own row borrows the simple_general content, yet the category below still
    // carries the world's own name.
    const eng::Dictionary row = simple_world_row("lesson_records", world);
    const std::string word = text_of(row.get(gk::word, ""));
    const std::string scene = text_of(row.get(lk::scene, ""));
    // One word serves as label, dictionary word and review word, and its first character in upper
    // case becomes the letter: "Sun" gives "S".
    return eng::Dictionary{
        {lk::id, puzzle_id},
        {gk::category, world},
        {gk::word, word},
        {gk::letter, eng::to_upper(eng::substr(word, 0, 1))},
        {gk::sentence, row.get(gk::sentence, "")},
        {gk::message, "Image-only puzzle."},
        {gk::display_label, word},
        {gk::file_name, ""},
        {gk::visual, eng::PackedStringArray{eng::to_lower(word), scene, "puzzle", "clear image"}},
        {lk::style, semantic_style_for_scene(scene)},
        {gk::dictionary_word, word},
        {gk::review_word, word},
        {gk::scene_key, scene},
        {gk::semantic_scene_key, scene},
        {lk::level, 1},
        {lk::difficulty, "simple_image_pack"},
        {lk::lesson, "Solve by looking for colors, edges, shapes, and clear objects."},
        {gk::semantic_owner, "PuzzleGenerator.CleanSimpleImagePackAAA"},
        {lk::grammar_level, "minimal_text"},
        {lk::text_overlay_disabled, true},
    };
}

// Lists the lower-cased word first, then each visual entry followed directly by its widening
// tokens. With word "Sun", visuals "sun" and "sky", and a table row widening "sky" to "cloud", the
// result is sun, sky, cloud.
eng::PackedStringArray LessonEngines::expand_visual_objects(const eng::Dictionary& item) const {
    const eng::Dictionary widening = content_table(owner().lesson_content(), content::contract::global_visual_objects);
    eng::PackedStringArray out;
    append_unique(out, eng::to_lower(eng::trim(text_of(item.get(gk::word, "")))));
    for (const std::string& entry : variant_to_string_array(item.get(gk::visual, eng::Array()))) {
        append_unique(out, entry);
        // Entries are looked up exactly as written, and the tokens found are not widened in turn.
        if (const eng::Variant* tokens = widening.find(entry)) {
            for (const std::string& token : variant_to_string_array(*tokens)) append_unique(out, token);
        }
    }
    // An item with neither a word nor visuals still gets a generic classroom scene, so the result
    // is never empty.
    if (out.empty()) return eng::PackedStringArray{"child", "learning", "bright classroom"};
    // Cutting from the end keeps the word and the earliest visuals, which is why the order of the
    // appends above matters.
    if (out.size() > kMaxVisualObjects) out.items.resize(kMaxVisualObjects);
    return out;
}

// Generates a base lesson, then passes it through three steps, each working on the unit the
// previous one returned: the world's own payload, the engine tags, and the sentence-free step
// controlled by the owner's flag.
eng::Dictionary LessonEngines::generate_fun_engine(std::int64_t completed_total, std::int64_t age,
                                                   const std::string& locale, const std::string& mode) {
    generator::PuzzleGenerator& generator = owner();
    // A negative total counts as zero, so the next id is worked out from at least 1.
    const std::int64_t n = std::max<std::int64_t>(0, completed_total);
    const std::string world = generator::normalize_puzzle_mode(mode);
    // The next puzzle follows the completed total but stays between the first text-content id and
    // the generator's maximum. Once the maximum is reached, further calls keep returning that last
    // id.
    const std::int64_t next_id =
        std::clamp<std::int64_t>(n + 1, generator::FIRST_TEXT_CONTENT_PUZZLE_ID, std::max(1, generator.max_generated_puzzles));
    // Only the payload step gets this resolved age; generate below receives the age as passed,
    // including the bound default of -1.
    const std::int64_t prompt_age = age <= 0 ? generator.default_age : age;
    log("ENGINE FUN AAA -> mode=" + world + " completed_total=" + std::to_string(n) +
        " next_id=" + std::to_string(next_id) + " level=1");

    eng::Dictionary unit = generator.generate(next_id, age, 1, locale);
    const eng::Dictionary row = fun_sentence_for_mode(world);
    unit = apply_independent_world_payload(
        unit, world, text_of(row.get(gk::sentence)), world, text_of(row.get(lk::scene)), "visual_puzzle",
        "Independent visual puzzle module. This world owns its own sentence and image dataset.",
        variant_to_string_array(row.get(lk::objects)), prompt_age, 1);
    unit = tag_engine_payload(unit, world, std::string(generator::QBK_ENGINE_FUN), std::string(generator::QBK_WORLD_FUN),
                              "image_only_visual_puzzle");
    return make_simple_world_sentence_free(unit, world, generator.qbk_simple_world_sentence_free_enabled_aaa);
}

// Registers the members under their contract names with argument names and trailing defaults. Free
// functions are wrapped in lambdas that ignore the instance.
void LessonEngines::bind_lesson_record_members(eng::ClassInfo& c) {
    using Self = LessonEngines;
    namespace m = contract;
    using Str = const std::string&;
    c.method(m::pick_life_message, &Self::pick_life_message, {"puzzle_id", "level"});
    c.method(m::build_mode_simple_track_lesson, &Self::build_mode_simple_track_lesson, {"puzzle_id", "level", "mode"});
    c.method(m::expand_visual_objects, &Self::expand_visual_objects, {"item"});
    // Callers hand over the whole option dictionary, but only its visual entry is used. Leaving
    // the option out acts like passing an empty one.
    c.method(m::semantic_scene_for_word,
             [](Self&, Str word, const eng::Dictionary& option) {
                 return semantic_scene_for_word(word, option.get(gk::visual));
             },
             {"raw_word", "option"}, {eng::Dictionary()});
    c.method(m::semantic_style_for_scene, [](Self&, Str key) { return semantic_style_for_scene(key); }, {"scene_key"});
    c.method(m::canonical_word_key, [](Self&, Str word) { return canonical_word_key(word); }, {"raw_word"});
    // The three defaults belong to age, locale and mode; completed_total has to be given.
    c.method(m::generate_fun_engine, &Self::generate_fun_engine, {"completed_total", "age", "locale", "mode"},
             {-1, "", "simple_general"});
    // completed_total is accepted for the caller's sake and ignored, so the answer depends on the
    // mode alone.
    c.method(m::fun_sentence_for_mode, [](Self&, Str mode, std::int64_t) { return fun_sentence_for_mode(mode); },
             {"mode", "completed_total"});
}

}  // namespace game::lessons
