// The timed sequence of a run: the timing taken from the voice-over, video
// bursts alternating with the fly-in of each piece, the exact final assembly
// at the voice-over's end, the automatic hand-off and the optional loop.
#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/os/clock.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_target_keys.h"

namespace game::intro {

namespace {

namespace own = target_keys;

std::string seconds_text(double value) { return eng::format("%.4f", value); }

}  // namespace

// Splits the time before the final picture evenly among the pieces. With 40 s of sync, a 1 s
// delay, a 3 s finish and six 2 s flights, body is 36 and cycle 6; a 3 s page hold gives burst 3
// and wait 1.
IntroPieceLayer::SequenceTiming IntroPieceLayer::sequence_timing(double sync_seconds, int piece_count) const {
    SequenceTiming t;
    t.sync_seconds = sync_seconds;
    // The body is never shorter than the flights together. With 10 s of sync in the same example,
    // 6 s would remain, so 12 is used.
    t.body = std::max(sync_seconds - first_piece_delay - final_puzzle_duration, piece_count * piece_move_duration);
    t.cycle = t.body / std::max(piece_count, 1);
    // The inner max keeps the upper bound from falling below 0.65, which std::clamp requires. A
    // cycle of 2 s with 2 s flights gives -0.02, raised to 0.65.
    t.burst = std::clamp(qbk_intro_video_page_hold_seconds, 0.65, std::max(t.cycle - piece_move_duration - 0.02, 0.65));
    t.wait = std::max(t.cycle - t.burst - piece_move_duration, 0.0);
    return t;
}

// The token identifies the run that started this task. It is tested again after the waits, since a
// restart or hand-off can happen meanwhile and an outdated task must not touch the pieces.
eng::Task IntroPieceLayer::_run_intro_sequence(std::int64_t run_token) {
    // Without pieces the run is still reported as finished, so listeners are not left waiting, but
    // nothing is assembled and no automatic hand-off is requested from here.
    if (_pieces.empty()) {
        _finish_sequence(run_token);
        co_return;
    }
    const int count = int(_pieces.size());
    const SequenceTiming t = sequence_timing(_qbk_get_effective_intro_sync_seconds(), count);
    log("TIMELINE-STOP AUDIO-SYNC PLUS-10S LOCK -> target=" + seconds_text(t.sync_seconds) + " body=" +
        seconds_text(t.body) + " cycle=" + seconds_text(t.cycle) + " burst=" + seconds_text(t.burst) +
        " wait=" + seconds_text(t.wait));
    if (first_piece_delay > 0) {
        co_await eng::seconds(this, first_piece_delay);
        if (!_is_valid_run(run_token)) co_return;
    }
    for (int i = 0; i < count; ++i) {
        if (!_is_valid_run(run_token)) co_return;
        co_await _qbk_play_intro_video_interlude(run_token, i, t.burst);
        if (!_is_valid_run(run_token)) co_return;
        eng::Node2D* piece = _pieces[i].get();
        // The dialogue line is set before the flight is awaited, so it accompanies the piece
        // instead of following it.
        _sync_dialogue_for_piece(i, piece);
        co_await _animate_piece_to_target(piece, i, run_token);
        // No pause follows the last piece; the remaining time is measured against the clock below.
        if (i < count - 1 && t.wait > 0) {
            co_await eng::seconds(this, t.wait);
            if (!_is_valid_run(run_token)) co_return;
        }
    }
    _qbk_stop_intro_video_overlay(true);
    // The end is clocked from the run's start, so the picture completes with the voice-over.
    const double elapsed = double(eng::clock::ticks_msec() - _qbk_intro_sequence_start_msec) / 1000.0;
    // With a sync length of 30 s and 29.2 s elapsed, 0.8 s is left to wait. If the run is already
    // late, the result is 0 and the assembly follows at once.
    const double remaining = std::max(t.sync_seconds - elapsed, 0.0);
    if (remaining > 0.01) {
        co_await eng::seconds(this, remaining);
        if (!_is_valid_run(run_token)) co_return;
    }
    _assemble_full_puzzle(run_token);
    _finish_sequence(run_token);
    _show_start_button();
}

eng::Task IntroPieceLayer::_animate_piece_to_target(eng::Node2D* piece_node, int order_index, std::int64_t run_token) {
    // A tween wait spans many frames, in which the piece may be freed. The weak reference is
    // therefore tested again after each wait, before the raw pointer is used.
    eng::WeakRef<eng::Node2D> ref(piece_node);
    if (ref.get() == nullptr || !_is_valid_run(run_token)) co_return;
    eng::Node2D* piece = ref.get();
    const std::string name = piece->get_name();
    emit_signal(contract::piece_started, name);
    const eng::Vector2 end_position = _get_target_position_in_piece_parent(name, piece);
    const double end_rotation = _get_target_rotation_in_piece_parent(name, piece);
    const eng::Vector2 end_scale = _get_final_local_scale(name);
    const eng::Vector2 overshoot = _get_overshoot_vector(order_index);
    // Position, rotation and scale are set before the piece is made visible, so it does not flash
    // at its old place.
    piece->set_position(_get_spawn_position_in_piece_parent(name, order_index, piece));
    piece->set_rotation_degrees(_get_spawn_rotation_degrees(order_index));
    piece->set_scale(end_scale * piece_pop_scale);
    _force_piece_canvas_runtime(piece, false);
    log("animating " + name + " -> " + eng::Variant(end_position).to_string());

    std::shared_ptr<eng::Tween> fly = create_tween();
    fly->set_parallel(true).set_trans(eng::TransitionType::Sine).set_ease(eng::EaseType::Out);
    // The two phases share the move duration, 0.82 and 0.18: a 2 s move flies for 1.64 s and
    // settles for 0.36 s. The flight ends beyond the target and at 1.03 of the scale, which the
    // second phase takes back.
    const double fly_time = 0.82 * piece_move_duration;
    fly->tween_property(piece, "position", end_position + overshoot, fly_time);
    fly->tween_property(piece, "rotation", 0.0, fly_time);
    fly->tween_property(piece, "scale", end_scale * 1.03, fly_time);
    fly->tween_property(piece, "modulate", eng::Color(1, 1, 1, piece_runtime_alpha), piece_fade_duration);
    co_await eng::tween_finished(fly);
    if (!_is_valid_run(run_token) || ref.get() == nullptr) co_return;

    std::shared_ptr<eng::Tween> settle = create_tween();
    settle->set_parallel(true).set_trans(eng::TransitionType::Back).set_ease(eng::EaseType::Out);
    const double settle_time = 0.18 * piece_move_duration;
    settle->tween_property(piece, "position", end_position, settle_time);
    settle->tween_property(piece, "rotation", end_rotation, settle_time);
    settle->tween_property(piece, "scale", end_scale, settle_time);
    co_await eng::tween_finished(settle);
    if (!_is_valid_run(run_token) || ref.get() == nullptr) co_return;

    // The target as it is now: the window may have changed size during the flight.
    piece->set_position(_get_target_position_in_piece_parent(name, piece));
    piece->set_rotation(end_rotation);
    piece->set_scale(_get_final_local_scale(name));
    pieces_in_place_.insert(name);
    _force_piece_canvas_runtime(piece, true);
    emit_signal(contract::piece_matched, name);
}

void IntroPieceLayer::_assemble_full_puzzle(std::int64_t run_token) {
    // Reached from both the main sequence and _run_final_puzzle_timing. Whichever comes first does
    // the work and sets _final_lock_reached; the other returns here.
    if (run_token != _sequence_token || _exact_puzzle_target_state.empty() || _final_lock_reached) return;
    log("FINAL ASSEMBLY LOCKED (NO LAST-MOMENT CHANGE)");
    for (eng::Node2D* piece : pieces()) {
        if (piece == nullptr) continue;
        const eng::Variant record = _exact_puzzle_target_state.get(piece->get_name());
        // A piece without a stored target record stays where it is.
        if (!record.is_dictionary()) continue;
        const eng::Dictionary& target = record.as_dictionary();
        piece->set_position(target.get(own::position).as_vector2());
        piece->set_rotation(target.get(own::rotation).to_float());
        piece->set_scale(target.get(own::scale).as_vector2());
        pieces_in_place_.insert(piece->get_name());
        _force_piece_canvas_runtime(piece, true);
    }
    _final_lock_reached = true;
    _lock_background_pair_forever();
    _apply_dialogue_text_red();
    _configure_start_button_text();
    log("FINAL ASSEMBLY FINISHED AND FROZEN");
}

void IntroPieceLayer::_finish_sequence(std::int64_t run_token) {
    if (!_is_valid_run(run_token)) return;
    // Cleared before the signal is emitted, so a listener sees the run as ended.
    _is_running = false;
    _lock_background_pair_forever();
    log("FINISHED sequence.");
    emit_signal(contract::intro_puzzle_finished);
}

void IntroPieceLayer::_show_start_button() {
    _bind_core_nodes();
    _qbk_hide_all_start_nodes();
    log("START BUTTON REMOVED AAA -> auto handoff/touch handoff enabled.");
    if (qbk_intro_auto_handoff_after_sequence && !_qbk_intro_handoff_sent) {
        // The request is deferred to let the present call finish. The weak reference covers a
        // player freed before it runs.
        call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
            if (IntroPieceLayer* player = self.get()) player->_qbk_request_instant_intro_handoff_aaa("auto_after_intro");
        });
    }
}

void IntroPieceLayer::_run_music_duck_timing(std::int64_t run_token) {
    if (_is_valid_run(run_token)) _init_music_runtime();
}

// The intro's music belongs to the scene: the player only wires the start button here.
void IntroPieceLayer::_init_music_runtime() {
    _bind_core_nodes();
    _connect_start_button_pressed_once();
}

eng::Task IntroPieceLayer::_run_loop_restart_timing(std::int64_t run_token) {
    if (!loop_intro_until_start_pressed || _qbk_intro_handoff_sent) co_return;
    // Takes the latest of three times, so a restart does not cut off the voice-over or the final
    // picture.
    const double restart = std::max({intro_cycle_restart_time, _qbk_get_effective_intro_sync_seconds(),
                                     final_puzzle_start_time + final_puzzle_duration});
    if (restart <= 0) co_return;
    co_await eng::seconds(this, restart);
    if (run_token != _sequence_token || _qbk_intro_handoff_sent || !loop_intro_until_start_pressed) co_return;
    log("INTRO AD LOOP RESTART -> user did not press START; replaying first page only.");
    _qbk_stop_intro_video_overlay(true);
    _qbk_stop_intro_movie_audio();
    _qbk_stop_squirrel_voice_sync();
    _qbk_exit_video_piece_commander_lock();
    _is_running = false;
    _final_lock_reached = false;
    // Makes tasks of the old run that compare tokens stop at their next check. The cleared final
    // lock above lets the new run assemble its picture again.
    ++_sequence_token;
    call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this)] {
        if (IntroPieceLayer* player = self.get()) player->start_intro_puzzle();
    });
}

eng::Task IntroPieceLayer::_run_final_puzzle_timing(std::int64_t run_token) {
    if (final_puzzle_start_time > 0) co_await eng::seconds(this, final_puzzle_start_time);
    // The token is compared after the wait, so a timer left from an earlier run does nothing.
    if (run_token == _sequence_token) _assemble_full_puzzle(run_token);
}

eng::Task IntroPieceLayer::_run_start_button_timing(std::int64_t run_token) {
    // Never earlier than the end of the final picture: with a show time of 20, a final start of 25
    // and a duration of 3, the wait is 28 s.
    const double wait = std::max(start_button_show_time, final_puzzle_start_time + final_puzzle_duration);
    if (wait > 0) co_await eng::seconds(this, wait);
    if (run_token == _sequence_token) _show_start_button();
}

}  // namespace game::intro
