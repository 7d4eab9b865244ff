// START, the per-frame game loop and completion: one START at a time runs
// the activation pipeline, the START verification waits for visible pieces,
// the loop polls the pieces' lock state every 0.12 s and completion rewards
// the puzzle, saves and goes home after the celebration. A board that tells
// when its celebration starts has the completion follow the celebration's
// parts, a step a frame, so no frame carries both.
#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "game/account/account_contract.h"
#include "game/board/board_contract.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"

namespace game::hub {

namespace bc = board::contract;

namespace {

// The board's live pieces, in creation order.
constexpr eng::KeyName kBoardPieces{"pieces"};
constexpr const char* kDailyLimitStatus = "Play time for today is used up. Come back tomorrow for more puzzles!";

std::int64_t now_ms() { return std::int64_t(eng::clock::ticks_msec()); }

eng::Array board_pieces(eng::Node* board) {
    return board != nullptr && board->has_property(kBoardPieces) ? board->get(kBoardPieces).as_array() : eng::Array();
}

bool piece_locked(const eng::Object* piece) {
    if (piece->has_property(bc::locked)) return piece->get(bc::locked).to_bool();
    return piece->get_meta(bc::locked, false).to_bool();
}

// A board whose last piece still glides home tells its celebration's start.
bool celebration_due(const eng::Node* board) {
    return board->has_property(bc::celebration_due) && board->get(bc::celebration_due).to_bool();
}

struct LockCount {
    int total = 0, locked = 0;
    bool finished() const { return total > 0 && locked >= total; }
};

LockCount lock_count(eng::Node* board) {
    LockCount count;
    for (const eng::Variant& entry : board_pieces(board)) {
        ++count.total;
        if (const eng::Object* piece = entry.as_object(); piece != nullptr && piece_locked(piece)) ++count.locked;
    }
    return count;
}

// The completion's steps, a frame apart when they follow a celebration:
// the counters and the HUD; the activity line, the save and the timed way
// home; the reward overlay, whose whole-window video, readied as the
// celebration started, shows its first picture at once.
constexpr int kCompletionSteps = 3;

}  // namespace

void StarlingmoorGameController::_on_start_pressed() {
    const std::int64_t now = now_ms();
    if (_puzzle_activation_started) {
        const std::int64_t age = now - _puzzle_activation_started_ms;
        if (age < QBK_START_LOCK_STALE_MS) {
            set_status("Loading puzzle...");
            log_line("START HELD AAA -> activation running age_ms=" + std::to_string(age));
            return;
        }
        _puzzle_activation_started = false;
        _puzzle_activation_started_ms = 0;
    }
    if (_qbk_start_pressed_measurement_ms_aaa == 0) {
        _qbk_start_pressed_measurement_ms_aaa = now;
        ++_qbk_start_request_serial_aaa;
    }
    _puzzle_activation_started = true;
    _puzzle_activation_started_ms = now;
    _qbk_refresh_fast_start_runtime_cache_aaa();
    _qbk_enter_exclusive_puzzle_runtime_start_aaa();
    _qbk_apply_universal_puzzle_viewport_fit_once_aaa();
    emit_signal(contract::start_requested);
    set_status("Loading puzzle...");
    _activate_puzzle_gameplay();
    defer([this] { run_own_if_offered(account::contract::request_global_start_if_ready); });
    finish_noncritical_start_ui_later();
}

eng::Task StarlingmoorGameController::finish_noncritical_start_ui_later() {
    // Past the frame that shows the new board: nothing it does is seen or
    // heard there (the setup's side panel is hidden already).
    for (int frame = 0; frame < 2; ++frame) {
        co_await eng::next_frame(this);
        if (!is_inside_tree()) co_return;
    }
    _qbk_finish_noncritical_start_ui_aaa();
}

void StarlingmoorGameController::_qbk_finish_noncritical_start_ui_aaa() {
    if (!is_inside_tree()) return;
    _qbk_keep_global_music_alive_aaa("start_pressed_deferred");
    review_practice()->hide_legacy_popups();
    if (qbk_visual_panel_auto_hide_on_puzzle_start) _qbk_hide_puzzle_visual_panel_for_gameplay_aaa();
}

bool StarlingmoorGameController::_qbk_live_puzzle_has_visible_pieces() const {
    if (_puzzle_hidden_for_learning_pause) return false;
    eng::Control* host = _runtime_puzzle_host.get();
    if (host == nullptr || !host->is_visible()) return false;
    eng::Node* board = _active_puzzle_board.get();
    if (board == nullptr || !host->is_ancestor_of(board)) return false;
    for (eng::Node* node = board; node != host; node = node->get_parent()) {
        if (auto* item = dynamic_cast<eng::CanvasItem*>(node); item && !item->is_visible()) return false;
    }
    if (!board_pieces(board).empty()) return true;
    auto* layer = dynamic_cast<eng::CanvasItem*>(board->get_node_or_null(eng::NodePath("PiecesLayer")));
    if (layer == nullptr) return false;
    return layer->is_visible() && layer->get_child_count() > 0;
}

eng::Task StarlingmoorGameController::_qbk_universal_start_verify(int pass) {
    for (;; ++pass) {
        if (_qbk_live_puzzle_has_visible_pieces() || pass >= QBK_START_VERIFY_MAX_PASSES_AAA) break;
        co_await eng::seconds(this, QBK_START_VERIFY_INTERVAL_SECONDS_AAA);
        if (!is_inside_tree()) co_return;
        // Someone else ended this activation (a daily limit, RESET, a return home).
        if (!_puzzle_activation_started) co_return;
    }
    const std::int64_t elapsed =
        _qbk_start_pressed_measurement_ms_aaa > 0 ? now_ms() - _qbk_start_pressed_measurement_ms_aaa : 0;
    _puzzle_activation_started = false;
    _puzzle_activation_started_ms = 0;
    _qbk_start_pressed_measurement_ms_aaa = 0;
    if (_qbk_live_puzzle_has_visible_pieces()) {
        set_status("Puzzle loaded");
        _qbk_hide_start_confirm_overlay_aaa();
        _qbk_start_touch_ack_active_aaa = false;
        _qbk_lock_home_and_setup_buttons_aaa(false);
        _qbk_release_page_action_lock_aaa("puzzle_loaded");
        log_line("START VISIBLE AAA -> pass=" + std::to_string(pass) + " ms=" + std::to_string(elapsed) +
                 " target_ms=" + std::to_string(QBK_START_VISIBLE_TARGET_MS_AAA));
        if (has_method(account::contract::foreground_render_priority)) {
            call(account::contract::foreground_render_priority, "visibility_pass");
        }
        co_return;
    }
    set_status("Puzzle loading delayed. Press START again.");
    _qbk_restore_start_touch_ack_aaa();
    _qbk_lock_home_and_setup_buttons_aaa(false);
    _qbk_release_page_action_lock_aaa("puzzle_load_timeout");
    log_line("START TIMEOUT AAA -> pass=" + std::to_string(pass) + " ms=" + std::to_string(elapsed));
}

void StarlingmoorGameController::_process(double delta) {
    review_practice()->hide_legacy_popups();
    review_practice()->process_hover(delta);
    _word_help.hint_idle_time += delta;
    if (get_viewport() != nullptr) {
        const eng::Vector2 size = get_viewport_rect().size;
        if (size.distance_to(_qbk_last_hud_viewport_size) > 2.0) {
            _qbk_last_hud_viewport_size = size;
            _apply_hud_clean_mobile_polish();
        }
        if (size.distance_to(_qbk_last_touch_polish_viewport_size_aaa) > QBK_DEVICE_POLISH_VIEWPORT_DELTA_AAA ||
            now_ms() - _qbk_last_touch_polish_ms_aaa > QBK_DEVICE_POLISH_REFRESH_MS_AAA) {
            _qbk_last_touch_polish_viewport_size_aaa = size;
            _qbk_last_touch_polish_ms_aaa = now_ms();
            const eng::Dictionary profile = device_profile_now();
            _qbk_apply_mobile_tablet_touch_polish_controller_aaa(size, profile.get(contract::profile_phone).to_bool(),
                                                                 profile.get(contract::profile_tablet).to_bool());
        }
    }
    if (now_ms() - _qbk_global_music_keepalive_last_ms > 1500) {
        _qbk_global_music_keepalive_last_ms = now_ms();
        _qbk_keep_global_music_alive_aaa("process_keepalive");
    }
    _aaa_track_daily_play_time(delta);
    if (eng::Node* board = _active_puzzle_board.get(); board != nullptr && celebration_due(board))
        _ready_reward_once_per_completion();

    _progress_poll_accum += delta;
    if (_progress_poll_accum < PROGRESS_POLL_SECONDS) return;
    _progress_poll_accum = 0.0;
    if (has_method(account::contract::note_store_writes)) call(account::contract::note_store_writes);
    eng::Node* board = _active_puzzle_board.get();
    if (board == nullptr) return;
    const LockCount count = lock_count(board);
    if (count.total > 0) {
        _update_runtime_hud_state(double(count.locked) / count.total);
        if (count.finished() && !_completion_follows_celebration && !celebration_due(board))
            _on_active_puzzle_completed();
    }
    if (_word_help.hint_idle_time >= HINT_IDLE_TRIGGER) {
        _trigger_soft_hint();
        _word_help.hint_idle_time = 0.0;
    }
}

void StarlingmoorGameController::_on_active_puzzle_completed() {
    if (!begin_completion()) return;
    for (int step = 0; step < kCompletionSteps; ++step) run_completion_step(step);
}

// The last piece glides home for a few light frames before its lock sets
// off the celebration: the reward video is opened and its first picture
// decoded on its worker then, rather than beside the celebration's first
// full-window frame, which that work slows. Once per completion: readying
// again would only ask the worker for the picture it holds.
void StarlingmoorGameController::_ready_reward_once_per_completion() {
    const std::pair now{_board_bind_serial, _completion_serial};
    if (_reward_readied_for == now) return;
    _reward_readied_for = now;
    _prepare_reward_video();
    _ready_reward_cinematic_overlay();
}

void StarlingmoorGameController::on_board_celebration_started() {
    if (_board_completion_seen || _completion_follows_celebration) return;
    _ready_reward_once_per_completion();
    complete_after_celebration(_board_bind_serial);
}

eng::Task StarlingmoorGameController::complete_after_celebration(std::uint64_t bind_serial) {
    _completion_follows_celebration = true;
    for (int frame = 0; frame <= bc::kCelebrationPartFrames; ++frame) co_await eng::next_frame(this);
    _completion_follows_celebration = false;
    // A board unbound or reset meanwhile is the poll's again.
    if (bind_serial != _board_bind_serial || !lock_count(_active_puzzle_board.get()).finished()) co_return;
    if (!begin_completion()) co_return;
    // Once begun, every step runs: the save among them.
    for (int step = 0; step < kCompletionSteps; ++step) {
        if (step > 0) co_await eng::next_frame(this);
        run_completion_step(step);
    }
}

bool StarlingmoorGameController::begin_completion() {
    if (_board_completion_seen) return false;
    _board_completion_seen = true;
    ++_completion_serial;
    _qbk_active_puzzle_is_completed_aaa = true;
    return true;
}

void StarlingmoorGameController::run_completion_step(int step) {
    switch (step) {
    case 0:
        review_practice()->capture();
        ++_puzzle_completed_total;
        if (language_world_selected()) {
            _qbk_language_route_position_aaa = std::max(0, _qbk_language_route_position_aaa) + 1;
            log_line("LANGUAGE ROUTE ADVANCED AAA -> position=" + std::to_string(_qbk_language_route_position_aaa));
        }
        _score_amount += score_reward_per_puzzle;
        ++_current_question_index;
        _qbk_active_index_authority_aaa = _current_question_index;
        ++_tiny_coin_units_buffer;
        _micro_award_puzzle_points();
        _update_runtime_hud_state(1.0);
        break;
    case 1:
        _add_activity_entry("Puzzle " + std::to_string(route_puzzle_number()) + " solved.");
        run_own_if_offered(account::contract::save_local_profile);
        if (_cycle_timer) _cycle_timer->stop();
        _qbk_return_to_home_after_completion_aaa(_board_bind_serial, _qbk_home_return_cleanup_serial_aaa);
        break;
    default:
        _show_reward_cinematic_overlay();
        break;
    }
}

eng::Task StarlingmoorGameController::_qbk_return_to_home_after_completion_aaa(std::uint64_t bind_serial,
                                                                            int home_return_serial) {
    co_await eng::seconds(this, std::max(2.95, qbk_reward_cinematic_video_show_seconds + 0.35));
    // A return home, a new START or a world pick since the completion leaves
    // the board bound anew (or not at all), and a page the player opened
    // since is theirs: this late return is stale.
    const auto shown = [](const eng::Control* page) { return page != nullptr && page->is_visible_in_tree(); };
    if (bind_serial != _board_bind_serial || home_return_serial != _qbk_home_return_cleanup_serial_aaa ||
        shown(_qbk_puzzle_select_panel.get()) || shown(_qbk_puzzle_visual_panel.get()) ||
        shown(_qbk_home_hub_panel.get())) {
        log_line("COMPLETION RETURN SKIPPED AAA -> the board changed since the completion");
        co_return;
    }
    _qbk_return_to_home_from_anywhere_aaa();
    set_status("Puzzle completed. Choose your next activity.");
    log_line("COMPLETION RETURN HOME AAA");
}

bool StarlingmoorGameController::_aaa_track_daily_play_time(double delta) {
    _aaa_daily_seconds_accum += delta;
    if (_aaa_daily_seconds_accum >= 1.0) {
        const int whole = int(_aaa_daily_seconds_accum);
        _daily_seconds_used += whole;
        _aaa_daily_seconds_accum -= whole;
    }
    return true;
}

std::string StarlingmoorGameController::_aaa_today_key() {
    const eng::clock::DateTime now = eng::clock::local_datetime();
    return eng::format("%04d-%02d-%02d", now.year, now.month, now.day);
}

void StarlingmoorGameController::_aaa_refresh_daily_window() {
    const std::string today = _aaa_today_key();
    if (today == _aaa_daily_limit_date) return;
    _aaa_daily_limit_date = today;
    _daily_seconds_used = 0;
    _aaa_daily_seconds_accum = 0.0;
    _aaa_daily_limit_reached = false;
}

// The session manager calls this when today's play time blocks a start: the
// player is told so and the START road's locks are freed.
void StarlingmoorGameController::_force_stop_daily_limit() {
    _aaa_daily_limit_reached = true;
    _puzzle_activation_started = false;
    _puzzle_activation_started_ms = 0;
    _qbk_start_pressed_measurement_ms_aaa = 0;
    _qbk_restore_start_touch_ack_aaa();
    _qbk_lock_home_and_setup_buttons_aaa(false);
    _qbk_release_page_action_lock_aaa("daily_limit");
    set_status(kDailyLimitStatus);
    log_line("DAILY LIMIT AAA -> start stopped");
}

void StarlingmoorGameController::_update_runtime_hud_state(double progress_ratio) {
    _sync_legacy_amounts_from_units();
    const int percent = int(std::lround(std::clamp(progress_ratio, 0.0, 1.0) * 100.0));
    update_hud(std::to_string(_score_amount), _format_money_units(_get_display_units()),
               _format_money_units(_bank_units), std::to_string(percent) + "%");
    // The puzzle's own number on the world's route (the picture cycle never
    // turns, and its picture count is not the route's length).
    set_status(eng::format("Puzzle %d • Solved %d • Score %d", route_puzzle_number(), _puzzle_completed_total,
                           _score_amount));
}

int StarlingmoorGameController::route_puzzle_number() const {
    return _puzzle_in_play_number > 0 ? _puzzle_in_play_number : std::max(1, _puzzle_completed_total + 1);
}

}  // namespace game::hub
