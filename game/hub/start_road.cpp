// World choice on the setup's first page and the START road: the touch is
// acknowledged at once, the start work runs one frame later under the
// page-action lock, and the exclusive start clears every screen before the
// board is built.
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/board/board_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

void StarlingmoorGameController::_qbk_select_puzzle_mode_custom_aaa(const std::string& mode_key,
                                                                   const std::string&) {
    if (!_qbk_try_page_action_lock_aaa("select_world")) return;
    _qbk_selected_puzzle_mode = eng::to_lower(eng::trim(mode_key));
    // Every tap resets, also on the world already selected: the next START
    // builds the chosen world from nothing.
    _qbk_hard_world_session_reset_aaa("world_selected:" + _qbk_selected_puzzle_mode);
    if (_qbk_selected_puzzle_mode.empty()) _qbk_selected_puzzle_mode = "language";
    _qbk_apply_selected_puzzle_mode_label_aaa();
    _qbk_release_page_action_lock_deferred_aaa("world_selected");
}

// The fixed-world shortcuts take no lock and run no world reset.
void StarlingmoorGameController::select_fixed_world(const char* world_id) {
    _qbk_selected_puzzle_mode = world_id;
    _qbk_apply_selected_puzzle_mode_label_aaa();
}
void StarlingmoorGameController::_qbk_select_puzzle_mode_psychology_aaa() { select_fixed_world("psychology_general"); }
void StarlingmoorGameController::_qbk_select_puzzle_mode_english_aaa() { select_fixed_world("language"); }
// Not one of the ten worlds: the session manager reads it as the language world.
void StarlingmoorGameController::_qbk_select_puzzle_mode_simple_aaa() { select_fixed_world("simple_fun"); }
void StarlingmoorGameController::_qbk_select_puzzle_mode_nature_aaa() { select_fixed_world("simple_nature"); }

void StarlingmoorGameController::_qbk_start_from_puzzle_setup_aaa() {
    if (_qbk_start_feedback_frame_pending_aaa) return;
    _qbk_start_feedback_frame_pending_aaa = true;
    _qbk_show_start_touch_ack_aaa();
    defer([this] { _qbk_start_after_feedback_frame_aaa(); });
}

eng::Task StarlingmoorGameController::_qbk_start_after_feedback_frame_aaa() {
    // The acknowledgement is drawn once before any start work runs; the work
    // then runs at once, in the time that frame leaves before the next, which
    // shows its result.
    if (get_tree() != nullptr) co_await eng::signal(get_tree(), eng::signals::frame_drawn);
    if (!is_inside_tree()) co_return;
    _qbk_start_feedback_frame_pending_aaa = false;
    _qbk_start_from_puzzle_setup_impl_aaa();
    // The rest of the frame's time readies what the new board's first frame
    // shows, so that frame only paints it.
    if (eng::Node* board = active_board(); board != nullptr && board->has_method(game::board::contract::ready_first_frame))
        board->call(game::board::contract::ready_first_frame);
}

void StarlingmoorGameController::_qbk_start_from_puzzle_setup_impl_aaa() {
    if (!_qbk_try_page_action_lock_aaa("start_from_setup", QBK_START_LOCK_STALE_MS)) {
        _qbk_restore_start_touch_ack_aaa();
        return;
    }
    _qbk_start_pressed_measurement_ms_aaa = std::int64_t(eng::clock::ticks_msec());
    ++_qbk_start_request_serial_aaa;
    log_line("START PRESSED AAA -> request=" + std::to_string(_qbk_start_request_serial_aaa) +
             " mode=" + _qbk_selected_puzzle_mode);
    _qbk_lock_home_and_setup_buttons_aaa(true);
    _on_start_pressed();
}

void StarlingmoorGameController::_qbk_enter_exclusive_puzzle_runtime_start_aaa() {
    set_hidden(_qbk_home_hub_panel.get(), true);
    set_hidden(_qbk_puzzle_select_panel.get(), true);
    for (eng::Control* screen : side_screens()) set_hidden(screen, true);
    set_hidden(_qbk_puzzle_visual_panel.get(), true);
    _qbk_visual_panel_gameplay_hidden_aaa = true;
    set_hidden(_runtime_puzzle_host.get(), true);
    if (auto* board = dynamic_cast<eng::CanvasItem*>(_active_puzzle_board.get())) board->hide();
    log_line("EXCLUSIVE PUZZLE START AAA -> setup hidden before board build");
}

}  // namespace game::hub
