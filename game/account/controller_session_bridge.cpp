#include "game/account/controller_session_bridge.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/account/controller_account.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/server/server_contract.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

void log_always(const std::string& line) { eng::log::print("[Starlingmoor] " + line); }

eng::Node* session_sync(const Controller& self) {
    eng::Node* root = self.get_tree() ? self.get_tree()->get_root() : nullptr;
    return root ? root->get_node_or_null(std::string(server::contract::global_session_sync_node)) : nullptr;
}

void connect_global_session_sync(Controller& self) {
    eng::Node* sync = session_sync(self);
    if (!sync) {
        log_account_line(self, "GLOBAL SESSION SYNC NOT FOUND");
        return;
    }
    connect_once(*sync, server::contract::global_start_received, self, contract::on_global_start_received);
    log_account_line(self, "GLOBAL SESSION SIGNAL CONNECTED");
}

// The sync and the trimmed account key, or nothing with the skip logged.
eng::Node* ready_sync(Controller& self, const std::string& skipped_line, const std::string& suffix) {
    eng::Node* sync = session_sync(self);
    if (!sync) {
        log_account_line(self, skipped_line + "sync node missing" + suffix);
        return nullptr;
    }
    if (eng::trim(self.account_key).empty()) {
        log_account_line(self, skipped_line + "account_key empty" + suffix);
        return nullptr;
    }
    if (sync->has_method(server::contract::configure_session)) {
        sync->call(server::contract::configure_session, eng::trim(self.account_key));
    }
    return sync;
}

void configure_if_ready(Controller& self, const std::string& source) {
    if (!ready_sync(self, "GLOBAL SESSION CONFIG SKIPPED -> ", " source=" + source)) return;
    log_account_line(self, "GLOBAL SESSION CONFIGURED FOR LIVE POLL -> source=" + source);
}

void request_global_start_if_ready(Controller& self) {
    eng::Node* sync = ready_sync(self, "GLOBAL START REQUEST SKIPPED -> ", "");
    if (!sync) return;
    if (sync->has_method(server::contract::request_global_start)) {
        sync->call(server::contract::request_global_start,
                   eng::Dictionary{{"source", "StarlingmoorGameController"},
                                   {"owner", "page_two_start"},
                                   {"global_user_id", self.global_user_id},
                                   {"device_id", self.device_id},
                                   {"question_index", self._current_question_index},
                                   {"puzzle_completed_total", self._puzzle_completed_total}});
    }
    log_account_line(self, "GLOBAL START REQUEST SENT");
}

// The server's start news never starts a puzzle; at most it would reveal a
// live board, which this controller keeps visible itself.
void on_global_start_received(Controller& self, const eng::Dictionary&) {
    log_account_line(self, "GLOBAL SESSION START RECEIVED");
    if (!self.handoff_seen()) log_account_line(self, "GLOBAL START IGNORED BEFORE INTRO HANDOFF AAA");
}

void lock_active_puzzle(Controller& self, const eng::Dictionary& payload) {
    ControllerAccountState& state = ControllerAccountState::of(self);
    if (payload.empty()) return;
    std::int64_t authority = self._qbk_active_index_authority_aaa;
    const std::int64_t index = state.puzzle_lock.lock(payload, self._current_question_index, authority);
    self._qbk_active_index_authority_aaa = int(authority);
    log_always("ACTIVE PUZZLE LOCK AAA -> index=" + std::to_string(index));
}

void mark_active_puzzle_completed(Controller& self) {
    ControllerAccountState& state = ControllerAccountState::of(self);
    state.puzzle_lock.mark_completed();
    log_always("ACTIVE PUZZLE COMPLETED AAA -> index=" + std::to_string(state.puzzle_lock.index()));
}

eng::Dictionary guard_progress_payload(Controller& self, const eng::Dictionary& payload) {
    const ActivePuzzleLock& lock = ControllerAccountState::of(self).puzzle_lock;
    eng::Dictionary guarded = lock.guard_progress_payload(payload, self._qbk_active_index_authority_aaa);
    if (lock.holds_unfinished()) {
        log_always("SAVE PROGRESSION GUARD AAA -> unfinished index locked=" +
                   guarded.get("current_puzzle_index").to_string());
    }
    return guarded;
}

}  // namespace

void bind_controller_session_bridge(eng::ClassInfo& c) {
    c.method(hub::later::connect_global_session_sync, &connect_global_session_sync);
    c.method(contract::configure_global_session_sync_if_ready, &configure_if_ready, {"source"}, {std::string()});
    c.method(contract::request_global_start_if_ready, &request_global_start_if_ready);
    c.method(contract::on_global_start_received, &on_global_start_received, {"payload"});
    c.method(hub::contract::qbk_register_active_puzzle_payload_aaa, &lock_active_puzzle, {"payload"});
    c.method(contract::lock_active_puzzle_payload, &lock_active_puzzle, {"payload"});
    c.method(contract::mark_active_puzzle_completed, &mark_active_puzzle_completed);
    c.method(contract::get_resume_puzzle_index,
             [](Controller& self, std::int64_t default_next_index) {
                 return ControllerAccountState::of(self).puzzle_lock.resume_index(default_next_index);
             },
             {"default_next_index"});
    c.method(contract::build_progress_payload_guard, &guard_progress_payload, {"payload"});
}

}  // namespace game::account
