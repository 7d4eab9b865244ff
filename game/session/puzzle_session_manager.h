// PuzzleSessionManager: turns the home hub's puzzle setup (world, piece
// count, shape, size, theme) into a session. It keeps the session state and
// its record, detects a changed session by its signature and then drops
// what belonged to the old one, hands the setup to the generator once per
// changed session, and finds the controller, board, picture library and
// generator it works with in the tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/texture.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::session {

class PuzzleSessionManager : public eng::Node {
    ENG_CLASS(PuzzleSessionManager, eng::Node)

    // ---- settings ----
    eng::NodePath board_node_path;
    eng::NodePath puzzle_library_path;
    std::string puzzles_folder_path = "res://assets/backgrounds/puzzle";
    std::string puzzles_prefix = "puzzle";
    std::string puzzles_ext = "jpg";
    int puzzles_count = 30;
    bool allow_generated_without_new_image = true;
    int start_index = 1;
    double retry_interval_sec = 0.35;
    int max_retries = 40;
    bool auto_boot_on_ready = true;
    bool auto_start_on_ready = false;
    bool debug_print = true;
    int economy_rules_start_puzzle = 500000;
    int max_daily_seconds_after_gate = 10800;
    int final_jackpot_goal_puzzle = 1000000;
    bool sync_with_starlingmoor = true;
    eng::NodePath generator_node_path;
    int generated_puzzle_start_index = 31;
    std::string generated_content_locale = "en";
    int generated_content_age = 8;
    // The session state itself.
    std::string qbk_session_world = "language";
    std::string qbk_session_sub_mode = "language";
    std::string qbk_session_mode = "language";
    int qbk_session_level = 1;
    std::string qbk_session_category = "language";
    std::string qbk_session_runtime_type = "language_learning";
    std::string qbk_session_engine = "LanguageEngine";
    std::string qbk_session_age_group = "general";
    int qbk_selected_piece_count = 24;
    std::string qbk_selected_piece_style = "classic";
    std::string qbk_selected_puzzle_size = "auto_fullscreen";
    std::string qbk_selected_background_theme = "turquoise";

    // ---- runtime state shared with the run and lifecycle steps ----
    int _current_index = 1;
    std::string _last_image_path;
    eng::Dictionary _last_generated_data;
    eng::Dictionary _active_session_payload;
    std::string _last_session_signature_aaa;
    int _session_generation_nonce_aaa = 0;
    bool _force_regeneration_pending_aaa = false;
    std::string _qbk_last_generator_sync_signature_aaa;
    // Serial of the newest apply; the hard stop and a regeneration raise it too.
    eng::RunToken _apply_run;
    bool _apply_in_progress = false;
    bool _start_request_in_progress = false;
    std::string _start_request_signature;
    std::string _last_applied_request_signature;
    std::int64_t _qbk_pending_ready_apply_id_aaa = -1;
    std::int64_t _qbk_ready_signal_sent_apply_id_aaa = -1;
    std::int64_t _qbk_android_confirmed_apply_id_aaa = -1;
    std::int64_t _qbk_build_command_active_apply_id_aaa = -1;
    bool _signal_connected = false;
    double _daily_seconds_accum = 0.0;
    std::uint64_t _last_sync_ms = 0;
    bool _last_sync_done = false;
    // The system name the Android piece confirmation looks at.
    std::string platform_name;
    int _retry_left = 0;
    bool _started_once = false;
    bool _paused = false;
    int _lifetime_completed_total = 0;
    int _daily_seconds_used = 0;

    PuzzleSessionManager();
    void _ready() override;
    void _process(double delta) override;

    // ---- run, build and ready handshake ----
    void apply_current_puzzle();
    void apply_current_puzzle_now(std::uint64_t apply_id);
    void resolve_runtime_nodes();
    void force_board_visual_ready();
    bool board_has_runtime_pieces() const;
    void schedule_retry(const std::string& reason);
    void connect_board_build_ready_event();
    std::string resolve_current_image_path() const;
    bool is_generated_puzzle_index(int index) const;
    std::uint64_t apply_serial() const { return _apply_run.current(); }
    void finalize_deferred(std::int64_t apply_id, int pass);
    std::string piece_rescue_signature() const;

    // ---- lifecycle ----
    void start_session();
    void force_apply_now();
    void resume_session();
    void pause_session();
    void stop_session();
    void next_puzzle();
    void hard_stop_and_reset_world(const std::string& reason);
    void set_board_node(eng::Node* board);
    void set_start_index(int value);
    void set_lifetime_progress(int total_completed, int daily_seconds);
    eng::Dictionary get_last_generated_data() const { return _last_generated_data; }
    std::string get_current_image_path() const;
    bool is_economy_gate_active() const;
    bool can_play_now() const;
    void register_daily_play_seconds(int delta_seconds);
    bool is_jackpot_goal_reached() const;
    std::string start_request_signature() const;
    bool start_request_in_progress() const { return _start_request_in_progress; }
    bool apply_in_progress() const { return _apply_in_progress; }

    // ---- setup and session record ----
    void set_quillbrook_puzzle_setup(const std::string& mode, int piece_count, const std::string& piece_style,
                                     const std::string& puzzle_size, const std::string& background_theme);
    void set_quillbrook_puzzle_mode(const std::string& mode);
    void set_quillbrook_session_payload(const eng::Dictionary& payload);
    eng::Dictionary get_quillbrook_session_payload();

    std::string session_signature() const;
    // The signature a session record would give, read as the setters read it.
    std::string signature_of(const eng::Dictionary& incoming) const;
    eng::Dictionary build_session_payload() const;
    void mark_session_changed(const std::string& reason);
    void pull_home_hub_selection();
    void sync_session_payload_to_generator();
    // Applies the current puzzle when `expected_nonce` is still the newest
    // regeneration, one is pending and a board is found.
    void force_regenerate_after_mode_change(int expected_nonce);

    // ---- collaborator lookup ----
    eng::Node* find_controller();
    eng::Node* resolve_board();
    eng::Node* resolve_library();
    eng::Node* resolve_generator();
    eng::Node* ensure_generator_script(eng::Node* node);
    static bool is_valid_generator(const eng::Node* node);

    eng::Node* board() const { return _board.get(); }
    eng::Node* generator() const { return _generator.get(); }

private:
    struct IncomingSetup {
        int piece_count;
        std::string piece_style, puzzle_size, background_theme;
    };

    static void bind_members(eng::ClassInfo& c);
    IncomingSetup read_incoming_setup(const eng::Dictionary& in) const;

    void log(const std::string& line) const;
    void set_mode_from_setup(const std::string& normalized_mode);
    void rebuild_session_payload();
    void invalidate_runtime_for_new_world(const std::string& reason, const std::string& old_signature,
                                          const std::string& new_signature);
    void resolve_nodes_light();
    void reset_board_runtime_payload();
    // Run steps.
    bool apply_generated_puzzle_to_board(std::uint64_t apply_id);
    void apply_static_puzzle(std::uint64_t apply_id);
    void force_build(std::uint64_t apply_id, bool generated);
    void finalize_after_build(std::uint64_t apply_id);
    void on_board_build_ready();
    void on_board_completed();
    void mark_session_ready(std::uint64_t apply_id);
    void release_guards();
    void set_board_paused(bool paused);
    void try_connect_board_completed();
    eng::Ref<eng::Texture2D> board_texture() const;
    eng::Task retry_after(std::uint64_t apply_id);
    eng::Task confirm_android_pieces(std::uint64_t apply_id);
    bool is_current(std::uint64_t apply_id) const { return _apply_run.is_current(apply_id); }
    // Lifecycle steps.
    void boot();
    void sync_from_controller();
    void notify_daily_limit();

    // The ten microsecond spans of a start, in the order they are logged.
    enum Span { Resolve, GateReset, ApplyEntry, GeneratorSync, Generate, PayloadPack, ApplyBoard, VisualReady,
                BuildCall, Finalize, SpanCount };
    std::uint64_t _spans[SpanCount] = {};
    // Adds the time since `mark` to a span and moves the mark on.
    void add_span(Span span, std::uint64_t& mark);
    // Start timings (ms and us marks; zero when no start was noted).
    std::uint64_t _start_msec = 0, _start_usec = 0, _before_apply_msec = 0, _before_build_msec = 0;
    eng::WeakRef<eng::Node> _build_ready_signal_board;
    std::string _build_ready_signal_name;
    eng::Node* make_generator(eng::Node* candidate);

    eng::WeakRef<eng::Node> _board, _library, _generator, _controller;
    std::optional<std::uint64_t> _last_sync_log_msec;
};

void register_session_classes();

}  // namespace game::session
