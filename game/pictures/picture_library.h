// PictureLibrary: the generator's photo index. It lists the packaged
// pictures from their manifests, tags and scores them by file name, picks a
// photo for a scene or loads one by name, fits it to the puzzle's size, keeps
// the image-dictionary records and the recent picks, and holds the optional
// remote image client.
//
// It lives as the generator's "PictureLibrary" child. Its settings are its own
// properties; while its parent declares a property of the same name (the
// generator owns most of them), the parent's value counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/texture.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/generator/bounded_cache.h"
#include "game/pictures/dataset_words.h"
#include "game/pictures/multiframe_crops.h"
#include "game/pictures/record_index.h"

namespace game::pictures {

class PictureLibrary : public eng::Node {
    ENG_CLASS(PictureLibrary, eng::Node)

    // ---- settings (the parent's same-named properties override them) ----
    bool debug_prints = true;
    std::string real_scene_asset_root = "res://assets/backgrounds/puzzle";
    // Per-user pictures that manifests may also name.
    std::string user_picture_root = "user://quillbrook_pictures";
    std::string qbk_active_puzzle_mode = "language";
    // The content authoring tool switches this on; a running game never does.
    bool authoring_mode = false;
    bool auto_dataset_recursive_scan = true;
    bool qbk_fast_runtime_enabled = true;
    bool qbk_fast_print_cache_hits = false;
    bool qbk_fast_manifest_first_enabled = true;
    bool qbk_fast_disable_repeated_manifest_write = true;
    int qbk_fast_texture_cache_limit = 48;
    int qbk_fast_candidate_cache_limit = 128;
    bool enable_auto_dataset_brain = true;
    int auto_dataset_min_semantic_score = 180;
    int auto_dataset_no_repeat_window = 18;
    bool qbk_named_texture_fast_preprocess_enabled_aaa = true;
    int qbk_named_texture_fast_interpolation_aaa = 1;
    int generated_texture_width = 1280;
    int generated_texture_height = 720;
    bool qbk_scalable_skip_full_dictionary_scan_at_runtime = true;
    std::string qbk_strict_dictionary_folder_path = "res://data/dictionary";
    bool qbk_scalable_accept_clean_filename_words = true;
    int qbk_strict_no_repeat_window = 96;
    int qbk_global_no_repeat_window_boost = 192;
    int qbk_language_no_repeat_image_window = 260;
    int qbk_language_no_repeat_word_window = 130;
    int qbk_language_no_repeat_sentence_window = 260;
    int qbk_scalable_max_dataset_records = 5000;
    bool qbk_global_dataset_quality_gate_enabled = true;
    int qbk_global_min_record_quality_score = 35;
    bool qbk_global_prefer_one_clear_subject = true;
    bool qbk_global_reject_chart_poster_collage_in_main_puzzles = true;
    bool qbk_global_strict_mode_bucket_filter = true;
    bool qbk_kids_alphabet_book_enabled = true;
    bool qbk_final_safe_single_subject_lock_enabled = true;
    bool qbk_final_safe_reject_catalog_table_images = true;
    bool qbk_final_safe_print_rejections = false;
    bool qbk_multiframe_skip_whole_collage_record = true;
    bool qbk_multiframe_crop_engine_enabled = false;
    bool qbk_final_safe_disable_runtime_multiframe = true;
    int qbk_multiframe_max_virtual_frames_per_image = 25;
    bool qbk_multiframe_print_records = true;
    // Remote image client: off unless switched on; the token comes from the environment.
    bool enable_ai_image_pipeline = false;
    std::string ai_image_endpoint;
    std::string ai_generated_cache_dir = "user://quillbrook_ai_cache";
    int ai_request_timeout_seconds = 120;
    // Largest reply body taken from the endpoint or a picture address.
    int ai_image_max_body_bytes = 16 * 1024 * 1024;

    // ---- path list and manifests ----
    eng::PackedStringArray get_all_image_paths();
    eng::PackedStringArray unique_valid_paths(const eng::PackedStringArray& paths);
    eng::PackedStringArray read_manifest_file(const std::string& manifest_path);
    eng::PackedStringArray load_manifest_paths(const std::string& root);
    void write_manifest_paths(const std::string& root, const eng::PackedStringArray& paths);
    eng::PackedStringArray filter_paths_for_active_world(const eng::PackedStringArray& paths);
    bool path_allowed_for_active_world(const std::string& path);
    void forget_photo_list();

    // ---- scene photo resolver and named loader ----
    eng::Ref<eng::ImageTexture> try_load_real_scene_asset(const eng::Dictionary& scene, eng::Vector2i target_size,
                                                          std::int64_t seed = 0);
    eng::PackedStringArray collect_brain_candidates(const eng::Dictionary& scene, std::int64_t seed = 0);
    eng::PackedStringArray collect_real_photo_candidates(const std::string& scene_key);
    void remember_selected_path(const std::string& path);
    eng::Ref<eng::ImageTexture> try_load_named_real_scene_asset(const std::string& file_name, eng::Vector2i target_size);
    eng::Ref<eng::ImageTexture> fast_named_texture_preprocess(const eng::Ref<eng::Texture2D>& texture,
                                                              eng::Vector2i target_size);
    bool should_reject_image_file(const std::string& path);
    const eng::PackedStringArray& recent_photo_paths() const { return _auto_dataset_recent_paths; }
    const std::string& last_selected_photo_path() const { return _last_selected_real_photo_path; }

    // ---- dataset words, records and multiframe crops ----
    DatasetWordBank& word_bank();
    std::string simple_sentence_for(const std::string& word, const std::string& bucket, std::int64_t variant);
    void remember_language_pick(const std::string& image_path, const std::string& word, const std::string& sentence);
    const RecentPicks& recent_picks() const { return _recent_picks; }
    void reset_recent_photo_picks();
    void ensure_dataset_records();
    const eng::Array& dataset_records();
    eng::Dictionary record_from_image_path(const std::string& path);
    eng::Ref<eng::ImageTexture> multiframe_load_cropped_texture(const std::string& virtual_path,
                                                                eng::Vector2i target_size);

    // ---- remote image client ----
    // Starts one generation request when the client may; a request while
    // another is pending is dropped.
    eng::Task request_ai_scene_image(eng::Dictionary puzzle_data, eng::Vector2i target_size);
    eng::Ref<eng::ImageTexture> try_load_ai_cached_texture(const eng::Dictionary& puzzle_data, eng::Vector2i target_size);
    std::string cache_path_for_ai_image(const eng::Dictionary& puzzle_data) const;
    bool ai_request_pending() const { return _ai_request_pending; }

    // Candidate pools and named-picture textures, bounded like the generator's caches.
    const generator::BoundedCache& candidate_cache() const { return _candidate_cache; }
    const generator::BoundedCache& texture_cache() const { return _texture_cache; }

private:
    static void bind_members(eng::ClassInfo& c);
    static void bind_settings(eng::ClassInfo& c);

    // Takes the parent's values of the settings it declares.
    void sync_settings();
    void log(const std::string& line) const;
    std::vector<std::string> allowed_roots() const;
    std::string active_mode() const;
    void set_last_selected_path(const std::string& path);
    std::string natural_sentence(const std::string& word, const std::string& mode);
    eng::Dictionary image_truth(const std::string& path, const std::string& word, const std::string& bucket,
                                const std::string& mode);
    eng::Node* lesson_engines();
    RecordRules record_rules();
    MultiframeRules multiframe_rules() const;
    std::string candidate_cache_key(const eng::Dictionary& scene) const;
    std::optional<eng::Image> load_picture(const std::string& path) const;
    // A fast fit that left a picture as it was gives the file's own picture:
    // shared under its file, so the board that cuts it next takes it as it is
    // rather than decoding the file again. nullptr when the fit changed it.
    eng::Ref<eng::ImageTexture> picture_kept_whole(const std::string& path, const eng::Image& picture,
                                                   const eng::Image& fitted) const;
    eng::Task store_ai_reply(std::string body, std::string cache_path, eng::Vector2i target, bool generation);
    void save_ai_picture(const std::string& bytes, const std::string& cache_path, eng::Vector2i target);

    std::string _auto_dataset_asset_cache_root;
    eng::PackedStringArray _auto_dataset_asset_cache_paths;
    bool _qbk_fast_manifest_write_done = false;
    eng::PackedStringArray _auto_dataset_recent_paths;
    std::string _last_selected_real_photo_path;
    generator::BoundedCache _candidate_cache, _texture_cache;
    DatasetWordBank _words;
    RecentPicks _recent_picks;
    eng::Array _qbk_strict_dataset_records;
    bool _qbk_strict_dataset_ready = false;
    bool _ai_request_pending = false;
};

void register_picture_classes();

}  // namespace game::pictures
