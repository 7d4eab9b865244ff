// IntroPieceLayer: the live intro player on the intro scene's PieceLayer.
// At every launch it shows the intro picture in the first frame, warms the
// voice-over and the silent video up in the background, then flies eleven
// picture pieces onto the background, each after a short burst of the video,
// timed to the voice-over, with subtitles from the DialogueSystem. When the
// voice-over ends (or on SKIP AD, or when the picture never gets ready) it
// emits intro_handoff_requested exactly once, holds its last frame, fades and
// frees the intro's nodes.
//
// Its C++ is split by concern: intro_piece_layer.cpp (settings table, boot
// and owner slot, media warm-up), intro_geometry.cpp (picture geometry),
// intro_run.cpp (start, SKIP AD, hand-off, per-frame update),
// intro_sequence.cpp (timed sequence and fly-in), intro_video_burst.cpp,
// intro_voice_over.cpp, intro_legacy_lock.cpp (lock over the older intro
// and the subtitle step) and intro_scene_nodes.cpp (node binding, layering,
// start button, subtitle styling, fade and sweep).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/variant.h"
#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_stream.h"
#include "engine/video/video_stream_player.h"

namespace game::intro {

// Keeps in one node the settings, run state and node references that the intro's steps share. A
// start request leads to a readiness poll, and a ready picture leads to start_intro_puzzle, which
// raises _sequence_token and gives the new value to the coroutines of that run. Stopping or
// handing off raises the token again, so a coroutine that wakes late can tell that its run is
// over. Scene nodes are held as weak references and have to be tested at each use. The flags
// _start_pressed and _qbk_intro_handoff_sent are set together and close every later start or
// hand-off.
class IntroPieceLayer : public eng::Node2D {
    ENG_CLASS(IntroPieceLayer, eng::Node2D)

public:
    // ---- sequence timing and start ----
    double total_intro_seconds = 10.0;
    double first_piece_delay = 0.02;
    double piece_move_duration = 0.34;
    double piece_fade_duration = 0.18;
    // Scale given to each piece by reset_intro_puzzle when it is put back at its spawn point; at
    // 0.9 it waits there at nine tenths of its natural size.
    double piece_pop_scale = 0.9;
    bool auto_start_on_ready = true;
    // Number of one-frame waits granted to an unready picture. With 40 the readiness test runs up
    // to 41 times, about two thirds of a second at 60 frames per second, and then the hand-off is
    // requested with the reason boot_timeout. Zero or less gives up after the first failed test.
    int puzzle_boot_retry_max = 40;
    double final_puzzle_duration = 0.35;
    double final_puzzle_start_time = 0.0;
    // The hand-off writes false into this setting, so a value configured as true does not survive
    // it.
    bool loop_intro_until_start_pressed = false;
    double intro_cycle_restart_time = 0.0;
    bool debug_prints = true;
    // ---- nodes ----
    std::string piece_layer_path = ".";
    std::string targets_container_path = "../PieceTargets";
    std::string intro_bg_path = "../IntroBG";
    std::string intro_bg_blur_path = "../IntroBG_Blur";
    std::string intro_root_path = "..";
    std::string start_button_path = "../UIRoot/StartBut";
    std::string dialogue_system_path = "../../../IntroDirector/DialogueSystem";
    // ---- background pair and layers ----
    double intro_bg_alpha_locked = 1.0;
    double blur_alpha_locked = 0.38;
    bool force_blur_behind_bg = true;
    int intro_bg_group_z_index = 100;
    // Kept one below the 100 of the sharp background, because a lower z index is drawn first and
    // so lies behind.
    int intro_bg_blur_group_z_index = 99;
    int piece_layer_z_index = 420;
    bool force_piece_layer_visible = true;
    // ---- pieces and geometry ----
    int moving_piece_z_index = 300;
    int matched_piece_z_index = 301;
    int piece_visual_z_index = 650;
    // Chooses how reset_intro_puzzle hides a piece. When true, the piece's whole visual subtree is
    // handled with alpha 0; when false, only the piece node is made invisible and transparent.
    bool force_piece_visual_subtree_visible = true;
    double piece_runtime_alpha = 1.0;
    double offscreen_margin = 260.0;
    double overshoot_pixels = 14.0;
    // ---- hand-off and SKIP AD ----
    bool qbk_intro_auto_handoff_after_sequence = true;
    // Works only until the SKIP AD button is created, since that step turns input processing off
    // for this node. With the button disabled by its own setting, touches go on counting until the
    // hand-off.
    bool qbk_intro_any_touch_handoff_enabled = false;
    // Seconds the last intro frame stays up after the hand-off signal while the game starts behind
    // it. A negative value counts as zero, and zero releases the frame without a timed wait.
    double qbk_intro_handoff_visual_hold_seconds = 0.9;
    double handoff_fade_duration = 0.45;
    bool qbk_intro_skip_ad_button_enabled = true;
    std::string qbk_intro_skip_ad_button_text = "SKIP AD";
    // Counted from the deferred start of the run's coroutines, not from the launch. Zero or less
    // creates the button without waiting.
    double qbk_intro_skip_ad_button_delay_seconds = 0.15;
    int qbk_intro_skip_ad_button_font_size = 24;
    // Distance from the screen's lower edge to the button's lower edge. With the height of 64
    // below, the button's upper edge lies 36 + 64 = 100 above the screen's lower edge.
    double qbk_intro_skip_ad_button_margin_bottom = 36.0;
    // Split evenly around the middle of the screen: 240 gives offsets of -120 and +120 from the
    // centre anchor.
    double qbk_intro_skip_ad_button_width = 240.0;
    double qbk_intro_skip_ad_button_height = 64.0;
    // ---- start button and subtitles ----
    std::string final_start_button_text = "START";
    int start_button_font_size = 14;
    double start_button_show_time = 0.0;
    eng::Vector2 start_button_area_anchor{0.5, 0.78};
    eng::Vector2 start_button_area_size_ratio{0.072, 0.096};
    eng::Color dialogue_text_color{1.0, 0.85, 0.2, 1.0};
    int dialogue_font_size_increase = 0;
    // Seconds between two runs of the subtitle styling in _process. The time is summed frame by
    // frame, so the real gap is rounded up to a whole frame: frames of 0.03 s style on the
    // seventh, at 0.21 s. Zero styles on every frame.
    double dialogue_color_refresh_interval = 0.2;
    // ---- video bursts ----
    bool qbk_intro_video_enabled = true;
    std::string qbk_intro_video_path = "assets/video/welcome_quillbrook_silent.ogv";
    // A level of -80 dB is one ten-thousandth of full amplitude, which cannot be heard beside the
    // voice-over.
    double qbk_intro_video_volume_db = -80.0;
    // The SKIP AD layer is placed 20 above this value, so it is 50 here and the button stays in
    // front of the video. Changing this setting moves both layers.
    int qbk_intro_video_canvas_layer = 30;
    bool qbk_intro_video_use_sequential_offsets = true;
    // Eleven start points spaced 2.75 s apart. A page of 2.15 s that starts at the last one ends
    // at 27.75 + 2.15 = 29.9 s, inside the source duration of 31 s. Check this sum again when the
    // offsets, the page length or the video change.
    eng::Array qbk_intro_video_page_offsets_seconds{0.25, 3.0, 5.75, 8.5, 11.25, 14.0, 16.75, 19.5, 22.25, 25.0, 27.75};
    double qbk_intro_video_page_duration_seconds = 2.15;
    double qbk_intro_video_offset_padding_seconds = 0.25;
    double qbk_intro_video_source_duration_seconds = 31.0;
    double qbk_intro_video_page_hold_seconds = 1.1;
    // ---- masks over the video ----
    bool qbk_intro_clean_video_text_enabled = true;
    bool qbk_intro_baked_speaker_mask_enabled = true;
    std::string qbk_intro_baked_speaker_mask_text = "LET'S GO!";
    double qbk_intro_baked_speaker_mask_left_ratio = 0.226;
    double qbk_intro_baked_speaker_mask_top_ratio = 0.433;
    double qbk_intro_baked_speaker_mask_width_ratio = 0.235;
    double qbk_intro_baked_speaker_mask_height_ratio = 0.076;
    bool qbk_intro_brand_mask_vidloomcraft = true;
    std::string qbk_intro_brand_logo_path = "assets/brand/quillbrook_logo.png";
    double qbk_intro_brand_logo_left_ratio = 0.03;
    double qbk_intro_brand_logo_top_ratio = 0.805;
    double qbk_intro_brand_logo_width_ratio = 0.225;
    double qbk_intro_brand_logo_height_ratio = 0.1;
    // ---- voice-over and intro length ----
    bool qbk_intro_movie_audio_enabled = true;
    std::string qbk_intro_movie_audio_path = "assets/video/welcome_quillbrook_audio.ogg";
    double qbk_intro_movie_audio_volume_db = 0.0;
    double qbk_intro_movie_audio_pitch_scale = 1.0;
    bool qbk_intro_sync_visuals_to_movie_audio = true;
    // The same 31 s as qbk_intro_video_source_duration_seconds; the two are separate settings, so
    // a change to one does not reach the other.
    double qbk_intro_movie_audio_sync_fallback_seconds = 31.0;
    double qbk_intro_audio_visual_gap_seconds = 0.15;
    // ---- older intro ----
    bool qbk_disable_legacy_character_controller = true;
    // Has an effect in _process only while the intro video is playing; the older voices are then
    // dealt with on each of those frames.
    bool qbk_intro_video_block_old_intro_voice = false;
    // Read on each frame, but acted on only while a run is active, so it changes nothing before
    // the start or after the hand-off.
    bool force_actor_overlays_visible = false;
    int actor_overlay_z_index = 980;
    // ---- squirrel voice and lip sync (forced off at every run and burst) ----
    bool qbk_squirrel_voice_enabled = false;
    std::string qbk_squirrel_voice_path = "../AudioRoot/Voice_Squirrel";
    std::string qbk_squirrel_voice_node_name = "Voice_Squirrel";
    std::string qbk_squirrel_voice_full_path = "assets/audio/voice/qbk_squirrel.wav";
    double qbk_squirrel_voice_intro_start_time = 0.0;
    double qbk_squirrel_voice_playback_offset_seconds = 0.0;
    bool qbk_squirrel_voice_independent_from_puzzle = true;
    std::string qbk_squirrel_voice_segment_opening_path = "assets/audio/voice/squirrel_01_opening.wav";
    std::string qbk_squirrel_voice_segment_game_intro_path = "assets/audio/voice/squirrel_02_game_intro.wav";
    std::string qbk_squirrel_voice_segment_final_ready_path = "assets/audio/voice/squirrel_03_final_ready.wav";
    std::string qbk_squirrel_voice_segment_final_start_1_path = "assets/audio/voice/squirrel_04_final_start_1.wav";
    std::string qbk_squirrel_voice_segment_final_start_2_path = "assets/audio/voice/squirrel_05_final_start_2.wav";
    double qbk_squirrel_voice_volume_db = 0.0;
    double qbk_squirrel_voice_pitch_scale = 1.0;
    bool qbk_squirrel_voice_watchdog = false;
    std::string qbk_squirrel_lip_node_name = "SquirrelOverlay";
    bool qbk_squirrel_lip_sync_enabled = false;
    double qbk_squirrel_lip_sync_strength = 0.16;
    double qbk_squirrel_lip_sync_speed = 16.0;

    static constexpr int QBK_INTRO_VIDEO_SAFE_Z_INDEX = 0;

    void _enter_tree() override;
    void _ready() override;
    void _exit_tree() override;
    // Does its upkeep whether or not a run is active; steps that need a run, a lock or a playing
    // video test for it themselves.
    void _process(double delta) override;
    void _input(eng::InputEvent& event) override;

    // ---- run and hand-off ----
    void start_intro_puzzle();
    // Moves and hides the pieces but ends no coroutine and raises no token, so by itself it is no
    // way to stop a run; use stop_intro_puzzle for that.
    void reset_intro_puzzle();
    // Ends the run without a hand-off. The hand-off flags stay clear, so start_intro_puzzle can be
    // called again, but the deferred start request stays used up.
    void stop_intro_puzzle();
    // The reason goes only into the log; every value takes the same path. Calls after the first
    // hand-off return at once.
    void _qbk_request_instant_intro_handoff_aaa(const std::string& reason = "touch");
    void _qbk_on_skip_ad_button_pressed_aaa();
    void _on_welcome_next_button_pressed() {}
    // Hide the whole intro at once; no other component calls them.
    void _stop_intro_runtime_and_hide_overlays();
    void _hide_all_intro_pieces();

    // ---- what tests and tools read ----
    bool is_running() const { return _is_running; }
    // Turns true before intro_handoff_requested is emitted, so a listener that asks during the
    // signal already reads true.
    bool handoff_sent() const { return _qbk_intro_handoff_sent; }
    bool puzzle_ready() const { return _puzzle_ready; }
    // Also true after a hand-off that cut the sequence short, so it does not prove that the pieces
    // landed on their targets.
    bool final_lock_reached() const { return _final_lock_reached; }
    bool is_runtime_owner() const { return _is_runtime_owner; }
    // Rises by one at each start, stop and hand-off. A first run that is then handed off takes it
    // from 0 to 1 and on to 2.
    std::int64_t sequence_token() const { return _sequence_token; }
    // The collected pieces in order; a freed piece reads as nullptr.
    std::vector<eng::Node2D*> pieces() const;
    const eng::Dictionary& exact_targets() const { return _exact_puzzle_target_state; }
    // Gives nullptr until the button has been created and again once it has been freed. A button
    // that is only hidden is still returned, so test its visibility as well.
    eng::Button* skip_ad_button() const { return _qbk_intro_skip_button.get(); }
    eng::VideoStreamPlayer* video_player() const { return _qbk_intro_video_player.get(); }
    eng::AudioStreamPlayer* voice_over_player() const { return _qbk_intro_movie_audio_player.get(); }
    int current_burst_index() const { return _qbk_intro_video_current_burst_index; }

    // ---- pure rules ----
    struct SequenceTiming {
        double sync_seconds = 0, body = 0, cycle = 0, burst = 0, wait = 0;
    };
    SequenceTiming sequence_timing(double sync_seconds, int piece_count) const;
    double _qbk_get_effective_intro_sync_seconds();
    double _qbk_get_video_interlude_offset_seconds(int burst_index, double burst_duration) const;
    static double _get_spawn_rotation_degrees(int order_index);
    eng::Vector2 _get_overshoot_vector(int order_index) const;
    static std::string _clean_dialogue_text(const std::string& raw_text);
    static bool _qbk_should_hide_old_white_intro_text(const std::string& text_value);
    // The dialogue key shown as the piece of this place flies in; empty for none.
    static std::string dialogue_key_for_place(int order_index, const std::string& piece_name);
    static void _try_call_node_methods(eng::Node* node, const std::vector<eng::MethodName>& method_names,
                                       const eng::VariantList& args);

    // ---- geometry ----
    // The background in the picture's shape, centred in the window (again after each resize).
    void fit_picture_to_window();
    void refit_after_resize();
    eng::Rect2 _get_intro_bg_global_rect() const;
    void _build_exact_puzzle_target_state();
    eng::Rect2 _get_visible_world_rect() const;
    eng::Vector2 _get_spawn_position_in_piece_parent(const std::string& piece_name, int order_index, eng::Node2D* piece) const;
    eng::Vector2 _get_target_position_in_piece_parent(const std::string& piece_name, eng::Node2D* piece) const;
    double _get_target_rotation_in_piece_parent(const std::string& piece_name, eng::Node2D* piece) const;
    eng::Vector2 _get_final_local_scale(const std::string& piece_name) const;
    std::optional<eng::Vector2> _get_authoritative_bg_target_position_in_piece_parent(const std::string& piece_name,
                                                                                       eng::Node2D* piece) const;
    void _evaluate_puzzle_readiness();

    // ---- media takes ----
    std::shared_ptr<eng::AudioStream> _qbk_take_threaded_audio_if_ready_aaa();
    std::shared_ptr<eng::VideoStream> _qbk_take_threaded_video_if_ready_aaa();

private:
    static void bind_members(eng::ClassInfo& c);
    void log(const std::string& line) const;
    // A coroutine passes the token it was started with. The test belongs after each wait, because
    // the run may have been stopped or handed off in the meantime.
    bool _is_valid_run(std::int64_t run_token) const;
    eng::Node* tree_root() const;
    eng::Vector2 viewport_size() const;

    // boot (intro_piece_layer.cpp)
    bool _looks_like_piece_runtime_host() const;
    void _soft_disable_non_runtime_host();
    bool _claim_intro_runtime_owner();
    void _disable_duplicate_intro_instance();
    void _qbk_show_first_intro_frame_immediately_aaa();
    eng::Task _qbk_wait_for_first_submitted_frame_aaa();
    eng::Task _qbk_begin_post_first_frame_intro_boot_aaa();
    void _qbk_request_intro_media_threaded_aaa();
    void _qbk_finish_intro_boot_after_first_frame_aaa();
    void _qbk_prepare_intro_boot_once_aaa();
    bool request_background_load(const std::string& setting_path, std::string& thread_path) const;

    // geometry helpers (intro_geometry.cpp)
    eng::Vector2 _get_piece_exact_target_scale(eng::Node2D* piece, eng::Vector2 rect_world_size) const;
    eng::Vector2 _get_piece_visual_origin_adjustment(eng::Node2D* piece, eng::Vector2 rect_world_size,
                                                     eng::Vector2 target_scale) const;
    eng::Vector2 _get_target_global_position(const std::string& piece_name) const;
    eng::Vector2 _get_spawn_global_position(const std::string& piece_name, int order_index) const;
    std::optional<eng::Vector2> _get_scene_target_position_in_piece_parent(const std::string& piece_name,
                                                                            eng::Node2D* piece) const;
    eng::Node2D* piece_named(const std::string& piece_name) const;

    // run and hand-off (intro_run.cpp)
    void _deferred_start_intro_puzzle();
    // Written as one looping coroutine that waits a frame per round, so retries need neither a
    // timer node nor nested calls.
    eng::Task _try_boot_intro_puzzle();
    eng::Task _qbk_show_skip_ad_button_after_intro_started_aaa(std::int64_t run_token);
    void _qbk_create_skip_ad_button_aaa();
    // Split from the press handler so that the handler can stay an ordinary function while the
    // wait for the animation happens in here.
    eng::Task animate_skip_press(std::shared_ptr<eng::Tween> tween);
    void _qbk_hide_skip_ad_button_aaa();
    void _on_start_button_pressed_keep_music_ducked();
    void _qbk_kill_intro_idle_work_immediately_aaa();
    // Has to be called while the thread paths and request flags below are still set; the hand-off
    // clears them straight afterwards.
    void forget_intro_media_requests();
    eng::Task _qbk_release_intro_visual_after_runtime_boot_aaa();
    void stop_processing(eng::Node* node) const;

    // sequence (intro_sequence.cpp)
    eng::Task _run_intro_sequence(std::int64_t run_token);
    eng::Task _animate_piece_to_target(eng::Node2D* piece, int order_index, std::int64_t run_token);
    void _assemble_full_puzzle(std::int64_t run_token);
    void _finish_sequence(std::int64_t run_token);
    void _show_start_button();
    void _run_music_duck_timing(std::int64_t run_token);
    void _init_music_runtime();
    eng::Task _run_loop_restart_timing(std::int64_t run_token);
    eng::Task _run_final_puzzle_timing(std::int64_t run_token);
    eng::Task _run_start_button_timing(std::int64_t run_token);

    // video bursts (intro_video_burst.cpp)
    eng::Task _qbk_play_intro_video_interlude(std::int64_t run_token, int burst_index, double burst_duration);
    void _qbk_boot_intro_video_overlay(std::int64_t run_token, double start_offset_seconds);
    void _qbk_seek_intro_video_overlay(double offset_seconds);
    bool _qbk_is_intro_video_playing() const;
    void _qbk_maintain_intro_video_overlay();
    void _qbk_boot_clean_video_brand_overlay();
    void _qbk_maintain_clean_video_brand_overlay();
    void _qbk_free_clean_video_brand_overlay_nodes();
    eng::Ref<eng::Texture2D> _qbk_load_brand_logo_texture() const;
    void _qbk_stop_intro_video_overlay(bool free_nodes = true);
    std::string resolve_video_path() const;

    // voice-over (intro_voice_over.cpp)
    void _qbk_start_intro_movie_audio(std::int64_t run_token);
    eng::Task _qbk_retry_intro_movie_audio_threaded_aaa(std::int64_t run_token);
    std::shared_ptr<eng::AudioStream> _qbk_load_intro_movie_audio_stream();
    double _qbk_get_loaded_intro_movie_audio_length();
    void _qbk_stop_intro_movie_audio();
    void _qbk_stop_squirrel_voice_sync();
    void force_squirrel_voice_off();

    // lock over the older intro (intro_legacy_lock.cpp)
    void _qbk_enter_video_piece_commander_lock();
    void _qbk_maintain_video_piece_commander_lock();
    void _qbk_exit_video_piece_commander_lock();
    void stop_locked_nodes();
    void hide_locked_start_button();
    void _qbk_disable_legacy_intro_character_controllers();
    void _qbk_block_timeline_voice_conflicts();
    void _qbk_stop_other_intro_voice_players(eng::Node* except_player);
    void _sync_dialogue_for_piece(int order_index, eng::Node2D* piece);

    // scene nodes (intro_scene_nodes.cpp)
    void _bind_core_nodes();
    void _collect_pieces();
    void _collect_targets();
    void _cache_target_local_state();
    void _force_first_page_overlay_order();
    void _lock_background_pair_forever();
    void _hide_final_puzzle_board();
    void _force_piece_canvas_runtime(eng::Node2D* piece, bool matched);
    void _qbk_force_piece_visual_subtree(eng::Node* node, double alpha_value, int z_value);
    void _prepare_pieces_hidden();
    void _prepare_runtime_visual_stack();
    void _qbk_force_actor_overlays_visible();
    void _prepare_start_button_hidden();
    void _qbk_hide_all_start_nodes();
    void _connect_start_button_pressed_once();
    void _on_start_button_gui_input(eng::InputEvent& event);
    void _configure_start_button_text();
    void _position_start_button_on_art();
    void _apply_dialogue_text_red();
    void _apply_red_to_text_nodes(eng::Node* root);
    void _qbk_hide_floating_intro_texts();
    void _qbk_hide_intro_branch(eng::Node* node);
    void _open_local_visual_handoff();
    void _qbk_force_destroy_intro_runtime();
    std::vector<eng::Node*> intro_subtrees() const;
    bool is_live_subtitle_label(const eng::Node* node) const;

    // ---- run state ----
    bool _is_running = false;
    // Lets the deferred start request through a single time. It is set when the request is made,
    // not when a run really starts.
    bool _started_once = false;
    // Identifies the current run. Raising it cancels in one step every coroutine that compares its
    // own copy, with no list of running tasks to keep.
    std::int64_t _sequence_token = 0;
    // Set together with _qbk_intro_handoff_sent on every hand-off, including those made by SKIP
    // AD, a touch or the boot timeout. It therefore does not show that the start button itself was
    // pressed.
    bool _start_pressed = false;
    bool _qbk_intro_handoff_sent = false;
    bool _final_lock_reached = false;
    // The outcome of the latest readiness test. Call _evaluate_puzzle_readiness before relying on
    // it, as start_intro_puzzle does.
    bool _puzzle_ready = false;
    int _boot_retry_count = 0;
    // True while the boot loop sleeps for a frame. A second call of _try_boot_intro_puzzle in that
    // time finds its loop condition false and returns, so the retries are not counted twice as
    // fast.
    bool _boot_retry_pending = false;
    std::uint64_t _qbk_intro_sequence_start_msec = 0;
    double _dialogue_color_refresh_accum = 0.0;
    // While set, _process repeats the lock's upkeep on every frame.
    bool _qbk_external_intro_commander_lock_active = false;
    bool _start_button_press_connected = false;
    bool world_ready_logged_ = false;
    bool exact_ready_logged_ = false;

    // ---- boot ----
    bool _is_runtime_owner = false;
    std::uint64_t _qbk_process_enter_msec = 0;
    std::uint64_t _qbk_ready_enter_msec = 0;
    std::uint64_t _qbk_first_frame_submitted_msec = 0;
    bool _qbk_first_frame_barrier_started = false;
    bool _qbk_first_frame_submitted = false;
    bool _qbk_post_frame_intro_boot_started = false;
    bool _qbk_intro_boot_prepared_once = false;
    // Path and request flag of each media load belong together; the hand-off clears both after the
    // pending requests have been dropped.
    std::string _qbk_intro_audio_thread_path;
    std::string _qbk_intro_video_thread_path;
    bool _qbk_intro_audio_thread_requested = false;
    bool _qbk_intro_video_thread_requested = false;
    // A shared reference. Resetting it at the hand-off gives up this node's share, and the stream
    // is freed once no other holder is left.
    std::shared_ptr<eng::AudioStream> _qbk_intro_audio_cached_stream;
    std::shared_ptr<eng::VideoStream> _qbk_intro_video_cached_stream;
    // From the video's first request until the hand-over: its bursts find
    // the decoding loaded.
    eng::video::VideoDecodingHold _qbk_intro_video_ready;
    std::string _qbk_intro_movie_audio_loaded_path;
    bool _qbk_intro_audio_retry_active = false;

    // ---- nodes ----
    eng::WeakRef<eng::Node> _piece_layer;
    eng::WeakRef<eng::Node> _targets_container;
    eng::WeakRef<eng::CanvasItem> _intro_bg;
    eng::WeakRef<eng::CanvasItem> _intro_bg_blur;
    bool fitted_once_ = false;
    bool follows_window_ = false;  // the background fills the window: it is fitted to it
    // The pieces that have landed on their targets; a resize moves them onto the new ones.
    std::set<std::string> pieces_in_place_;
    eng::WeakRef<eng::CanvasItem> _intro_root;
    eng::WeakRef<eng::CanvasItem> _start_button;
    eng::WeakRef<eng::Control> _start_button_control;
    eng::WeakRef<eng::Node> _dialogue_system;
    // The place in this list is the piece's order index, which picks its spawn position and
    // rotation. A freed piece keeps its slot: if the second of three is gone, the third still uses
    // index 2.
    std::vector<eng::WeakRef<eng::Node2D>> _pieces;
    std::map<std::string, eng::WeakRef<eng::Node2D>> _targets;
    // Empty means not cached yet. The boot loop fills this and the exact target state below only
    // while they are empty, so results already found are kept.
    eng::Dictionary _target_local_state;
    eng::Dictionary _exact_puzzle_target_state;
    // Child of this node and parent of the button, so freeing this node frees both.
    eng::WeakRef<eng::CanvasLayer> _qbk_intro_skip_layer;
    eng::WeakRef<eng::Button> _qbk_intro_skip_button;
    eng::WeakRef<eng::CanvasLayer> _qbk_intro_video_layer;
    eng::WeakRef<eng::VideoStreamPlayer> _qbk_intro_video_player;
    // Starts at -1, which is no valid place in a list, so it cannot be confused with the first
    // burst at 0.
    int _qbk_intro_video_current_burst_index = -1;
    eng::WeakRef<eng::Panel> _qbk_intro_baked_speaker_mask_panel;
    eng::WeakRef<eng::Label> _qbk_intro_baked_speaker_mask_label;
    eng::WeakRef<eng::Panel> _qbk_intro_brand_logo_panel;
    eng::WeakRef<eng::TextureRect> _qbk_intro_brand_logo_rect;
    eng::WeakRef<eng::Label> _qbk_intro_brand_fallback_label;
    eng::WeakRef<eng::AudioStreamPlayer> _qbk_intro_movie_audio_player;
};

}  // namespace game::intro
