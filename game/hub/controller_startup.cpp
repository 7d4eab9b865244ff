// Start-up: inert until the intro hands over, then the post-intro
// initialisation in its fixed order, the first home page and the staged
// construction of the other screens, one per frame.
#include <algorithm>
#include <array>
#include <functional>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/freed_memory.h"
#include "game/account/country_table.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_contract.h"

namespace game::hub {

namespace {

// The screen steps of the staged construction, one per frame.
constexpr std::array<const eng::MethodName*, 7> kLaterScreenSteps{
    &later::build_account_panel,      &later::build_language_panel,    &later::build_lesson_panel,
    &later::build_dictionary_panel,   &later::build_admin_report_panel, &later::build_visual_side_panel,
    &later::build_reward_cinematic_overlay,
};
}  // namespace

// Leaves the controller hidden, with frame, physics and input processing off. What remains active
// is the deferred search for intro sources and the music prefetch. Frame processing comes back on
// at the end of the post-intro initialisation, so per-frame code can rely on the set-up having
// run.
void StarlingmoorGameController::_ready() {
    hide();
    set_process(false);
    set_physics_process(false);
    set_process_input(false);
    set_process_unhandled_input(false);
    set_anchors_preset(PRESET_FULL_RECT);
    // Deferred, so the tree is searched after this call has returned and not in the middle of the
    // node's own set-up.
    defer([this] { _connect_intro_handoff_sources(); });
    prefetch_global_music();
    log_line("COLD BOOT INERT AAA -> waiting for Intro handoff; zero Home/Dictionary/Profile/Server/Puzzle construction");
}

// Picks a search root in falling order of preference: the configured path, the current scene, the
// tree's root. It then walks the whole subtree with its own stack instead of recursion and
// connects to each node that has the handoff signal, so more than one source may be connected.
void StarlingmoorGameController::_connect_intro_handoff_sources() {
    _intro_sources.clear();
    eng::SceneTree* tree = get_tree();
    if (tree == nullptr) return;
    eng::Node* search_root = get_node_or_null(intro_root_search_from);
    if (search_root == nullptr) search_root = tree->get_current_scene();
    if (search_root == nullptr) search_root = tree->get_root();
    if (search_root == nullptr) return;
    std::vector<eng::Node*> stack{search_root};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        if (node->has_signal(intro::contract::intro_handoff_requested)) {
            // Binding the node hands it to the receiver as source_node, so the handler can log
            // which source fired.
            const eng::Callable receiver =
                eng::Callable(this, std::string(contract::on_intro_handoff_requested)).bind_args(node);
            // A source is recorded when connect reports success, so the count logged below is of
            // working connections, not of nodes that merely have the signal.
            if (node->connect(intro::contract::intro_handoff_requested, receiver)) _intro_sources.emplace_back(node);
        }
        // Children are pushed whether or not their parent matched, so a source nested inside
        // another source is found too.
        for (eng::Node* child : node->get_children()) stack.push_back(child);
    }
    log_line("intro handoff sources connected = " + std::to_string(_intro_sources.size()));
}

// The first handoff wins. The flag is set before the first co_await, so a second source firing
// while the initialisation is suspended returns at once and the intro is not ended twice.
eng::Task StarlingmoorGameController::_on_intro_handoff_requested(eng::Node* source_node) {
    if (_handoff_seen) co_return;
    _handoff_seen = true;
    log_line("handoff received from " + (source_node != nullptr ? source_node->get_path() : std::string("unknown")));
    co_await _qbk_initialize_after_intro_handoff_aaa();
    // The awaited task can span frames, and the controller may have left the tree by then; the
    // steps below work on the live scene.
    if (!is_inside_tree()) co_return;
    show_panel();
    // The music is taken over before the intro's removal is even queued, while its stream can
    // still be found.
    _qbk_adopt_working_intro_music_stream_aaa("handoff_before_intro_kill");
    defer([this] { _qbk_force_kill_intro(); });
    defer([this] { _qbk_enter_home_first_page_aaa(); });
}

// Runs its body once. A caller arriving after completion returns at once; one arriving between
// start and completion waits frame by frame, and gives up if the controller leaves the tree. Past
// the started flag the body never suspends, so its direct calls run in one stretch, in the order
// written.
eng::Task StarlingmoorGameController::_qbk_initialize_after_intro_handoff_aaa() {
    if (_qbk_post_intro_boot_complete_aaa) co_return;
    if (_qbk_post_intro_boot_started_aaa) {
        while (!_qbk_post_intro_boot_complete_aaa && is_inside_tree()) co_await eng::next_frame(this);
        co_return;
    }
    _qbk_post_intro_boot_started_aaa = true;
    _qbk_post_intro_boot_start_ms_aaa = std::int64_t(eng::clock::ticks_msec());
    log_line("POST-INTRO BOOT START AAA");

    // An empty path, a missing node and a node that is not a Control all end as a null host page.
    _host_page = dynamic_cast<eng::Control*>(background_page_path.empty() ? nullptr
                                                                          : get_node_or_null(background_page_path));
    _build_country_indexes();
    _build_runtime_overlay();
    // Deferred steps in this body run after its direct ones, even those written further down.
    defer([this] { review_practice()->hide_legacy_popups(); });
    run_own_if_offered(later::dictionary_boot_skip_heavy_merge);
    defer([this] { _qbk_finish_post_home_deferred_boot_aaa(); });
    defer([this] { _qbk_attach_runtime_owner_bridge_aaa(); });
    // The first HUD texts go in before the puzzle cycle's set-up, whose refresh
    // then shows the real start amounts (a new player's $5.00 wallet).
    update_hud(initial_score_text, initial_wallet_text, initial_bank_text, initial_progress_text);
    _init_puzzle_cycle_data();
    defer([this] { _qbk_finalize_stage2_asset_hud_aaa(); });
    // Hidden again once built; the handoff handler shows the panel after this task returns.
    hide_panel();
    defer([this] { _auto_apply_device_defaults(); });
    defer([this] { run_own_if_offered(later::load_local_profile); });
    defer([this] { run_own_if_offered(later::request_global_restore); });
    run_own_if_offered(later::init_gate);
    review_practice()->load_profile();
    run_own_if_offered(later::connect_global_session_sync);
    _qbk_apply_5sec_boot_warmup_budget_aaa("post_intro_handoff");

    // Set only after every direct step, because callers waiting above poll this flag; frame
    // processing starts after it.
    _qbk_post_intro_boot_complete_aaa = true;
    _qbk_post_intro_boot_complete_ms_aaa = std::int64_t(eng::clock::ticks_msec());
    set_process(true);
    log_line("POST-INTRO BOOT COMPLETE AAA -> ms=" +
             std::to_string(std::max<std::int64_t>(0, _qbk_post_intro_boot_complete_ms_aaa -
                                                          _qbk_post_intro_boot_start_ms_aaa)));
    log_line("commander ready after Intro");
}

// Maps each country's upper-case code and lower-case name to its row number, so a lookup must fold
// case the same way: a code "de" in row 3 is found as "DE" and yields 3. If two rows share a key,
// the later one wins.
void StarlingmoorGameController::_build_country_indexes() {
    _country_index_by_code.clear();
    _country_index_by_name.clear();
    const auto& rows = account::CountryTable::shared().rows();
    for (int i = 0; i < int(rows.size()); ++i) {
        _country_index_by_code[eng::to_upper(rows[i].code)] = i;
        _country_index_by_name[eng::to_lower(rows[i].name)] = i;
    }
}

void StarlingmoorGameController::_qbk_enter_home_first_page_aaa() {
    if (_root) _root->show();
    // The second argument also makes the hidden host ignore the pointer.
    set_hidden(_runtime_puzzle_host.get(), true);
    if (_active_puzzle_board) {
        if (auto* item = dynamic_cast<eng::CanvasItem*>(_active_puzzle_board.get())) item->hide();
    }
    set_hidden(_qbk_puzzle_visual_panel.get(), true);
    if (_qbk_puzzle_select_panel) _qbk_puzzle_select_panel->hide();
    if (_qbk_home_hub_panel) {
        _qbk_open_home_hub_one_frame_aaa();
    } else {
        // Without a hub panel yet, the same call waits for the deferred queue instead of running
        // inside this one.
        defer([this] { _qbk_open_home_hub_one_frame_aaa(); });
    }
    if (_qbk_back_home_button) set_hidden(_qbk_back_home_button.get(), true);
    set_status(_qbk_daily_home_status_text_aaa());
    _qbk_apply_mobile_polish_external_aaa();
    _qbk_keep_global_music_alive_aaa("home_first_page");
    log_line("HOME FIRST PAGE AAA -> Home Hub is the first visible page");
}

// Unlike the initialisation task, a second call does not wait for the first; it simply returns.
eng::Task StarlingmoorGameController::_qbk_finish_post_home_deferred_boot_aaa() {
    if (_qbk_post_home_deferred_boot_complete_aaa || _qbk_post_home_deferred_boot_started_aaa) co_return;
    _qbk_post_home_deferred_boot_started_aaa = true;
    if (!is_inside_tree()) co_return;
    // The hub's reveal and its first paint take a frame of their own.
    co_await eng::frames(this, 2);
    // The panel may exist already if something opened it during the two frames above.
    if (!_qbk_puzzle_select_panel) _qbk_build_puzzle_select_panel_aaa();
    co_await eng::next_frame(this);
    // A step that is not offered still uses its frame. The table holds addresses of the shared
    // names, so the test for the dictionary step compares pointers, not text.
    for (const eng::MethodName* step : kLaterScreenSteps) {
        run_own_if_offered(*step);
        // The dictionary's frame makes the drawer that owns its screen.
        if (step == &later::build_dictionary_panel) _qbk_get_dictionary_visual_panel_aaa();
        co_await eng::next_frame(this);
    }
    // Awaited to the end, so the passes below find the screens and systems already made.
    co_await _qbk_boot_aaa_experience_systems();
    // The passes over every screen, one a frame, in their order.
    const std::array<std::function<void()>, 4> passes{
        [this] { _qbk_apply_final_text_readability_polish_aaa(); }, [this] { review_practice()->apply_layout(); },
        [this] { _apply_hud_clean_mobile_polish(); }, [this] { _qbk_android_touch_controls_rescue_aaa(); }};
    // The wait comes before each pass, so the first one does not share a frame with the work that
    // came before it. The array lives in the coroutine's frame and survives these waits.
    for (const std::function<void()>& pass : passes) {
        co_await eng::next_frame(this);
        pass();
    }
    _qbk_post_home_deferred_boot_complete_aaa = true;
    log_line("POST-HOME DEFERRED BOOT COMPLETE AAA");
    ready_world_page_pixels();
    // The intro and the start-up's decoding are behind us: their freed memory goes back.
    defer([] { eng::release_freed_memory(); });
}

// Repeats layout passes that start-up also runs, so a resized window is laid out by the same
// rules. They are deferred to keep layout work out of the size notification itself.
void StarlingmoorGameController::size_changed_notify() {
    defer([this] { _apply_hud_clean_mobile_polish(); });
    queue_readability_pass();
    defer([this] { _qbk_force_home_gold_white_strip_final_aaa(); });
    defer([this] { _qbk_finalize_stage2_asset_hud_aaa(); });
    defer([this] { review_practice()->apply_layout(); });
    defer([this] { _qbk_apply_mobile_polish_external_aaa(); });
    defer([this] { _qbk_update_global_music_button_layout_aaa(); });
}

}  // namespace game::hub
