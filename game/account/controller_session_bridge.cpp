/*
 * Connects the controller to the global session sync node under the scene root and guards the
 * puzzle the player is on. Outgoing calls first pass a check for the node and an account key,
 * which also configures the session, before a start is requested. Incoming start news passes
 * through several early exits and at most makes a hidden board visible. The puzzle lock is rebuilt
 * for each call from three controller fields, and it decides what is resumed and which progress is
 * saved. The binder also registers the progress extras and the admin report panel.
 */
#include "game/account/controller_session_bridge.h"

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/account/active_puzzle_lock.h"
#include "game/account/admin_report_panel.h"
#include "game/account/controller_account.h"
#include "game/account/controller_progress_extras.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/server/server_contract.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

// Printed whatever the diagnostics setting, unlike log_account_line; used for the puzzle lock's
// steps.
void log_always(const std::string& line) { eng::log::print("[Starlingmoor] " + line); }

eng::Node* session_sync(const Controller& self) {
    // A controller outside the scene tree has no root to search, so callers get null exactly as
    // when the sync node is absent.
    eng::Node* root = self.get_tree() ? self.get_tree()->get_root() : nullptr;
    return root ? root->get_node_or_null(std::string(server::contract::global_session_sync_node)) : nullptr;
}

void connect_global_session_sync(Controller& self) {
    eng::Node* sync = session_sync(self);
    if (!sync) {
        log_account_line(self, "GLOBAL SESSION SYNC NOT FOUND");
        return;
    }
    // Subscribing through connect_once lets this be called again without the handler running twice
    // for one signal.
    connect_once(*sync, server::contract::global_start_received, self, contract::on_global_start_received);
    log_account_line(self, "GLOBAL SESSION SIGNAL CONNECTED");
}

// The sync and the trimmed account key, or nothing with the skip logged.
eng::Node* ready_sync(Controller& self, const std::string& skipped_line, const std::string& suffix) {
    // The node is checked before the key, so with both missing only the node is reported. The
    // caller's texts frame the reason, as in "GLOBAL SESSION CONFIG SKIPPED -> account_key empty
    // source=login".
    eng::Node* sync = session_sync(self);
    if (!sync) {
        log_account_line(self, skipped_line + "sync node missing" + suffix);
        return nullptr;
    }
    if (eng::trim(self.account_key).empty()) {
        log_account_line(self, skipped_line + "account_key empty" + suffix);
        return nullptr;
    }
    // Configuring happens on every successful pass, so a changed account key reaches the sync
    // before the caller uses the returned node.
    if (sync->has_method(server::contract::configure_session)) {
        sync->call(server::contract::configure_session, eng::trim(self.account_key));
    }
    return sync;
}

void configure_if_ready(Controller& self, const std::string& source) {
    // The check itself does the configuring; the returned node serves here only as a sign of
    // success.
    if (!ready_sync(self, "GLOBAL SESSION CONFIG SKIPPED -> ", " source=" + source)) return;
    log_account_line(self, "GLOBAL SESSION CONFIGURED FOR LIVE POLL -> source=" + source);
}

void request_global_start_if_ready(Controller& self) {
    eng::Node* sync = ready_sync(self, "GLOBAL START REQUEST SKIPPED -> ", "");
    if (!sync) return;
    if (sync->has_method(server::contract::request_global_start)) {
        // The ids and counters are read at the moment of the call, so the request describes the
        // controller's present state.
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

// Shows the live board again when it is drawable but hidden.
void foreground_render_priority_pulse(Controller& self, const std::string& reason) {
    eng::Node* board = nullptr;
    // The board under the live host comes first; the active board is used only when there is no
    // host or it has no PuzzleBoard child.
    if (eng::Control* host = self.live_puzzle_host()) board = host->get_node_or_null(eng::NodePath("PuzzleBoard"));
    if (board == nullptr) board = self.active_board();
    if (board == nullptr) return;
    // An already visible board is left alone, and so is a node that is not a CanvasItem, since it
    // has no visibility to change.
    if (auto* item = dynamic_cast<eng::CanvasItem*>(board); item && !item->is_visible()) item->show();
    log_account_line(self, "WINDOWS FAST VISIBILITY GUARD AAA -> reason=" + reason + " board=" + board->to_string());
}

void foreground_render_priority_sequence(Controller& self, const std::string& reason) {
    // The suffix tells this route from a direct pulse in the log: "global_start_received" becomes
    // "global_start_received:guard".
    foreground_render_priority_pulse(self, reason + ":guard");
}

// The server's start news never starts a puzzle by itself; at most it makes
// an existing live board visible.
void on_global_start_received(Controller& self, const eng::Dictionary&) {
    log_account_line(self, "GLOBAL SESSION START RECEIVED");
    // Until the intro has handed over, the news is dropped and not queued, so nothing replays it
    // later from here.
    if (!self.handoff_seen()) {
        log_account_line(self, "GLOBAL START IGNORED BEFORE INTRO HANDOFF AAA");
        return;
    }
    // Pieces are already on screen, so there is nothing to bring back.
    if (self._qbk_live_puzzle_has_visible_pieces()) return;
    if (self.activation_running()) {
        // The tick count is cast to signed before subtracting, so a start time later than now
        // gives a negative age instead of a huge one. A negative age counts as fresh.
        const std::int64_t age = std::int64_t(eng::clock::ticks_msec()) - self.activation_started_ms();
        // A start that began at 1000 ms and is seen at 1500 ms has an age of 500 and holds while
        // that is below the limit. At the limit or beyond, the activation no longer blocks and the
        // board is shown.
        if (age < Controller::QBK_START_LOCK_STALE_MS) {
            log_account_line(self, "GLOBAL SESSION START HOLD -> activation already started age_ms=" + std::to_string(age));
            return;
        }
    }
    foreground_render_priority_sequence(self, "global_start_received");
}

// The lock object lives only for one call, so whatever must last has to be in these three
// controller fields: the index, the payload and the completed flag.
ActivePuzzleLock puzzle_lock(Controller& self) {
    return {self._qbk_active_puzzle_index_lock_aaa, self._qbk_active_puzzle_payload_lock_aaa,
            self._qbk_active_puzzle_is_completed_aaa};
}

void lock_active_puzzle(Controller& self, const eng::Dictionary& payload) {
    // An empty payload leaves the present lock untouched instead of replacing it.
    if (payload.empty()) return;
    // The lock picks the index from the payload, the current question index and the index
    // authority; the log shows the one it chose.
    const int index = puzzle_lock(self).lock(payload, self._current_question_index, self._qbk_active_index_authority_aaa);
    log_always("ACTIVE PUZZLE LOCK AAA -> index=" + std::to_string(index));
}

void mark_active_puzzle_completed(Controller& self) {
    ActivePuzzleLock lock = puzzle_lock(self);
    lock.mark_completed();
    log_always("ACTIVE PUZZLE COMPLETED AAA -> index=" + std::to_string(lock.index()));
}

bool apply_resume_payload_if_needed(Controller& self, eng::Node* board) {
    const ActivePuzzleLock lock = puzzle_lock(self);
    // resume_on returns the name of the operation it used on the board. An empty name means
    // nothing was resumed, and false tells the caller so.
    const std::string_view operation = lock.resume_on(board);
    if (operation.empty()) return false;
    log_always("RESUME ACTIVE PAYLOAD AAA -> " + std::string(operation) + " index=" + std::to_string(lock.index()));
    return true;
}

eng::Dictionary guard_progress_payload(Controller& self, const eng::Dictionary& payload) {
    const ActivePuzzleLock lock = puzzle_lock(self);
    // The payload passes through the guard whether or not a puzzle is unfinished; only the log
    // line depends on that. The logged index is read from the guarded copy, so it is the one that
    // goes on to be saved.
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
    // Two contract names lead to the same function, so a change to lock_active_puzzle affects
    // callers of both.
    c.method(hub::contract::qbk_register_active_puzzle_payload_aaa, &lock_active_puzzle, {"payload"});
    c.method(contract::lock_active_puzzle_payload, &lock_active_puzzle, {"payload"});
    c.method(contract::mark_active_puzzle_completed, &mark_active_puzzle_completed);
    // The caller supplies the index it would go to next, and the lock answers with the one to use.
    c.method(contract::get_resume_puzzle_index,
             [](Controller& self, int default_next_index) { return puzzle_lock(self).resume_index(default_next_index); },
             {"default_next_index"});
    c.method(contract::apply_resume_payload_if_needed, &apply_resume_payload_if_needed, {"board"});
    c.method(contract::build_progress_payload_guard, &guard_progress_payload, {"payload"});
    c.method(contract::foreground_render_priority, &foreground_render_priority_sequence, {"reason"},
             {std::string("unknown")});
    // Both visibility calls default to "unknown"; without a reason this one logs "unknown" and the
    // one above logs "unknown:guard".
    c.method(contract::foreground_render_priority_pulse, &foreground_render_priority_pulse, {"reason"},
             {std::string("unknown")});
    // Binding the bridge brings these two groups along, so they need no separate registration on
    // the same class.
    bind_controller_progress_extras(c);
    bind_admin_report_panel(c);
}

}  // namespace game::account
