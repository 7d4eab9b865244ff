// PuzzleBoard: the playing surface. It takes a generated puzzle and a
// picture, fits the picture to the device, cuts it into jigsaw pieces that
// carry the words of the lesson sentence, scatters them beside the board,
// lets the player drag them home under the sentence-order lock, and reads the
// sentence back in its overlay. It works only while mounted in the live
// puzzle host, and announces nothing when solved: the home controller polls
// `pieces`. Its signals are word_long_pressed(word) and, when a finger comes
// down on a word, word_press_started(word).
//
// Its public fields and settings are reflected properties, and its
// operations reflected methods, so collaborators probe them by name. The
// board's own steps reach its other half (rewards, coins, sounds, long
// press, piece motion, notices) by name as well.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/canvas_layer.h"
#include "engine/scene/input_event.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/board/board_contract.h"
#include "game/board/board_geometry.h"
#include "game/board/live_layout.h"
#include "game/board/board_second_share.h"
#include "game/board/piece_cutter.h"
#include "game/board/puzzle_piece.h"
#include "game/board/older_reward_effects.h"
#include "game/board/reward_effects.h"


namespace game::board {

class PuzzleBoard : public eng::Node2D {
    ENG_CLASS(PuzzleBoard, eng::Node2D)

    PuzzleBoard();
    ~PuzzleBoard() override;

    // ---- public fields ----
    std::vector<eng::WeakRef<QBKPuzzlePiece>> pieces;  // live pieces of the build, creation order
    std::vector<eng::Vector2> targets;                 // top-left of every cell, row by row
    eng::Ref<eng::Texture2D> puzzle_texture;
    int cols = 6;
    int rows = 4;
    std::string educational_sentence;
    eng::PackedStringArray custom_piece_chunks;
    std::string generated_sentence_text;
    eng::PackedStringArray generated_word_tokens;
    std::string current_image_path, source_image_path, image_path;
    std::string default_puzzle_image_path;
    eng::Dictionary qbk_generated_payload;
    bool enable_piece_text = true;
    int qbk_piece_count_mode = 24;
    std::string qbk_piece_style = "classic";
    std::string qbk_background_theme = "turquoise";
    std::string qbk_puzzle_size_mode = "auto_fullscreen";
    bool debug_prints = true;

    // ---- settings ----
    std::string pieces_root_path = "PiecesLayer";
    std::string targets_root_path = "TargetsLayer";
    std::string preview_root_path = "PreviewLayer";
    // frame-rate guard
    bool qbk_fps_guard_enabled = true;
    double qbk_fps_target = 60.0;
    double qbk_low_fps_threshold = 50.0;
    double qbk_critical_fps_threshold = 28.0;
    double qbk_atmosphere_interval_sec = 0.1;
    bool qbk_disable_atmosphere_under_fps = true;
    double qbk_idle_magnet_interval_sec = 0.04;
    double qbk_neighbor_magnet_interval_sec = 0.06;
    // node pools
    bool qbk_piece_node_pool_enabled_aaa = true;
    int qbk_piece_node_pool_limit_aaa = 60;
    int qbk_target_node_pool_limit_aaa = 60;
    // picture intake
    bool qbk_top_anchor_source_crop_enabled_aaa = false;
    double qbk_top_anchor_target_aspect_aaa = 16.0 / 9.0;
    bool qbk_top_anchor_crop_debug_aaa = true;
    // geometry
    LayoutSettings layout;
    KnobSize knobs;  // reflected as jigsaw_pad_src and jigsaw_radius_src
    eng::Vector2 board_top_left{827.6, 165.28};
    eng::Vector2 shuffle_area_pos{802.6, 589.92};
    eng::Vector2 shuffle_area_size{486.8, 446.64};
    // build and piece text
    int piece_text_min_font_size = 24;
    int piece_text_max_font_size = 52;
    int piece_text_outline_size = 7;
    eng::Color piece_text_color{1, 1, 1, 1};
    eng::Color piece_text_outline_color{0, 0, 0, 0.85};
    int aaa_free_piece_z_index = 3900;
    int aaa_board_target_z_index = 2;
    bool qbk_build_timing_log_enabled_aaa = true;
    bool qbk_enable_piece_highlight = true;
    bool qbk_enable_piece_shadows = true;
    double qbk_piece_shadow_alpha = 0.22;
    bool qbk_enable_glossy_pieces = true;
    bool qbk_enable_piece_bevel = true;
    // piece texture cache and masks
    bool qbk_enable_piece_texture_cache = true;
    int qbk_piece_cache_limit = 384;
    bool qbk_disable_bitmap_click_mask_rect2i_error_aaa = true;
    // scatter
    double qbk_dictionary_spawn_panel_width_px_aaa = 520.0;
    double qbk_dictionary_spawn_boundary_gap_px_aaa = 12.0;
    // drag and snap
    TouchDistances drag_distances;  // reflected under the field names; the spawn gap as aaa_spawn_safe_gap
    double magnet_max_step = 95.0;
    double repulse_max_push = 160.0;
    double repulse_min_push = 40.0;
    double hard_lock_return_time_sec = 0.09;
    int aaa_drag_piece_z_index = 4050;
    int aaa_locked_piece_z_index = 3850;
    bool qbk_enable_premium_snap_motion = true;
    double qbk_smooth_snap_time_sec_aaa = 0.055;
    bool qbk_anti_trap_half_visible_enabled_aaa = true;
    double qbk_free_piece_max_overlap_ratio_aaa = 0.5;
    double qbk_anti_trap_gap_px_aaa = 12.0;
    int qbk_anti_trap_max_passes_aaa = 8;
    // sentence order
    bool enforce_sentence_order = true;
    bool allow_out_of_order_piece_lock = false;
    eng::Color wrong_order_flash_color{0.88, 0.18, 0.18, 0.82};
    double next_expected_pulse_speed = 3.2;
    double wrong_order_shake_pixels = 10.0;
    double wrong_order_shake_time_sec = 0.18;
    // reading overlay
    std::string sentence_box_path, sentence_progress_path, reading_overlay_root_path;
    double sentence_complete_hold_sec = 2.0;
    bool require_read_confirmation = true;
    double auto_complete_read_confirmation_sec = 1.2;
    double sentence_animation_word_step_sec = 0.22;
    double sentence_animation_fade_sec = 0.18;
    // reference preview
    bool show_reference_preview = true;
    // long press on a word
    double dictionary_long_press_sec = 0.45;
    double dictionary_long_press_move_threshold = 28.0;
    // sounds
    std::string snap_sound_path = contract::click_sound_file;
    std::string click_sound_path = contract::click_sound_file;
    std::string applause_sound_path = contract::applause_sound_file;
    std::string reward_sound_path = contract::click_sound_file;
    double qbk_snap_volume_db_aaa = 5.0;
    int qbk_snap_sound_min_interval_ms_aaa = 45;  // read by nothing: the snap gap is a fixed 35 ms
    // piece motion and rewards
    bool qbk_enable_global_aaa_cinematic_polish = true;
    double qbk_spawn_motion_time_sec = 0.22;
    bool qbk_enable_kids_word_pulse = true;
    bool qbk_enable_completion_super_burst = true;
    int qbk_completion_super_burst_coin_count = 16;
    int qbk_completion_super_burst_star_count = 0;
    double reward_flash_alpha = 0.62;
    double reward_sentence_flash_alpha = 0.95;
    std::string reward_banner_text = "AWESOME!";
    int reward_banner_font_size = 92;
    double reward_shake_strength = 12.0;
    double reward_shake_time = 0.22;
    // board atmosphere: the board draws none; these stay for the settings' sake
    bool qbk_enable_cinematic_atmosphere = false;
    bool qbk_enable_cinematic_board_frame = false;
    double qbk_cinematic_board_glow_alpha = 0.2;
    double qbk_cinematic_board_shadow_alpha = 0.34;
    double qbk_cinematic_idle_float_px = 2.4;
    double qbk_premium_snap_time_sec = 0.055;
    double qbk_premium_snap_bounce_scale = 1.0;
    bool qbk_smooth_snap_no_bounce_aaa = true;

    // ---- operations (also reflected) ----
    void set_generated_payload(const eng::Dictionary& payload);
    void qbk_force_payload_signature_reset();
    void reset();
    void qbk_clear_active_runtime_visuals_aaa();
    void qbk_hard_world_reset_aaa(const std::string& reason);
    void set_current_image_path(const std::string& path);
    std::string get_current_image_path() const;
    void set_puzzle_texture(const eng::Ref<eng::Texture2D>& texture);
    void set_puzzle_image(const std::string& path);
    void qbk_apply_visual_config(const eng::Dictionary& config, bool rebuild_now);
    void fit_to_viewport();
    // The live screen around the board; a change refits a puzzle in play.
    void qbk_set_live_screen_aaa(eng::Rect2 play_area, const eng::Array& keep_clear, eng::Vector2 coin_place);
    // A box of `size` (window pixels) for `seconds` where the hub shows its
    // own words of the celebration, clear of the board's rewards, the
    // picture, the sentence and the buttons; an empty box when none is free.
    eng::Rect2 qbk_claim_celebration_room_aaa(eng::Vector2 size, double seconds);
    const LiveFit& live_fit() const { return live_fit_; }
    const LiveScreen& live_screen() const { return live_screen_; }
    eng::Vector2 get_board_draw_size() const;
    void build_puzzle();
    // Readies the new board's first frame in the time left before it is
    // due: what shows at once, then the pieces in the order they rise in.
    void ready_first_frame();
    void _ensure_roots();
    void _refresh_sentence_box();

    // ---- board operations that nothing in the game calls yet ----
    int _qbk_read_language_frame_number_aaa() const;
    eng::Ref<eng::Texture2D> _qbk_make_bright_matched_visual_card_aaa(const eng::Dictionary& payload,
                                                                       const std::string& matched_path);
    // The mask of a piece with one pad on all sides, knobs from the current grid's edge map.
    eng::Image build_piece_alpha_mask(int piece_id, int cell_w, int cell_h, int pad, int radius, int width,
                                      int height) const;

    // ---- second share: getters, runtime state, touch polish (also reflected) ----
    eng::Dictionary get_current_snapshot() const;
    std::string get_current_sentence() const;
    std::string get_current_word() const;
    eng::Dictionary qbk_export_runtime_state_aaa() const;
    bool qbk_import_runtime_state_aaa(const eng::Dictionary& state);
    void qbk_apply_mobile_tablet_touch_polish_aaa();

    // ---- read by tests and the other half ----
    bool _is_runtime_board_context() const;
    std::string _qbk_payload_signature_text() const;
    std::string _qbk_active_visual_world_key_aaa() const;
    bool _qbk_is_head_safe_visual_world_aaa() const;
    const std::vector<eng::WeakRef<eng::CanvasItem>>& reward_scene_coin_nodes() const { return reward_scene_coin_nodes_; }
    const std::vector<eng::WeakRef<eng::CanvasItem>>& reward_scene_star_nodes() const { return reward_scene_star_nodes_; }
    const std::vector<std::string>& sentence_words_in_order() const { return sentence_words_in_order_; }
    int next_expected_word_index() const { return next_expected_word_index_; }
    bool reading_completed() const { return reading_completed_; }
    bool is_dragging() const { return dragging_; }
    std::uint64_t payload_revision() const { return payload_revision_; }
    const std::string& last_built_signature() const { return last_built_signature_; }
    std::size_t piece_pool_size() const { return piece_pool_.size(); }
    std::size_t target_pool_size() const { return target_pool_.size(); }
    std::size_t piece_cache_size() const { return piece_cache_.size(); }
    const eng::Image& prepared_picture() const { return puzzle_img_; }
    eng::Node2D* pieces_root() const { return pieces_root_.get(); }
    eng::Node2D* targets_root() const { return targets_root_.get(); }
    eng::Node2D* preview_root() const { return preview_root_.get(); }
    eng::Panel* reading_overlay_panel() const { return reading_overlay_panel_.get(); }
    eng::Label* reading_overlay_label() const { return reading_overlay_label_.get(); }
    eng::TextureRect* reference_preview() const;
    bool is_preview_zoomed() const { return preview_zoomed_; }
    DeviceProfile device_profile() const;
    // second share
    bool completion_fx_played() const { return completion_fx_played_; }
    bool celebration_due();
    const DictionaryPress& dictionary_press() const { return dictionary_press_; }
    const BoardSoundPlayers& sound_players() const { return sounds_; }
    const RewardOverlay& reward_overlay() const { return reward_overlay_; }
    const std::string& touch_polish_signature() const { return touch_polish_signature_; }
    eng::Control* reward_ui_root();
    eng::Control* force_fx_ui_layer();
    // The finished board, still under the celebration's effects, is drawn
    // from kept pictures of it until the next reset.
    void keep_finished_board_flat();
    eng::Control* find_live_puzzle_foreground() const;
    eng::Vector2 board_local_to_forced_ui(eng::Vector2 point) const;
    RewardEffects reward_effects();
    // The room for the rewards, in window pixels: the live screen's band
    // (the window before it reported one) and what the words keep off.
    std::optional<RewardRoom> reward_room() const;

    void _ready() override;
    void _process(double delta) override;

protected:
    static void bind_members(eng::ClassInfo& c);
    static void bind_second_share(eng::ClassInfo& c);

private:
    // ---- calls into the board's other half, skipped while it is missing ----
    eng::Variant call_other_half(std::string_view method, const eng::VariantList& args = {});
    template <class... A>
    eng::Variant other_half(std::string_view method, A&&... args) {
        return call_other_half(method, eng::VariantList{eng::to_variant(std::forward<A>(args))...});
    }
    eng::Node* find_in_tree(std::string_view wanted) const;  // first node of that plain name, depth-first
    void log(const std::string& line) const;

    // ---- live context and frame-rate guard (puzzle_board.cpp) ----
    bool apply_board_context_visibility();
    void update_fps_guard();
    bool should_run_atmosphere(double delta);
    bool should_run_idle_magnet(double delta);
    bool should_run_neighbor_magnet(double delta);
    void fast_drag_tick();

    // ---- payload intake (board_payload.cpp) ----
    void apply_live_payload_owner(const eng::Dictionary& payload);
    void sync_payload_fields_before_build();
    std::string extract_real_payload_image_path(const eng::Dictionary& payload) const;
    void notify_controller_active_payload(const eng::Dictionary& payload);

    // ---- picture intake (board_picture.cpp) ----
    eng::Image load_full_source_image_from_current_path() const;
    eng::Image top_anchor_prepare_source_image(const eng::Image& source) const;
    void clear_piece_texture_cache();
    std::optional<eng::Image> make_language_single_card_source_image(const eng::Image& source);
    void apply_language_atlas_single_word_texture();

    // ---- reset and pools (board_reset.cpp) ----
    void end_drag();
    void clear_sentence_order_state();
    void release_runtime_nodes_to_pool();
    void release_piece_to_pool(QBKPuzzlePiece* piece);
    void release_target_to_pool(eng::ColorRect* outline);
    QBKPuzzlePiece* acquire_piece_from_pool();
    eng::ColorRect* acquire_target_from_pool();

    // ---- layout (board_layout.cpp) ----
    VisualChoice visual_choice() const;
    void apply_grid_style_and_touch_tuning();
    void rebuild_after_visual_config();

    // ---- build (board_build.cpp) ----
    eng::Node2D* ensure_root_node(const std::string& path, const std::string& fallback_name);
    void force_layers_front();
    std::string build_signature() const;
    void prepare_piece_chunks();
    void attach_piece_text(QBKPuzzlePiece* piece, int piece_id, eng::Vector2 draw_size, double pad_draw);
    void keep_word_on_screen(QBKPuzzlePiece* piece);
    // A loose piece come to rest: off the controls, its word on the screen,
    // at its resting depth.
    void settle_loose_piece(QBKPuzzlePiece* piece);
    void size_piece_word(QBKPuzzlePiece* piece, int font_size);
    void place_neighbour_words_apart(eng::Vector2 cell);
    // A word's outline at a font size: thinner on a word shrunk small.
    int piece_word_outline(int font_size) const;
    // The drawn size of a placed word with its outline.
    eng::Vector2 placed_word_ink(const std::string& text, int font_size) const;
    static double words_gap_on_line(double cell_width);
    // The least cell width at which each row's words stand side by side.
    double word_cell_need() const;
    // The word where it stands: on its loose piece, or in its placed spot.
    void show_piece_word_in_place(QBKPuzzlePiece* piece);
    // Where the words lie apart (a crowded pile on a phone): the word
    // pieces' ids in the order of their slots, picked afresh for each fit,
    // and each word's size loose and placed.
    void pick_loose_word_order();
    static int loose_word_font(double scale);
    void size_loose_words(eng::Vector2 cell);
    bool words_lie_apart() const { return !live_fit_.word_slots.empty(); }
    // A loose piece at its resting size and depth: a crowded pile's pieces
    // larger than their cells, its words over the rest.
    void rest_loose_piece(QBKPuzzlePiece* piece);
    int resting_z(const QBKPuzzlePiece* piece) const;
    double loose_scale() const { return live_fit_.loose_scale; }
    void clear_piece_text_children(QBKPuzzlePiece* piece);
    void apply_piece_visual_polish(QBKPuzzlePiece* piece, int piece_index);
    struct PieceShape;
    std::vector<std::shared_ptr<const PieceShape>> piece_shapes(int total, double scale);
    std::string piece_cache_key(int piece_id, double scale) const;
    void keep_piece_shape(const std::string& key, std::shared_ptr<const PieceShape> shape);
    std::shared_ptr<const PieceShape> make_piece_shape(const PieceCut& cut) const;
    PieceCutter& cutter();

    // ---- drag, magnets and snapping (board_drag.cpp) ----
    void on_piece_gui_input(const eng::Ref<eng::InputEvent>& event, QBKPuzzlePiece* piece);
    void try_snap_piece(QBKPuzzlePiece* piece);
    void attempt_piece_lock(QBKPuzzlePiece* piece, eng::Vector2 target);
    void lock_piece(QBKPuzzlePiece* piece, eng::Vector2 target);
    void on_piece_locked(QBKPuzzlePiece* piece);
    bool is_puzzle_complete();
    bool is_live_piece(QBKPuzzlePiece* piece) const;
    void prune_dead_piece_refs();
    eng::Rect2 piece_rect(QBKPuzzlePiece* piece) const;
    eng::Vector2 clamp_free_piece(QBKPuzzlePiece* piece, eng::Vector2 desired) const;
    eng::Vector2 find_best_repulse_source(QBKPuzzlePiece* piece);
    void repulse_away(QBKPuzzlePiece* piece, eng::Vector2 source);
    void keep_free_piece_on_screen(QBKPuzzlePiece* piece);
    void keep_free_pieces_pickable(QBKPuzzlePiece* piece);
    void keep_free_piece_off_controls(QBKPuzzlePiece* piece);
    void raise_free_piece_front(QBKPuzzlePiece* piece);
    void opening_set_touch_brighten(QBKPuzzlePiece* piece);
    eng::Vector2 pointer_in_layer(eng::Vector2 global_point) const;
    void drop_piece(QBKPuzzlePiece* piece, const char* reason);
    void apply_drag_piece_magnet(double delta, QBKPuzzlePiece* piece);

    // ---- sentence order and hints (board_sentence_order.cpp) ----
    void build_sentence_words_in_order();
    bool can_piece_lock_now(QBKPuzzlePiece* piece);
    void reject_out_of_order_piece(QBKPuzzlePiece* piece);
    void return_piece_to_drag_start(QBKPuzzlePiece* piece);
    void trigger_wrong_order_feedback(QBKPuzzlePiece* piece);
    void handle_piece_word_lock(QBKPuzzlePiece* piece);
    void refresh_piece_word_visuals();
    void update_error_flashes(double delta);
    eng::Node* find_starlingmoor_controller() const;
    void activate_next_expected_hint();
    QBKPuzzlePiece* find_piece_by_order_index(int index);
    void update_hint_visuals(double delta);
    void notify_controller_hook(eng::MethodName hook, const char* line);

    // ---- reading overlay (board_reading_overlay.cpp) ----
    void boot_educational_ui();
    void finalize_educational_ui_boot();
    eng::Label* resolve_external_label(const std::string& path, const std::vector<std::string>& names) const;
    eng::CanvasLayer* resolve_overlay_root(const std::string& path);
    void ensure_reading_overlay();
    eng::Task show_word_locked_overlay(QBKPuzzlePiece* piece);
    eng::Task handle_sentence_complete();
    eng::Task run_sentence_completion_sequence();
    eng::Task animate_full_sentence_softly();
    std::shared_ptr<eng::Tween> fade_panel(double alpha, double seconds);
    void show_sentence_needs_reading_overlay();

    // ---- reference preview (board_preview.cpp) ----
    void install_preview();
    eng::Vector2 preview_base_size() const;
    eng::Vector2 preview_zoom_size() const;
    void preview_clamp_position(eng::TextureRect* rect) const;
    void preview_set_zoom(eng::TextureRect* rect, bool zoomed);
    void preview_gui_input(const eng::Ref<eng::InputEvent>& event, eng::TextureRect* rect);

    // ---- scene reward nodes (board_scene_rewards.cpp) ----
    void ensure_scene_reward_nodes();
    void hide_scene_reward_nodes();
    void cleanup_legacy_star_fx();
    void cleanup_legacy_star_fx_under(eng::Node* node, std::set<eng::ObjectId>& seen);

    // ---- reward layer and overlay (board_reward_layer.cpp) ----
    eng::Vector2 viewport_size_safe() const;
    bool is_runtime_reward_context() const { return _is_runtime_board_context(); }
    void ensure_reward_overlay();
    void sync_reward_overlay_to_host();
    void clear_reward_overlay_runtime();
    void schedule_reward_overlay_cleanup(double delay_sec);
    eng::CanvasLayer* root_reward_canvas();
    eng::Node2D* root_reward_fx_root();
    eng::Node* reward_visual_parent() const;
    OlderRewardEffects older_reward_effects();
    void reward_board_shake(bool strong);
    void position_atmosphere_particles(eng::Rect2 rect);

    // ---- piece reward, celebration and progress push (board_rewards.cpp) ----
    void trigger_piece_reward(eng::Node* piece_node);
    void coin_stack_add(int amount, eng::Vector2 origin, bool strong);
    eng::Task trigger_completion_celebration();
    void trigger_server_progress_save_after_complete();
    // A frame's share of the celebration played hidden and drawn, once the
    // pieces are all in view (celebration_rehearsal.cpp).
    void rehearse_celebration_step();
    void end_celebration_rehearsal();

    // ---- long press on a word (board_long_press.cpp) ----
    void start_dictionary_press(QBKPuzzlePiece* piece, eng::Vector2 pointer_pos, int touch_id);
    void update_dictionary_long_press();
    void cancel_dictionary_press();
    void emit_dictionary_word(QBKPuzzlePiece* piece);
    // The cleaned word a long press on the piece asks for; empty for none.
    std::string dictionary_word_of(QBKPuzzlePiece* piece) const;

    // ---- sounds (board_sounds.cpp) ----
    void audio_init();
    void play_click();
    void play_snap_click();
    void play_applause();

    // ---- runtime state and notices (board_runtime_state.cpp) ----
    bool apply_pending_resume_state();
    void notify_runtime_state_changed(const std::string& reason);
    eng::Node* find_controller() const;

    // ---- piece motion and atmosphere (board_motion.cpp) ----
    void apply_piece_spawn_motion(QBKPuzzlePiece* piece, int piece_index);
    void piece_snap_micro_burst(QBKPuzzlePiece* piece);
    void completion_super_burst(QBKPuzzlePiece* anchor);
    void clear_cinematic_board_atmosphere();

    // ---- state ----
    eng::WeakRef<eng::Node2D> pieces_root_, targets_root_, preview_root_;
    std::string fps_guard_level_ = "stable";
    double atmosphere_accumulator_ = 0.0;
    double idle_magnet_accumulator_ = 0.0;
    double neighbor_magnet_accumulator_ = 0.0;

    std::string live_payload_owner_sentence_, live_payload_owner_image_;
    std::uint64_t payload_revision_ = 0;
    std::string last_built_signature_;
    std::vector<std::string> sentence_words_in_order_;

    eng::Image puzzle_img_;
    std::string piece_source_signature_;
    std::string language_single_card_signature_;
    eng::Vector2 board_draw_size_;
    LiveScreen live_screen_;
    LiveFit live_fit_;
    std::optional<eng::Vector2> live_coin_place_;
    bool live_refit_pending_ = false;
    void refit_live_puzzle();
    eng::Task refit_after_drop();
    eng::Task move_finished_picture();
    // The scale the picture is drawn at in the board's room, never above its
    // own size; the picture has pixels.
    double picture_draw_scale() const;
    void place_reading_overlay();

    std::vector<eng::WeakRef<QBKPuzzlePiece>> piece_pool_;
    std::vector<eng::WeakRef<eng::ColorRect>> target_pool_;

    bool building_ = false;
    std::vector<std::string> piece_chunks_;
    // Where each placed word stands, by piece id, from its middle on its piece.
    std::map<int, eng::Vector2> placed_word_shifts_;
    std::vector<int> loose_word_ids_;
    std::map<int, int> placed_word_fonts_;
    std::map<int, eng::Vector2> loose_word_shifts_;
    // How far a loose piece's long word moves in from the window's edge, in
    // the piece's own pixels.
    std::map<int, double> edge_word_shifts_;
    std::int64_t last_build_total_ms_ = 0, last_build_texture_ms_ = 0, last_build_nodes_ms_ = 0;
    std::unique_ptr<PieceCutter> cutter_;
    // What the faint copy under the cells draws: the pixels the pieces are
    // cut from at the drawn scale; made again with the cutter or a new scale.
    eng::Ref<eng::Texture2D> cut_picture_texture_;
    double cut_picture_scale_ = 0.0;
    std::map<std::string, std::shared_ptr<const PieceShape>> piece_cache_;
    std::vector<std::string> piece_cache_order_;

    bool dragging_ = false;
    eng::WeakRef<QBKPuzzlePiece> drag_piece_;
    eng::Vector2 drag_offset_;
    eng::Vector2 drag_pointer_pos_;
    bool drag_using_touch_ = false;
    int drag_touch_id_ = -1;

    int next_expected_word_index_ = 0;
    std::set<int> locked_word_indices_;
    std::map<int, int> piece_order_index_by_piece_id_;
    int wrong_lock_count_ = 0;
    eng::WeakRef<QBKPuzzlePiece> hint_active_piece_;
    // A wrong-order flash is running on some piece: the frames count it down
    // only then, not walking every piece of a board at rest.
    bool error_flash_running_ = false;

    eng::WeakRef<eng::Label> sentence_box_, sentence_progress_label_;
    eng::WeakRef<eng::CanvasLayer> reading_overlay_root_;
    bool pending_overlay_root_create_ = false;
    eng::WeakRef<eng::Panel> reading_overlay_panel_;
    eng::WeakRef<eng::Label> reading_overlay_label_;
    bool reading_completed_ = false;
    eng::RunToken celebration_run_;  // the completion celebration's parts still to start
    eng::RunToken completion_run_;  // a completion sequence begins a run; word overlays of older runs stand down

    bool preview_zoomed_ = false;
    bool preview_dragging_ = false;
    int preview_drag_touch_id_ = -1;
    eng::Vector2 preview_drag_start_;
    bool preview_drag_moved_ = false;

    std::vector<eng::WeakRef<eng::CanvasItem>> reward_scene_coin_nodes_, reward_scene_star_nodes_;

    // second share
    bool completion_fx_played_ = false;
    eng::WeakRef<QBKPuzzlePiece> gliding_home_;  // the piece of the last lock, while it glides
    CelebrationRehearsal celebration_rehearsal_;
    RewardOverlay reward_overlay_;
    DictionaryPress dictionary_press_;
    BoardSoundPlayers sounds_;
    eng::Dictionary pending_resume_state_;
    bool restoring_runtime_state_ = false;
    std::int64_t last_runtime_notify_ms_ = 0;
    std::int64_t runtime_notify_gap_ms_ = 3500;
    std::string touch_polish_signature_;
    bool touch_polish_enabled_ = true;
    BoardAtmosphere atmosphere_;
};

// Registers the board's classes with the class registry.
void register_board_classes();

}  // namespace game::board
