// The frame of an intro run: the start request and its boot retry, the start
// of a run, SKIP AD, every path to the one hand-off, what follows it, and the
// per-frame update.
#include "engine/input/pointer_events.h"
#include "engine/os/clock.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_node_search.h"
#include "game/intro/intro_piece_layer.h"

namespace game::intro {

namespace {

// Carries an intro from the start request to the single hand-off. The request is deferred and then
// polls once per frame until the picture is ready; start_intro_puzzle takes a new token, resets
// the pieces and starts the coroutines that carry that token. SKIP AD, a touch and the boot
// timeout all end in _on_start_button_pressed_keep_music_ducked, which sets its flags and raises
// the token before it emits the signal. Background work is then stopped at once, while the visible
// frame is released after a hold. The per-frame update runs beside all this and keeps the video,
// the locks and the subtitles in order.
eng::Ref<eng::StyleBoxFlat> skip_ad_style(eng::Color fill, int shadow_size, eng::Vector2 shadow_offset) {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color(fill);
    style->set_border_color(eng::Color(1, 1, 1, 0.96));
    style->set_border_width_all(2);
    style->set_corner_radius_all(14);
    style->set_shadow_color(eng::Color(0, 0, 0, 0.55));
    style->set_shadow_size(shadow_size);
    style->set_shadow_offset(shadow_offset);
    return style;
}

}  // namespace

// ---- start request and boot retry ----

void IntroPieceLayer::_deferred_start_intro_puzzle() {
    if (_started_once) return;
    _started_once = true;
    _boot_retry_count = 0;
    _boot_retry_pending = false;
    // The deferred call may run after this node has been freed, so it holds a weak reference and
    // does nothing when the node is gone.
    call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
        if (IntroPieceLayer* player = self.get()) player->_try_boot_intro_puzzle();
    });
}

eng::Task IntroPieceLayer::_try_boot_intro_puzzle() {
    // Tested again after every frame wait, so a run started elsewhere or a hand-off made during
    // the wait ends the polling.
    while (!_is_running && !_boot_retry_pending && !_qbk_intro_handoff_sent) {
        _evaluate_puzzle_readiness();
        if (_puzzle_ready) {
            start_intro_puzzle();
            co_return;
        }
        // The count rises before each wait. With a limit of 40, the fortieth wait leaves it at 40,
        // and the next failed readiness test ends up here.
        if (_boot_retry_count >= puzzle_boot_retry_max) {
            log("puzzle boot timeout -> pieces=" + std::to_string(_pieces.size()) + " targets=" + std::to_string(_targets.size()));
            // A picture that never gets ready must not hold the game on the intro.
            _qbk_request_instant_intro_handoff_aaa("boot_timeout");
            co_return;
        }
        _boot_retry_pending = true;
        ++_boot_retry_count;
        // Gives the frame back to the engine. Without this wait all retries would be used up
        // within one frame, before the scene could change.
        co_await eng::next_frame(this);
        _boot_retry_pending = false;
        // Looks again for whatever was missing. Only empty collections are filled, so pieces and
        // targets already found keep their order and state.
        if (!_puzzle_ready) {
            _bind_core_nodes();
            if (_pieces.empty()) _collect_pieces();
            if (_targets.empty()) _collect_targets();
            if (_target_local_state.empty()) _cache_target_local_state();
            if (_exact_puzzle_target_state.empty()) _build_exact_puzzle_target_state();
        }
    }
}

// ---- start, reset, stop ----

void IntroPieceLayer::start_intro_puzzle() {
    // Covers calls that do not come through the boot loop: a run cannot be started twice, nor
    // after the hand-off.
    if (_is_running || _qbk_intro_handoff_sent || _start_pressed) return;
    _bind_core_nodes();
    if (eng::CanvasItem* root = _intro_root.get()) root->set_visible(true);
    _lock_background_pair_forever();
    // Hidden in two ways, so making the button visible later is not enough; its alpha has to be
    // raised too.
    if (eng::CanvasItem* button = _start_button.get()) {
        button->set_visible(false);
        button->set_modulate(eng::Color(1, 1, 1, 0));
    }
    // Evaluated afresh because the nodes have just been bound again and a direct caller may not
    // have polled at all.
    _evaluate_puzzle_readiness();
    if (!_puzzle_ready) {
        log("start skipped because puzzle is not ready yet.");
        return;
    }
    // Nothing that marks a run is changed before this point, so a start refused above can simply
    // be tried again.
    _is_running = true;
    const std::uint64_t now = eng::clock::ticks_msec();
    // The times are unsigned, so each difference is taken only when the clock is ahead. A start
    // mark of 1000 and a reading of 900 log 0 instead of a huge wrapped number.
    log("INTRO ANIMATION START AAA -> process_enter_to_animation_ms=" +
        std::to_string(now > _qbk_process_enter_msec ? now - _qbk_process_enter_msec : 0) + " first_visible_to_animation_ms=" +
        std::to_string(now > _qbk_first_frame_submitted_msec ? now - _qbk_first_frame_submitted_msec : 0));
    _final_lock_reached = false;
    // The pieces are about to return to their spawn points; names left in here would let a window
    // resize move them onto their targets too early.
    pieces_in_place_.clear();
    // The local copy is what the coroutines carry. The member moves on with the next stop or
    // hand-off, and the copy then no longer matches.
    const std::int64_t run_token = ++_sequence_token;
    _qbk_intro_sequence_start_msec = now;
    _qbk_enter_video_piece_commander_lock();
    reset_intro_puzzle();
    log("START sequence with " + std::to_string(_pieces.size()) + " pieces.");
    force_squirrel_voice_off();
    // Comes before the intro's own voice-over is started, since no player is named here as an
    // exception.
    _qbk_stop_other_intro_voice_players(nullptr);
    _qbk_start_intro_movie_audio(run_token);
    emit_signal(contract::intro_puzzle_started);
    // Starts the coroutines only after this call has returned, so direct listeners of the signal
    // above have already run. If one of them stops the intro, the captured token is out of date
    // when the coroutines begin.
    call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this), run_token] {
        IntroPieceLayer* player = self.get();
        if (player == nullptr) return;
        player->_qbk_show_skip_ad_button_after_intro_started_aaa(run_token);
        // The returned tasks are not awaited, so the sequence, the SKIP AD delay and the restart
        // timing run side by side.
        player->_run_intro_sequence(run_token);
        player->_run_music_duck_timing(run_token);
        player->_run_loop_restart_timing(run_token);
    });
}

void IntroPieceLayer::reset_intro_puzzle() {
    _hide_final_puzzle_board();
    const auto all = pieces();
    for (int i = 0; i < int(all.size()); ++i) {
        eng::Node2D* piece = all[i];
        // Skips a freed piece but lets the index go on counting, so the remaining pieces keep
        // their own spawn points and rotations.
        if (piece == nullptr) continue;
        piece->set_position(_get_spawn_position_in_piece_parent(piece->get_name(), i, piece));
        piece->set_rotation_degrees(_get_spawn_rotation_degrees(i));
        piece->set_scale({piece_pop_scale, piece_pop_scale});
        if (force_piece_visual_subtree_visible) {
            _qbk_force_piece_visual_subtree(piece, 0.0, moving_piece_z_index);
        } else {
            piece->set_visible(false);
            piece->set_modulate(eng::Color(1, 1, 1, 0));
        }
        piece->set_z_index(moving_piece_z_index);
        // Makes the z index absolute; otherwise the parent's z index would be added to it and the
        // piece's depth would depend on where it hangs in the scene.
        piece->set_z_as_relative(false);
    }
}

void IntroPieceLayer::stop_intro_puzzle() {
    _qbk_hide_skip_ad_button_aaa();
    _qbk_stop_intro_video_overlay(true);
    _qbk_stop_intro_movie_audio();
    _qbk_stop_squirrel_voice_sync();
    _qbk_exit_video_piece_commander_lock();
    _is_running = false;
    // Makes the coroutines of the stopped run fail their token check when they wake, even if a new
    // run has begun by then.
    ++_sequence_token;
}

// ---- SKIP AD ----

eng::Task IntroPieceLayer::_qbk_show_skip_ad_button_after_intro_started_aaa(std::int64_t run_token) {
    if (!qbk_intro_skip_ad_button_enabled) co_return;
    if (qbk_intro_skip_ad_button_delay_seconds > 0) co_await eng::seconds(this, qbk_intro_skip_ad_button_delay_seconds);
    // The run may have ended during the delay, and a button created now would appear over the
    // game.
    if (!_is_valid_run(run_token) || _qbk_intro_handoff_sent) co_return;
    _qbk_create_skip_ad_button_aaa();
}

void IntroPieceLayer::_qbk_create_skip_ad_button_aaa() {
    if (eng::Button* existing = _qbk_intro_skip_button.get()) {
        existing->set_visible(true);
        return;
    }
    auto* layer = new eng::CanvasLayer();
    layer->set_name("QuillbrookIntroSkipAdLayer");
    // With the video on layer 30 this is layer 50, so the button is drawn above the video.
    layer->set_layer(qbk_intro_video_canvas_layer + 20);
    add_child(layer);
    auto* button = new eng::Button(qbk_intro_skip_ad_button_text);
    button->set_name("QuillbrookSkipAdButton");
    // Keeps the button out of keyboard focus, so it is used by pointer or touch.
    button->set_focus_mode(eng::Control::FOCUS_NONE);
    button->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    button->add_theme_font_size_override("font_size", qbk_intro_skip_ad_button_font_size);
    button->add_theme_stylebox_override("normal", skip_ad_style(eng::Color(0.86, 0.18, 0.18, 0.94), 8, {0, 3}));
    button->add_theme_stylebox_override("hover", skip_ad_style(eng::Color(0.96, 0.24, 0.24, 1.0), 8, {0, 3}));
    button->add_theme_stylebox_override("focus", skip_ad_style(eng::Color(0.96, 0.24, 0.24, 1.0), 8, {0, 3}));
    button->add_theme_stylebox_override("pressed", skip_ad_style(eng::Color(0.7, 0.1, 0.1, 1.0), 3, {0, 1}));
    for (std::string_view colour : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color"}) {
        button->add_theme_color_override(colour, eng::Color(1, 1, 1, 1));
    }
    button->add_theme_color_override("font_outline_color", eng::Color(0.3, 0.0, 0.0, 1.0));
    button->add_theme_constant_override("outline_size", 2);
    button->connect(eng::signals::pressed, eng::Callable::from(this, [this] { _qbk_on_skip_ad_button_pressed_aaa(); }));
    layer->add_child(button);
    // Bottom centre of the screen, anchored once the button is in its layer.
    const double half_width = qbk_intro_skip_ad_button_width / 2.0;
    const double bottom = qbk_intro_skip_ad_button_margin_bottom;
    // The anchors are fractions of the screen and the offsets are added to them. On a screen 1080
    // high, the default margin of 36 and height of 64 put the button between 980 and 1044, and its
    // sides lie 120 to either side of the middle.
    button->set_anchor_and_offset(eng::SIDE_RIGHT, 0.5, half_width);
    button->set_anchor_and_offset(eng::SIDE_LEFT, 0.5, -half_width);
    button->set_anchor_and_offset(eng::SIDE_BOTTOM, 1.0, -bottom);
    button->set_anchor_and_offset(eng::SIDE_TOP, 1.0, -(bottom + qbk_intro_skip_ad_button_height));
    _qbk_intro_skip_layer = layer;
    _qbk_intro_skip_button = button;
    set_process_input(false);  // from here on SKIP AD is the way out
    log("SKIP AD BUTTON SHOWN AAA -> Intro remains independent.");
}

void IntroPieceLayer::_qbk_on_skip_ad_button_pressed_aaa() {
    if (_qbk_intro_handoff_sent) return;
    eng::Button* button = _qbk_intro_skip_button.get();
    // With no button left there is no animation to wait for, so the hand-off is requested
    // directly.
    if (button == nullptr) {
        _qbk_request_instant_intro_handoff_aaa("skip_ad_button");
        return;
    }
    // Disabled before the animation starts, so a quick second press cannot start another one.
    button->set_disabled(true);
    button->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    // Scaling works around the pivot. Half the size, (120, 32) for a button of 240 by 64, makes it
    // shrink towards its centre and not its upper left corner.
    button->set_pivot_offset(button->get_size() / 2.0);
    std::shared_ptr<eng::Tween> tween = create_tween();
    tween->set_trans(eng::TransitionType::Quad).set_ease(eng::EaseType::Out);
    // Down in 0.06 s and back in 0.08 s, which delays the hand-off by about 0.14 s after the
    // press.
    tween->tween_property(button, "scale", eng::Vector2(0.9, 0.9), 0.06);
    tween->tween_property(button, "scale", eng::Vector2(1.0, 1.0), 0.08);
    animate_skip_press(tween);
}

// The tween is taken by value because a coroutine stores such parameters in its frame. A reference
// to the handler's local pointer would dangle as soon as the handler returned.
eng::Task IntroPieceLayer::animate_skip_press(std::shared_ptr<eng::Tween> tween) {
    co_await eng::tween_finished(tween);
    // The intro may have been handed off by another path during the animation, so the flag is read
    // again after the wait.
    if (!_qbk_intro_handoff_sent) _qbk_request_instant_intro_handoff_aaa("skip_ad_button");
}

void IntroPieceLayer::_qbk_hide_skip_ad_button_aaa() {
    if (eng::Button* button = _qbk_intro_skip_button.get()) {
        button->set_visible(false);
        button->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    }
}

// ---- any touch ----

void IntroPieceLayer::_input(eng::InputEvent& event) {
    if (!qbk_intro_any_touch_handoff_enabled || _qbk_intro_handoff_sent) return;
    eng::Vector2 position;
    // Only the moment of pressing counts, by the left mouse button or a finger; releases, drags
    // and other buttons fall through to the return.
    if (auto* mouse = dynamic_cast<eng::InputEventMouseButton*>(&event);
        mouse != nullptr && mouse->pressed && mouse->button_index == eng::MouseButton::Left) {
        position = mouse->position;
    } else if (auto* touch = dynamic_cast<eng::InputEventScreenTouch*>(&event); touch != nullptr && touch->pressed) {
        position = touch->position;
    } else {
        return;
    }
    log("ANY TOUCH FAST HANDOFF AAA -> " + eng::Variant(position).to_string());
    _qbk_request_instant_intro_handoff_aaa("any_touch");
    // Marks the touch as used, so it does not also act on something behind the intro. The tree is
    // tested because a listener of the hand-off may have taken this node out of it.
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

// ---- the hand-off ----

void IntroPieceLayer::_qbk_request_instant_intro_handoff_aaa(const std::string& reason) {
    if (_qbk_intro_handoff_sent || _start_pressed) return;
    log("INSTANT HOME HANDOFF REQUEST AAA -> reason=" + reason);
    _bind_core_nodes();
    _final_lock_reached = true;
    _on_start_button_pressed_keep_music_ducked();
}

void IntroPieceLayer::_on_start_button_pressed_keep_music_ducked() {
    // Reached by every kind of hand-off and not just by the start button; this test is what keeps
    // the signal to a single emission.
    if (_start_pressed || _qbk_intro_handoff_sent) return;
    _bind_core_nodes();
    // Both flags are set before anything else happens, so a signal listener that requests a
    // hand-off again is turned away at the first line.
    _start_pressed = true;
    _qbk_intro_handoff_sent = true;
    loop_intro_until_start_pressed = false;
    _is_running = false;
    _final_lock_reached = true;
    // Invalidates the running coroutines before their nodes are stopped and freed below.
    ++_sequence_token;
    set_process_input(false);
    set_process_unhandled_input(false);
    log("FAST HOME HANDOFF AAA -> runtime starts behind held Intro frame.");
    // Button, video and voice-over are ended before the signal, so the game does not start up
    // underneath a playing intro.
    _qbk_hide_skip_ad_button_aaa();
    _qbk_stop_intro_video_overlay(true);
    _qbk_stop_intro_movie_audio();
    _qbk_stop_squirrel_voice_sync();
    _qbk_exit_video_piece_commander_lock();
    _qbk_hide_all_start_nodes();
    emit_signal(contract::intro_handoff_requested);
    log("SINGLE HANDOFF SENT -> held Intro frame covers Runtime/Home boot.");
    // Runs after the listeners of the signal, and frees the frame time of the intro while its
    // picture is still on screen.
    _qbk_kill_intro_idle_work_immediately_aaa();
    call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
        if (IntroPieceLayer* player = self.get()) player->_qbk_release_intro_visual_after_runtime_boot_aaa();
    });
}

void IntroPieceLayer::_qbk_kill_intro_idle_work_immediately_aaa() {
    stop_processing(this);
    _is_running = false;
    _boot_retry_pending = false;
    loop_intro_until_start_pressed = false;
    // The hand-off has already asked the video and the voice-over to stop. These direct stops
    // reach a player that still exists, and the null tests cover one that is gone.
    if (eng::VideoStreamPlayer* video = _qbk_intro_video_player.get()) video->stop();
    if (eng::CanvasLayer* layer = _qbk_intro_video_layer.get()) layer->hide();
    if (eng::AudioStreamPlayer* voice = _qbk_intro_movie_audio_player.get()) voice->stop();
    _qbk_intro_audio_cached_stream.reset();
    _qbk_intro_video_cached_stream.reset();
    _qbk_intro_video_ready.reset();
    // Comes before the paths and flags are cleared, since they are the only record here of which
    // loads were requested.
    forget_intro_media_requests();
    _qbk_intro_audio_thread_path.clear();
    _qbk_intro_video_thread_path.clear();
    _qbk_intro_audio_thread_requested = false;
    _qbk_intro_video_thread_requested = false;
    // The names are searched through each intro subtree, and all matches are stopped, so
    // duplicates of a controller are covered as well.
    for (eng::Node* subtree : intro_subtrees()) {
        for (std::string_view name : {"IntroTimeline", "DialogueSystem", "CharacterAnimationController", "StartSequence",
                                      "StartSequenceController"}) {
            for (eng::Node* node : all_named(subtree, name)) stop_processing(node);
        }
    }
    log("INTRO IDLE WORK KILLED AAA -> Home/Puzzle may start immediately.");
}

eng::Task IntroPieceLayer::_qbk_release_intro_visual_after_runtime_boot_aaa() {
    // A negative setting becomes 0, and the wait is then skipped altogether.
    const double hold = std::max(qbk_intro_handoff_visual_hold_seconds, 0.0);
    if (hold > 0) co_await eng::seconds(this, hold);
    // The node may have left the scene during the hold; the fade and clean-up are then not
    // started.
    if (!is_inside_tree()) co_return;
    _open_local_visual_handoff();
    log("HELD INTRO FRAME RELEASED AAA -> Runtime/Home now visible.");
}

// ---- per-frame update ----

void IntroPieceLayer::_process(double delta) {
    if (_qbk_external_intro_commander_lock_active) _qbk_maintain_video_piece_commander_lock();
    _qbk_maintain_intro_video_overlay();
    if (qbk_disable_legacy_character_controller) _qbk_disable_legacy_intro_character_controllers();
    // Repeated on each frame of video playback, because the older timeline can start another voice
    // at any moment.
    if (_qbk_is_intro_video_playing() && qbk_intro_video_block_old_intro_voice) {
        _qbk_block_timeline_voice_conflicts();
        _qbk_stop_other_intro_voice_players(nullptr);
    }
    if (_is_running && force_actor_overlays_visible) _qbk_force_actor_overlays_visible();
    _dialogue_color_refresh_accum += delta;
    if (_dialogue_color_refresh_accum >= dialogue_color_refresh_interval) {
        // Set to zero and not reduced by the interval, so the surplus is dropped and one long
        // frame causes a single refresh, not several in a row.
        _dialogue_color_refresh_accum = 0.0;
        _apply_dialogue_text_red();
    }
}

}  // namespace game::intro
