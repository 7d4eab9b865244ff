// Generation entry points: the next puzzle of a world, a lesson from the
// built-in lesson sources, and the language route's pipeline.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "game/generator/authority_word.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_helpers.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::text_of;

namespace k = contract::keys;
namespace lessons_api = lessons::contract;
using services::first_present;

// Upper bound for one generate_batch call, which builds its puzzles in a single loop before
// returning; a request for 2000 yields 500.
constexpr std::int64_t kMaxBatch = 500;

// Clears the list under both of its key names, so code that falls back from one key to the other
// finds no leftover.
void drop_visual_objects(eng::Dictionary& unit) {
    unit.erase(k::visual_objects);
    unit.erase(k::generated_visual_objects);
}

}  // namespace

eng::Dictionary real_scene_style() {
    return eng::Dictionary{
        {k::visual_quality, "AAA glossy educational storybook"},
        {k::lighting, "bright cinematic soft sunlight"},
        {k::composition, "clear central subject, clean background, no clutter"},
        {k::readability, "high contrast puzzle pieces and readable text"},
        {k::safety, "child-friendly, positive, safe, no scary details"},
        {k::learning_ui, "sentence title, concept image, vocabulary support, reward feeling"},
    };
}

// Calls a lesson engine method by name and folds three failures into one answer: no engine node,
// no such method, or a result that is not a dictionary all give an empty dictionary. Callers test
// empty() to choose a fallback, and cannot tell a missing method from a lesson source with nothing
// to offer.
eng::Dictionary PuzzleGenerator::call_lessons(eng::MethodName method, const eng::VariantList& args) const {
    eng::Node* engines = lesson_engines();
    if (engines == nullptr || !engines->has_method(method)) return {};
    eng::Variant result = engines->callv(method, args);
    return result.is_dictionary() ? std::move(result).as_dictionary() : eng::Dictionary();
}

// Callers merge the result straight into a payload; when the lesson engine cannot supply it, the
// dictionary is empty and the merge adds nothing.
eng::Dictionary PuzzleGenerator::highlight_meta(const std::string& focus_word, const std::string& sentence,
                                                const std::string& mode) const {
    return call_lessons(lessons_api::build_smart_highlight_meta, {focus_word, sentence, mode});
}

// ---- level policy ----

std::int64_t PuzzleGenerator::language_alphabet_id_for_progress(std::int64_t completed_total) const {
    // Maps a progress count to an id inside the cycle without touching the cursor. With start 100
    // and count 26, a total of 30 gives 100 + 30 % 26 = 104. Raising the count to at least 1 keeps
    // the modulo from dividing by zero, and a negative total is read as 0.
    const std::uint64_t count = std::uint64_t(std::max(1, language_cycle_count));
    return std::max(1, language_cycle_start_id) + std::int64_t(std::uint64_t(std::max<std::int64_t>(0, completed_total)) % count);
}

// Hands out ids in turn and advances the member cursor, so the answer depends on earlier calls.
// With start 10 and count 3, a cursor of 2 gives id 12 and wraps to 0, so the next call gives 10.
std::int64_t PuzzleGenerator::next_language_alphabet_id() {
    const std::int64_t count = std::max(1, language_cycle_count);
    const std::int64_t id = std::max(1, language_cycle_start_id) + _language_cycle_cursor % count;
    _language_cycle_cursor = int((_language_cycle_cursor + 1) % count);
    return id;
}

// Not a pure lookup: in the language world with the cycle on, an id of 0 or less moves the cursor.
// Call it once per puzzle and keep the result, as generate() does.
std::int64_t PuzzleGenerator::resolve_puzzle_id(std::int64_t puzzle_id) {
    if (enable_language_alphabet_cycle && active_mode() == QBK_WORLD_LANGUAGE) {
        const std::int64_t start = language_cycle_start_id;
        // The range is half open: with start 100 and count 26, ids 100 to 125 pass unchanged. This
        // return comes before the clamp below, so max_generated_puzzles does not limit them.
        if (puzzle_id >= start && puzzle_id < start + language_cycle_count) return puzzle_id;
        // An id below the cycle start is read as a progress count, so 30 becomes 104 in a cycle of
        // 26 that starts at 100.
        if (puzzle_id >= 1 && puzzle_id < start) return language_alphabet_id_for_progress(puzzle_id);
        if (puzzle_id <= 0) return next_language_alphabet_id();
    }
    // Reached by the other worlds, by a disabled cycle and by language ids past the end of the
    // cycle. With a limit of 500, id 501 becomes 500. The limit is raised to at least 1 because
    // std::clamp needs its upper bound not to be below its lower one.
    if (puzzle_id > 0) return std::clamp<std::int64_t>(puzzle_id, 1, std::max(1, max_generated_puzzles));
    return default_start_puzzle_id;
}

// ---- language route ----

std::int64_t PuzzleGenerator::language_route_controller_position(std::int64_t fallback_completed_total) {
    // The caller's progress count matters only while the route controller is off. With it on, the
    // position comes from the node's meta value alone.
    if (!qbk_language_route_controller_enabled_aaa) return std::max<std::int64_t>(0, fallback_completed_total);
    // A missing meta value gives position 0, not the fallback count, so lessons begin at the start
    // of the route whatever the player has completed elsewhere.
    if (!has_meta(qbk_language_route_meta_key_aaa)) {
        log("LANGUAGE ROUTE META MISSING AAA -> key=" + qbk_language_route_meta_key_aaa +
            " route starts at its first position");
        return 0;
    }
    const eng::Variant meta = get_meta(qbk_language_route_meta_key_aaa);
    std::int64_t value = 0;
    // Numbers are taken directly and other values go through text: " 12 " is trimmed and read as
    // 12, while text that is not an integer leaves 0.
    if (meta.is_int() || meta.is_float()) {
        value = meta.to_int();
    } else {
        const std::string text = eng::trim(text_of(meta));
        if (eng::is_valid_int(text)) value = eng::Variant(text).to_int();
    }
    return std::max<std::int64_t>(0, value);
}

// Tries the cache, then two lesson sources in order, then fills in a missing sentence or missing
// tokens, stamps the language fields and stores the result. The result is empty only when both
// sources return nothing.
eng::Dictionary PuzzleGenerator::generate_language_independent_pipeline(std::int64_t completed_total,
                                                                        std::int64_t age, const std::string& locale) {
    const std::uint64_t started = eng::clock::ticks_msec();
    const std::int64_t position = std::max<std::int64_t>(0, completed_total);
    // The position is clamped before the key is built, so -3 and 0 share one entry.
    const std::string key = fast_cache_key_for_generation(
        "language|independent_pipeline_stage1|" + qbk_language_route_law_id_aaa, position, age, locale);
    if (qbk_fast_runtime_enabled) {
        if (const eng::Variant* hit = _generation_cache.find(key)) {
            eng::Dictionary copy = hit->as_dictionary();
            // An entry without the ready flag was not finished by this pipeline; it is removed and
            // the unit is built again.
            if (copy.get(k::language_independent_pipeline_ready, false).to_bool()) {
                if (qbk_fast_print_cache_hits) log("FAST GENERATION CACHE HIT AAA -> key=" + key);
                copy.set(k::fast_runtime_cache_hit, true);
                // The stored entry holds the time of its first build, so a hit replaces it with
                // the time of this lookup.
                copy.set(k::language_pipeline_elapsed_ms, std::int64_t(eng::clock::ticks_msec() - started));
                return copy;
            }
            _generation_cache.remove(key);
        }
    }
    eng::Dictionary unit = call_lessons(lessons_api::language_global_priority_unit, {position, age, locale});
    // The second source is asked only when the first gives an empty unit.
    if (unit.empty()) unit = call_lessons(lessons_api::generate_language_engine, {position, age, locale});
    // Leaving before the store keeps an empty result out of the cache, so the next request asks
    // the lesson engine again.
    if (unit.empty()) return {};

    eng::Dictionary out = unit;
    const std::string focus = extract_authority_word(out);
    std::string sentence = eng::trim(text_of(
        first_present(out, {k::sentence_text, k::generated_sentence_text, k::sentence, k::voice_line}, "")));
    // Only a unit with no usable sentence asks the engine to compose one from the focus word; a
    // missing level counts as 1.
    if (sentence.empty()) {
        const eng::Variant level = out.get(k::english_level, 1);
        eng::Node* engines = lesson_engines();
        if (engines != nullptr && engines->has_method(lessons_api::language_natural_object_sentence))
            sentence = text_of(engines->call(lessons_api::language_natural_object_sentence, focus, level,
                                             std::string(QBK_WORLD_LANGUAGE)));
    }
    eng::PackedStringArray tokens =
        variant_to_packed_string_array(first_present(out, {k::word_tokens, k::generated_word_tokens}));
    // Tokens supplied by the lesson win; the sentence is split only when there are none.
    if (tokens.empty() && !sentence.empty()) tokens = tokenize_sentence(sentence);

    // The chosen sentence goes into all four fields, so the displayed text and the spoken line
    // agree even if the lesson filled just one of them.
    for (eng::KeyName name : {k::sentence_text, k::generated_sentence_text, k::message_text, k::voice_line})
        out.set(name, sentence);
    out.set(k::word_tokens, tokens);
    out.set(k::generated_word_tokens, tokens);
    for (eng::KeyName name : {k::puzzle_mode, k::home_hub_mode, k::category}) out.set(name, QBK_WORLD_LANGUAGE);
    out.set(k::runtime_engine_owner, QBK_ENGINE_LANGUAGE);
    out.set(k::language_independence_lock, true);
    out.set(k::language_independent_pipeline_ready, true);
    out.set(k::language_pipeline_owner, "PuzzleGenerator_LanguageIndependentPipeline_Stage1");
    out.set(k::language_pipeline_route_position, position);
    out.set(k::language_pipeline_result_owner, QBK_WORLD_LANGUAGE);
    out.set(k::language_cross_world_block, "psychology_simple_fun_nature_animals_birds_history_blocked");
    out.set(k::language_payload_authoritative, true);
    out.set(k::fast_runtime_cache_hit, false);
    out.set(k::fast_runtime_goal_seconds, 1.0);
    out.set(k::fast_runtime_owner, "PuzzleGenerator_LanguageIndependentPipeline");
    drop_visual_objects(out);
    out.merge(highlight_meta(focus, sentence, std::string(QBK_WORLD_LANGUAGE)));

    const std::int64_t elapsed = std::int64_t(eng::clock::ticks_msec() - started);
    out.set(k::language_pipeline_elapsed_ms, elapsed);
    // Stored after the ready flag and the other fields are set, because the lookup above rejects
    // an entry without that flag.
    fast_store_generation(key, out);
    log(eng::format("LANGUAGE INDEPENDENT PIPELINE AAA -> pos=%d elapsed=%dms word=%s image=%s", position, elapsed,
                    text_of(out.get(k::word, "")), text_of(first_present(out, {k::file_name, k::image_path}, ""))));
    return out;
}

// ---- entry points ----

eng::Dictionary PuzzleGenerator::generate_for_progress(std::int64_t completed_total, std::int64_t age,
                                                       const std::string& locale) {
    const std::int64_t total = std::max<std::int64_t>(0, completed_total);
    const std::string mode = active_mode();
    // The language world leaves here with its route position in place of the completed total, and
    // does its own caching.
    if (mode == QBK_WORLD_LANGUAGE)
        return generate_language_independent_pipeline(language_route_controller_position(total), age, locale);

    const std::string key = fast_cache_key_for_generation(mode + "|non_language_independent_world", total, age, locale);
    if (qbk_fast_runtime_enabled) {
        if (const eng::Variant* hit = _generation_cache.find(key)) {
            eng::Dictionary copy = hit->as_dictionary();
            const std::string cached_mode =
                normalize_puzzle_mode(text_of(first_present(copy, {k::puzzle_mode, k::home_hub_mode, k::category}, "")));
            // The mode is already part of the key, and this compares it with the world named
            // inside the entry as well. On a mismatch the entry is dropped and the unit is built
            // afresh, so one world's puzzle is not served in another.
            if (cached_mode == mode) {
                if (qbk_fast_print_cache_hits) log("FAST GENERATION CACHE HIT AAA -> key=" + key);
                copy.set(k::fast_runtime_cache_hit, true);
                return copy;
            }
            _generation_cache.remove(key);
            log("WORLD CACHE CROSS-MODE BLOCKED AAA -> requested=" + mode + " cached=" + cached_mode);
        }
    }
    eng::Dictionary unit;
    if (is_psychology_mode(mode)) {
        unit = call_lessons(lessons_api::generate_psychology_engine, {total, age, locale, mode});
        // Written after the engine call, so the requested mode replaces whatever world the engine
        // named. It also means the unit carries these fields even when the engine returned
        // nothing.
        for (eng::KeyName name : {k::puzzle_mode, k::home_hub_mode, k::category}) unit.set(name, mode);
        unit.set(k::runtime_engine_owner, QBK_ENGINE_PSYCHOLOGY);
        unit.set(k::psychology_independence_hard_lock, true);
    } else {
        // A mode that is neither psychology nor a simple world is served by the fun engine under
        // the name simple_general.
        const std::string world = is_simple_mode(mode) ? mode : std::string("simple_general");
        unit = call_lessons(lessons_api::generate_fun_engine, {total, age, locale, world});
    }
    // Either lock flag in the lesson is enough to skip the directors, which leaves its wording and
    // picture choice as the engine gave them.
    if (!unit.get(k::strict_image_dictionary_lock, false).to_bool() &&
        !unit.get(k::kids_language_az_520_lock, false).to_bool())
        unit = apply_pedagogy_and_image_directors(unit, age);
    // The finalizer replaces the whole unit, but only with a non-empty answer; otherwise the unit
    // built above is kept.
    if (eng::Dictionary finished = call_lessons(lessons_api::language_release_finalize_payload,
                                                {unit, total, age, locale, mode});
        !finished.empty())
        unit = std::move(finished);
    unit.set(k::fast_runtime_cache_hit, false);
    // Has to follow the finalizer, whose payload could bring the object lists back, and precede
    // the store, so that cached copies lack them too.
    drop_visual_objects(unit);
    fast_store_generation(key, unit);
    return unit;
}

eng::Dictionary PuzzleGenerator::generate(std::int64_t requested_id, std::int64_t requested_age,
                                          std::int64_t requested_level, const std::string& requested_locale) {
    const std::int64_t age = age_or_default(requested_age);
    const std::string locale = locale_or_default(requested_locale);
    // The id is settled before the level because resolve_level takes it as an input.
    const std::int64_t id = resolve_puzzle_id(requested_id);
    const int level = resolve_level(requested_level, age, id);
    const std::string mode = active_mode();

    const eng::Dictionary item = call_lessons(lessons_api::pick_life_message, {id, level});
    const eng::Dictionary pack = lessons::pack_from_life_message(item);
    std::string sentence = sanitize_sentence(text_of(item.get(k::sentence, "I can learn.")));
    // A placeholder left in the sentence is filled from the lesson item, and the result is
    // sanitized again since its text has changed. This must come before the message, tokens, scene
    // and prompt, which are derived from the sentence.
    if (eng::contains(sentence, "%s"))
        sentence = sanitize_sentence(lessons::repair_unresolved_alphabet_sentence(item, sentence));
    // An item without a message uses the repaired sentence instead.
    const std::string message = eng::trim(text_of(item.get(k::message, sentence)));
    const eng::PackedStringArray tokens = tokenize_sentence(sentence);

    eng::PackedStringArray objects;
    if (eng::Node* engines = lesson_engines(); engines && engines->has_method(lessons_api::expand_visual_objects))
        objects = variant_to_packed_string_array(engines->call(lessons_api::expand_visual_objects, item));
    // Three general objects stand in when the engine is absent or returns none, so the blueprint
    // does not start from an empty list.
    if (objects.empty()) objects = eng::PackedStringArray{"child", "learning", "bright classroom"};
    const std::string category = text_of(pack.get(k::category, ""));
    eng::Dictionary scene = build_real_scene_blueprint(objects, category, sentence);
    const std::string item_word = eng::trim(text_of(item.get(k::word, "")));
    // In the language world the scene is rebuilt around the lesson word. The prompt is made from
    // the scene afterwards, so reversing the two would leave it describing the earlier scene.
    if (mode == QBK_WORLD_LANGUAGE && !item_word.empty())
        scene = lessons::force_language_scene_authority(
            scene, item_word, text_of(first_present(item, {k::kind, k::category}, "object")), sentence);

    const std::string prompt = build_real_scene_prompt(scene, sentence, age, level);
    const std::string focus_word =
        eng::trim(text_of(first_present(item, {k::word, k::dictionary_word, k::review_word}, "")));
    // One focus word fills word, generated_word and image_authority_word, so text and picture
    // refer to the same thing. The visual fields share one threshold: if it were 20, ids up to 19
    // would use static images and 20 onwards would ask for a generated one.
    eng::Dictionary unit{
        {k::puzzle_id, id},
        {k::category, category},
        {k::age_group, age_band_for(age)},
        {k::difficulty_level, level},
        {k::english_level, level},
        {k::theme, pack.get(k::theme)},
        {k::lesson_type, pack.get(k::lesson_type)},
        {k::lesson_goal, pack.get(k::lesson_goal)},
        {k::visual_style, pack.get(k::visual_style)},
        {k::reward_profile, pack.get(k::reward_profile)},
        {k::message_text, message},
        {k::sentence_text, sentence},
        {k::voice_line, sentence},
        {k::learning_type, text_of(item.get(k::category, "life_learning"))},
        {k::alphabet_letter, text_of(item.get(k::letter, ""))},
        {k::alphabet_word, text_of(item.get(k::word, ""))},
        {k::word, focus_word},
        {k::generated_word, focus_word},
        {k::image_authority_word, focus_word},
        {k::display_label, text_of(item.get(k::display_label, ""))},
        {k::file_name, text_of(item.get(k::file_name, ""))},
        {k::word_tokens, tokens},
        {k::image_prompt, prompt},
        {k::real_scene, scene},
        {k::scene_style, real_scene_style()},
        {k::hint_text, build_hint_text(tokens, level)},
        {k::translation_pack, build_translation_pack(sentence, locale)},
        {k::explanation_text, build_explanation(pack, sentence, level)},
        {k::contrast_mode, "high"},
        {k::text_readability, "max"},
        {k::source, "quillbrook_self_generating_scene_engine_v4"},
        {k::puzzle_mode, mode},
        {k::home_hub_mode, mode},
        {k::selected_piece_count, qbk_active_piece_count},
        {k::selected_piece_style, qbk_active_piece_style},
        {k::selected_puzzle_size, qbk_active_puzzle_size},
        {k::selected_background_theme, qbk_active_background_theme},
        {k::should_generate_visual, id >= FIRST_GENERATED_VISUAL_PUZZLE_ID},
        {k::text_content_active_from, FIRST_TEXT_CONTENT_PUZZLE_ID},
        {k::visual_generation_active_from, FIRST_GENERATED_VISUAL_PUZZLE_ID},
        {k::uses_static_image_until, FIRST_GENERATED_VISUAL_PUZZLE_ID - 1},
    };
    const eng::Dictionary metadata = engine_metadata_for_mode(mode);
    unit.merge(metadata);
    // These owner fields are set after the metadata merge, so the values here are the ones that
    // stay.
    unit.set(k::engine_split_version, "AAA_MULTI_WORLD_ENGINE_SPLIT_FINAL_V1");
    unit.set(k::selected_mode_owner, "PuzzleGenerator_MasterRouter");
    unit.set(k::runtime_engine_owner, metadata.get(k::engine_name, "PuzzleGenerator"));
    drop_visual_objects(unit);
    unit = apply_pedagogy_and_image_directors(unit, age);
    if (is_simple_mode(mode)) {
        // Runs after the directors, so a simple world's sentence-free form is made from the
        // finished unit; an empty answer keeps that unit.
        if (eng::Dictionary freed = call_lessons(lessons_api::make_simple_world_sentence_free, {unit, mode});
            !freed.empty())
            unit = std::move(freed);
    }
    log(eng::format("generated id=%d level=%d category=%s sentence=%s scene=%s environment=%s", id, level, category,
                    text_of(unit.get(k::sentence_text, "")), text_of(scene.get(k::scene_key, "")),
                    text_of(scene.get(k::environment, ""))));
    return unit;
}

// Keeps a payload whose sentence opens with its own word's letter and otherwise swaps in a lesson
// from the alphabet cycle.
eng::Dictionary PuzzleGenerator::force_alphabet_payload_owner(const eng::Dictionary& payload, std::int64_t puzzle_id,
                                                              std::int64_t level) {
    const std::string sentence = text_of(first_present(payload, {k::sentence, k::generated_sentence_text}, ""));
    const std::string word = text_of(first_present(payload, {k::word, k::generated_word}, ""));
    // The word "apple" gives "A IS FOR ", which is compared with the upper-cased sentence, so "A
    // is for apple." passes in either case.
    const std::string opening = eng::to_upper(eng::substr(word, 0, 1)) + " IS FOR ";
    if (payload.empty() || word.empty() || !eng::begins_with(eng::to_upper(sentence), opening)) {
        // An id below the cycle start is raised to it: with start 100, id 7 asks for lesson 100.
        eng::Dictionary lesson = call_lessons(lessons_api::build_alphabet_cycle_lesson,
                                              {std::max<std::int64_t>(language_cycle_start_id, puzzle_id),
                                               std::max<std::int64_t>(1, level)});
        // If the engine has no lesson either, the payload goes back unchanged, so callers cannot
        // rely on the letter opening.
        return lesson.empty() ? payload : lesson;
    }
    eng::Dictionary out = payload;
    out.set(k::generated_sentence_text, sentence);
    out.set(k::sentence, sentence);
    // Full stops and commas become spaces instead of vanishing, so "red,blue" splits into two
    // words.
    const eng::PackedStringArray tokens =
        eng::split(eng::replace(eng::replace(sentence, ".", " "), ",", " "), " ", false);
    out.set(k::generated_word_tokens, tokens);
    out.set(k::word_tokens, tokens);
    out.merge(highlight_meta(word, sentence, active_mode()));
    return out;
}

eng::Array PuzzleGenerator::generate_batch(std::int64_t start_id, std::int64_t count, std::int64_t age,
                                           std::int64_t level, const std::string& locale) {
    eng::Array batch;
    // A count of 0 or less still produces one puzzle. Ids run upwards from start_id, and
    // generate() resolves each of them, so ids beyond the puzzle limit can repeat the last one.
    const std::int64_t total = std::clamp<std::int64_t>(count, 1, kMaxBatch);
    for (std::int64_t i = 0; i < total; ++i) batch.push_back(generate(start_id + i, age, level, locale));
    return batch;
}

}  // namespace game::generator
