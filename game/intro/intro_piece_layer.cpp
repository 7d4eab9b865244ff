// The intro player's settings table, its boot (host test, single owner, first
// frame, media warm-up, one-time preparation) and the media takes.
#include "game/intro/intro_piece_layer.h"

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_picture_layout.h"
#include "game/intro/intro_picture_nodes.h"

namespace game::intro {

namespace {

// The one player that runs the intro in this process; a weak reference.
eng::WeakRef<IntroPieceLayer> g_active_intro_runtime_owner;

// Milliseconds from stamp to now, held at 0 when the stamp is not in the past. The values are
// unsigned, so a stamp of 500 read at 480 would otherwise wrap to a huge number.
std::uint64_t since(std::uint64_t stamp) {
    const std::uint64_t now = eng::clock::ticks_msec();
    return now > stamp ? now - stamp : 0;
}

}  // namespace

// Registers a member under its own spelling, so renaming the member also renames the property that
// scene files and other callers use.
#define QBK_SETTING(name) c.property(#name, &IntroPieceLayer::name)

void IntroPieceLayer::bind_members(eng::ClassInfo& c) {
    QBK_SETTING(total_intro_seconds);
    QBK_SETTING(first_piece_delay);
    QBK_SETTING(piece_move_duration);
    QBK_SETTING(piece_fade_duration);
    QBK_SETTING(piece_pop_scale);
    QBK_SETTING(auto_start_on_ready);
    QBK_SETTING(puzzle_boot_retry_max);
    QBK_SETTING(final_puzzle_duration);
    QBK_SETTING(final_puzzle_start_time);
    QBK_SETTING(loop_intro_until_start_pressed);
    QBK_SETTING(intro_cycle_restart_time);
    QBK_SETTING(debug_prints);
    QBK_SETTING(piece_layer_path);
    QBK_SETTING(targets_container_path);
    QBK_SETTING(intro_bg_path);
    QBK_SETTING(intro_bg_blur_path);
    QBK_SETTING(intro_root_path);
    QBK_SETTING(start_button_path);
    QBK_SETTING(dialogue_system_path);
    QBK_SETTING(intro_bg_alpha_locked);
    QBK_SETTING(blur_alpha_locked);
    QBK_SETTING(force_blur_behind_bg);
    QBK_SETTING(intro_bg_group_z_index);
    QBK_SETTING(intro_bg_blur_group_z_index);
    QBK_SETTING(piece_layer_z_index);
    QBK_SETTING(force_piece_layer_visible);
    QBK_SETTING(moving_piece_z_index);
    QBK_SETTING(matched_piece_z_index);
    QBK_SETTING(piece_visual_z_index);
    QBK_SETTING(force_piece_visual_subtree_visible);
    QBK_SETTING(piece_runtime_alpha);
    QBK_SETTING(offscreen_margin);
    QBK_SETTING(overshoot_pixels);
    QBK_SETTING(qbk_intro_auto_handoff_after_sequence);
    QBK_SETTING(qbk_intro_any_touch_handoff_enabled);
    QBK_SETTING(qbk_intro_handoff_visual_hold_seconds);
    QBK_SETTING(handoff_fade_duration);
    QBK_SETTING(qbk_intro_skip_ad_button_enabled);
    QBK_SETTING(qbk_intro_skip_ad_button_text);
    QBK_SETTING(qbk_intro_skip_ad_button_delay_seconds);
    QBK_SETTING(qbk_intro_skip_ad_button_font_size);
    QBK_SETTING(qbk_intro_skip_ad_button_margin_bottom);
    QBK_SETTING(qbk_intro_skip_ad_button_width);
    QBK_SETTING(qbk_intro_skip_ad_button_height);
    QBK_SETTING(final_start_button_text);
    QBK_SETTING(start_button_font_size);
    QBK_SETTING(start_button_show_time);
    QBK_SETTING(start_button_area_anchor);
    QBK_SETTING(start_button_area_size_ratio);
    QBK_SETTING(dialogue_text_color);
    QBK_SETTING(dialogue_font_size_increase);
    QBK_SETTING(dialogue_color_refresh_interval);
    QBK_SETTING(qbk_intro_video_enabled);
    QBK_SETTING(qbk_intro_video_path);
    QBK_SETTING(qbk_intro_video_volume_db);
    QBK_SETTING(qbk_intro_video_canvas_layer);
    QBK_SETTING(qbk_intro_video_use_sequential_offsets);
    QBK_SETTING(qbk_intro_video_page_offsets_seconds);
    QBK_SETTING(qbk_intro_video_page_duration_seconds);
    QBK_SETTING(qbk_intro_video_offset_padding_seconds);
    QBK_SETTING(qbk_intro_video_source_duration_seconds);
    QBK_SETTING(qbk_intro_video_page_hold_seconds);
    QBK_SETTING(qbk_intro_clean_video_text_enabled);
    QBK_SETTING(qbk_intro_baked_speaker_mask_enabled);
    QBK_SETTING(qbk_intro_baked_speaker_mask_text);
    QBK_SETTING(qbk_intro_baked_speaker_mask_left_ratio);
    QBK_SETTING(qbk_intro_baked_speaker_mask_top_ratio);
    QBK_SETTING(qbk_intro_baked_speaker_mask_width_ratio);
    QBK_SETTING(qbk_intro_baked_speaker_mask_height_ratio);
    QBK_SETTING(qbk_intro_brand_mask_vidloomcraft);
    QBK_SETTING(qbk_intro_brand_logo_path);
    QBK_SETTING(qbk_intro_brand_logo_left_ratio);
    QBK_SETTING(qbk_intro_brand_logo_top_ratio);
    QBK_SETTING(qbk_intro_brand_logo_width_ratio);
    QBK_SETTING(qbk_intro_brand_logo_height_ratio);
    QBK_SETTING(qbk_intro_movie_audio_enabled);
    QBK_SETTING(qbk_intro_movie_audio_path);
    QBK_SETTING(qbk_intro_movie_audio_volume_db);
    QBK_SETTING(qbk_intro_movie_audio_pitch_scale);
    QBK_SETTING(qbk_intro_sync_visuals_to_movie_audio);
    QBK_SETTING(qbk_intro_movie_audio_sync_fallback_seconds);
    QBK_SETTING(qbk_intro_audio_visual_gap_seconds);
    QBK_SETTING(qbk_disable_legacy_character_controller);
    QBK_SETTING(qbk_intro_video_block_old_intro_voice);
    QBK_SETTING(force_actor_overlays_visible);
    QBK_SETTING(actor_overlay_z_index);
    QBK_SETTING(qbk_squirrel_voice_enabled);
    QBK_SETTING(qbk_squirrel_voice_path);
    QBK_SETTING(qbk_squirrel_voice_node_name);
    QBK_SETTING(qbk_squirrel_voice_full_path);
    QBK_SETTING(qbk_squirrel_voice_intro_start_time);
    QBK_SETTING(qbk_squirrel_voice_playback_offset_seconds);
    QBK_SETTING(qbk_squirrel_voice_independent_from_puzzle);
    QBK_SETTING(qbk_squirrel_voice_segment_opening_path);
    QBK_SETTING(qbk_squirrel_voice_segment_game_intro_path);
    QBK_SETTING(qbk_squirrel_voice_segment_final_ready_path);
    QBK_SETTING(qbk_squirrel_voice_segment_final_start_1_path);
    QBK_SETTING(qbk_squirrel_voice_segment_final_start_2_path);
    QBK_SETTING(qbk_squirrel_voice_volume_db);
    QBK_SETTING(qbk_squirrel_voice_pitch_scale);
    QBK_SETTING(qbk_squirrel_voice_watchdog);
    QBK_SETTING(qbk_squirrel_lip_node_name);
    QBK_SETTING(qbk_squirrel_lip_sync_enabled);
    QBK_SETTING(qbk_squirrel_lip_sync_strength);
    QBK_SETTING(qbk_squirrel_lip_sync_speed);
    // Registered as a method so that it can be called by the name held in the contract header.
    c.method(contract::on_welcome_next_button_pressed, &IntroPieceLayer::_on_welcome_next_button_pressed);
    // The two piece signals carry the piece's name as their one argument; the three intro signals
    // below carry none.
    c.signal(contract::piece_started, {"piece_name"});
    c.signal(contract::piece_matched, {"piece_name"});
    c.signal(contract::intro_puzzle_started);
    c.signal(contract::intro_puzzle_finished);
    c.signal(contract::intro_handoff_requested);
}

#undef QBK_SETTING

void IntroPieceLayer::log(const std::string& line) const { eng::log::print_if(debug_prints, "IntroPieceLayer: " + line); }

// Both tests are needed: a step that kept an older token fails once _sequence_token has moved on,
// and a step with the current token fails once the run has stopped.
bool IntroPieceLayer::_is_valid_run(std::int64_t run_token) const { return _is_running && run_token == _sequence_token; }

eng::Node* IntroPieceLayer::tree_root() const {
    eng::SceneTree* tree = get_tree();
    return tree != nullptr ? tree->get_root() : nullptr;
}

// Gives a zero size when there is no viewport, so a caller that divides by it must check first.
eng::Vector2 IntroPieceLayer::viewport_size() const {
    eng::Viewport* viewport = get_viewport();
    return viewport != nullptr ? viewport->get_visible_rect().size : eng::Vector2();
}

// Keeps the length and order of _pieces. An entry whose get() gives nullptr is passed on as
// nullptr, so callers test each pointer before use.
std::vector<eng::Node2D*> IntroPieceLayer::pieces() const {
    std::vector<eng::Node2D*> out;
    for (const auto& piece : _pieces) out.push_back(piece.get());
    return out;
}

// Calls the first method in the list that the node has and ignores the rest, so the order of names
// is the order of preference. A null node, or one with none of the methods, is left alone without
// an error.
void IntroPieceLayer::_try_call_node_methods(eng::Node* node, const std::vector<eng::MethodName>& method_names,
                                             const eng::VariantList& args) {
    if (node == nullptr) return;
    for (eng::MethodName method : method_names) {
        if (!node->has_method(method)) continue;
        // Up to three arguments are passed one by one. With four or more the method receives a
        // single Array holding them all, so a target called with four values must take one
        // parameter, not four.
        if (args.size() <= 3) {
            node->callv(method, args);
        } else {
            node->callv(method, eng::VariantList{eng::Variant(eng::Array(args))});
        }
        return;
    }
}

// ---- boot ----

void IntroPieceLayer::_enter_tree() {
    _qbk_process_enter_msec = eng::clock::ticks_msec();
    // Per-frame work stays off until the boot has prepared the scene;
    // _qbk_finish_intro_boot_after_first_frame_aaa turns set_process back on. The time stamp above
    // is taken first so that the logged start-up times include this step.
    set_process(false);
    set_physics_process(false);
    set_process_input(false);
    set_process_unhandled_input(false);
}

// Starts the boot chain: host test, ownership claim, node binding, first visible frame, then a
// deferred wait for that frame to be drawn. Binding must come before the show step, which reads
// the bound root and background nodes. Heavier preparation is left to the later links of the
// chain.
void IntroPieceLayer::_ready() {
    _qbk_ready_enter_msec = eng::clock::ticks_msec();
    if (!_looks_like_piece_runtime_host()) {
        _soft_disable_non_runtime_host();
        return;
    }
    if (!_claim_intro_runtime_owner()) return;
    _bind_core_nodes();
    _qbk_show_first_intro_frame_immediately_aaa();
    log("FIRST FRAME REQUESTED AAA -> enter_to_ready_ms=" +
        std::to_string(_qbk_ready_enter_msec > _qbk_process_enter_msec ? _qbk_ready_enter_msec - _qbk_process_enter_msec : 0));
    // The node may be freed before the deferred call runs; the weak reference then gives nullptr
    // and the call does nothing.
    call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
        if (IntroPieceLayer* player = self.get()) player->_qbk_wait_for_first_submitted_frame_aaa();
    });
}

void IntroPieceLayer::_exit_tree() {
    // Only the current owner clears the global reference. A disabled duplicate that leaves the
    // tree must not release the claim of the player still running.
    if (_is_runtime_owner && g_active_intro_runtime_owner.get() == this) g_active_intro_runtime_owner = {};
    _qbk_intro_video_ready.reset();
    forget_intro_media_requests();
}

// Asked for ahead and not played (SKIP AD came first): the loader would hold
// them for good.
void IntroPieceLayer::forget_intro_media_requests() {
    // A path is empty when its request has not been made or its setting named no packaged file,
    // and there is nothing to forget then.
    for (const std::string* path : {&_qbk_intro_audio_thread_path, &_qbk_intro_video_thread_path})
        if (!path->empty()) eng::loader::forget(*path);
}

// The exact name PieceLayer is enough. A name starting with Piece_ marks a single piece and is
// refused before its children are looked at. Other nodes need at least three Node2D children with
// names from the layout table: two such children give false, a third gives true.
bool IntroPieceLayer::_looks_like_piece_runtime_host() const {
    if (get_name() == "PieceLayer") return true;
    if (eng::begins_with(get_name(), "Piece_")) return false;
    int piece_children = 0;
    for (const PieceLayout& layout : intro_piece_layouts()) {
        for (eng::Node* child : get_children()) {
            if (child->get_name() == layout.name && dynamic_cast<eng::Node2D*>(child) != nullptr) ++piece_children;
        }
    }
    return piece_children >= 3;
}

// Stops processing and the automatic start but leaves visibility as it is, since this node may be
// an ordinary part of the scene that should still be drawn.
void IntroPieceLayer::_soft_disable_non_runtime_host() {
    stop_processing(this);
    auto_start_on_ready = false;
    log("non-runtime host ignored -> " + get_path());
}

// The first player to get here becomes the owner. The reference is empty when no player has
// claimed it or the former owner is gone, and a repeated claim by the same node succeeds. A second
// live player is disabled and gets false, which ends its _ready.
bool IntroPieceLayer::_claim_intro_runtime_owner() {
    IntroPieceLayer* owner = g_active_intro_runtime_owner.get();
    if (owner != nullptr && owner != this) {
        _disable_duplicate_intro_instance();
        log("duplicate instance disabled -> " + get_path());
        return false;
    }
    g_active_intro_runtime_owner = this;
    _is_runtime_owner = true;
    return true;
}

void IntroPieceLayer::_disable_duplicate_intro_instance() {
    stop_processing(this);
    _is_running = false;
    auto_start_on_ready = false;
    set_visible(false);
    set_modulate(eng::Color(1, 1, 1, 0));
    // A duplicate leaves _ready before the usual binding, so the start button has to be bound here
    // before it can be hidden.
    _bind_core_nodes();
    if (eng::CanvasItem* button = _start_button.get()) {
        button->set_visible(false);
        button->set_modulate(eng::Color(1, 1, 1, 0));
    }
}

// Makes the layer, the intro root and the background pair visible for the first drawn frame. Nodes
// that were not bound are skipped, and the pair takes its configured alphas instead of full
// opacity.
void IntroPieceLayer::_qbk_show_first_intro_frame_immediately_aaa() {
    set_visible(true);
    set_modulate(eng::Color(1, 1, 1, 1));
    auto show = [](eng::CanvasItem* item, double alpha) {
        if (item == nullptr) return;
        item->set_visible(true);
        item->set_modulate(eng::Color(1, 1, 1, alpha));
    };
    show(_intro_root.get(), 1.0);
    show(_intro_bg.get(), intro_bg_alpha_locked);
    show(_intro_bg_blur.get(), blur_alpha_locked);
    // The picture takes its shape before the first frame is drawn, not a few
    // frames later at the preparation: a few rectangles set, nothing heavy.
    fit_picture_to_window();
}

// Suspends until the engine reports a drawn frame, then records the time and passes on to the
// media and preparation stage. The started flag is set before the wait, so a second call during it
// returns at once instead of starting a second boot.
eng::Task IntroPieceLayer::_qbk_wait_for_first_submitted_frame_aaa() {
    if (_qbk_first_frame_barrier_started || get_tree() == nullptr) co_return;
    _qbk_first_frame_barrier_started = true;
    co_await eng::signal(get_tree(), eng::signals::frame_drawn);
    // The state is tested again because the node can leave the tree while the coroutine waits.
    if (!is_inside_tree() || !_is_runtime_owner) co_return;
    _qbk_first_frame_submitted = true;
    _qbk_first_frame_submitted_msec = eng::clock::ticks_msec();
    log("FIRST FRAME SUBMITTED AAA -> process_enter_to_visible_ms=" + std::to_string(since(_qbk_process_enter_msec)) +
        " ready_to_visible_ms=" + std::to_string(since(_qbk_ready_enter_msec)));
    // Deferring lets the handling of the frame_drawn signal finish before the boot work begins.
    call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
        if (IntroPieceLayer* player = self.get()) player->_qbk_begin_post_first_frame_intro_boot_aaa();
    });
}

// Asks for the media first and prepares the scene one frame later, so the background loads are
// already under way while the preparation occupies this thread. The flag allows one pass, and the
// tree test is repeated after the wait.
eng::Task IntroPieceLayer::_qbk_begin_post_first_frame_intro_boot_aaa() {
    if (_qbk_post_frame_intro_boot_started || !is_inside_tree() || !_is_runtime_owner) co_return;
    _qbk_post_frame_intro_boot_started = true;
    _qbk_request_intro_media_threaded_aaa();
    co_await eng::next_frame(this);
    if (!is_inside_tree() || !_is_runtime_owner) co_return;
    _qbk_finish_intro_boot_after_first_frame_aaa();
}

// Returns whether the loader accepted the request. A refused setting leaves thread_path untouched;
// an accepted one fills it even if the loader then says no. The later status, take and forget
// calls use this same trimmed path, so it must be stored exactly as requested.
bool IntroPieceLayer::request_background_load(const std::string& setting_path, std::string& thread_path) const {
    // Settings name packaged files; anything that leaves the content folder is refused.
    if (!packaged_file(setting_path)) return false;
    thread_path = "res://" + eng::trim(setting_path);
    return eng::loader::request(thread_path);
}

void IntroPieceLayer::_qbk_request_intro_media_threaded_aaa() {
    _qbk_intro_audio_thread_requested = request_background_load(qbk_intro_movie_audio_path, _qbk_intro_audio_thread_path);
    _qbk_intro_video_thread_requested = request_background_load(qbk_intro_video_path, _qbk_intro_video_thread_path);
    // The hold is taken once, and only when a video was really requested. It is kept in a member
    // so that it lasts beyond this call; _exit_tree resets it.
    if (_qbk_intro_video_thread_requested && !_qbk_intro_video_ready) _qbk_intro_video_ready = eng::video::hold_video_decoding();
    log(std::string("THREADED MEDIA WARMUP AAA -> audio=") + (_qbk_intro_audio_thread_requested ? "true" : "false") +
        " video=" + (_qbk_intro_video_thread_requested ? "true" : "false"));
}

// Runs the one-time preparation, then enables per-frame processing, and last queues the start of
// the puzzle. That order keeps _process from running before the pieces and targets have been
// collected. Without auto_start_on_ready the player is left prepared but not started.
void IntroPieceLayer::_qbk_finish_intro_boot_after_first_frame_aaa() {
    if (!_qbk_first_frame_submitted || !is_inside_tree() || !_is_runtime_owner) return;
    const std::uint64_t prepare_start = eng::clock::ticks_msec();
    _qbk_prepare_intro_boot_once_aaa();
    log("INTRO-ONLY PREP COMPLETE AAA -> ms=" + std::to_string(since(prepare_start)));
    set_process(true);
    if (auto_start_on_ready) {
        call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
            if (IntroPieceLayer* player = self.get()) player->_deferred_start_intro_puzzle();
        });
    }
}

void IntroPieceLayer::_qbk_prepare_intro_boot_once_aaa() {
    if (_qbk_intro_boot_prepared_once) return;
    // Set before the work, so a call that arrives while the steps below are running also returns
    // at once.
    _qbk_intro_boot_prepared_once = true;
    _bind_core_nodes();
    _collect_pieces();
    _collect_targets();
    _cache_target_local_state();
    // The fit made for the first frame came before pieces and targets were collected. It is
    // repeated here after both, and ahead of the step that builds the exact target state.
    fit_picture_to_window();
    _build_exact_puzzle_target_state();
    _prepare_runtime_visual_stack();
    _prepare_pieces_hidden();
    _lock_background_pair_forever();
    _prepare_start_button_hidden();
    _evaluate_puzzle_readiness();
    log("BOOT PREPARED ONCE AAA -> pieces=" + std::to_string(_pieces.size()) + " targets=" + std::to_string(_targets.size()));
}

// ---- media takes ----

namespace {

// Hands out a finished background load without waiting for it. A stream already cached is returned
// directly, so the loader's entry is taken once. While the load is unfinished, failed or was not
// requested the result is nullptr, and the caller can simply ask again later.
template <class Stream>
std::shared_ptr<Stream> take_loaded(std::shared_ptr<Stream>& cache, bool requested, const std::string& path) {
    if (cache) return cache;
    if (!requested || path.empty() || eng::loader::status(path) != eng::loader::Status::loaded) return nullptr;
    // A resource of another type casts to nullptr, so the cache stays empty and the caller sees no
    // stream.
    cache = std::dynamic_pointer_cast<Stream>(eng::loader::take(path));
    return cache;
}

}  // namespace

std::shared_ptr<eng::AudioStream> IntroPieceLayer::_qbk_take_threaded_audio_if_ready_aaa() {
    // Read before take_loaded, which may fill the cache. The loaded path is then recorded only on
    // the call that first obtains the stream; later calls, or a stream cached by other means,
    // leave it unchanged.
    const bool had_stream = _qbk_intro_audio_cached_stream != nullptr;
    auto stream = take_loaded(_qbk_intro_audio_cached_stream, _qbk_intro_audio_thread_requested, _qbk_intro_audio_thread_path);
    if (stream && !had_stream) _qbk_intro_movie_audio_loaded_path = _qbk_intro_audio_thread_path;
    return stream;
}

// Polls the same way as the audio take but records no loaded path. The cached pointer is shared,
// so the stream lives on in this player after the caller drops its copy.
std::shared_ptr<eng::VideoStream> IntroPieceLayer::_qbk_take_threaded_video_if_ready_aaa() {
    return take_loaded(_qbk_intro_video_cached_stream, _qbk_intro_video_thread_requested, _qbk_intro_video_thread_path);
}

}  // namespace game::intro
