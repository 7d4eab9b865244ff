// PuzzleGenerator: turns a learning position into a generated puzzle
// payload (sentence, words, scene key, picture plan). It holds the world
// modes and the active setup, the bounded caches that make repeated starts
// fast, the canonicaliser that gives a lesson one word, and the bridge to
// the two lesson directors.
//
// Its collaborators are child nodes made from the class registry at start
// and reached only by the names in their contract headers: the lesson
// engines ("LessonEngines"), the lesson content ("LessonContent"), the
// picture library ("PictureLibrary") and the two directors. A missing one
// is skipped: generation falls back to the rules that need none of them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/image.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/member_name.h"
#include "engine/scene/node.h"
#include "engine/render/texture.h"
#include "game/generator/bounded_cache.h"
#include "game/generator/picture_paths.h"
#include "game/generator/psychology_photos.h"
#include "game/generator/scene_blueprint.h"
#include "game/hub/hub_contract.h"

namespace game::generator {

class PuzzleGenerator : public eng::Node {
    ENG_CLASS(PuzzleGenerator, eng::Node)

    // ---- settings ----
    bool debug_prints = true;
    std::string default_locale = "en";
    int default_age = 8;
    int default_start_puzzle_id = 1001;
    bool enable_language_alphabet_cycle = true;
    int language_cycle_start_id = 1001;
    int language_cycle_count = 520;
    int max_generated_puzzles = 1000000;
    int generated_texture_width = 1280;
    int generated_texture_height = 720;
    bool prefer_real_scene_assets = true;
    std::string real_scene_asset_root = "res://assets/backgrounds/puzzle";
    bool enable_auto_dataset_brain = true;
    bool auto_dataset_recursive_scan = true;
    int auto_dataset_min_semantic_score = 180;
    int auto_dataset_good_score = 120;
    int auto_dataset_no_repeat_window = 18;
    int auto_dataset_exact_score = 240;
    bool auto_dataset_print_scan_report = false;
    bool auto_dataset_allow_any_image_fallback = false;
    bool allow_procedural_fallback = false;
    bool auto_write_alphabet_dataset_prompts_json = false;
    bool qbk_android_all_image_routing_enabled_aaa = true;
    bool qbk_simple_world_merge_all_matching_images_aaa = true;
    bool qbk_simple_historic_use_numbered_puzzle_pack_aaa = true;
    int qbk_simple_world_numbered_puzzle_count_aaa = 30;
    bool qbk_fast_runtime_enabled = true;
    bool qbk_fast_manifest_first_enabled = true;
    int qbk_fast_generation_cache_limit = 96;
    int qbk_fast_texture_cache_limit = 48;
    int qbk_fast_candidate_cache_limit = 128;
    bool qbk_fast_disable_repeated_manifest_write = true;
    bool qbk_fast_print_cache_hits = false;
    // The 26 letter pictures decoded ahead on speculation: off, since START
    // takes only the route's next picture and the hub would hold them (3.5 MiB each).
    bool qbk_prestart_language_atlas_preload_enabled_aaa = false;
    bool qbk_named_texture_fast_preprocess_enabled_aaa = true;
    int qbk_named_texture_fast_interpolation_aaa = int(eng::Interpolation::Bilinear);
    bool qbk_ultra_fast_boot_warmup_enabled = false;
    int qbk_ultra_fast_boot_warmup_generations = 0;
    int qbk_ultra_fast_boot_warmup_textures = 0;
    int qbk_ultra_fast_boot_warmup_max_ms_per_step = 5;
    std::string qbk_active_puzzle_mode = "language";
    int qbk_active_piece_count = 24;
    std::string qbk_active_piece_style = "classic";
    std::string qbk_active_puzzle_size = "auto_fullscreen";
    std::string qbk_active_background_theme = "turquoise";
    std::string kids_pedagogy_director_script_path = "scripts/KidsPedagogyDirector";
    std::string educational_image_director_script_path = "scripts/EducationalImageDirector";
    bool qbk_language_route_controller_enabled_aaa = true;
    std::string qbk_language_route_meta_key_aaa{hub::contract::language_route_position_meta};
    std::string qbk_language_route_law_id_aaa = "LANGUAGE_ROUTE_13A_10PHRASES_AZ20_10_V3";
    int qbk_daily_communication_opening_phrase_count_aaa = 10;
    int qbk_daily_communication_phrases_per_letter_aaa = 10;
    std::string qbk_daily_communication_dictionary_group_aaa = "qbk_global_dictionary_engine_aaa";
    bool qbk_daily_communication_route_enabled_aaa = true;
    bool qbk_global_reject_chart_poster_collage_in_main_puzzles = true;
    // The remote image feature stays off; nothing asks a remote service for a picture.
    bool enable_ai_image_pipeline = false;
    std::string ai_image_endpoint;
    std::string ai_generated_cache_dir = "user://quillbrook_ai_cache";
    int ai_request_timeout_seconds = 120;
    bool ai_use_local_scene_until_ready = true;
    // Image-dictionary record picker.
    std::string qbk_strict_dictionary_folder_path = "res://data/dictionary";
    int qbk_strict_no_repeat_window = 96;
    bool qbk_global_dataset_quality_gate_enabled = true;
    bool qbk_global_prefer_one_clear_subject = true;
    bool qbk_global_strict_mode_bucket_filter = true;
    int qbk_global_min_record_quality_score = 35;
    int qbk_global_no_repeat_window_boost = 192;
    bool qbk_kids_alphabet_book_enabled = true;
    bool qbk_language_reject_headless_bad_images_aaa = true;
    bool qbk_strict_image_dictionary_lock = true;
    bool qbk_strict_skip_missing_dictionary_words = true;
    bool qbk_strict_prefer_specific_filename_words = true;
    bool qbk_strict_manifest_runtime_only = true;
    int qbk_kids_alphabet_examples_per_letter = 20;
    bool qbk_scalable_dataset_index_enabled = true;
    // Lesson engines: route shape, engine choice, final step, picker and simple-world photos.
    int qbk_kids_language_az_frames_per_letter = 20;
    bool qbk_language_force_kids_pack_for_children = true;
    int qbk_language_kids_age_max = 13;
    bool qbk_language_first_policy_enabled = true;
    bool qbk_language_release_lock_enabled = true;
    bool qbk_simple_world_sentence_free_enabled_aaa = true;
    int qbk_language_recent_image_penalty = 12000;
    int qbk_language_recent_word_penalty = 3500;
    int qbk_language_recent_sentence_penalty = 6000;
    int qbk_language_usage_penalty_per_pick = 420;
    int qbk_language_min_diverse_candidates_before_fallback = 12;
    bool qbk_final_safe_no_cross_mode_fallback = true;
    int qbk_language_no_repeat_image_window = 260;
    int qbk_language_no_repeat_word_window = 130;
    int qbk_language_no_repeat_sentence_window = 260;
    // Psychology curriculum files and engine.
    bool qbk_psychology_curriculum_json_enabled = true;
    std::string qbk_psychology_curriculum_root = "res://data";
    bool qbk_psychology_curriculum_print_loads = true;
    bool qbk_psychology_json_only_engine_enabled_aaa = true;
    bool qbk_simple_world_root_single_fallback_enabled_aaa = true;
    int qbk_simple_world_root_single_fallback_max_candidates_aaa = 240;
    // No built-in address: notices name whoever the game's settings name.
    std::string qbk_simple_world_admin_alert_email_aaa;
    std::string qbk_simple_world_admin_alert_file_aaa = "user://quillbrook_admin_dataset_alerts.jsonl";

    // ---- state read by the picture side ----
    std::string _last_selected_real_photo_path;
    int _language_cycle_cursor = 0;

    void _ready() override;

    // ---- world modes and setup ----
    void set_quillbrook_puzzle_mode(const std::string& mode);
    void set_quillbrook_puzzle_setup(const std::string& mode, int piece_count, const std::string& piece_style,
                                     const std::string& puzzle_size, const std::string& background_theme);
    std::string active_mode() const;

    // ---- generation ----
    eng::Dictionary generate_for_progress(std::int64_t completed_total, std::int64_t age, const std::string& locale);
    eng::Dictionary generate(std::int64_t puzzle_id, std::int64_t age, std::int64_t level, const std::string& locale);
    // A payload whose sentence does not read "<first letter of its word> is for ..."
    // is replaced by the alphabet-cycle lesson of the id; any other gets its
    // sentence, tokens and highlight keys written again.
    eng::Dictionary force_alphabet_payload_owner(const eng::Dictionary& payload, std::int64_t puzzle_id,
                                                 std::int64_t level);
    eng::Array generate_batch(std::int64_t start_id, std::int64_t count, std::int64_t age, std::int64_t level,
                              const std::string& locale);
    std::int64_t language_route_controller_position(std::int64_t fallback_completed_total);
    eng::Dictionary generate_language_independent_pipeline(std::int64_t completed_total, std::int64_t age,
                                                           const std::string& locale);

    // ---- level policy ----
    std::int64_t resolve_puzzle_id(std::int64_t puzzle_id);
    std::int64_t language_alphabet_id_for_progress(std::int64_t completed_total) const;
    std::int64_t next_language_alphabet_id();

    // ---- scenes ----
    eng::Dictionary build_real_scene_blueprint(const eng::PackedStringArray& objects, const std::string& category,
                                               const std::string& sentence) const;
    SceneSources scene_sources() const;

    // ---- caches and warm-up ----
    std::string fast_cache_key_for_generation(const std::string& mode, std::int64_t completed_total, std::int64_t age,
                                              const std::string& locale) const;
    void fast_store_generation(const std::string& key, const eng::Dictionary& unit);
    std::string fast_texture_cache_key(const eng::Dictionary& data, eng::Vector2i size, const std::string& scene_key,
                                       std::int64_t seed) const;
    void fast_store_texture(const std::string& key, const eng::Variant& texture, const std::string& selected_path);
    bool fast_texture_cache_enabled_safe() const;
    std::string fast_candidate_cache_key(const eng::Dictionary& scene) const;
    void fast_store_candidate_pool(const std::string& key, const eng::PackedStringArray& paths);
    void clear_fast_runtime_cache();
    void ultra_fast_warmup_now(std::int64_t completed_total, std::int64_t age, const std::string& locale);
    void ultra_fast_boot_warmup_deferred();
    const BoundedCache& generation_cache() const { return _generation_cache; }
    const BoundedCache& texture_cache() const { return _texture_cache; }
    const BoundedCache& candidate_cache() const { return _candidate_cache; }
    const eng::PackedStringArray& requested_atlas_paths() const { return _atlas_requested_paths; }
    // The route's next opening picture fitted ahead of START, or nullptr.
    const eng::Ref<eng::Texture2D>& picture_made_ahead() const { return _prepared_opening.fitted; }

    // ---- picture resolver and board hand-off ----
    eng::Ref<eng::Texture2D> build_generated_texture(const eng::Dictionary& data, eng::Vector2i size);
    bool apply_to_board(eng::Node* board, const eng::Dictionary& puzzle_data);
    std::string board_apply_signature(eng::Node* board, const eng::Dictionary& data) const;
    bool is_duplicate_board_apply(eng::Node* board, const eng::Dictionary& data);
    void set_texture_on_board(eng::Node* board, const eng::Ref<eng::Texture2D>& texture, const std::string& path);
    eng::Node* build_visual_scene(eng::Node* parent, const eng::Dictionary& data);
    // Forgets the last hand-off, so the next one of the same puzzle is done in full.
    void forget_board_apply();
    static std::int64_t texture_seed(const eng::Dictionary& data);
    static eng::Dictionary real_scene_of(const eng::Dictionary& data);
    // The texture cache's key of the payload's picture at that canvas size.
    std::string texture_cache_key_for(const eng::Dictionary& data, eng::Vector2i size) const;
    bool is_psychology_payload(const eng::Dictionary& data) const;
    static bool is_alphabet_live_payload(const eng::Dictionary& data);
    PictureSource picture_source() const;
    const PsychologyPhotoMemory& psychology_memory() const { return _psychology_memory; }

    // ---- directors bridge and canonicaliser ----
    void boot_external_directors();
    eng::Node* get_kids_pedagogy_director();
    eng::Node* get_educational_image_director();
    eng::Dictionary canonicalize_learning_payload(const eng::Dictionary& payload) const;
    eng::Dictionary apply_pedagogy_and_image_directors(const eng::Dictionary& unit, std::int64_t age);
    void hard_reset_between_worlds(const std::string& reason);
    void remember_world_solved_puzzles(const eng::Array& solved_records);

    // ---- alphabet picture prompts ----
    // One record (letter, word, file, prompt) per picture file of each prompt
    // item; without items, the picture library's alphabet prompt table.
    eng::Array build_alphabet_dataset_prompts(const eng::Array& items) const;
    // Writes no file: only logs that writing is disabled.
    void write_alphabet_dataset_prompts_json() const;

    // Collaborators, by their node names; nullptr while missing.
    eng::Node* lesson_engines() const;
    eng::Node* lesson_content() const;
    eng::Node* picture_library() const;

private:
    static void bind_members(eng::ClassInfo& c);

    void log(const std::string& line) const;
    std::int64_t age_or_default(std::int64_t age) const { return age <= 0 ? default_age : age; }
    std::string locale_or_default(const std::string& locale) const;
    void force_start_settings();
    void boot_collaborators();
    eng::Node* load_director(eng::Node* current, const std::string& component_name, const std::string& node_name);
    eng::Dictionary call_lessons(eng::MethodName method, const eng::VariantList& args) const;
    eng::Dictionary highlight_meta(const std::string& focus_word, const std::string& sentence,
                                   const std::string& mode) const;
    void request_language_atlas_resources();
    // The language route's next opening picture, decoding on a worker before START asks for it.
    void request_next_route_picture(std::int64_t completed_total, std::int64_t age, const std::string& locale);
    // Once that decode is done: the picture fitted to the board's canvas,
    // kept for START.
    eng::Task prepare_opening_picture(std::string path, std::uint64_t serial);
    // The canvas every generated board picture is fitted to.
    eng::Vector2i board_canvas_size() const;
    // A picture by name through the picture library, fitted to the canvas.
    eng::Ref<eng::Texture2D> named_load(const std::string& name, eng::Vector2i size, std::int64_t seed);
    eng::Ref<eng::Texture2D> try_load_psychology_photo(const eng::Dictionary& data, eng::Vector2i size,
                                                       std::int64_t seed);
    eng::Dictionary polish_board_payload(const eng::Dictionary& puzzle_data, const std::string& board_path);

    BoundedCache _generation_cache, _texture_cache, _candidate_cache;
    eng::WeakRef<eng::Node> _kids_pedagogy_director, _educational_image_director;
    bool _atlas_requests_started = false;
    eng::PackedStringArray _atlas_requested_paths;
    PsychologyPhotoMemory _psychology_memory;
    // The loaded opening-A picture of the last build (before its fit).
    eng::Ref<eng::Texture2D> _last_prepared_source;
    // The route's next opening picture made ahead: its file, the loaded
    // picture and its fit to the board's canvas.
    struct PreparedOpening {
        std::string path;
        eng::Vector2i size;
        eng::Ref<eng::Texture2D> source, fitted;
    };
    PreparedOpening _prepared_opening;
    std::uint64_t _prepared_opening_serial = 0;
    // The duplicate guard of the board hand-off.
    std::string _last_apply_signature;
    eng::ObjectId _last_apply_board = 0;
    std::uint64_t _last_apply_msec = 0;
};

void register_generator_classes();

}  // namespace game::generator
