/*
 * Sets the generator's start-up settings, takes the player's chosen puzzle mode and setup, and
 * publishes the class to the engine's by-name call system. Start-up fixes the local picture
 * settings before the boot steps run. The mode and setup calls store cleaned values in fields, and
 * the mode is normalized again when it is read back. The binding table at the end exposes much of
 * the generator under names from the contract namespace. Small lambdas there adapt calls that
 * arrive with loosely typed values to the typed functions that do the work.
 */
#include "game/generator/puzzle_generator.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "game/generator/authority_word.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/sentence_templates.h"
#include "game/generator/world_modes.h"

namespace game::generator {

namespace {
// Picture root that force_start_settings writes over real_scene_asset_root, so changing the folder
// for a running game means changing it here, not in the property.
constexpr const char* kPictureRoot = "res://assets/backgrounds/puzzle";
}

// The text reaches the log only while debug_prints is on, but callers build and format their
// string before this test, so a costly message costs the same with printing off.
void PuzzleGenerator::log(const std::string& line) const {
    eng::log::print_if(debug_prints, "[PuzzleGenerator] " + line);
}

// A locale made only of blanks counts as missing and gives default_locale. Any other value comes
// back trimmed with its letter case kept, so " en_US " gives "en_US".
std::string PuzzleGenerator::locale_or_default(const std::string& locale) const {
    std::string trimmed = eng::trim(locale);
    return trimmed.empty() ? default_locale : trimmed;
}

// Normalizes on each read although both setters already store a normalized mode, because
// qbk_active_puzzle_mode is also a bound property and can be written without passing through them.
std::string PuzzleGenerator::active_mode() const { return normalize_puzzle_mode(qbk_active_puzzle_mode); }

// Overwrites whatever these fields held, so values assigned before _ready are lost, while later
// writes hold until this runs again. Together they select the local picture root and switch off
// the procedural, any-image and AI routes as well as the boot warm-up.
void PuzzleGenerator::force_start_settings() {
    real_scene_asset_root = kPictureRoot;
    prefer_real_scene_assets = true;
    allow_procedural_fallback = false;
    enable_ai_image_pipeline = false;
    auto_dataset_allow_any_image_fallback = false;
    enable_auto_dataset_brain = true;
    auto_write_alphabet_dataset_prompts_json = false;
    qbk_ultra_fast_boot_warmup_enabled = false;
    qbk_ultra_fast_boot_warmup_generations = 0;
    qbk_ultra_fast_boot_warmup_textures = 0;
}

// The order matters: the settings are forced first, so the log line and both boot calls see the
// final values, and the two optional steps at the end test switches that have been set by then.
void PuzzleGenerator::_ready() {
    force_start_settings();
    log(eng::format("LOCAL PHOTO DATASET LOCK FINAL -> root=%s language_alphabet_cycle=%s", real_scene_asset_root,
                    enable_language_alphabet_cycle ? "true" : "false"));
    boot_collaborators();
    boot_external_directors();
    if (auto_write_alphabet_dataset_prompts_json) write_alphabet_dataset_prompts_json();
    // The lambda holds a plain pointer to this node and keeps no ownership, so the node has to be
    // alive when the deferred call runs.
    if (qbk_ultra_fast_boot_warmup_enabled) call_deferred_fn([this] { ultra_fast_boot_warmup_deferred(); });
}

// Changes the mode alone. Piece count, style, size and theme keep the values of the last full
// setup call.
void PuzzleGenerator::set_quillbrook_puzzle_mode(const std::string& mode) {
    qbk_active_puzzle_mode = normalize_puzzle_mode(mode);
    log("HOME HUB MODE RECEIVED AAA -> mode=" + qbk_active_puzzle_mode);
}

// Replaces all five choices at once. A blank text does not mean "keep the current one": it selects
// the fallback, so a caller that wants to change one choice has to send the others again.
void PuzzleGenerator::set_quillbrook_puzzle_setup(const std::string& mode, int piece_count,
                                                  const std::string& piece_style, const std::string& puzzle_size,
                                                  const std::string& background_theme) {
    // Trims before testing for empty, so a value of blanks also takes the fallback. " Classic "
    // becomes "classic". The fallback is returned as written and therefore has to be lower case
    // already.
    const auto lower_or = [](const std::string& value, const char* fallback) {
        std::string text = eng::to_lower(eng::trim(value));
        return text.empty() ? std::string(fallback) : text;
    };
    qbk_active_puzzle_mode = normalize_puzzle_mode(mode);
    // Out-of-range counts are pulled to the nearest limit, not refused: 0 gives 6, 24 stays 24 and
    // 1000 gives 400.
    qbk_active_piece_count = std::clamp(piece_count, 6, 400);
    // These three fallbacks repeat the default arguments given in bind_members. Keep the two
    // places equal, or leaving an argument out and passing an empty text will give different
    // setups.
    qbk_active_piece_style = lower_or(piece_style, "classic");
    qbk_active_puzzle_size = lower_or(puzzle_size, "auto_fullscreen");
    qbk_active_background_theme = lower_or(background_theme, "turquoise");
    // Logs the stored fields instead of the arguments, so the line shows the setup after
    // normalizing, clamping and fallbacks.
    log(eng::format("HOME HUB SETUP RECEIVED AAA -> mode=%s pieces=%d style=%s size=%s theme=%s",
                    qbk_active_puzzle_mode, qbk_active_piece_count, qbk_active_piece_style, qbk_active_puzzle_size,
                    qbk_active_background_theme));
}

// Each entry pairs a published name with a callable, its parameter names and an optional list of
// defaults. Defaults belong to the last parameters: generate_batch has five parameters and three
// defaults, so age, level and locale may be left out while start_id and count are required. Adding
// or moving a parameter means checking both lists.
void PuzzleGenerator::bind_members(eng::ClassInfo& c) {
    namespace m = contract;
    using Self = PuzzleGenerator;
    // Three published names lead to one method, so callers using any of them change the same
    // stored mode.
    for (eng::MethodName name : {m::set_quillbrook_puzzle_mode, m::set_puzzle_mode, m::qbk_set_puzzle_mode})
        c.method(name, &Self::set_quillbrook_puzzle_mode, {"mode"});
    // Only the mode is required. A call with the mode alone gives 24 pieces, "classic",
    // "auto_fullscreen" and "turquoise".
    for (eng::MethodName name : {m::set_quillbrook_puzzle_setup, m::set_qbk_puzzle_setup, m::qbk_set_puzzle_setup})
        c.method(name, &Self::set_quillbrook_puzzle_setup,
                 {"mode", "piece_count", "piece_style", "puzzle_size", "background_theme"},
                 {24, "classic", "auto_fullscreen", "turquoise"});
    // The unnamed Self& fills the object slot that a bound lambda receives; the result depends on
    // the argument alone. The same form is used below for other helpers that need nothing from the
    // instance.
    c.method(m::normalize_puzzle_mode, [](Self&, const std::string& mode) { return normalize_puzzle_mode(mode); },
             {"mode"});

    // -1 and "" stand for an age and a locale the caller did not give. An empty locale is the case
    // that locale_or_default turns into default_locale.
    c.method(m::generate_for_progress, &Self::generate_for_progress, {"completed_total", "age", "locale"}, {-1, ""});
    c.method(m::generate, &Self::generate, {"puzzle_id", "age", "level", "locale"}, {-1, -1, -1, ""});
    c.method(m::generate_batch, &Self::generate_batch, {"start_id", "count", "age", "level", "locale"}, {-1, -1, ""});
    c.method(m::force_alphabet_payload_owner, &Self::force_alphabet_payload_owner, {"payload", "puzzle_id", "level"},
             {0, 1});
    c.method(m::language_route_controller_position, &Self::language_route_controller_position,
             {"fallback_completed_total"});
    c.method(m::generate_language_independent_pipeline, &Self::generate_language_independent_pipeline,
             {"completed_total", "age", "locale"}, {-1, ""});

    c.method(m::resolve_puzzle_id, &Self::resolve_puzzle_id, {"puzzle_id"});
    c.method(m::language_alphabet_id_for_progress, &Self::language_alphabet_id_for_progress, {"completed_total"});
    c.method(m::next_language_alphabet_id, &Self::next_language_alphabet_id);
    // Level comes before age here, while generate and generate_batch take age before level. All
    // are integers, so a swapped call raises no type error.
    c.method(m::resolve_level, [](Self&, std::int64_t level, std::int64_t age, std::int64_t id) {
        return resolve_level(level, age, id);
    }, {"level", "age", "puzzle_id"});
    c.method(m::level_for_progress, [](Self&, std::int64_t id) { return level_for_progress(id); }, {"puzzle_id"});
    c.method(m::sanitize_sentence, [](Self&, const std::string& s) { return sanitize_sentence(s); }, {"sentence"});
    c.method(m::tokenize_sentence, [](Self&, const std::string& s) { return tokenize_sentence(s); }, {"sentence"});
    c.method(m::variant_to_packed_string_array,
             [](Self&, const eng::Variant& v) { return variant_to_packed_string_array(v); }, {"value"});
    c.method(m::age_band_for, [](Self&, std::int64_t age) { return age_band_for(age); }, {"age"});
    // Tokens arrive as a Variant and are converted before the call, so the typed helper sees a
    // packed string array. The other list arguments wrapped this way follow the same pattern.
    c.method(m::build_hint_text, [](Self&, const eng::Variant& tokens, std::int64_t level) {
        return build_hint_text(variant_to_packed_string_array(tokens), level);
    }, {"tokens", "level"});
    c.method(m::build_explanation, [](Self&, const eng::Dictionary& pack, const std::string& s, std::int64_t level) {
        return build_explanation(pack, s, level);
    }, {"pack", "sentence", "level"});
    c.method(m::build_translation_pack, [](Self&, const std::string& s, const std::string& locale) {
        return build_translation_pack(s, locale);
    }, {"sentence", "locale"});
    // A null object answers false, because the null test comes first and stops has_property from
    // being called on it.
    c.method(m::object_has_property, [](Self&, eng::Object* object, const std::string& name) {
        return object != nullptr && object->has_property(name);
    }, {"obj", "property_name"});
    c.method(m::pick_category_pack, [](Self&, std::int64_t id) { return pick_category_pack(id); }, {"puzzle_id"});
    c.method(m::pick_sentence_template, [](Self&, const std::string& category, std::int64_t level, std::int64_t id) {
        return pick_sentence_template(category, level, id);
    }, {"category", "level", "puzzle_id"});
    // The published parameter is called "template", a reserved word in C++, hence the longer name
    // inside the lambda.
    c.method(m::fill_sentence_template, [](Self&, const std::string& sentence_template, std::int64_t level,
                                           std::int64_t id) { return fill_sentence_template(sentence_template, level, id); },
             {"template", "level", "puzzle_id"});
    c.method(m::visual_objects_from_sentence,
             [](Self&, const std::string& sentence) { return visual_objects_from_sentence(sentence); }, {"sentence"});
    // Needs the instance for two things: age passes through age_or_default, and the picture
    // sources come from scene_sources. Level is handed on unchanged.
    c.method(m::build_scene_from_pack, [](Self& g, const eng::Dictionary& pack, const std::string& sentence,
                                          std::int64_t age, std::int64_t level) {
        return build_scene_from_pack(pack, sentence, g.age_or_default(age), level, g.scene_sources());
    }, {"pack", "sentence", "age", "level"});
    c.method(m::background_color_for_category, [](Self&, const std::string& category, const std::string& style) {
        return background_color_for(category, style);
    }, {"category", "style"});

    c.method(m::sentence_has_any_word, [](Self&, const std::string& text, const eng::Variant& words) {
        return sentence_has_any_word(text, variant_to_packed_string_array(words));
    }, {"text", "words"});
    // Unlike the purely text-based helpers, this choice also reads the generator's scene sources,
    // so the same sentence may give another key once those sources change. The next two scene key
    // entries depend on them too.
    c.method(m::alphabet_scene_key_from_word, [](Self& g, const std::string& sentence, const eng::Variant& objects) {
        return alphabet_scene_key_from_word(sentence, variant_to_packed_string_array(objects), g.scene_sources());
    }, {"sentence", "objects"});
    c.method(m::force_scene_key_from_sentence, [](Self& g, const std::string& category, const std::string& sentence,
                                                  const eng::Variant& objects, const std::string& proposed) {
        return force_scene_key_from_sentence(category, sentence, variant_to_packed_string_array(objects), proposed,
                                             g.scene_sources());
    }, {"category", "sentence", "objects", "proposed_key"});
    // Takes objects, category, sentence, whereas force_scene_key_from_sentence takes category,
    // sentence, objects and then the proposed key. Check the order when replacing one call with
    // the other.
    c.method(m::select_real_scene_key, [](Self& g, const eng::Variant& objects, const std::string& category,
                                          const std::string& sentence) {
        return select_real_scene_key(variant_to_packed_string_array(objects), category, sentence, g.scene_sources());
    }, {"objects", "category", "sentence"});
    c.method(m::build_real_scene_blueprint, [](Self& g, const eng::Variant& objects, const std::string& category,
                                               const std::string& sentence) {
        return g.build_real_scene_blueprint(variant_to_packed_string_array(objects), category, sentence);
    }, {"objects", "category", "sentence"});
    // The raw value goes through without the usual list conversion, since the helper itself
    // accepts a Variant.
    c.method(m::clean_prompt_support_objects,
             [](Self&, const eng::Variant& raw) { return clean_prompt_support_objects(raw); }, {"raw_objects"});
    c.method(m::build_real_scene_prompt, [](Self&, const eng::Dictionary& scene, const std::string& sentence,
                                            std::int64_t age, std::int64_t level) {
        return build_real_scene_prompt(scene, sentence, age, level);
    }, {"scene", "sentence", "age", "level"});
    c.method(m::engine_metadata_for_mode, [](Self&, const std::string& mode) { return engine_metadata_for_mode(mode); },
             {"mode"});
    c.method(m::course_position, [](Self&, std::int64_t id, std::int64_t length) { return course_position(id, length); },
             {"puzzle_id", "cycle_length"});
    c.method(m::course_index, [](Self&, std::int64_t id, std::int64_t length) { return course_index(id, length); },
             {"puzzle_id", "cycle_length"});

    c.method(m::fast_cache_key_for_generation, &Self::fast_cache_key_for_generation,
             {"mode", "completed_total", "age", "locale"});
    c.method(m::fast_store_generation, &Self::fast_store_generation, {"key", "unit"});
    c.method(m::fast_texture_cache_key, &Self::fast_texture_cache_key, {"data", "size", "scene_key", "seed"});
    c.method(m::fast_store_texture, &Self::fast_store_texture, {"key", "texture", "selected_path"});
    c.method(m::fast_texture_cache_enabled_safe, &Self::fast_texture_cache_enabled_safe);
    c.method(m::fast_candidate_cache_key, &Self::fast_candidate_cache_key, {"scene"});
    // Wrapped only to turn the loosely typed paths into a packed string array; the pool is still
    // stored by the member method on this instance.
    c.method(m::fast_store_candidate_pool, [](Self& g, const std::string& key, const eng::Variant& paths) {
        g.fast_store_candidate_pool(key, variant_to_packed_string_array(paths));
    }, {"key", "paths"});
    c.method(m::clear_fast_runtime_cache, &Self::clear_fast_runtime_cache);
    // All three arguments have defaults, so a bare call warms up from a completed total of 0 with
    // no age or locale given.
    c.method(m::ultra_fast_warmup_now, &Self::ultra_fast_warmup_now, {"completed_total", "age", "locale"}, {0, -1, ""});
    // The contract constant and the member have different names here, so a search for one will not
    // find the other.
    c.method(m::prestart_request_language_atlas_resources, &Self::request_language_atlas_resources);
    // The same method that _ready defers. A call by name does not pass the
    // qbk_ultra_fast_boot_warmup_enabled test, which stands in _ready.
    c.method(m::ultra_fast_boot_warmup_deferred, &Self::ultra_fast_boot_warmup_deferred);

    c.method(m::boot_external_directors, &Self::boot_external_directors);
    // Published as load_external_generator_director but carried out by load_director; keep the
    // contract name when renaming the member.
    c.method(m::load_external_generator_director, &Self::load_director, {"current", "component_name", "node_name"});
    c.method(m::get_kids_pedagogy_director, &Self::get_kids_pedagogy_director);
    c.method(m::get_educational_image_director, &Self::get_educational_image_director);
    c.method(m::valid_learning_word, [](Self&, const std::string& v) { return valid_learning_word(v); }, {"value"});
    c.method(m::extract_word_from_alphabet_sentence,
             [](Self&, const std::string& s) { return extract_word_from_alphabet_sentence(s); }, {"sentence"});
    c.method(m::extract_authority_word, [](Self&, const eng::Dictionary& p) { return extract_authority_word(p); },
             {"payload"});
    c.method(m::canonicalize_learning_payload, &Self::canonicalize_learning_payload, {"payload"});
    c.method(m::apply_pedagogy_and_image_directors, &Self::apply_pedagogy_and_image_directors, {"unit", "age"}, {-1});
    // The texture is returned as a pointer to the engine's Object type. The cast shares ownership
    // with the original pointer, so no pixels are copied. Without a size the request is 1280 by
    // 720.
    c.method(m::build_generated_texture, [](Self& g, const eng::Dictionary& data, eng::Vector2i size) {
        return std::static_pointer_cast<eng::Object>(g.build_generated_texture(data, size));
    }, {"puzzle_data", "size"}, {eng::Vector2i(1280, 720)});
    c.method(m::apply_to_board, &Self::apply_to_board, {"board", "puzzle_data"});
    c.method(m::board_apply_signature, &Self::board_apply_signature, {"board", "puzzle_data"});
    c.method(m::is_duplicate_board_apply, &Self::is_duplicate_board_apply, {"board", "puzzle_data"});
    // The dynamic cast gives an empty pointer when the resource is not a Texture2D, and the call
    // still goes ahead, so set_texture_on_board has to accept an empty texture.
    c.method(m::set_texture_on_board, [](Self& g, eng::Node* board, const eng::Variant& texture, const std::string& path) {
        g.set_texture_on_board(board, std::dynamic_pointer_cast<eng::Texture2D>(texture.as_resource()), path);
    }, {"board", "texture", "image_path"});
    c.method(m::build_visual_scene, &Self::build_visual_scene, {"parent", "data"}, {eng::Dictionary()});
    // A caller that gives no reason is passed on as "unknown", so the reason text is not empty by
    // default.
    c.method(m::hard_reset_between_worlds, &Self::hard_reset_between_worlds, {"reason"}, {"unknown"});
    c.method(m::remember_world_solved_puzzles, &Self::remember_world_solved_puzzles, {"solved_records"});
    c.method(m::build_alphabet_dataset_prompts, &Self::build_alphabet_dataset_prompts, {"items"}, {eng::Array()});
    c.method(m::write_alphabet_dataset_prompts_json, &Self::write_alphabet_dataset_prompts_json);

// Publishes a field under its own C++ spelling, taken from the macro argument. Renaming a field
// therefore renames the property for outside users. Access goes straight to the field, so cleaning
// done in setter methods is not applied.
#define QBK_GENERATOR_SETTING(name) c.property(#name, &Self::name)
    QBK_GENERATOR_SETTING(debug_prints);
    QBK_GENERATOR_SETTING(default_locale);
    QBK_GENERATOR_SETTING(default_age);
    QBK_GENERATOR_SETTING(default_start_puzzle_id);
    QBK_GENERATOR_SETTING(enable_language_alphabet_cycle);
    QBK_GENERATOR_SETTING(language_cycle_start_id);
    QBK_GENERATOR_SETTING(language_cycle_count);
    QBK_GENERATOR_SETTING(max_generated_puzzles);
    QBK_GENERATOR_SETTING(generated_texture_width);
    QBK_GENERATOR_SETTING(generated_texture_height);
    // force_start_settings replaces this value and the asset root below it when _ready runs, so an
    // assignment meant to last has to come afterwards.
    QBK_GENERATOR_SETTING(prefer_real_scene_assets);
    QBK_GENERATOR_SETTING(real_scene_asset_root);
    QBK_GENERATOR_SETTING(enable_auto_dataset_brain);
    QBK_GENERATOR_SETTING(auto_dataset_recursive_scan);
    QBK_GENERATOR_SETTING(auto_dataset_min_semantic_score);
    QBK_GENERATOR_SETTING(auto_dataset_good_score);
    QBK_GENERATOR_SETTING(auto_dataset_no_repeat_window);
    QBK_GENERATOR_SETTING(auto_dataset_exact_score);
    QBK_GENERATOR_SETTING(auto_dataset_print_scan_report);
    QBK_GENERATOR_SETTING(auto_dataset_allow_any_image_fallback);
    QBK_GENERATOR_SETTING(allow_procedural_fallback);
    QBK_GENERATOR_SETTING(auto_write_alphabet_dataset_prompts_json);
    QBK_GENERATOR_SETTING(qbk_android_all_image_routing_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_world_merge_all_matching_images_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_historic_use_numbered_puzzle_pack_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_world_numbered_puzzle_count_aaa);
    QBK_GENERATOR_SETTING(qbk_fast_runtime_enabled);
    QBK_GENERATOR_SETTING(qbk_fast_manifest_first_enabled);
    QBK_GENERATOR_SETTING(qbk_fast_generation_cache_limit);
    QBK_GENERATOR_SETTING(qbk_fast_texture_cache_limit);
    QBK_GENERATOR_SETTING(qbk_fast_candidate_cache_limit);
    QBK_GENERATOR_SETTING(qbk_fast_disable_repeated_manifest_write);
    QBK_GENERATOR_SETTING(qbk_fast_print_cache_hits);
    QBK_GENERATOR_SETTING(qbk_prestart_language_atlas_preload_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_named_texture_fast_preprocess_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_named_texture_fast_interpolation_aaa);
    // These four are written out because their published names come from the contract constants,
    // while the macro would publish the field name with its qbk_ prefix.
    c.property(m::ultra_fast_boot_warmup_enabled, &Self::qbk_ultra_fast_boot_warmup_enabled);
    c.property(m::ultra_fast_boot_warmup_generations, &Self::qbk_ultra_fast_boot_warmup_generations);
    c.property(m::ultra_fast_boot_warmup_textures, &Self::qbk_ultra_fast_boot_warmup_textures);
    // The one warm-up setting of the four that force_start_settings leaves alone, so a value given
    // before _ready is kept.
    c.property(m::ultra_fast_boot_warmup_max_ms_per_step, &Self::qbk_ultra_fast_boot_warmup_max_ms_per_step);
    // A direct write here is stored as given, and active_mode normalizes it on reading. Code that
    // reads the field itself sees the raw text.
    QBK_GENERATOR_SETTING(qbk_active_puzzle_mode);
    // The limits of 6 and 400 are applied in set_quillbrook_puzzle_setup, not on this property, so
    // prefer that call for values from outside.
    QBK_GENERATOR_SETTING(qbk_active_piece_count);
    QBK_GENERATOR_SETTING(qbk_active_piece_style);
    QBK_GENERATOR_SETTING(qbk_active_puzzle_size);
    QBK_GENERATOR_SETTING(qbk_active_background_theme);
    QBK_GENERATOR_SETTING(kids_pedagogy_director_script_path);
    QBK_GENERATOR_SETTING(educational_image_director_script_path);
    QBK_GENERATOR_SETTING(qbk_language_route_controller_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_language_route_meta_key_aaa);
    QBK_GENERATOR_SETTING(qbk_language_route_law_id_aaa);
    QBK_GENERATOR_SETTING(qbk_daily_communication_opening_phrase_count_aaa);
    QBK_GENERATOR_SETTING(qbk_daily_communication_phrases_per_letter_aaa);
    QBK_GENERATOR_SETTING(qbk_daily_communication_dictionary_group_aaa);
    QBK_GENERATOR_SETTING(qbk_daily_communication_route_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_global_reject_chart_poster_collage_in_main_puzzles);
    // Set back to false in _ready, while the endpoint, cache folder, timeout and local-scene
    // settings that follow keep what they were given.
    QBK_GENERATOR_SETTING(enable_ai_image_pipeline);
    QBK_GENERATOR_SETTING(ai_image_endpoint);
    QBK_GENERATOR_SETTING(ai_generated_cache_dir);
    QBK_GENERATOR_SETTING(ai_request_timeout_seconds);
    QBK_GENERATOR_SETTING(ai_use_local_scene_until_ready);
    QBK_GENERATOR_SETTING(qbk_strict_dictionary_folder_path);
    QBK_GENERATOR_SETTING(qbk_strict_no_repeat_window);
    QBK_GENERATOR_SETTING(qbk_global_dataset_quality_gate_enabled);
    QBK_GENERATOR_SETTING(qbk_global_prefer_one_clear_subject);
    QBK_GENERATOR_SETTING(qbk_global_strict_mode_bucket_filter);
    QBK_GENERATOR_SETTING(qbk_global_min_record_quality_score);
    QBK_GENERATOR_SETTING(qbk_global_no_repeat_window_boost);
    QBK_GENERATOR_SETTING(qbk_kids_alphabet_book_enabled);
    QBK_GENERATOR_SETTING(qbk_language_reject_headless_bad_images_aaa);
    QBK_GENERATOR_SETTING(qbk_strict_image_dictionary_lock);
    QBK_GENERATOR_SETTING(qbk_strict_skip_missing_dictionary_words);
    QBK_GENERATOR_SETTING(qbk_strict_prefer_specific_filename_words);
    QBK_GENERATOR_SETTING(qbk_strict_manifest_runtime_only);
    QBK_GENERATOR_SETTING(qbk_kids_alphabet_examples_per_letter);
    QBK_GENERATOR_SETTING(qbk_scalable_dataset_index_enabled);
    QBK_GENERATOR_SETTING(qbk_kids_language_az_frames_per_letter);
    QBK_GENERATOR_SETTING(qbk_language_force_kids_pack_for_children);
    QBK_GENERATOR_SETTING(qbk_language_kids_age_max);
    QBK_GENERATOR_SETTING(qbk_language_first_policy_enabled);
    QBK_GENERATOR_SETTING(qbk_language_release_lock_enabled);
    QBK_GENERATOR_SETTING(qbk_simple_world_sentence_free_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_language_recent_image_penalty);
    QBK_GENERATOR_SETTING(qbk_language_recent_word_penalty);
    QBK_GENERATOR_SETTING(qbk_language_recent_sentence_penalty);
    QBK_GENERATOR_SETTING(qbk_language_usage_penalty_per_pick);
    QBK_GENERATOR_SETTING(qbk_language_min_diverse_candidates_before_fallback);
    QBK_GENERATOR_SETTING(qbk_final_safe_no_cross_mode_fallback);
    QBK_GENERATOR_SETTING(qbk_language_no_repeat_image_window);
    QBK_GENERATOR_SETTING(qbk_language_no_repeat_word_window);
    QBK_GENERATOR_SETTING(qbk_language_no_repeat_sentence_window);
    QBK_GENERATOR_SETTING(qbk_psychology_curriculum_json_enabled);
    QBK_GENERATOR_SETTING(qbk_psychology_curriculum_root);
    QBK_GENERATOR_SETTING(qbk_psychology_curriculum_print_loads);
    QBK_GENERATOR_SETTING(qbk_psychology_json_only_engine_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_world_root_single_fallback_enabled_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_world_root_single_fallback_max_candidates_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_world_admin_alert_email_aaa);
    QBK_GENERATOR_SETTING(qbk_simple_world_admin_alert_file_aaa);
    // The leading underscore is part of the published name, because the macro copies the field's
    // spelling exactly.
    QBK_GENERATOR_SETTING(_last_selected_real_photo_path);
#undef QBK_GENERATOR_SETTING
}

// Ties the class to the path "core/PuzzleGenerator". It has to run before anything looks the
// generator up by that path, and the text must match what the lookup uses.
void register_generator_classes() {
    eng::class_registry::register_class<PuzzleGenerator>({"core/PuzzleGenerator"});
}

}  // namespace game::generator
