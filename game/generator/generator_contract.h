// Names by which other components reach the puzzle generator, and the keys
// of the generated puzzle payload that the generator reads or writes.
#pragma once

#include "engine/scene/member_name.h"

namespace game::generator::contract {

// Generation entry points.
inline constexpr eng::MethodName generate_for_progress{"generate_for_progress"};
// Callers look a method up by the quoted text, so that text has to stay equal on both sides. The
// constant's own name matters only to code that includes this header.
inline constexpr eng::MethodName generate{"generate"};
inline constexpr eng::MethodName generate_batch{"generate_batch"};
// The leading underscore, the prefix and the suffix belong to the name; the constant leaves them
// out, so it cannot be used to guess the text.
inline constexpr eng::MethodName force_alphabet_payload_owner{"_qbk_force_alphabet_payload_owner_aaa"};
inline constexpr eng::MethodName language_route_controller_position{"_qbk_language_route_controller_position_aaa"};
inline constexpr eng::MethodName generate_language_independent_pipeline{
    "_qbk_generate_language_independent_pipeline_aaa"};

// Setup setters and the world-mode normaliser.
inline constexpr eng::MethodName normalize_puzzle_mode{"_qbk_normalize_puzzle_mode_aaa"};
// This and the next two are separate names, each found only by its exact text. Dropping one cuts
// off the callers that use that spelling.
inline constexpr eng::MethodName set_quillbrook_puzzle_mode{"set_quillbrook_puzzle_mode"};
inline constexpr eng::MethodName set_puzzle_mode{"set_puzzle_mode"};
inline constexpr eng::MethodName qbk_set_puzzle_mode{"qbk_set_puzzle_mode"};
// As with the mode setters, three spellings stand side by side, and a caller reaches only the one
// it asks for.
inline constexpr eng::MethodName set_quillbrook_puzzle_setup{"set_quillbrook_puzzle_setup"};
inline constexpr eng::MethodName set_qbk_puzzle_setup{"set_qbk_puzzle_setup"};
inline constexpr eng::MethodName qbk_set_puzzle_setup{"qbk_set_puzzle_setup"};

// Caches and warm-up.
inline constexpr eng::MethodName fast_cache_key_for_generation{"_qbk_fast_cache_key_for_generation_aaa"};
// Generations, textures and candidate pools each have a key name and a store name in this group,
// in line with the three caches whose sizes the reset between worlds logs.
inline constexpr eng::MethodName fast_store_generation{"_qbk_fast_store_generation_aaa"};
inline constexpr eng::MethodName fast_texture_cache_key{"_qbk_fast_texture_cache_key_aaa"};
inline constexpr eng::MethodName fast_store_texture{"_qbk_fast_store_texture_aaa"};
// No leading underscore here, unlike the key and store names around it.
inline constexpr eng::MethodName fast_texture_cache_enabled_safe{"qbk_fast_texture_cache_enabled_safe_aaa"};
inline constexpr eng::MethodName fast_candidate_cache_key{"_qbk_fast_candidate_cache_key_aaa"};
inline constexpr eng::MethodName fast_store_candidate_pool{"_qbk_fast_store_candidate_pool_aaa"};
// Not part of hard_reset_between_worlds, which forgets recent picks but leaves the generation,
// texture and candidate caches filled.
inline constexpr eng::MethodName clear_fast_runtime_cache{"clear_quillbrook_fast_runtime_cache"};
inline constexpr eng::MethodName ultra_fast_warmup_now{"qbk_ultra_fast_warmup_now_aaa"};
inline constexpr eng::MethodName prestart_request_language_atlas_resources{
    "_qbk_prestart_request_language_atlas_resources_aaa"};
inline constexpr eng::MethodName ultra_fast_boot_warmup_deferred{"_qbk_ultra_fast_boot_warmup_deferred_aaa"};

// Boot warm-up settings that the home hub writes before it asks for the warm-up.
inline constexpr eng::KeyName ultra_fast_boot_warmup_enabled{"qbk_ultra_fast_boot_warmup_enabled"};
// The warm-up settings are key names, for values to be set, while the warm-up itself is asked for
// through a method name.
inline constexpr eng::KeyName ultra_fast_boot_warmup_generations{"qbk_ultra_fast_boot_warmup_generations"};
inline constexpr eng::KeyName ultra_fast_boot_warmup_textures{"qbk_ultra_fast_boot_warmup_textures"};
inline constexpr eng::KeyName ultra_fast_boot_warmup_max_ms_per_step{"qbk_ultra_fast_boot_warmup_max_ms_per_step"};

// Directors bridge, canonicaliser and the reset between worlds.
inline constexpr eng::MethodName boot_external_directors{"_qbk_boot_generator_external_directors_aaa"};
inline constexpr eng::MethodName load_external_generator_director{"_qbk_load_external_generator_director_aaa"};
inline constexpr eng::MethodName get_kids_pedagogy_director{"_qbk_get_kids_pedagogy_director_aaa"};
// Asking for a director is more than a read: it adopts or creates the child when none is live, and
// the answer is null if the registry lacks the component.
inline constexpr eng::MethodName get_educational_image_director{"_qbk_get_educational_image_director_aaa"};
inline constexpr eng::MethodName valid_learning_word{"_qbk_valid_learning_word_aaa"};
inline constexpr eng::MethodName extract_word_from_alphabet_sentence{"_qbk_extract_word_from_alphabet_sentence_aaa"};
// An empty answer stops the canonicaliser at its start, so whatever this finds decides whether a
// payload is rebuilt at all.
inline constexpr eng::MethodName extract_authority_word{"_qbk_extract_authority_word_aaa"};
// The canonical payload is the return value; callers go on with that and not with the dictionary
// they passed in.
inline constexpr eng::MethodName canonicalize_learning_payload{"_qbk_canonicalize_learning_payload_aaa"};
// Takes the unit and an age. It canonicalises at the start and at the end, and once more between
// the directors when the pedagogy director returns a dictionary.
inline constexpr eng::MethodName apply_pedagogy_and_image_directors{"_qbk_apply_pedagogy_and_image_directors_aaa"};
// Takes a reason text that ends up in the log only.
inline constexpr eng::MethodName hard_reset_between_worlds{"qbk_hard_reset_between_worlds_aaa"};
// After the reset, the world's solved records (newest first) for the lesson
// pickers' memories: a world's next puzzle is none it has solved.
inline constexpr eng::MethodName remember_world_solved_puzzles{"qbk_remember_world_solved_puzzles_aaa"};
// The alphabet picture prompts: the builder of their texts, and the file
// writer, which stays disabled.
inline constexpr eng::MethodName build_alphabet_dataset_prompts{"_qbk_build_alphabet_dataset_prompts_aaa"};
inline constexpr eng::MethodName write_alphabet_dataset_prompts_json{"_qbk_write_alphabet_dataset_prompts_json_aaa"};

// Scene key, blueprint and prompt.
inline constexpr eng::MethodName sentence_has_any_word{"_aaa_sentence_has_any_word"};
inline constexpr eng::MethodName alphabet_scene_key_from_word{"_qbk_alphabet_scene_key_from_word_aaa"};
// Three naming patterns meet in this group: a leading "_aaa_", a "_qbk_" prefix with an "_aaa"
// suffix, and a bare underscore. Copy the text exactly when adding a caller.
inline constexpr eng::MethodName force_scene_key_from_sentence{"_aaa_force_scene_key_from_sentence"};
inline constexpr eng::MethodName select_real_scene_key{"_select_real_scene_key"};
// Takes the objects, the category and the sentence, in that order.
inline constexpr eng::MethodName build_real_scene_blueprint{"_build_real_scene_blueprint"};
inline constexpr eng::MethodName clean_prompt_support_objects{"_qbk_clean_prompt_support_objects_aaa"};
inline constexpr eng::MethodName build_real_scene_prompt{"_build_real_scene_prompt"};
inline constexpr eng::MethodName engine_metadata_for_mode{"_qbk_engine_metadata_for_mode_aaa"};
inline constexpr eng::MethodName course_position{"_qbk_course_position_aaa"};
inline constexpr eng::MethodName course_index{"_qbk_course_index_aaa"};

// Lesson text helpers and the level policy.
inline constexpr eng::MethodName resolve_puzzle_id{"_resolve_puzzle_id"};
// The names in this group are the constant's name with one underscore in front, without prefix or
// suffix.
inline constexpr eng::MethodName language_alphabet_id_for_progress{"_language_alphabet_id_for_progress"};
inline constexpr eng::MethodName next_language_alphabet_id{"_next_language_alphabet_id"};
inline constexpr eng::MethodName resolve_level{"_resolve_level"};
inline constexpr eng::MethodName level_for_progress{"_level_for_progress"};
inline constexpr eng::MethodName sanitize_sentence{"_sanitize_sentence"};
inline constexpr eng::MethodName tokenize_sentence{"_tokenize_sentence"};
inline constexpr eng::MethodName variant_to_packed_string_array{"_variant_to_packed_string_array"};
inline constexpr eng::MethodName age_band_for{"_age_band_for"};
inline constexpr eng::MethodName build_hint_text{"_build_hint_text"};
inline constexpr eng::MethodName build_explanation{"_build_explanation"};
inline constexpr eng::MethodName build_translation_pack{"_build_translation_pack"};
inline constexpr eng::MethodName object_has_property{"_object_has_property"};
// Sentence templates, the visual objects of a sentence and a category's background colour.
inline constexpr eng::MethodName pick_category_pack{"_pick_category_pack"};
inline constexpr eng::MethodName pick_sentence_template{"_pick_sentence_template"};
inline constexpr eng::MethodName fill_sentence_template{"_fill_sentence_template"};
// The exception among its neighbours: the text also contains "extract", which the constant leaves
// out.
inline constexpr eng::MethodName visual_objects_from_sentence{"_extract_visual_objects_from_sentence"};
inline constexpr eng::MethodName build_scene_from_pack{"_build_scene_from_pack"};
inline constexpr eng::MethodName background_color_for_category{"_background_color_for_category"};

// Picture resolver and board hand-off.
inline constexpr eng::MethodName build_generated_texture{"build_generated_texture"};
// Called by its plain name, while the signature, duplicate and texture helpers below start with an
// underscore.
inline constexpr eng::MethodName apply_to_board{"apply_to_board"};
inline constexpr eng::MethodName board_apply_signature{"_qbk_board_apply_signature_aaa"};
inline constexpr eng::MethodName is_duplicate_board_apply{"_qbk_is_duplicate_board_apply_aaa"};
inline constexpr eng::MethodName set_texture_on_board{"_set_texture_on_board"};
// Frees the parent's child "GeneratedVisual" at the end of the frame; returns no node.
inline constexpr eng::MethodName build_visual_scene{"build_visual_scene"};

}  // namespace game::generator::contract

// Keys of the generated puzzle payload (and of the lesson units it is made from).
namespace game::generator::contract::keys {

inline constexpr eng::KeyName puzzle_id{"puzzle_id"};
// Several values live under a plain key and a "generated_" twin. Readers may look at either, so a
// writer sets both, as the canonicaliser does for the word, the sentence and the voice line.
inline constexpr eng::KeyName generated_puzzle_id{"generated_puzzle_id"};
inline constexpr eng::KeyName category{"category"};
// The canonicaliser takes its mode from active_mode() and not from this key, so changing it in a
// payload does not change which world's scene rules apply.
inline constexpr eng::KeyName puzzle_mode{"puzzle_mode"};
inline constexpr eng::KeyName home_hub_mode{"home_hub_mode"};
// Second choice when a sentence is looked for: "sentence" comes first and
// "generated_sentence_text" last. After canonicalisation all three hold the same text.
inline constexpr eng::KeyName sentence_text{"sentence_text"};
inline constexpr eng::KeyName generated_sentence_text{"generated_sentence_text"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName message{"message"};
inline constexpr eng::KeyName message_text{"message_text"};
inline constexpr eng::KeyName voice_line{"voice_line"};
// Keeps its own text if the payload has one, so it can still differ from voice_line after
// canonicalisation.
inline constexpr eng::KeyName generated_voice_line{"generated_voice_line"};
inline constexpr eng::KeyName word_tokens{"word_tokens"};
// The canonicaliser writes the sentence keys but sets neither token key itself, so token lists do
// not follow a sentence it has just built.
inline constexpr eng::KeyName generated_word_tokens{"generated_word_tokens"};
// Shares its value with six other keys after canonicalisation. A new alias follows along only once
// it is added to kCanonicalWordKeys.
inline constexpr eng::KeyName word{"word"};
inline constexpr eng::KeyName generated_word{"generated_word"};
inline constexpr eng::KeyName image_authority_word{"image_authority_word"};
inline constexpr eng::KeyName strict_visual_word{"strict_visual_word"};
inline constexpr eng::KeyName kids_object_word{"kids_object_word"};
// Not among the canonical word keys, unlike the word keys just above, so it is no substitute for
// "word" after canonicalisation.
inline constexpr eng::KeyName alphabet_word{"alphabet_word"};
inline constexpr eng::KeyName alphabet_letter{"alphabet_letter"};
inline constexpr eng::KeyName dictionary_word{"dictionary_word"};
inline constexpr eng::KeyName review_word{"review_word"};
// Always lower case when the canonicaliser has written it: the word "Apple" is "apple" here.
// Compare it with a lowered word, not with the "word" key directly.
inline constexpr eng::KeyName visual_exact_word{"visual_exact_word"};
// Preferred over alphabet_letter when a missing sentence has to be built. The letter is put in
// upper case for the sentence but not written back.
inline constexpr eng::KeyName letter{"letter"};
// Ranks first for the scene's category, ahead of kids_object_kind and category, with "language" as
// the last resort. The lowered result goes to the scene builders and none of these keys is
// rewritten.
inline constexpr eng::KeyName strict_visual_category{"strict_visual_category"};
inline constexpr eng::KeyName kids_object_kind{"kids_object_kind"};
inline constexpr eng::KeyName kind{"kind"};
// Used at three levels: in the payload, inside the real_scene dictionary and in the image
// director's answer. For the payload, the one inside the scene has the last say.
inline constexpr eng::KeyName scene_key{"scene_key"};
// Read only when scene_key is absent, and written together with it, so that both hold one value.
inline constexpr eng::KeyName semantic_scene_key{"semantic_scene_key"};
// Must hold a dictionary. A value of another type counts as no scene, and a new blueprint takes
// its place.
inline constexpr eng::KeyName real_scene{"real_scene"};
inline constexpr eng::KeyName scene_style{"scene_style"};
inline constexpr eng::KeyName image_prompt{"image_prompt"};
// The director bridge writes this and image_prompt together from the "prompt" field of the image
// direction. A blank prompt leaves both untouched.
inline constexpr eng::KeyName generated_image_prompt{"generated_image_prompt"};
inline constexpr eng::KeyName image_semantic_lock{"image_semantic_lock"};
inline constexpr eng::KeyName visual_match_lock{"visual_match_lock"};
// Holds a text, not a bool like the two locks before it, so a reader cannot treat the three alike.
inline constexpr eng::KeyName word_image_authority_lock{"word_image_authority_lock"};
// Keeps the image director's whole answer. Its word, scene key and prompt are also lifted to the
// top level, where the last canonicalisation may still change the scene key; read the top level
// for the values in force.
inline constexpr eng::KeyName educational_image_direction{"educational_image_direction"};
// Written after the last canonicalisation. A payload that was only canonicalised does not get it.
inline constexpr eng::KeyName external_director_bridge{"external_director_bridge"};
inline constexpr eng::KeyName file_name{"file_name"};
inline constexpr eng::KeyName image_path{"image_path"};
inline constexpr eng::KeyName selected_image_path{"selected_image_path"};
inline constexpr eng::KeyName last_image_path{"last_image_path"};
inline constexpr eng::KeyName english_level{"english_level"};
inline constexpr eng::KeyName difficulty_level{"difficulty_level"};
inline constexpr eng::KeyName age_group{"age_group"};
inline constexpr eng::KeyName theme{"theme"};
inline constexpr eng::KeyName lesson_type{"lesson_type"};
inline constexpr eng::KeyName lesson_goal{"lesson_goal"};
inline constexpr eng::KeyName visual_style{"visual_style"};
inline constexpr eng::KeyName reward_profile{"reward_profile"};
inline constexpr eng::KeyName learning_type{"learning_type"};
inline constexpr eng::KeyName display_label{"display_label"};
inline constexpr eng::KeyName hint_text{"hint_text"};
inline constexpr eng::KeyName explanation_text{"explanation_text"};
inline constexpr eng::KeyName translation_pack{"translation_pack"};
inline constexpr eng::KeyName contrast_mode{"contrast_mode"};
inline constexpr eng::KeyName text_readability{"text_readability"};
inline constexpr eng::KeyName source{"source"};
inline constexpr eng::KeyName selected_piece_count{"selected_piece_count"};
inline constexpr eng::KeyName selected_piece_style{"selected_piece_style"};
inline constexpr eng::KeyName selected_puzzle_size{"selected_puzzle_size"};
inline constexpr eng::KeyName selected_background_theme{"selected_background_theme"};
inline constexpr eng::KeyName should_generate_visual{"should_generate_visual"};
inline constexpr eng::KeyName text_content_active_from{"text_content_active_from"};
inline constexpr eng::KeyName visual_generation_active_from{"visual_generation_active_from"};
inline constexpr eng::KeyName uses_static_image_until{"uses_static_image_until"};
inline constexpr eng::KeyName visual_objects{"visual_objects"};
inline constexpr eng::KeyName generated_visual_objects{"generated_visual_objects"};
// Also the argument key under which the scene sources hand a word's object list to the lesson
// engines, so its text is shared with that component.
inline constexpr eng::KeyName visual{"visual"};
inline constexpr eng::KeyName world{"world"};
inline constexpr eng::KeyName sub_mode{"sub_mode"};
inline constexpr eng::KeyName engine_name{"engine_name"};
inline constexpr eng::KeyName runtime_type{"runtime_type"};
inline constexpr eng::KeyName text_density{"text_density"};
inline constexpr eng::KeyName engine_owner{"engine_owner"};
inline constexpr eng::KeyName engine_router{"engine_router"};
inline constexpr eng::KeyName engine_split_version{"engine_split_version"};
inline constexpr eng::KeyName selected_mode_owner{"selected_mode_owner"};
inline constexpr eng::KeyName runtime_engine_owner{"runtime_engine_owner"};
// The text ends in "_aaa" although the constant does not; the two locks that follow have plain
// texts.
inline constexpr eng::KeyName psychology_independence_hard_lock{"psychology_independence_hard_lock_aaa"};
inline constexpr eng::KeyName strict_image_dictionary_lock{"strict_image_dictionary_lock"};
inline constexpr eng::KeyName kids_language_az_520_lock{"kids_language_az_520_lock"};
inline constexpr eng::KeyName fast_runtime_cache_hit{"fast_runtime_cache_hit"};
inline constexpr eng::KeyName fast_runtime_goal_seconds{"fast_runtime_goal_seconds"};
inline constexpr eng::KeyName fast_runtime_owner{"fast_runtime_owner"};
inline constexpr eng::KeyName language_independence_lock{"language_independence_lock"};
// From here to the elapsed time the texts carry the "_aaa" suffix, except
// language_cross_world_block. Searching saved payloads for the constant's name alone would miss
// the ending.
inline constexpr eng::KeyName language_independent_pipeline_ready{"language_independent_pipeline_ready_aaa"};
inline constexpr eng::KeyName language_pipeline_owner{"language_pipeline_owner_aaa"};
inline constexpr eng::KeyName language_pipeline_route_position{"language_pipeline_route_position_aaa"};
inline constexpr eng::KeyName language_pipeline_result_owner{"language_pipeline_result_owner_aaa"};
inline constexpr eng::KeyName language_cross_world_block{"language_cross_world_block"};
inline constexpr eng::KeyName language_payload_authoritative{"language_payload_authoritative_aaa"};
inline constexpr eng::KeyName language_pipeline_elapsed_ms{"language_pipeline_elapsed_ms_aaa"};
// Rendering style record of generated lessons.
inline constexpr eng::KeyName visual_quality{"visual_quality"};
inline constexpr eng::KeyName lighting{"lighting"};
inline constexpr eng::KeyName composition{"composition"};
inline constexpr eng::KeyName readability{"readability"};
inline constexpr eng::KeyName safety{"safety"};
inline constexpr eng::KeyName learning_ui{"learning_ui"};
// Scene blueprint fields.
inline constexpr eng::KeyName main_subject{"main_subject"};
// These fields sit inside the dictionary stored under real_scene, not at the top level of the
// payload.
inline constexpr eng::KeyName environment{"environment"};
inline constexpr eng::KeyName action{"action"};
inline constexpr eng::KeyName support_objects{"support_objects"};
inline constexpr eng::KeyName mood{"mood"};
inline constexpr eng::KeyName palette{"palette"};
// Translation pack fields.
inline constexpr eng::KeyName locale{"locale"};
inline constexpr eng::KeyName meaning_hint{"meaning_hint"};
// Scene authority marks.
inline constexpr eng::KeyName strict_visual_lock{"strict_visual_lock"};
// Texture cache records.
inline constexpr eng::KeyName texture{"texture"};
inline constexpr eng::KeyName selected_path{"selected_path"};
// Image direction record.
inline constexpr eng::KeyName prompt{"prompt"};
// Alphabet picture prompt records.
inline constexpr eng::KeyName file{"file"};

// This key, source_image_path, puzzle_image_path and image_path also serve as board property names
// further down, so changing their text changes which board properties are written.
inline constexpr eng::KeyName current_image_path{"current_image_path"};
inline constexpr eng::KeyName source_image_path{"source_image_path"};
inline constexpr eng::KeyName board_image_path{"board_image_path"};
inline constexpr eng::KeyName puzzle_image_path{"puzzle_image_path"};
inline constexpr eng::KeyName real_image_path{"real_image_path"};
inline constexpr eng::KeyName photo_path{"photo_path"};
inline constexpr eng::KeyName semantic_owner{"semantic_owner"};
inline constexpr eng::KeyName semantic_payload_version{"semantic_payload_version"};
inline constexpr eng::KeyName mode{"mode"};
inline constexpr eng::KeyName frame{"frame"};
inline constexpr eng::KeyName frame_index{"frame_index"};
inline constexpr eng::KeyName alphabet_frame{"alphabet_frame"};
inline constexpr eng::KeyName alphabet_frame_index{"alphabet_frame_index"};
inline constexpr eng::KeyName generated_frame{"generated_frame"};
inline constexpr eng::KeyName generated_frame_index{"generated_frame_index"};

// Picture resolver and board hand-off keys.
inline constexpr eng::KeyName language_opening_a_real_image_required{"language_opening_a_real_image_required"};
inline constexpr eng::KeyName kids_language_opening_a_asset_lock{"kids_language_opening_a_asset_lock"};
inline constexpr eng::KeyName language_priority_phase{"language_priority_phase"};
inline constexpr eng::KeyName kids_language_opening_a_asset_path{"kids_language_opening_a_asset_path"};
inline constexpr eng::KeyName az_frame{"az_frame"};
// Not consulted when the canonicaliser looks for a category; only strict_visual_category,
// kids_object_kind and category are.
inline constexpr eng::KeyName generated_category{"generated_category"};
// Like smart_highlight_word, this stands outside kCanonicalWordKeys, so the loop that spreads the
// authority word passes it by.
inline constexpr eng::KeyName educational_focus_word{"educational_focus_word"};
inline constexpr eng::KeyName smart_highlight_word{"smart_highlight_word"};
inline constexpr eng::KeyName generated_theme{"generated_theme"};
inline constexpr eng::KeyName language_priority_position{"language_priority_position"};
inline constexpr eng::KeyName route_position{"route_position"};
inline constexpr eng::KeyName completed_total{"completed_total"};
inline constexpr eng::KeyName single_commander{"single_commander"};
inline constexpr eng::KeyName max_live_load_seconds{"max_live_load_seconds"};
inline constexpr eng::KeyName fast_runtime_version{"fast_runtime_version"};
inline constexpr eng::KeyName dictionary_live_enabled{"dictionary_live_enabled"};
inline constexpr eng::KeyName review_live_enabled{"review_live_enabled"};

}  // namespace game::generator::contract::keys

// Properties of a board (the live one and boards of other kinds) that the
// hand-off and the session manager write where the board has them.
namespace game::generator::contract::board_properties {

inline constexpr eng::KeyName qbk_generated_payload{"qbk_generated_payload"};
inline constexpr eng::KeyName puzzle_texture{"puzzle_texture"};
inline constexpr eng::KeyName source_texture{"source_texture"};
// The names taken from keys:: are aliases on purpose: payload key and board property share one
// text and cannot drift apart. To rename only the property, give it a text of its own here.
inline constexpr eng::KeyName texture = keys::texture;
inline constexpr eng::KeyName puzzle_image_path = keys::puzzle_image_path;
inline constexpr eng::KeyName image_path = keys::image_path;
inline constexpr eng::KeyName source_image_path = keys::source_image_path;
inline constexpr eng::KeyName current_image_path = keys::current_image_path;
inline constexpr eng::KeyName generated_sentence_text = keys::generated_sentence_text;
inline constexpr eng::KeyName generated_word_tokens = keys::generated_word_tokens;
// This and the two names after it have no payload key of the same name, so a value for them has to
// be taken from elsewhere and not copied across by name.
inline constexpr eng::KeyName educational_sentence{"educational_sentence"};
inline constexpr eng::KeyName custom_piece_chunks{"custom_piece_chunks"};
inline constexpr eng::KeyName enable_piece_text{"enable_piece_text"};

}  // namespace game::generator::contract::board_properties
