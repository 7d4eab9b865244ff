// STOP, RESUME and RESET of the running puzzle, the learning pause that
// hides and restores the live puzzle around them, and the puzzle cycle timer.
#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/session/session_contract.h"

namespace game::hub {

namespace sc = session::contract;

// Hides the running puzzle or brings it back as it was. The first half stores the visibility,
// process mode and mouse filter of the host and board, and the second half reads them. The stored
// values mean something only between a hide and the restore that follows it.
void StarlingmoorGameController::_set_live_puzzle_learning_pause(bool should_hide_puzzle) {
    // Protects the stored values: a second hide would record the hidden state as the earlier one,
    // and the restore would then bring back a hidden, disabled board.
    if (should_hide_puzzle == _puzzle_hidden_for_learning_pause) return;
    _puzzle_hidden_for_learning_pause = should_hide_puzzle;
    eng::Control* host = _runtime_puzzle_host.get();
    eng::Node* board = _active_puzzle_board.get();
    auto* board_item = dynamic_cast<eng::CanvasItem*>(board);
    auto* board_control = dynamic_cast<eng::Control*>(board);
    if (should_hide_puzzle) {
        if (host != nullptr) {
            _puzzle_host_visible_before_learning_pause = host->is_visible();
            set_hidden(host, true);
        }
        if (board != nullptr) {
            // A board that is no canvas item has no visibility of its own and counts as visible.
            _board_visible_before_learning_pause = board_item == nullptr || board_item->is_visible();
            _board_process_before_learning_pause = board->get_process_mode();
            if (board_item != nullptr) board_item->hide();
            // Hiding takes the board off the screen; this also stops its processing, so the puzzle
            // doesn't run on behind the pause.
            board->set_process_mode(eng::Node::ProcessMode::Disabled);
            _board_was_control_for_learning_pause = board_control != nullptr;
            _board_had_mouse_filter_for_learning_pause = board_control != nullptr;
            if (board_control != nullptr) {
                _board_mouse_filter_before_learning_pause = board_control->get_mouse_filter();
                board_control->set_mouse_filter(MOUSE_FILTER_IGNORE);
            }
        }
        return;
    }
    if (host != nullptr) {
        host->set_visible(_puzzle_host_visible_before_learning_pause);
        // Colour and z index are not stored values: the host comes back at full colour and at 50,
        // whatever it had before.
        host->set_modulate({1, 1, 1, 1});
        host->set_z_index(50);
    }
    if (board != nullptr) {
        if (board_item != nullptr) board_item->set_visible(_board_visible_before_learning_pause);
        board->set_process_mode(_board_process_before_learning_pause);
        // Restores the filter only if one was stored and the board is a control now, so a leftover
        // value isn't applied to a board that had none.
        if (_board_had_mouse_filter_for_learning_pause && board_control != nullptr) {
            board_control->set_mouse_filter(_board_mouse_filter_before_learning_pause);
        }
    }
}

namespace {

// Saves locally, then pushes with the reason. Each step runs only if the controller offers its
// method, so either may be absent.
void save_and_push(eng::Node* controller, const std::string& reason) {
    if (controller->has_method(account::contract::save_local_profile)) {
        controller->call(account::contract::save_local_profile);
    }
    if (controller->has_method(account::contract::push_progress)) controller->call(account::contract::push_progress, reason);
}

}  // namespace

void StarlingmoorGameController::_on_stop_pressed() {
    _qbk_hide_home_panels_before_runtime_action_aaa();
    // The puzzle is hidden before the signal goes out, so the listeners find it already paused.
    _set_live_puzzle_learning_pause(true);
    _qbk_saved_unfinished_board_state_aaa.clear();
    log_line("STOP AAA -> no board positions are kept");
    emit_signal(contract::stop_requested);
    save_and_push(this, "stop_requested");
    set_status("Stop saved. Resume returns to the same puzzle.");
}

void StarlingmoorGameController::_on_resume_pressed() {
    _qbk_hide_home_panels_before_runtime_action_aaa();
    _set_live_puzzle_learning_pause(false);
    emit_signal(contract::resume_requested);
    // The local profile loads before progress is pulled, and the status below comes after both, so
    // it reads the question index as it stands then.
    run_own_if_offered(later::load_local_profile);
    run_own_if_offered(account::contract::pull_progress);
    // An index of 0, before the first puzzle, is shown as puzzle 1.
    set_status("Welcome back. Resume loaded from puzzle " + std::to_string(std::max(1, _current_question_index)));
    _qbk_saved_unfinished_board_state_aaa.clear();
    if (eng::Node* session = _active_puzzle_session.get(); session && session->has_method(sc::resume_session)) {
        Ref<eng::Node> kept(session);
        defer([kept] {
            // The handle is tested again here because the session may be gone by the time the
            // deferred call runs.
            if (kept) kept->call(sc::resume_session);
        });
        // A session that can resume goes on with its own puzzle. Falling through would start it
        // again on the same board.
        return;
    }
    if (eng::Node* board = _active_puzzle_board.get()) {
        _board_completion_seen = false;
        _qbk_start_session_manager_final(_active_puzzle_session.get(), board);
    }
}

// Restarts the puzzle and then puts the counters back. The restart runs through the normal start
// path, which may change them, so they are copied first, the start gets RESET_RESTORE_SECONDS to
// settle, and the copies are written back unless a puzzle was solved meanwhile.
eng::Task StarlingmoorGameController::_on_reset_current_puzzle_pressed() {
    if (eng::Button* button = _reset_puzzle_button.get()) {
        button->set_disabled(true);
        button->set_text("RESETTING...");
    }
    // Copied before the save and the restart below, both of which may touch these fields. As
    // locals of the coroutine they live across the wait.
    const double wallet = _wallet_amount, bank = _bank_amount;
    const int score = _score_amount, completed = _puzzle_completed_total, question = _current_question_index;
    const std::size_t snapshots = review_practice()->snapshot_list().size();
    const std::uint64_t completions = _completion_serial;
    _set_live_puzzle_learning_pause(false);
    _qbk_saved_unfinished_board_state_aaa.clear();
    _board_completion_seen = false;
    _puzzle_activation_started = false;
    _puzzle_activation_started_ms = 0;
    set_status("Resetting this puzzle only. Score and wallet stay unchanged...");
    log_line("RESET CURRENT PUZZLE AAA -> question=" + std::to_string(question));
    save_and_push(this, "reset_current_puzzle_state_only");
    // With a board in play the session is restarted on it at once; without one the whole
    // activation runs, deferred.
    if (eng::Node* board = _active_puzzle_board.get()) {
        _qbk_start_session_manager_final(_active_puzzle_session.get(), board);
    } else {
        defer([this] { _activate_puzzle_gameplay(); });
    }
    co_await eng::seconds(this, RESET_RESTORE_SECONDS);
    // The serial tells a real completion from changes made by the restart: 7 before and 7 after
    // restores the copies, 7 before and 8 after keeps the new values.
    if (completions == _completion_serial) {
        _wallet_amount = wallet;
        _bank_amount = bank;
        _score_amount = score;
        _puzzle_completed_total = completed;
        // Needed even when nothing was solved: starting the session sets this index from the
        // world's own position.
        _current_question_index = question;
        const std::size_t now_held = review_practice()->snapshot_list().size();
        // Drops just what the restart added, from the newest end: 12 before and 14 now drops 2.
        // The test also keeps the unsigned subtraction from wrapping when fewer are held than
        // before.
        if (now_held > snapshots) review_practice()->drop_newest_snapshots(now_held - snapshots);
    } else {
        // A puzzle solved inside the window is a real completion: its counters
        // and snapshots stay, like the route position and the saved profile.
        log_line("RESET AAA -> a completion inside the window keeps its progress");
        save_and_push(this, "reset_kept_completion");
    }
    const int batch = std::max(1, solved_puzzles_per_reward_batch);
    // The strip shows progress within the batch: 12 solved with a batch of 5 gives 2 / 5 = 0.4.
    // The cast keeps the division from being a whole-number one, which would give 0.
    _update_runtime_hud_state(double(_puzzle_completed_total % batch) / batch);
    set_status("Puzzle reset. Score, wallet, review, and account are unchanged.");
    // Fetched again, since the button may have been removed or replaced during the wait.
    if (eng::Button* button = _reset_puzzle_button.get()) {
        button->set_text("RESET");
        button->set_disabled(false);
    }
}

void StarlingmoorGameController::_on_cycle_timer_timeout() {
    if (!_active_puzzle_board) return;
    _board_completion_seen = false;
    // Looked up only when no session is held, then kept for the next timeout.
    if (!_active_puzzle_session) _active_puzzle_session = _qbk_find_puzzle_session_manager_final();
    eng::Node* session = _active_puzzle_session.get();
    // A missing session and one without next_puzzle end the same way, with a status and no change
    // to the strip or the profile.
    if (session == nullptr || !session->has_method(sc::next_puzzle)) {
        set_status("Puzzle session manager not ready for next puzzle.");
        log_line("CYCLE TIMER AAA -> no next_puzzle");
        return;
    }
    session->call(sc::next_puzzle);
    _update_runtime_hud_state(0.0);
    run_own_if_offered(account::contract::save_local_profile);
}

}  // namespace game::hub
