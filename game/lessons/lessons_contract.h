// Names of the lesson engines that the generator owns as its "LessonEngines"
// child (component "lessons/LessonEngines"), of the two lesson directors,
// and the keys the lesson engines write on a lesson unit.
#pragma once

#include "engine/scene/member_name.h"

namespace game::lessons::contract {

// Learning route, language engines, world tagging and the final step.
inline constexpr eng::MethodName language_global_priority_unit{"_qbk_language_global_priority_unit_aaa"};
// The compiler checks the C++ name but not the quoted text, so a misspelled text still builds. In
// most of these constants the text is the C++ name between "_qbk_" and "_aaa"; the ones that
// differ need care when a text is rebuilt from the C++ name. Being inline constexpr, each constant
// is one object for all files that include this header and is ready before any run-time
// initialization.
inline constexpr eng::MethodName language_route_cycle_length{"_qbk_language_route_cycle_length_aaa"};
// The text spells "az520" in one piece, while the A to Z builder further down has "az_520".
// Searching for one spelling does not find the other.
inline constexpr eng::MethodName language_az520_emergency_fallback_unit{
    "_qbk_language_az520_emergency_fallback_unit_aaa"};
inline constexpr eng::MethodName daily_phrase_focus_word{"_qbk_daily_phrase_focus_word_aaa"};
inline constexpr eng::MethodName generate_language_engine{"_qbk_generate_language_engine_aaa"};
// This text and the next differ from the general one above only by "kids_" or "general_". All
// three constants have the same type, so passing the wrong one still compiles.
inline constexpr eng::MethodName generate_kids_language_engine{"_qbk_generate_kids_language_engine_aaa"};
inline constexpr eng::MethodName generate_general_language_engine{"_qbk_generate_general_language_engine_aaa"};
inline constexpr eng::MethodName tag_engine_payload{"_qbk_tag_engine_payload_aaa"};
inline constexpr eng::MethodName variant_to_string_array{"_qbk_variant_to_string_array_aaa"};
// The name has "independent_world" in common with the keys independent_world_lock and
// independent_world_sentence_owner in the keys namespace below, but those are record fields and
// this is a method name.
inline constexpr eng::MethodName apply_independent_world_payload{"_qbk_apply_independent_world_payload_aaa"};
inline constexpr eng::MethodName language_release_finalize_payload{"_qbk_language_release_finalize_payload_aaa"};
// English sentence rules and the highlight and sentence-free payload rules.
inline constexpr eng::MethodName language_clean_word{"_qbk_language_clean_word_aaa"};
inline constexpr eng::MethodName language_natural_object_sentence{"_qbk_language_natural_object_sentence_aaa"};
inline constexpr eng::MethodName language_polish_sentence{"_qbk_language_polish_sentence_aaa"};
inline constexpr eng::MethodName language_build_payload_sentence{"_qbk_language_build_payload_sentence_aaa"};
inline constexpr eng::MethodName build_smart_highlight_meta{"_qbk_build_smart_highlight_meta_aaa"};
inline constexpr eng::MethodName apply_smart_highlight_meta{"_qbk_apply_smart_highlight_meta_aaa"};
// A free function of this name is declared in game::lessons, as are language_clean_word and
// psychology_scene_for_mode. Write contract:: in front to mean the constant: with a
// using-directive for this namespace inside game::lessons, the plain name would find both and be
// ambiguous.
inline constexpr eng::MethodName is_simple_world_mode{"_qbk_is_simple_world_mode_aaa"};
inline constexpr eng::MethodName make_simple_world_sentence_free{"_qbk_make_simple_world_sentence_free_aaa"};
// Image truth of a picture path, and the rewrite of a unit to it.
inline constexpr eng::MethodName image_truth_from_path{"_qbk_image_truth_from_path_aaa"};
inline constexpr eng::MethodName apply_image_truth_to_payload{"_qbk_apply_image_truth_to_payload_aaa"};
// The psychology concept, sentence and hint of a lesson row.
inline constexpr eng::MethodName psychology_final_polish{"_qbk_psychology_final_polish_aaa"};
// The simple worlds' photo router, the path preparation every candidate
// photo passes, the numbered historic photo test, and the router's last pick
// (mode, selected_path, reason, repeat_variant, crop_variant, zoom_variant).
inline constexpr eng::MethodName simple_world_real_photo_lock_path{"_qbk_simple_world_real_photo_lock_path_aaa"};
inline constexpr eng::MethodName pim_prepare_runtime_candidate_path{"_qbk_pim_prepare_runtime_candidate_path_aaa"};
inline constexpr eng::MethodName is_numbered_historic_puzzle_photo{"_qbk_is_numbered_historic_puzzle_photo_aaa"};
// A KeyName among the method names. It sits in contract and not in contract::keys, so the lk alias
// of lesson_record_names.h does not reach it.
inline constexpr eng::KeyName last_simple_world_fallback_notice{"_qbk_last_simple_world_fallback_notice_aaa"};
// Image-dictionary lessons: the scored, ordered and remaining-picture picks,
// their memory of recent pictures, words and sentences, and the unit.
inline constexpr eng::MethodName language_release_candidate_score{"_qbk_language_release_candidate_score_aaa"};
inline constexpr eng::MethodName strict_pick_dataset_record{"_qbk_strict_pick_dataset_record_aaa"};
// The same text as the pick above plus "_by_order". The two are separate methods, so a change to
// one name does not carry over to the other.
inline constexpr eng::MethodName strict_pick_dataset_record_by_order{"_qbk_strict_pick_dataset_record_by_order_aaa"};
inline constexpr eng::MethodName language_record_has_usable_image_path{
    "_qbk_language_record_has_usable_image_path_aaa"};
inline constexpr eng::MethodName strict_remember_record{"_qbk_strict_remember_record_aaa"};
inline constexpr eng::MethodName generate_image_dictionary_locked_unit{
    "_qbk_generate_image_dictionary_locked_unit_aaa"};
inline constexpr eng::MethodName generate_remaining_image_language_unit{
    "_qbk_generate_remaining_image_language_unit_aaa"};
inline constexpr eng::MethodName language_simple_verb_sentence{"_qbk_language_simple_verb_sentence_aaa"};
// The other operations of the route, the English rules, image truth, the
// psychology selector and the picture-first picks.
inline constexpr eng::MethodName resolve_opening_a_language_asset{"_qbk_resolve_opening_a_language_asset_aaa"};
inline constexpr eng::MethodName opening_a_teaching_pack{"_qbk_opening_a_teaching_pack_aaa"};
inline constexpr eng::MethodName apply_opening_a_language_asset_lock{"_qbk_apply_opening_a_language_asset_lock_aaa"};
inline constexpr eng::MethodName daily_dictionary_engine{"_qbk_daily_dictionary_engine_aaa"};
inline constexpr eng::MethodName daily_phrase_opening_set_payload{"_qbk_daily_phrase_opening_set_payload_aaa"};
inline constexpr eng::MethodName daily_phrase_after_letter_payload{"_qbk_daily_phrase_after_letter_payload_aaa"};
inline constexpr eng::MethodName daily_phrase_unit_from_record{"_qbk_daily_phrase_unit_from_record_aaa"};
inline constexpr eng::MethodName language_capitalize_word{"_qbk_language_capitalize_word_aaa"};
inline constexpr eng::MethodName language_is_uncountable{"_qbk_language_is_uncountable_aaa"};
inline constexpr eng::MethodName language_is_plural_word{"_qbk_language_is_plural_word_aaa"};
inline constexpr eng::MethodName language_article{"_qbk_language_article_aaa"};
inline constexpr eng::MethodName language_object_phrase{"_qbk_language_object_phrase_aaa"};
inline constexpr eng::MethodName language_daily_sentence{"_qbk_language_daily_sentence_aaa"};
inline constexpr eng::MethodName smart_highlight_clean{"_qbk_smart_highlight_clean_aaa"};
inline constexpr eng::MethodName image_truth_normalized_text{"_qbk_image_truth_normalized_text_aaa"};
inline constexpr eng::MethodName image_truth_text_has_alias{"_qbk_image_truth_text_has_alias_aaa"};
// Plural "subjects" here and singular "subject" in the name that follows: the two are easy to
// swap, and both have the type MethodName, so the compiler does not notice.
inline constexpr eng::MethodName image_truth_subjects_from_text{"_qbk_image_truth_subjects_from_text_aaa"};
inline constexpr eng::MethodName image_truth_select_subject{"_qbk_image_truth_select_subject_aaa"};
inline constexpr eng::MethodName image_truth_sentence_for{"_qbk_image_truth_sentence_for_aaa"};
inline constexpr eng::MethodName image_truth_has_any{"_qbk_image_truth_has_any_aaa"};
inline constexpr eng::MethodName psychology_clean_focus_word{"_qbk_psychology_clean_focus_word_aaa"};
inline constexpr eng::MethodName psychology_title_word{"_qbk_psychology_title_word_aaa"};
inline constexpr eng::MethodName psychology_is_allowed_final_concept{"_qbk_psychology_is_allowed_final_concept_aaa"};
inline constexpr eng::MethodName psychology_is_weak_focus_word{"_qbk_psychology_is_weak_focus_word_aaa"};
// Not the same name as psychology_track_key_for_mode further down. Both are valid constants of one
// type, so a mix-up shows only when the program runs.
inline constexpr eng::MethodName psychology_track_key{"_qbk_psychology_track_key_aaa"};
inline constexpr eng::MethodName psychology_track_prefix{"_qbk_psychology_track_prefix_aaa"};
inline constexpr eng::MethodName psychology_extract_lesson_number{"_qbk_psychology_extract_lesson_number_aaa"};
inline constexpr eng::MethodName psychology_candidate_from_context{"_qbk_psychology_candidate_from_context_aaa"};
inline constexpr eng::MethodName psychology_select_rotating_concept{"_qbk_psychology_select_rotating_concept_aaa"};
inline constexpr eng::MethodName psychology_find_strong_concept{"_qbk_psychology_find_strong_concept_aaa"};
inline constexpr eng::MethodName psychology_best_sentence_for_word{"_qbk_psychology_best_sentence_for_word_aaa"};
inline constexpr eng::MethodName psychology_remember_concept_sentence{"_qbk_psychology_remember_concept_sentence_aaa"};
inline constexpr eng::MethodName psychology_sentence_contains_word{"_qbk_psychology_sentence_contains_word_aaa"};
inline constexpr eng::MethodName language_bad_visual_path{"_qbk_language_bad_visual_path_aaa"};
// Has "remaining" in common with generate_remaining_image_language_unit above, but the word order
// differs: "remaining_image_record" here, "remaining_image_language_unit" there.
inline constexpr eng::MethodName language_pick_remaining_image_record{"_qbk_language_pick_remaining_image_record_aaa"};
inline constexpr eng::MethodName language_remaining_record_sort{"_qbk_language_remaining_record_sort_aaa"};
inline constexpr eng::MethodName language_word_from_image_path{"_qbk_language_word_from_image_path_aaa"};

// The A to Z lesson builder: the A to Z unit of an index 0..519.
inline constexpr eng::MethodName generate_kids_language_az_520_payload{
    "_qbk_generate_kids_language_az_520_payload_aaa"};
// Its row check, letter test, fallback word, template sentence and word group.
inline constexpr eng::MethodName kids_language_validate_option_for_letter{
    "_qbk_kids_language_validate_option_for_letter_aaa"};
inline constexpr eng::MethodName kids_language_word_matches_letter{"_qbk_kids_language_word_matches_letter_aaa"};
inline constexpr eng::MethodName kids_language_safe_fallback_word{"_qbk_kids_language_safe_fallback_word_aaa"};
// The "_100" here and in the group name below is part of the text itself and must stay in it; it
// is not an argument of the method.
inline constexpr eng::MethodName kids_language_sentence_100{"_qbk_kids_language_sentence_100_aaa"};
inline constexpr eng::MethodName kids_language_sentence_group_100{"_qbk_kids_language_sentence_group_100_aaa"};
inline constexpr eng::MethodName generate_psychology_engine{"_qbk_generate_psychology_engine_aaa"};
// The psychology engine's row pick (also the life message of a psychology
// puzzle), its built-in rows and base unit, and the curriculum files.
inline constexpr eng::MethodName psychology_sentence_for_mode{"_qbk_psychology_sentence_for_mode_aaa"};
inline constexpr eng::MethodName psychology_fallback_rows_for_mode{"_qbk_psychology_fallback_rows_for_mode_aaa"};
inline constexpr eng::MethodName build_psychology_json_only_base_unit{
    "_qbk_build_psychology_json_only_base_unit_aaa"};
inline constexpr eng::MethodName psychology_track_key_for_mode{"_qbk_psychology_track_key_for_mode_aaa"};
// Takes "track_key" in its name where psychology_scene_for_mode below has "mode". A track key and
// a mode are named apart throughout this group, so check which of the two a caller holds before
// choosing the constant.
inline constexpr eng::MethodName psychology_scene_for_track_key{"_qbk_psychology_scene_for_track_key_aaa"};
inline constexpr eng::MethodName psychology_track_title{"_qbk_psychology_track_title_aaa"};
// The free function of the same name in lesson_helpers.cpp normalizes the mode first:
// "psychology_career", if it is its own canonical form, comes back unchanged, and a mode outside
// the three named tracks gives "psychology_general".
inline constexpr eng::MethodName psychology_scene_for_mode{"_qbk_psychology_scene_for_mode_aaa"};
inline constexpr eng::MethodName psychology_curriculum_candidate_paths{
    "_qbk_psychology_curriculum_candidate_paths_aaa"};
// Singular "path" where the name above has "candidate_paths"; the two are separate methods.
inline constexpr eng::MethodName psychology_curriculum_path_for_mode{"_qbk_psychology_curriculum_path_for_mode_aaa"};
inline constexpr eng::MethodName psychology_clean_string_array{"_qbk_psychology_clean_string_array_aaa"};
inline constexpr eng::MethodName psychology_normalize_json_lesson{"_qbk_psychology_normalize_json_lesson_aaa"};
inline constexpr eng::MethodName psychology_extract_lessons_from_json{
    "_qbk_psychology_extract_lessons_from_json_aaa"};
inline constexpr eng::MethodName psychology_curriculum_for_mode{"_qbk_psychology_curriculum_for_mode_aaa"};
inline constexpr eng::MethodName generate_fun_engine{"_qbk_generate_fun_engine_aaa"};
// This text and the next have a leading underscore but neither "qbk" nor the "_aaa" ending, so
// they do not follow the pattern of the names around them.
inline constexpr eng::MethodName pick_life_message{"_pick_life_message"};
inline constexpr eng::MethodName expand_visual_objects{"_expand_visual_objects"};
// Here "qbk" comes after "build" and there is no "_aaa" ending. build_mode_simple_track_lesson
// below is formed the same way.
inline constexpr eng::MethodName build_alphabet_cycle_lesson{"_build_qbk_alphabet_cycle_lesson"};
// From here the usual "_qbk_" and "_aaa" form returns. Of the names that follow,
// reset_recent_picks also differs inside: its text says "reset_recent_lesson_picks".
inline constexpr eng::MethodName semantic_scene_for_word{"_qbk_semantic_scene_for_word_aaa"};
inline constexpr eng::MethodName semantic_style_for_scene{"_qbk_semantic_style_for_scene_aaa"};
inline constexpr eng::MethodName canonical_word_key{"_qbk_canonical_word_key_aaa"};
// The lesson record of a simple world, and the simple-world engine's fixed row of a world.
inline constexpr eng::MethodName build_mode_simple_track_lesson{"_build_qbk_mode_simple_track_lesson"};
inline constexpr eng::MethodName fun_sentence_for_mode{"_qbk_fun_sentence_for_mode_aaa"};
// Empties the pickers' memories of recent images, words, sentences and
// concepts and forgets the last pick's world.
inline constexpr eng::MethodName reset_recent_picks{"_qbk_reset_recent_lesson_picks_aaa"};
// Takes the puzzles a world has solved (its solved records, newest first,
// each with its "word", "sentence" and "image_path") into the pickers' memories, so its next puzzle shows neither a recent
// concept and sentence nor a solved photo again.
inline constexpr eng::MethodName remember_world_solved_puzzles{"_qbk_remember_world_solved_puzzles_aaa"};

// The two lesson directors.
inline constexpr eng::MethodName enrich_lesson{"enrich_lesson"};
// The director names and "build" are plain: the text equals the C++ name, with no underscore in
// front and nothing added.
inline constexpr eng::MethodName build_image_direction{"build_image_direction"};

// The sentence builder the game kernel asks for the question text.
inline constexpr eng::MethodName build{"build"};

}  // namespace game::lessons::contract

// Lesson unit keys the lesson engines write (the generator's payload keys
// are in generator_contract.h), and the fields of their own table rows.
namespace game::lessons::contract::keys {

// The constants of this namespace are reached as lk:: through lesson_record_names.h, and the
// generator's own keys as gk::. The text is what a record or a JSON table holds, so changing it
// cuts the code off from data already written under the old key, while renaming only the C++ side
// does not affect the data.
inline constexpr eng::KeyName asset_path{"asset_path"};
inline constexpr eng::KeyName az_frame{"az_frame"};
// Three keys end in "bucket" with growing prefixes: this one, dataset_bucket and
// global_dataset_bucket. They are separate fields, and setting one leaves the others as they were.
inline constexpr eng::KeyName bucket{"bucket"};
inline constexpr eng::KeyName colors{"colors"};
// "concept" is a keyword since C++20 and cannot name a variable, so the C++ name has "_name"
// added. The key in the data stays "concept".
inline constexpr eng::KeyName concept_name{"concept"};
inline constexpr eng::KeyName context_rules{"context_rules"};
inline constexpr eng::KeyName created_unix_ms{"created_unix_ms"};
// One of the fields listed for the simple-world router's last pick. From that list reason,
// repeat_variant and zoom_variant are also in this namespace, while mode and selected_path are
// not.
inline constexpr eng::KeyName crop_variant{"crop_variant"};
inline constexpr eng::KeyName custom_piece_chunks{"custom_piece_chunks"};
// In the daily_communication keys the "_aaa" ending is part of both the C++ name and the text.
// Some psychology keys further down carry it in the text alone.
inline constexpr eng::KeyName daily_communication_cycle_aaa{"daily_communication_cycle_aaa"};
inline constexpr eng::KeyName daily_communication_learning_letter_aaa{"daily_communication_learning_letter_aaa"};
inline constexpr eng::KeyName daily_communication_localized_sentence_aaa{"daily_communication_localized_sentence_aaa"};
inline constexpr eng::KeyName daily_communication_phrase_category_aaa{"daily_communication_phrase_category_aaa"};
inline constexpr eng::KeyName daily_communication_phrase_id_aaa{"daily_communication_phrase_id_aaa"};
inline constexpr eng::KeyName daily_communication_phrase_translations_aaa{
    "daily_communication_phrase_translations_aaa"};
inline constexpr eng::KeyName daily_communication_slot_aaa{"daily_communication_slot_aaa"};
inline constexpr eng::KeyName dataset_bucket{"dataset_bucket"};
// Not the plain word of a record: lesson_helpers.cpp reads that through the generator's word key.
// In the same way educational_sentence is a different constant from the generator's sentence key.
inline constexpr eng::KeyName educational_focus_word{"educational_focus_word"};
inline constexpr eng::KeyName educational_sentence{"educational_sentence"};
inline constexpr eng::KeyName email_to{"email_to"};
inline constexpr eng::KeyName fa{"fa"};
inline constexpr eng::KeyName final_safe_single_subject_lock{"final_safe_single_subject_lock"};
inline constexpr eng::KeyName final_safe_word_image_match{"final_safe_word_image_match"};
// The keys starting with "generated_" stand beside shorter ones such as hint and the generator's
// lesson_goal and lesson_type. A value written under one form is not seen by code that reads the
// other.
inline constexpr eng::KeyName generated_explanation_text{"generated_explanation_text"};
inline constexpr eng::KeyName generated_hint_text{"generated_hint_text"};
inline constexpr eng::KeyName generated_lesson_goal{"generated_lesson_goal"};
inline constexpr eng::KeyName generated_lesson_type{"generated_lesson_type"};
inline constexpr eng::KeyName generated_reward_profile{"generated_reward_profile"};
inline constexpr eng::KeyName generated_should_generate_visual{"generated_should_generate_visual"};
inline constexpr eng::KeyName generated_uses_static_image_until{"generated_uses_static_image_until"};
inline constexpr eng::KeyName generated_visual_generation_active_from{"generated_visual_generation_active_from"};
// One of three style keys. pack_from_life_message reads the style key declared further down and
// writes its value under the generator's visual_style; it does not touch this one.
inline constexpr eng::KeyName generated_visual_style{"generated_visual_style"};
inline constexpr eng::KeyName global_dataset_bucket{"global_dataset_bucket"};
inline constexpr eng::KeyName global_dataset_pick_reason{"global_dataset_pick_reason"};
// The bare quality_score is a separate key below. language_release_score and score form another
// such pair.
inline constexpr eng::KeyName global_dataset_quality_score{"global_dataset_quality_score"};
inline constexpr eng::KeyName hint{"hint"};
inline constexpr eng::KeyName id{"id"};
inline constexpr eng::KeyName image_truth_owner{"image_truth_owner"};
inline constexpr eng::KeyName image_truth_path{"image_truth_path"};
inline constexpr eng::KeyName image_truth_sentence_lock{"image_truth_sentence_lock"};
inline constexpr eng::KeyName image_truth_sentence_reason{"image_truth_sentence_reason"};
inline constexpr eng::KeyName image_truth_skip_for_kids_520{"image_truth_skip_for_kids_520"};
// visible_subjects without the prefix is a key of its own further down, so code that moves the
// value from one record to another must name the right key on each side.
inline constexpr eng::KeyName image_truth_visible_subjects{"image_truth_visible_subjects"};
inline constexpr eng::KeyName independent_world_lock{"independent_world_lock"};
inline constexpr eng::KeyName independent_world_sentence_owner{"independent_world_sentence_owner"};
inline constexpr eng::KeyName index{"index"};
// Separate from opening_kid_note, which has its own key in the opening_ group.
inline constexpr eng::KeyName kid_note{"kid_note"};
inline constexpr eng::KeyName kids_language_opening_asset_index{"kids_language_opening_asset_index"};
inline constexpr eng::KeyName kids_language_opening_asset_lock{"kids_language_opening_asset_lock"};
inline constexpr eng::KeyName kids_language_opening_asset_path{"kids_language_opening_asset_path"};
inline constexpr eng::KeyName language_77_order_slot{"language_77_order_slot"};
inline constexpr eng::KeyName language_77_order_total{"language_77_order_total"};
inline constexpr eng::KeyName language_az520_position{"language_az520_position"};
inline constexpr eng::KeyName language_daily_phrase_lock_aaa{"language_daily_phrase_lock_aaa"};
inline constexpr eng::KeyName language_first_policy{"language_first_policy"};
// This key is the next one plus "_reason". A dictionary compares whole keys, so one can be present
// without the other.
inline constexpr eng::KeyName language_missing_image_fallback_reason{"language_missing_image_fallback_reason"};
inline constexpr eng::KeyName language_missing_image_fallback{"language_missing_image_fallback"};
inline constexpr eng::KeyName language_opening_real_image_required{"language_opening_real_image_required"};
inline constexpr eng::KeyName language_priority_cycle{"language_priority_cycle"};
inline constexpr eng::KeyName language_priority_owner{"language_priority_owner"};
inline constexpr eng::KeyName language_priority_phase{"language_priority_phase"};
inline constexpr eng::KeyName language_priority_position{"language_priority_position"};
inline constexpr eng::KeyName language_release_completed_total{"language_release_completed_total"};
inline constexpr eng::KeyName language_release_lock{"language_release_lock"};
inline constexpr eng::KeyName language_release_score{"language_release_score"};
inline constexpr eng::KeyName language_release_version{"language_release_version"};
inline constexpr eng::KeyName language_remaining_letter{"language_remaining_letter"};
inline constexpr eng::KeyName language_remaining_source_bucket{"language_remaining_source_bucket"};
// This route key and the two after it carry "_aaa" in the C++ name and in the text, while
// language_route_note does not. The ending therefore cannot be assumed for the whole
// language_route group.
inline constexpr eng::KeyName language_route_frame_in_letter_aaa{"language_route_frame_in_letter_aaa"};
inline constexpr eng::KeyName language_route_letter_code_aaa{"language_route_letter_code_aaa"};
inline constexpr eng::KeyName language_route_letter_index_aaa{"language_route_letter_index_aaa"};
inline constexpr eng::KeyName language_route_note{"language_route_note"};
inline constexpr eng::KeyName language_uploaded_round_index{"language_uploaded_round_index"};
inline constexpr eng::KeyName learning_keyword_hint{"learning_keyword_hint"};
// The learning_keyword group is four separate fields: the bare key and three with the endings
// "_hint", "_key" and "_mode". Here "_key" belongs to the field's name; it does not mark the
// constant as a key.
inline constexpr eng::KeyName learning_keyword_key{"learning_keyword_key"};
inline constexpr eng::KeyName learning_keyword_mode{"learning_keyword_mode"};
inline constexpr eng::KeyName learning_keyword{"learning_keyword"};
// lesson_index, lesson_number and lesson are three different keys. The names alone do not fix
// where counting starts, so do not copy a value from one to another without checking the writer.
inline constexpr eng::KeyName lesson_index{"lesson_index"};
inline constexpr eng::KeyName lesson_number{"lesson_number"};
inline constexpr eng::KeyName lesson{"lesson"};
// "module" has a special meaning in C++20 but is not a reserved word, so it can stay a variable
// name, unlike "concept" above.
inline constexpr eng::KeyName module{"module"};
inline constexpr eng::KeyName multiframe_crop{"multiframe_crop"};
inline constexpr eng::KeyName multiframe_frame_index{"multiframe_frame_index"};
inline constexpr eng::KeyName multiframe_grid_cols{"multiframe_grid_cols"};
inline constexpr eng::KeyName multiframe_grid_rows{"multiframe_grid_rows"};
inline constexpr eng::KeyName multiframe_source_path{"multiframe_source_path"};
inline constexpr eng::KeyName multiframe_topic{"multiframe_topic"};
inline constexpr eng::KeyName objects{"objects"};
inline constexpr eng::KeyName opening_color_glow_enabled{"opening_color_glow_enabled"};
inline constexpr eng::KeyName opening_color_options{"opening_color_options"};
inline constexpr eng::KeyName opening_full_fit_no_crop{"opening_full_fit_no_crop"};
inline constexpr eng::KeyName opening_kid_note{"opening_kid_note"};
inline constexpr eng::KeyName opening_persian_note{"opening_persian_note"};
// The bare path is one of several path keys, next to asset_path, image_truth_path,
// multiframe_source_path, kids_language_opening_asset_path and strict_real_image_path. Setting it
// does not update the others.
inline constexpr eng::KeyName path{"path"};
inline constexpr eng::KeyName pool{"pool"};
inline constexpr eng::KeyName prefix{"prefix"};
inline constexpr eng::KeyName quality_score{"quality_score"};
inline constexpr eng::KeyName reason{"reason"};
inline constexpr eng::KeyName relaxed_candidates{"relaxed_candidates"};
inline constexpr eng::KeyName repeat_variant{"repeat_variant"};
inline constexpr eng::KeyName root_fallback_candidates{"root_fallback_candidates"};
// Distinct from multiframe_grid_rows, which has its own key above.
inline constexpr eng::KeyName rows{"rows"};
// Not the generator's scene_key, which force_language_scene_authority writes together with
// semantic_scene_key. That function leaves this constant unused.
inline constexpr eng::KeyName scene{"scene"};
inline constexpr eng::KeyName score{"score"};
// This key, the policy key and the bare simple_world_sentence_free are three fields. Code that
// clears or copies the mark has to handle each by name.
inline constexpr eng::KeyName simple_world_sentence_free_owner{"simple_world_sentence_free_owner"};
inline constexpr eng::KeyName simple_world_sentence_free_policy{"simple_world_sentence_free_policy"};
inline constexpr eng::KeyName simple_world_sentence_free{"simple_world_sentence_free"};
inline constexpr eng::KeyName smart_highlight_bounce{"smart_highlight_bounce"};
inline constexpr eng::KeyName smart_highlight_color_hex{"smart_highlight_color_hex"};
inline constexpr eng::KeyName smart_highlight_dictionary_open_for_all_words{
    "smart_highlight_dictionary_open_for_all_words"};
inline constexpr eng::KeyName smart_highlight_enabled{"smart_highlight_enabled"};
inline constexpr eng::KeyName smart_highlight_font_boost{"smart_highlight_font_boost"};
// The key with "_hex" and the bare smart_highlight_glow after it are two fields, easily confused
// when only the start of the name is read.
inline constexpr eng::KeyName smart_highlight_glow_hex{"smart_highlight_glow_hex"};
inline constexpr eng::KeyName smart_highlight_glow{"smart_highlight_glow"};
inline constexpr eng::KeyName smart_highlight_hint{"smart_highlight_hint"};
inline constexpr eng::KeyName smart_highlight_outline_hex{"smart_highlight_outline_hex"};
inline constexpr eng::KeyName smart_highlight_tokens{"smart_highlight_tokens"};
inline constexpr eng::KeyName smart_highlight_visual_policy{"smart_highlight_visual_policy"};
// Kept apart from smart_highlight_word, and also from the bare word_key further down.
inline constexpr eng::KeyName smart_highlight_word_key{"smart_highlight_word_key"};
inline constexpr eng::KeyName smart_highlight_word{"smart_highlight_word"};
inline constexpr eng::KeyName stems{"stems"};
inline constexpr eng::KeyName strict_candidates{"strict_candidates"};
inline constexpr eng::KeyName strict_real_image_path{"strict_real_image_path"};
inline constexpr eng::KeyName title{"title"};
// The bare tokens key is separate from smart_highlight_tokens above.
inline constexpr eng::KeyName tokens{"tokens"};
inline constexpr eng::KeyName track{"track"};
inline constexpr eng::KeyName visible_subjects{"visible_subjects"};
inline constexpr eng::KeyName voice{"voice"};
inline constexpr eng::KeyName word_key{"word_key"};
inline constexpr eng::KeyName world_publish_status{"world_publish_status"};
inline constexpr eng::KeyName zoom_variant{"zoom_variant"};

// Lesson records of generate: the style and the fields nothing reads.
inline constexpr eng::KeyName style{"style"};
inline constexpr eng::KeyName level{"level"};
inline constexpr eng::KeyName difficulty{"difficulty"};
inline constexpr eng::KeyName grammar_level{"grammar_level"};
inline constexpr eng::KeyName text_overlay_disabled{"text_overlay_disabled"};
// The C++ name keeps the "_aaa" of the text here, whereas legacy_psychology_generator_disabled
// below drops it.
inline constexpr eng::KeyName legacy_psychology_bank_bypassed_aaa{"legacy_psychology_bank_bypassed_aaa"};

// The pedagogy director's keys.
inline constexpr eng::KeyName pedagogy_mode{"pedagogy_mode"};
// From here to the end of this group the C++ name and the text are the same, so a text search
// finds both the constant and the records that use it.
inline constexpr eng::KeyName repetition_goal{"repetition_goal"};
inline constexpr eng::KeyName confidence_message{"confidence_message"};
inline constexpr eng::KeyName visual_rule{"visual_rule"};
inline constexpr eng::KeyName failure_rule{"failure_rule"};
inline constexpr eng::KeyName micro_steps{"micro_steps"};
inline constexpr eng::KeyName review_question{"review_question"};
inline constexpr eng::KeyName pedagogy_authority_lock{"pedagogy_authority_lock"};

// The image director's record (with the generator's composition and prompt keys).
inline constexpr eng::KeyName ok{"ok"};
inline constexpr eng::KeyName word_lower{"word_lower"};
inline constexpr eng::KeyName focus_rule{"focus_rule"};
inline constexpr eng::KeyName avoid{"avoid"};
inline constexpr eng::KeyName image_search_key{"image_search_key"};
// Psychology curriculum rows (besides id, track, module, lesson, title,
// scene and objects above) and the psychology unit's own keys.
inline constexpr eng::KeyName image_theme{"image_theme"};
// The field in the data is called just "type". It is a different key from the generator's
// lesson_type, which pack_from_life_message fills, and from generated_lesson_type above.
inline constexpr eng::KeyName lesson_kind{"type"};
inline constexpr eng::KeyName generated_difficulty_level{"generated_difficulty_level"};
inline constexpr eng::KeyName generated_english_level{"generated_english_level"};
inline constexpr eng::KeyName generated_age_group{"generated_age_group"};
inline constexpr eng::KeyName generated_text_content_active_from{"generated_text_content_active_from"};
// The text ends in "_aaa" and the C++ name does not; the same holds for the next two keys. Code or
// data that spells the key out by hand must include the ending, or the lookup finds nothing.
inline constexpr eng::KeyName legacy_psychology_generator_disabled{"legacy_psychology_generator_disabled_aaa"};
inline constexpr eng::KeyName psychology_json_only_engine_lock{"psychology_json_only_engine_lock_aaa"};
inline constexpr eng::KeyName psychology_dictionary_policy{"psychology_dictionary_policy_aaa"};
// In this key and the next, "aaa" stands in the middle of the text, before "polish", and is
// missing from the C++ name. Adding it at the end, as for the keys above, would give a different
// key.
inline constexpr eng::KeyName psychology_final_polish_lock{"psychology_final_aaa_polish_lock"};
inline constexpr eng::KeyName psychology_final_polish_owner{"psychology_final_aaa_polish_owner"};
// No "aaa" anywhere in this key or the next, although the neighbouring lock and owner keys have
// it.
inline constexpr eng::KeyName psychology_json_sentence_lock{"psychology_json_sentence_lock"};
inline constexpr eng::KeyName psychology_json_sentence_owner{"psychology_json_sentence_owner"};
// The prefix keeps these apart from the curriculum row's own track, module, lesson and title, so
// one record can hold both sets without one overwriting the other.
inline constexpr eng::KeyName psychology_curriculum_track{"psychology_curriculum_track"};
inline constexpr eng::KeyName psychology_curriculum_module{"psychology_curriculum_module"};
inline constexpr eng::KeyName psychology_curriculum_lesson{"psychology_curriculum_lesson"};
inline constexpr eng::KeyName psychology_curriculum_title{"psychology_curriculum_title"};
// Unlike the four keys before it, this one has no bare counterpart in this namespace: there is no
// plain "source" key here.
inline constexpr eng::KeyName psychology_curriculum_source{"psychology_curriculum_source"};
// The A to Z word lessons: the unit keys of an A to Z word puzzle, the row
// key of its picture style and the fields of the sentence template table.
inline constexpr eng::KeyName alphabet_index{"alphabet_index"};
// default_group, group and groups are three keys that differ by a prefix or a single letter. A
// slip between the last two compiles and simply reads another field.
inline constexpr eng::KeyName default_group{"default_group"};
inline constexpr eng::KeyName group{"group"};
inline constexpr eng::KeyName groups{"groups"};
// The plural is a key of its own; the singular hint is declared further up.
inline constexpr eng::KeyName hints{"hints"};
inline constexpr eng::KeyName keywords{"keywords"};
inline constexpr eng::KeyName kids_big_letter{"kids_big_letter"};
// The kids_language keys from here on belong to the unit, while the constants starting with
// kids_language in contract above are method names. The shared prefix does not make them
// interchangeable.
inline constexpr eng::KeyName kids_language_bank_size{"kids_language_bank_size"};
inline constexpr eng::KeyName kids_language_frames_per_letter{"kids_language_frames_per_letter"};
inline constexpr eng::KeyName kids_language_real_asset_required{"kids_language_real_asset_required"};
inline constexpr eng::KeyName kids_language_runtime_direct{"kids_language_runtime_direct"};
inline constexpr eng::KeyName kids_language_source{"kids_language_source"};
inline constexpr eng::KeyName kids_layout{"kids_layout"};
// Three pack keys follow one another: position and total with "letter" in the name, then
// kids_pack_total without it. The last is not a shorter spelling of kids_letter_pack_total but a
// separate field.
inline constexpr eng::KeyName kids_letter_pack_position{"kids_letter_pack_position"};
inline constexpr eng::KeyName kids_letter_pack_total{"kids_letter_pack_total"};
inline constexpr eng::KeyName kids_pack_total{"kids_pack_total"};
inline constexpr eng::KeyName kids_visual_learning{"kids_visual_learning"};
// Separate from multiframe_frame_index, language_route_frame_in_letter_aaa and az_frame, which
// also have "frame" in their names.
inline constexpr eng::KeyName letter_frame_index{"letter_frame_index"};
inline constexpr eng::KeyName pronunciation_button_enabled{"pronunciation_button_enabled"};
// The plural is an ordinary name in C++, while the singular "template" is a keyword and could not
// be used for a constant.
inline constexpr eng::KeyName templates{"templates"};

}  // namespace game::lessons::contract::keys
