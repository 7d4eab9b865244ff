// Names of the picture library that the generator owns as its
// "PictureLibrary" child (component "pictures/PictureLibrary"): its methods,
// its settings (which the host generator's same-named properties override)
// and the keys of its records.
#pragma once

#include "engine/scene/member_name.h"

namespace game::pictures::contract {

// Forgets the photo list, the root it belongs to, its scan-report flag and
// the manifest-written flag, and empties the library's candidate pools and
// named-picture textures.
inline constexpr eng::MethodName forget_photo_list{"_qbk_forget_photo_list_aaa"};
// Empties the recent lists of the language picks (images, words, sentences)
// for the reset between worlds; their usage counts and the scene resolver's
// recent photos stay.
inline constexpr eng::MethodName reset_recent_photo_picks{"_qbk_reset_recent_photo_picks_aaa"};
// The alphabet prompt table for producing the letter pictures: one record
// per letter with the fields letter, word, lesson_text, files and
// prompt_core (keys below).
inline constexpr eng::KeyName alphabet_dataset_prompt_items{"ALPHABET_DATASET_PROMPT_ITEMS"};
// The two photo loaders the picture resolver uses.
inline constexpr eng::MethodName try_load_named_real_scene_asset{"_try_load_named_real_scene_asset"};
inline constexpr eng::MethodName try_load_real_scene_asset{"_try_load_real_scene_asset"};

// Path list and manifests.
inline constexpr eng::MethodName get_all_image_paths{"_auto_dataset_get_all_image_paths"};
inline constexpr eng::MethodName scan_dir{"_auto_dataset_scan_dir"};
inline constexpr eng::MethodName unique_valid_paths{"_auto_dataset_unique_valid_paths"};
inline constexpr eng::MethodName writable_manifest_path{"_qbk_writable_dataset_manifest_path_aaa"};
inline constexpr eng::MethodName manifest_path_for_root{"_auto_dataset_manifest_path_for_root"};
inline constexpr eng::MethodName read_manifest_file{"_qbk_read_dataset_manifest_file_aaa"};
inline constexpr eng::MethodName load_manifest_paths{"_auto_dataset_load_manifest_paths"};
inline constexpr eng::MethodName write_manifest_paths{"_auto_dataset_write_manifest_paths"};
inline constexpr eng::MethodName dataset_bucket_for_mode{"_qbk_dataset_bucket_for_mode_aaa"};
inline constexpr eng::MethodName dataset_prefixes_for_mode{"_qbk_dataset_prefixes_for_mode_aaa"};
inline constexpr eng::MethodName path_matches_dataset_prefix{"_qbk_path_matches_dataset_prefix_aaa"};
inline constexpr eng::MethodName filter_paths_for_active_world{"_qbk_filter_dataset_paths_for_active_world_aaa"};
inline constexpr eng::MethodName path_allowed_for_active_world{"_qbk_path_allowed_for_active_world_aaa"};

// File-name tags.
inline constexpr eng::MethodName semantic_tags_from_file_name{"_semantic_tags_from_file_name"};
inline constexpr eng::MethodName extract_photo_number{"_extract_photo_number"};
inline constexpr eng::MethodName semantic_lock_score_for_file{"_semantic_lock_score_for_file"};
inline constexpr eng::MethodName scene_key_to_photo_tokens{"_scene_key_to_photo_tokens"};
inline constexpr eng::MethodName generic_photo_number_bucket{"_generic_photo_number_bucket_for_scene"};
inline constexpr eng::MethodName collect_safe_fallback_candidates{"_collect_safe_semantic_fallback_candidates"};
inline constexpr eng::MethodName semantic_required_tags{"_semantic_required_tags_for_scene"};
inline constexpr eng::MethodName semantic_allowed_tags{"_semantic_allowed_tags_for_scene"};
inline constexpr eng::MethodName semantic_blocked_tags{"_semantic_blocked_tags_for_scene"};

// Scene photo resolver and scoring.
inline constexpr eng::MethodName asset_brain_normalize_scene_key{"_asset_brain_normalize_scene_key"};
inline constexpr eng::MethodName auto_dataset_scene_query_terms{"_auto_dataset_scene_query_terms"};
inline constexpr eng::MethodName collect_brain_candidates{"_collect_auto_dataset_brain_candidates"};
inline constexpr eng::MethodName score_path_for_scene{"_auto_dataset_score_path_for_scene"};
inline constexpr eng::MethodName sort_scored_candidates_desc{"_auto_dataset_sort_scored_candidates_desc"};
inline constexpr eng::MethodName rotate_candidates{"_auto_dataset_rotate_candidates"};
inline constexpr eng::MethodName remember_selected_path{"_auto_dataset_remember_selected_path"};
inline constexpr eng::MethodName collect_real_photo_candidates{"_collect_real_photo_candidates"};

// Chart-like reject rule.
inline constexpr eng::MethodName should_reject_image_file{"_qbk_global_should_reject_image_file_aaa"};
inline constexpr eng::MethodName filename_has_any{"_qbk_global_filename_has_any_aaa"};

// Named picture loader.
inline constexpr eng::MethodName fast_named_texture_preprocess{"_qbk_fast_named_texture_preprocess_aaa"};

// Dataset words and sentences.
inline constexpr eng::MethodName ensure_dictionary_bank{"_qbk_strict_ensure_dictionary_bank_aaa"};
inline constexpr eng::MethodName strict_word_exists{"_qbk_strict_word_exists_aaa"};
inline constexpr eng::MethodName accept_dataset_word{"_qbk_scalable_accept_dataset_word_aaa"};
inline constexpr eng::MethodName clean_dataset_word{"_qbk_scalable_clean_dataset_word_aaa"};
inline constexpr eng::MethodName sentence_words_allowed{"_qbk_strict_sentence_words_allowed_aaa"};
inline constexpr eng::MethodName strict_simple_sentence{"_qbk_strict_simple_sentence_aaa"};
inline constexpr eng::MethodName polish_word_sentence{"_qbk_final_safe_polish_word_sentence_aaa"};
inline constexpr eng::MethodName strict_article_for{"_qbk_strict_article_for_aaa"};
inline constexpr eng::MethodName specific_learning_words{"_qbk_final_safe_specific_learning_words_aaa"};
inline constexpr eng::MethodName release_word_bank{"_qbk_final_language_release_word_bank_aaa"};
inline constexpr eng::MethodName is_language_mode{"_qbk_language_release_is_language_mode_aaa"};
inline constexpr eng::MethodName remember_language_pick{"_qbk_language_release_remember_pick_aaa"};
// The recent lists and usage counts of language picks, as one record (keys below).
inline constexpr eng::MethodName language_recent_picks{"_qbk_language_recent_picks_aaa"};

// Image-dictionary record index.
inline constexpr eng::MethodName ensure_dataset_records{"_qbk_strict_ensure_dataset_records_aaa"};
// The image-dictionary index itself, read-only.
inline constexpr eng::KeyName strict_dataset_records{"_qbk_strict_dataset_records"};
// The records of the index, in order (builds it first).
inline constexpr eng::MethodName dataset_records{"_qbk_strict_dataset_records_aaa"};
inline constexpr eng::MethodName record_from_image_path{"_qbk_strict_record_from_image_path_aaa"};
inline constexpr eng::MethodName tokens_from_filename{"_qbk_strict_tokens_from_filename_aaa"};
inline constexpr eng::MethodName alias_word{"_qbk_strict_alias_word_aaa"};
inline constexpr eng::MethodName kids_alphabet_word{"_qbk_kids_alphabet_word_from_filename_aaa"};
inline constexpr eng::MethodName bucket_from_path{"_qbk_strict_bucket_from_path_aaa"};
inline constexpr eng::MethodName record_word_image_match{"_qbk_final_safe_record_word_image_match_aaa"};
inline constexpr eng::MethodName mode_accepts_record{"_qbk_global_mode_accepts_record_aaa"};

// Multiframe crops.
inline constexpr eng::MethodName multiframe_is_source_path{"_qbk_multiframe_is_source_path_aaa"};
inline constexpr eng::MethodName multiframe_parse_virtual_path{"_qbk_multiframe_parse_virtual_path_aaa"};
inline constexpr eng::MethodName multiframe_load_cropped_texture{"_qbk_multiframe_load_cropped_texture_aaa"};

// Remote scene-image client.
inline constexpr eng::MethodName request_ai_scene_image{"_request_ai_scene_image"};
inline constexpr eng::MethodName try_load_ai_cached_texture{"_try_load_ai_cached_texture"};
inline constexpr eng::MethodName cache_path_for_ai_image{"_cache_path_for_ai_image"};

}  // namespace game::pictures::contract

// Keys of the library's records and files.
namespace game::pictures::contract::keys {

inline constexpr eng::KeyName path{"path"};
inline constexpr eng::KeyName score{"score"};
inline constexpr eng::KeyName paths{"paths"};
inline constexpr eng::KeyName version{"version"};
inline constexpr eng::KeyName root{"root"};
inline constexpr eng::KeyName writable_runtime_manifest{"writable_runtime_manifest"};
// Photo records.
inline constexpr eng::KeyName word{"word"};
inline constexpr eng::KeyName sentence{"sentence"};
inline constexpr eng::KeyName bucket{"bucket"};
inline constexpr eng::KeyName tokens{"tokens"};
inline constexpr eng::KeyName quality_score{"quality_score"};
inline constexpr eng::KeyName dataset_quality_gate{"dataset_quality_gate"};
inline constexpr eng::KeyName visible_subjects{"visible_subjects"};
// Virtual multiframe records.
inline constexpr eng::KeyName source_path{"source_path"};
inline constexpr eng::KeyName grid{"grid"};
inline constexpr eng::KeyName frame_index{"frame_index"};
inline constexpr eng::KeyName multiframe_crop{"multiframe_crop"};
inline constexpr eng::KeyName multiframe_source_path{"multiframe_source_path"};
inline constexpr eng::KeyName multiframe_grid_cols{"multiframe_grid_cols"};
inline constexpr eng::KeyName multiframe_grid_rows{"multiframe_grid_rows"};
inline constexpr eng::KeyName multiframe_frame_index{"multiframe_frame_index"};
inline constexpr eng::KeyName multiframe_topic{"multiframe_topic"};
// Recent language picks.
inline constexpr eng::KeyName recent_images{"_qbk_strict_recent_images"};
inline constexpr eng::KeyName recent_words{"_qbk_strict_recent_words"};
inline constexpr eng::KeyName recent_sentences{"_qbk_strict_recent_sentences"};
inline constexpr eng::KeyName image_usage_count{"_qbk_language_image_usage_count_aaa"};
inline constexpr eng::KeyName word_usage_count{"_qbk_language_word_usage_count_aaa"};
inline constexpr eng::KeyName sentence_usage_count{"_qbk_language_sentence_usage_count_aaa"};
// Remote image client: request body and reply.
inline constexpr eng::KeyName width{"width"};
inline constexpr eng::KeyName height{"height"};
inline constexpr eng::KeyName cache_filename{"cache_filename"};
inline constexpr eng::KeyName image_base64{"image_base64"};
inline constexpr eng::KeyName png_base64{"png_base64"};
inline constexpr eng::KeyName base64_png{"base64_png"};
inline constexpr eng::KeyName image_url{"image_url"};
inline constexpr eng::KeyName url{"url"};
inline constexpr eng::KeyName status{"status"};
// Alphabet production records.
inline constexpr eng::KeyName letter{"letter"};
inline constexpr eng::KeyName lesson_text{"lesson_text"};
inline constexpr eng::KeyName files{"files"};
inline constexpr eng::KeyName prompt_core{"prompt_core"};

}  // namespace game::pictures::contract::keys
