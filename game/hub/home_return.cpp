// The one road back to the home hub: the hub shows in the same frame, the
// heavy clean-up (the hard world/session reset and the sweep of stray
// overlays) runs at the end of the frame, and a newer return cancels an
// older clean-up.
#include "engine/core/string_utils.h"
#include "engine/scene/scene_tree.h"
#include "game/board/board_contract.h"
#include "game/generator/generator_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/session/session_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::hub {

namespace {

// Fallback for the hard reset, which looks the board up from the tree root when no active board is
// referenced.
constexpr const char* kBoardPath = "qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard";

// A freed node takes its subtree with it, so the scan stops there; for the other two values the
// scan goes on into the children.
enum class SweepAction { none, free, hide };

// What the sweep does with a node left behind by other components or scene content.
SweepAction sweep_action(const eng::Node* node) {
    const std::string& name = node->get_name();
    if (name == "QBK_Puzzle_Cinematic_Canvas_AAA") return SweepAction::free;
    static constexpr const char* kExact[] = {"QBK_Puzzle_Cinematic_Layer_AAA", "QuillbrookGlobalMusicToggleButton"};
    static constexpr const char* kPrefixes[] = {"QBK_Board_", "QBK_Atmosphere_", "AAA_Cinematic",
                                                "AAA_REAL_CinematicBanner"};
    for (const char* exact : kExact) {
        if (name == exact) return SweepAction::hide;
    }
    for (const char* prefix : kPrefixes) {
        if (name.starts_with(prefix)) return SweepAction::hide;
    }
    // The name rules above hold for a node of any type; from here on only controls count, so a
    // plain node with "squirrel" in its name is left as it is.
    if (dynamic_cast<const eng::Control*>(node) == nullptr) return SweepAction::none;
    if (eng::to_lower(name).find("squirrel") != std::string::npos) return SweepAction::hide;
    // The whole text must be the word once trimmed and lower-cased: " Squirrel " is hidden,
    // "Squirrel facts" stays.
    if (const auto* label = dynamic_cast<const eng::Label*>(node);
        label != nullptr && eng::to_lower(eng::trim(label->get_text())) == "squirrel") {
        return SweepAction::hide;
    }
    return SweepAction::none;
}

// A node that is not a canvas item is left alone even if its name matched. Zero opacity and the
// ignored mouse stay in force if something later calls show() on the node, so that call alone does
// not bring the overlay back.
void sweep_hide(eng::Node* node) {
    auto* item = dynamic_cast<eng::CanvasItem*>(node);
    if (item == nullptr) return;
    item->hide();
    set_opacity(item, 0.0);
    if (auto* control = dynamic_cast<eng::Control*>(node)) control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
}

}  // namespace

// The guide comes from its own reference, the other pages by property name. A property that is
// absent or holds no control is skipped, so the list never contains null.
std::vector<eng::Control*> StarlingmoorGameController::side_screens() const {
    std::vector<eng::Control*> screens;
    if (_qbk_how_to_use_panel) screens.push_back(_qbk_how_to_use_panel.get());
    for (const eng::KeyName& property : {contract::account_panel, contract::language_panel, contract::lesson_panel}) {
        if (!has_property(property)) continue;
        if (auto* screen = get(property).as<eng::Control>()) screens.push_back(screen);
    }
    return screens;
}

// Runs twice in a full return, at once and again after the clean-up, so it must stay harmless to
// repeat. Without a hub panel the bottom button is still hidden and the status still set.
void StarlingmoorGameController::show_hub_in_front() {
    if (eng::Panel* hub = _qbk_home_hub_panel.get()) {
        hub->show();
        hub->set_mouse_filter(MOUSE_FILTER_STOP);
        hub->move_to_front();
    }
    _qbk_show_bottom_back_home_button_aaa(false);
    set_status("Home");
}

void StarlingmoorGameController::_qbk_return_to_home_from_anywhere_aaa() {
    _qbk_dictionary_home_return_armed_aaa = false;
    // The captured number ties the deferred clean-up to this return. If the counter goes from 4 to
    // 5 and a second return makes it 6 before the clean-up runs, the call holding 5 does nothing
    // and the one holding 6 does the work.
    const int serial = ++_qbk_home_return_cleanup_serial_aaa;
    set_hidden(_qbk_puzzle_select_panel.get(), true);
    for (eng::Control* screen : side_screens()) screen->hide();
    if (_hud_strip) _hud_strip->hide();
    set_hidden(_qbk_puzzle_visual_panel.get(), true);
    set_hidden(_runtime_puzzle_host.get(), true);
    // The board is only hidden here; its reference is kept because the reset in the clean-up still
    // has to reach it.
    if (auto* board = dynamic_cast<eng::CanvasItem*>(_active_puzzle_board.get())) board->hide();
    _end_reward_feedback();
    show_hub_in_front();
    _qbk_keep_global_music_alive_aaa("home_hub");
    log_line("BACK HOME INSTANT AAA -> Home visible first; cleanup deferred serial=" + std::to_string(serial));
    defer([this, serial] { _qbk_finish_home_return_cleanup_aaa(serial); });
}

void StarlingmoorGameController::_qbk_finish_home_return_cleanup_aaa(int cleanup_serial_aaa) {
    if (cleanup_serial_aaa != _qbk_home_return_cleanup_serial_aaa) return;
    _qbk_hard_world_session_reset_aaa("return_home");
    if (has_method(wordhelp::contract::hide_dictionary_panel)) call(wordhelp::contract::hide_dictionary_panel);
    review_practice()->hide_legacy_popups();
    _qbk_hard_clean_home_orphan_overlays_aaa();
    show_hub_in_front();
    // The hub is on screen again, so the generator warms up as on its opening.
    _qbk_apply_5sec_boot_warmup_budget_aaa("home_visible_stage");
    log_line("BACK HOME CLEANUP COMPLETE AAA -> serial=" + std::to_string(cleanup_serial_aaa));
}

// Stops the session first, then resets the board, then the generator, and drops the references
// only after those calls. Each node is asked whether it has the method, so a missing node or
// method skips that step and the rest still runs.
void StarlingmoorGameController::_qbk_hard_world_session_reset_aaa(const std::string& reason) {
    _board_completion_seen = false;
    _puzzle_activation_started = false;
    _puzzle_activation_started_ms = 0;
    if (has_method(wordhelp::contract::hide_dictionary_panel)) call(wordhelp::contract::hide_dictionary_panel);
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;

    eng::Node* session = _active_puzzle_session ? _active_puzzle_session.get() : _qbk_find_puzzle_session_manager_final();
    if (session != nullptr) {
        if (session->has_method(session::contract::hard_stop_and_reset_world)) {
            session->call(session::contract::hard_stop_and_reset_world, reason);
        } else if (session->has_method(session::contract::stop_session)) {
            session->call(session::contract::stop_session);
        }
    }
    eng::Node* board = _active_puzzle_board.get();
    if (board == nullptr && root != nullptr) board = root->get_node_or_null(eng::NodePath(kBoardPath));
    if (board != nullptr) {
        if (board->has_method(board::contract::qbk_hard_world_reset_aaa)) {
            board->call(board::contract::qbk_hard_world_reset_aaa, reason);
        } else if (board->has_method(board::contract::reset)) {
            board->call(board::contract::reset);
        }
        if (auto* item = dynamic_cast<eng::CanvasItem*>(board)) item->hide();
    }
    // The session, which may be null, is handed to this lookup, so it has to come before the
    // session reference is dropped.
    if (eng::Node* generator = _qbk_find_puzzle_generator_mode_owner_aaa(session);
        generator != nullptr && generator->has_method(generator::contract::hard_reset_between_worlds)) {
        generator->call(generator::contract::hard_reset_between_worlds, reason);
    }
    _active_puzzle_board.reset();
    _reward_video_ready.reset();
    _active_puzzle_session.reset();
    ++_board_bind_serial;
    _qbk_active_puzzle_payload_lock_aaa.clear();
    _qbk_active_puzzle_index_lock_aaa = -1;
    _qbk_active_puzzle_is_completed_aaa = false;
    set_hidden(_runtime_puzzle_host.get(), true);
    log_line("WORLD INDEPENDENCE HARD RESET AAA -> " + reason);
}

void StarlingmoorGameController::_qbk_hard_clean_home_orphan_overlays_aaa() {
    if (eng::Node* board = _active_puzzle_board.get()) {
        if (board->has_method(board::contract::qbk_clear_active_runtime_visuals_aaa)) {
            board->call(board::contract::qbk_clear_active_runtime_visuals_aaa);
        }
        if (auto* item = dynamic_cast<eng::CanvasItem*>(board)) item->hide();
    }
    _hide_reward_cinematic_overlay_now();
    if (get_tree() != nullptr) _qbk_hard_clean_home_orphan_overlays_scan_aaa(get_tree()->get_root(), 0);
}

// The root has depth 0. A node at exactly SWEEP_MAX_DEPTH is still checked, but its children are
// not.
void StarlingmoorGameController::_qbk_hard_clean_home_orphan_overlays_scan_aaa(eng::Node* node, int depth) {
    if (node == nullptr || depth > SWEEP_MAX_DEPTH) return;
    switch (sweep_action(node)) {
        case SweepAction::free:
            // Deletion is queued rather than done on the spot, so the parent's loop over its
            // children keeps valid pointers.
            node->queue_free();
            return;
        case SweepAction::hide:
            sweep_hide(node);
            break;
        case SweepAction::none:
            break;
    }
    for (eng::Node* child : node->get_children()) _qbk_hard_clean_home_orphan_overlays_scan_aaa(child, depth + 1);
}

// A hidden button also stops taking the mouse. The button is raised in both cases, so a caller
// that wants a page above it must raise that page afterwards.
void StarlingmoorGameController::_qbk_show_bottom_back_home_button_aaa(bool should_show) {
    eng::Button* button = _qbk_back_home_button.get();
    if (button == nullptr) return;
    button->set_visible(should_show);
    button->set_mouse_filter(should_show ? MOUSE_FILTER_STOP : MOUSE_FILTER_IGNORE);
    button->move_to_front();
}

}  // namespace game::hub
