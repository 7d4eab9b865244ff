// The session's public life: the ready and boot steps, start with its
// duplicate-start guard, resume, pause, stop, next, the hard stop between
// worlds, the setters and getters, the pull of counters from the home-hub
// controller and the daily play-time gate.
#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/os/clock.h"
#include "engine/os/system.h"
#include "game/board/board_contract.h"
#include "game/hub/hub_contract.h"
#include "game/session/puzzle_session_manager.h"
#include "game/session/session_contract.h"

namespace game::session {
namespace {

namespace key = contract;
constexpr std::uint64_t kControllerPullGapMsec = 350;

}  // namespace

PuzzleSessionManager::PuzzleSessionManager() : platform_name(eng::system::os_name()) {}

void PuzzleSessionManager::_ready() {
    _current_index = std::max(1, start_index);
    _retry_left = max_retries;
    _last_session_signature_aaa = session_signature();
    rebuild_session_payload();
    if (auto_boot_on_ready) call_deferred_fn([this] { boot(); });
}

void PuzzleSessionManager::boot() {
    resolve_runtime_nodes();
    log(eng::format("boot board=%s idx=%d", _board ? _board->get_path() : std::string("NULL"), _current_index));
    if (!_board) {
        schedule_retry("boot board null");
        return;
    }
    if (auto_start_on_ready) start_session();
}

std::string PuzzleSessionManager::start_request_signature() const {
    return session_signature() + eng::format("|index=%d", _current_index);
}

void PuzzleSessionManager::start_session() {
    const std::string signature = start_request_signature();
    if (_start_request_in_progress) {
        log("START IGNORED AAA -> request already in progress");
        return;
    }
    if (signature == _last_applied_request_signature && board_has_runtime_pieces()) {
        set_board_paused(false);
        force_board_visual_ready();
        log("START REUSED READY SESSION AAA -> no reset/no regeneration");
        return;
    }
    _start_request_in_progress = true;
    _start_request_signature = signature;
    _start_msec = eng::clock::ticks_msec();
    _start_usec = eng::clock::ticks_usec();
    std::fill(std::begin(_spans), std::end(_spans), 0);
    std::uint64_t mark = _start_usec;
    resolve_nodes_light();
    add_span(Resolve, mark);
    _before_apply_msec = eng::clock::ticks_msec();
    _before_build_msec = _before_apply_msec;
    if (!can_play_now()) {
        _start_request_in_progress = false;
        notify_daily_limit();
        log("start blocked -> daily limit after economy gate");
        return;
    }
    if (!_board) {
        _start_request_in_progress = false;
        schedule_retry("start_session board null");
        return;
    }
    if (_force_regeneration_pending_aaa) reset_board_runtime_payload();
    _started_once = true;
    _paused = false;
    set_board_paused(false);
    add_span(GateReset, mark);
    log("START SESSION ONCE AAA -> signature=" + signature);
    apply_current_puzzle();
}

void PuzzleSessionManager::force_apply_now() {
    log("force_apply_now");
    apply_current_puzzle();
}

void PuzzleSessionManager::resume_session() {
    sync_from_controller();
    pull_home_hub_selection();
    resolve_runtime_nodes();
    log("resume_session");
    if (!can_play_now()) {
        notify_daily_limit();
        log("resume blocked -> daily limit after economy gate");
        return;
    }
    if (!_board) {
        schedule_retry("resume_session board null");
        return;
    }
    if (!_started_once) {
        start_session();
        return;
    }
    _paused = false;
    set_board_paused(false);
    if (_last_image_path.empty()) apply_current_puzzle();
    else force_build(apply_serial(), false);
    emit_signal(key::session_resumed, _current_index, _last_image_path);
}

void PuzzleSessionManager::pause_session() {
    resolve_runtime_nodes();
    log("pause_session");
    if (!_board) return;
    _paused = true;
    set_board_paused(true);
    emit_signal(key::session_paused, _current_index, _last_image_path);
}

void PuzzleSessionManager::stop_session() {
    hard_stop_and_reset_world("stop_session");
    emit_signal(key::session_paused, _current_index, _last_image_path);
}

void PuzzleSessionManager::next_puzzle() {
    sync_from_controller();
    pull_home_hub_selection();
    ++_lifetime_completed_total;
    if (!can_play_now()) {
        notify_daily_limit();
        log("next blocked -> daily limit after economy gate");
        return;
    }
    ++_current_index;
    apply_current_puzzle();
    if (eng::Node* controller = find_controller(); controller && controller->has_method(hub::contract::push_save)) {
        eng::WeakRef<eng::Node> target = controller;
        call_deferred_fn([target] {
            if (eng::Node* c = target.get()) c->call(hub::contract::push_save);
        });
    }
    emit_signal(key::session_advanced, _current_index, _last_image_path);
}

void PuzzleSessionManager::hard_stop_and_reset_world(const std::string& reason) {
    _paused = true;
    _apply_in_progress = false;
    _retry_left = 0;
    _last_image_path.clear();
    _last_generated_data.clear();
    rebuild_session_payload();
    _last_session_signature_aaa.clear();
    _qbk_last_generator_sync_signature_aaa.clear();
    _start_request_signature.clear();
    _last_applied_request_signature.clear();
    _start_request_in_progress = false;
    _qbk_pending_ready_apply_id_aaa = -1;
    _qbk_ready_signal_sent_apply_id_aaa = -1;
    _qbk_android_confirmed_apply_id_aaa = -1;
    _qbk_build_command_active_apply_id_aaa = -1;
    // Pending retries and Android passes belong to the old serial and stand down.
    _apply_run.end_all();
    resolve_runtime_nodes();
    if (eng::Node* board_node = _board.get()) {
        if (board_node->has_method(board::contract::qbk_hard_world_reset_aaa))
            board_node->call(board::contract::qbk_hard_world_reset_aaa, "session:" + reason);
        else if (board_node->has_method(board::contract::reset))
            board_node->call(board::contract::reset);
    }
    log("WORLD INDEPENDENCE SESSION RESET AAA -> " + reason);
}

void PuzzleSessionManager::set_board_node(eng::Node* board_node) {
    if (board_node == nullptr) return;
    _board = board_node;
    board_node_path = eng::NodePath(board_node->get_path());
    connect_board_build_ready_event();
}

void PuzzleSessionManager::set_start_index(int value) {
    start_index = std::max(1, value);
    _current_index = start_index;
}

void PuzzleSessionManager::set_lifetime_progress(int total_completed, int daily_seconds) {
    _lifetime_completed_total = std::max(0, total_completed);
    _daily_seconds_used = std::max(0, daily_seconds);
}

std::string PuzzleSessionManager::get_current_image_path() const {
    return is_generated_puzzle_index(_current_index) ? std::string() : resolve_current_image_path();
}

bool PuzzleSessionManager::is_economy_gate_active() const {
    return _lifetime_completed_total >= economy_rules_start_puzzle;
}

bool PuzzleSessionManager::can_play_now() const {
    return !is_economy_gate_active() || _daily_seconds_used < max_daily_seconds_after_gate;
}

void PuzzleSessionManager::register_daily_play_seconds(int delta_seconds) {
    if (!is_economy_gate_active()) return;
    _daily_seconds_used = std::max(0, _daily_seconds_used + std::max(0, delta_seconds));
    if (_daily_seconds_used >= max_daily_seconds_after_gate) {
        pause_session();
        notify_daily_limit();
    }
}

bool PuzzleSessionManager::is_jackpot_goal_reached() const {
    return _lifetime_completed_total >= final_jackpot_goal_puzzle;
}

void PuzzleSessionManager::_process(double delta) {
    if (_paused || !_started_once) return;
    sync_from_controller();
    if (!is_economy_gate_active()) return;
    _daily_seconds_accum += delta;
    if (_daily_seconds_accum >= 1.0) {
        const double whole = std::floor(_daily_seconds_accum);
        _daily_seconds_accum -= whole;
        register_daily_play_seconds(int(whole));
    }
}

void PuzzleSessionManager::sync_from_controller() {
    if (!sync_with_starlingmoor) return;
    const std::uint64_t now = eng::clock::ticks_msec();
    if (_last_sync_done && now - _last_sync_ms < kControllerPullGapMsec) return;
    _last_sync_done = true;
    _last_sync_ms = now;
    eng::Node* controller = find_controller();
    if (controller == nullptr) return;
    const auto has = [controller](eng::KeyName name) { return controller->has_property(name.text); };
    const auto read = [controller](eng::KeyName name) { return controller->get(name.text).to_int(); };
    if (has(hub::contract::puzzle_completed_total))
        _lifetime_completed_total = std::max<std::int64_t>(_lifetime_completed_total, read(hub::contract::puzzle_completed_total));
    const auto raise_index = [&](eng::KeyName name, const char* from) {
        const int index = int(std::max<std::int64_t>(1, read(name)));
        if (index <= _current_index) return;
        _current_index = index;
        log(eng::format("INDEX AUTHORITY SYNC AAA -> current_index=%d from %s", index, from));
    };
    if (has(hub::contract::current_question_index)) raise_index(hub::contract::current_question_index, "Starlingmoor");
    else if (has(hub::contract::active_index_authority)) raise_index(hub::contract::active_index_authority, "active authority");
    if (has(hub::contract::daily_seconds_used))
        _daily_seconds_used = int(std::max<std::int64_t>(0, read(hub::contract::daily_seconds_used)));
}

void PuzzleSessionManager::notify_daily_limit() {
    eng::Node* controller = find_controller();
    if (controller && controller->has_method(hub::contract::force_stop_daily_limit))
        controller->call(hub::contract::force_stop_daily_limit);
}

}  // namespace game::session
