// The controller's reflection table, its value lists and the small helpers
// every other file of the controller shares.
#include "engine/os/log.h"
#include "engine/os/settings.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/account/controller_account.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "game/services/game_server_address.h"

namespace game::hub {

// Components run from 0 to 1 in the order red, green, blue, alpha. The third colour, 0.72, 0.91,
// 0.6, is about 184, 232, 153 on a 0 to 255 scale.
const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_PANEL_AAA{0.93, 1.0, 0.82, 1.0};
const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_GOLD_AAA{1.0, 0.92, 0.04, 1.0};
const eng::Color StarlingmoorGameController::QBK_GLOBAL_RELEASE_BG_PISTACHIO_AAA{0.72, 0.91, 0.6, 1.0};

// Like the three lists after it, this one is built on the first call and shared from then on, so
// the returned reference stays valid and callers need no copy.
const std::vector<int>& StarlingmoorGameController::QBK_PUZZLE_VISUAL_COUNTS() {
    static const std::vector<int> counts{12, 24, 48, 96, 144, 192};
    return counts;
}
const std::vector<std::string>& StarlingmoorGameController::QBK_PUZZLE_VISUAL_STYLES() {
    static const std::vector<std::string> styles{"classic", "wavy", "interlock", "rounded", "hexagon", "floral", "star"};
    return styles;
}
const std::vector<std::string>& StarlingmoorGameController::QBK_PUZZLE_VISUAL_THEMES() {
    static const std::vector<std::string> themes{"turquoise", "sky", "mint", "pastel", "rainbow"};
    return themes;
}
const std::vector<std::string>& StarlingmoorGameController::QBK_PUZZLE_SIZE_MODES() {
    static const std::vector<std::string> modes{"auto_fullscreen", "comfortable", "large", "giant"};
    return modes;
}

// Makes signals, fields and methods reachable by name. run_own_if_offered asks has_method before
// it calls, so a start-up step whose name is registered neither here nor by one of the bind
// helpers is skipped without an error. When a method's parameters change, its argument names and
// defaults here must change with them.
void StarlingmoorGameController::bind_members(eng::ClassInfo& c) {
    using Self = StarlingmoorGameController;
    // The first four signals carry no argument; the last two declare one each, and an emitter has
    // to pass it.
    c.signal(contract::start_requested);
    c.signal(contract::stop_requested);
    c.signal(contract::resume_requested);
    c.signal(contract::account_requested);
    c.signal(contract::language_changed, {"locale_code"});
    c.signal(contract::profile_saved, {"payload"});

    // The string is the name that outside users go by, and it is independent of the C++ field.
    // Renaming the field is harmless to them; changing the string is not.
    c.property("debug_prints", &Self::debug_prints);
    c.property("background_page_path", &Self::background_page_path);
    c.property("intro_root_search_from", &Self::intro_root_search_from);
    c.property("title_text", &Self::title_text);
    c.property("initial_score_text", &Self::initial_score_text);
    c.property("initial_wallet_text", &Self::initial_wallet_text);
    c.property("initial_bank_text", &Self::initial_bank_text);
    c.property("initial_progress_text", &Self::initial_progress_text);
    c.property("puzzle_image_path", &Self::puzzle_image_path);
    c.property("puzzle_image_count", &Self::puzzle_image_count);
    c.property("puzzle_auto_advance_delay", &Self::puzzle_auto_advance_delay);
    c.property("solved_puzzles_per_reward_batch", &Self::solved_puzzles_per_reward_batch);
    c.property("reward_per_batch_cents", &Self::reward_per_batch_cents);
    c.property("wrong_click_penalty_cents", &Self::wrong_click_penalty_cents);
    c.property("score_reward_per_puzzle", &Self::score_reward_per_puzzle);
    c.property("micro_economy_enabled", &Self::micro_economy_enabled);
    c.property("micro_points_per_puzzle", &Self::micro_points_per_puzzle);
    c.property("qbk_reward_cinematic_video_show_seconds", &Self::qbk_reward_cinematic_video_show_seconds);
    // These names come from the shared contract instead of literals, so both sides of a lookup use
    // one spelling. The field behind a name may be spelled differently.
    c.property(contract::selected_piece_count, &Self::qbk_selected_piece_count);
    c.property(contract::selected_piece_style, &Self::qbk_selected_piece_style);
    c.property(contract::selected_background_theme, &Self::qbk_selected_background_theme);
    c.property(contract::selected_puzzle_size_mode, &Self::qbk_selected_puzzle_size_mode);
    c.property(contract::selected_puzzle_mode, &Self::_qbk_selected_puzzle_mode);
    c.property("qbk_visual_panel_side", &Self::qbk_visual_panel_side);
    c.property("qbk_visual_panel_auto_hide_on_puzzle_start", &Self::qbk_visual_panel_auto_hide_on_puzzle_start);
    c.property("kids_visual_card_system_script_path", &Self::kids_visual_card_system_script_path);
    c.property("pronunciation_audio_manager_script_path", &Self::pronunciation_audio_manager_script_path);
    c.property("dictionary_visual_panel_script_path", &Self::dictionary_visual_panel_script_path);
    c.property("reward_feedback_system_script_path", &Self::reward_feedback_system_script_path);
    c.property("mobile_ux_polish_manager_script_path", &Self::mobile_ux_polish_manager_script_path);
    c.property("daily_loop_manager_script_path", &Self::daily_loop_manager_script_path);
    c.property("onboarding_cinematic_director_script_path", &Self::onboarding_cinematic_director_script_path);
    c.property("global_visual_dictionary_engine_script_path", &Self::global_visual_dictionary_engine_script_path);
    c.property("qbk_global_music_enabled", &Self::qbk_global_music_enabled);
    c.property("qbk_global_music_initially_on", &Self::qbk_global_music_initially_on);
    c.property("qbk_global_music_volume_db", &Self::qbk_global_music_volume_db);
    c.property("qbk_global_music_file_path", &Self::qbk_global_music_file_path);
    c.property("qbk_global_music_button_visible", &Self::qbk_global_music_button_visible);
    c.property("qbk_global_music_button_size", &Self::qbk_global_music_button_size);
    c.property("qbk_global_music_button_margin", &Self::qbk_global_music_button_margin);
    c.property("qbk_global_music_bus", &Self::qbk_global_music_bus);
    c.property("save_file_path", &Self::save_file_path);
    c.property("qbk_api_prefix", &Self::qbk_api_prefix);
    c.property("qbk_request_timeout_sec", &Self::qbk_request_timeout_sec);
    c.property("dictionary_auto_scan_folder_path", &Self::dictionary_auto_scan_folder_path);
    c.property("dictionary_enable_folder_scan", &Self::dictionary_enable_folder_scan);
    c.property("dictionary_server_translate_enabled", &Self::dictionary_server_translate_enabled);
    c.property("dictionary_server_translate_route", &Self::dictionary_server_translate_route);
    c.property("dictionary_server_cache_file_path", &Self::dictionary_server_cache_file_path);
    c.property("dictionary_server_request_timeout_sec", &Self::dictionary_server_request_timeout_sec);

    // Running state is bound straight to its fields, with no setter between. Writing
    // _wallet_amount by name therefore changes the number alone; the HUD shows it only once
    // something refreshes the text.
    c.property("_puzzle_completed_total", &Self::_puzzle_completed_total);
    c.property("_current_question_index", &Self::_current_question_index);
    c.property("_qbk_active_index_authority_aaa", &Self::_qbk_active_index_authority_aaa);
    c.property("_daily_seconds_used", &Self::_daily_seconds_used);
    c.property("_puzzle_cycle_index", &Self::_puzzle_cycle_index);
    c.property("_score_amount", &Self::_score_amount);
    c.property("_wallet_amount", &Self::_wallet_amount);
    c.property("_bank_amount", &Self::_bank_amount);
    c.property("_qbk_language_route_position_aaa", &Self::_qbk_language_route_position_aaa);
    c.property("_selected_country_code", &Self::_selected_country_code);
    c.property("_selected_locale_code", &Self::_selected_locale_code);
    c.property("account_key", &Self::account_key);
    c.property("device_id", &Self::device_id);
    c.property("global_user_id", &Self::global_user_id);

    // The method is a coroutine, so the wrapper drops its task and the emitter does not wait for
    // the initialisation. The empty default lets the method be called without a source; the
    // handler then logs "unknown".
    c.method(contract::on_intro_handoff_requested,
             [](Self& self, eng::Node* source) { self._on_intro_handoff_requested(source); }, {"source_node"},
             {eng::Variant()});
    c.method(contract::update_hud, &Self::update_hud, {"score", "wallet", "bank", "progress"});
    c.method(contract::show_panel, &Self::show_panel);
    c.method(contract::hide_panel, &Self::hide_panel);
    c.method(contract::has_profile, &Self::has_profile);
    c.method(contract::open_home_hub, &Self::_qbk_open_home_hub_aaa);
    c.method(contract::hide_home_panels_before_runtime_action, &Self::_qbk_hide_home_panels_before_runtime_action_aaa);
    c.method(contract::open_puzzle_select_panel, &Self::_qbk_open_puzzle_select_panel_aaa);
    c.method(contract::make_top_button, &Self::_make_top_button, {"caption"});
    c.method(contract::make_button, &Self::_make_button, {"caption", "minimum_size"});
    c.method(contract::make_caption, &Self::_make_caption, {"text"});
    // The style maker needs no controller, so a lambda takes the place of a member pointer. It
    // also widens the result to a StyleBox reference, the general type that callers by name
    // receive.
    c.method(contract::make_home_panel_style, [](Self&) { return eng::Ref<eng::StyleBox>(_qbk_make_home_panel_style_aaa()); });
    c.method(contract::normalize_email_text, [](Self&, const std::string& raw) { return _qbk_normalize_email_text(raw); },
             {"raw"});
    c.method(contract::ui_text, &Self::_qbk_ui_text, {"key", "locale_code"});
    c.method(contract::refresh_language_ui, &Self::_refresh_language_ui);
    c.method(contract::apply_locale_from_country, &Self::_apply_locale_from_country, {"country_code"});
    c.method(contract::save_language_selection, &Self::_save_language_selection);
    // Defaults fill parameters from the end: a call with just a reason holds the lock for
    // QBK_PAGE_ACTION_LOCK_MS_AAA milliseconds.
    c.method(contract::try_page_action_lock, &Self::_qbk_try_page_action_lock_aaa, {"reason", "hold_ms"},
             {QBK_PAGE_ACTION_LOCK_MS_AAA});
    c.method(contract::release_page_action_lock, &Self::_qbk_release_page_action_lock_aaa, {"reason"}, {std::string()});
    c.method(contract::show_start_touch_ack, &Self::_qbk_show_start_touch_ack_aaa);
    c.method(contract::restore_start_touch_ack, &Self::_qbk_restore_start_touch_ack_aaa);
    c.method(contract::lock_home_and_setup_buttons, &Self::_qbk_lock_home_and_setup_buttons_aaa, {"locked"});
    // The board must be given, while rebuild_now falls back to false, so a rebuild at once has to
    // be asked for.
    c.method(contract::apply_puzzle_visual_preferences, &Self::_qbk_apply_puzzle_visual_preferences_aaa,
             {"board", "rebuild_now"}, {false});
    c.method(contract::hide_puzzle_visual_panel_for_gameplay, &Self::_qbk_hide_puzzle_visual_panel_for_gameplay_aaa);
    // These helpers add further entries to the same table, as do the two at the end of this
    // function.
    bind_word_help(c);
    bind_server_translation(c);

    c.method(contract::start_from_puzzle_setup, &Self::_qbk_start_from_puzzle_setup_aaa);
    c.method(contract::return_to_home_from_anywhere, &Self::_qbk_return_to_home_from_anywhere_aaa);
    c.method(contract::force_stop_daily_limit, &Self::_force_stop_daily_limit);
    c.method(contract::aaa_register_wrong_action, &Self::aaa_register_wrong_action, {"_is_critical"}, {false});
    c.method(contract::live_puzzle_has_visible_pieces, &Self::_qbk_live_puzzle_has_visible_pieces);
    c.method(contract::on_player_action, &Self::qbk_on_player_action);
    c.method(contract::on_wrong_drop, &Self::qbk_on_wrong_drop);
    c.method(contract::find_puzzle_session_manager, &Self::_qbk_find_puzzle_session_manager_final);
    // This entry and the next are steps of the staged construction after start-up. Without them
    // has_method would answer no, and those screens would not be made by that sequence.
    c.method(later::build_reward_cinematic_overlay, &Self::_build_reward_cinematic_overlay);
    c.method(later::build_visual_side_panel, &Self::_qbk_build_puzzle_visual_side_panel_aaa);
    c.method(contract::show_how_to_use_panel, &Self::_qbk_show_how_to_use_panel_aaa);
    // A caller that gives no reason is recorded under "runtime".
    c.method(contract::qbk_maybe_push_runtime_state_aaa, &Self::_qbk_maybe_push_runtime_state_aaa, {"reason"},
             {std::string("runtime")});
    // An import without the second argument passes false for replace_existing.
    c.method(review::contract::import_review_snapshots, &Self::_qbk_import_review_completed_snapshots_aaa,
             {"items", "replace_existing"}, {false});
    c.method(contract::import_review_memory_tail, &Self::_qbk_import_review_memory_tail_aaa, {"items"});
    // Given a getter and no setter, so the panel can be read by name but not replaced. The cast to
    // Node comes first so that the variant holds a plain node, whatever the panel's own class is.
    c.property(contract::lesson_panel,
               [](const Self& self) { return eng::Variant(static_cast<eng::Node*>(self.review_panel())); });
    c.method(review::contract::show_review_panel, &Self::_on_learn_button_pressed);
    c.method(review::contract::review_active_dictionary_word, &Self::_qbk_review_active_dictionary_word_aaa);
    c.method(review::contract::current_lesson_word, &Self::_get_current_lesson_word);
    c.method(contract::select_country_everywhere, &Self::_select_country_everywhere, {"country_code"});
    c.method(contract::select_age_option, &Self::_select_age_option, {"age_value"});
    c.method(contract::get_current_sentence_text, &Self::_get_current_sentence_text);
    c.method(contract::get_current_puzzle_path, &Self::_get_current_puzzle_path);
    c.method(contract::get_primary_email, &Self::_qbk_get_primary_email);
    account::bind_controller_account(c);
    bind_review_link(c);
}

// Asked of the settings on each call; the controller keeps no copy of its own that could go stale.
std::string StarlingmoorGameController::qbk_hmac_secret() const {
    return eng::settings::setting(kHmacSecretSetting);
}

std::string StarlingmoorGameController::qbk_api_base_url() const { return services::game_server_base_url(); }

// The switch silences the printing only. Callers have already built the string by then, so costly
// text does not belong in code that runs every frame.
void StarlingmoorGameController::log_line(const std::string& line) const {
    eng::log::print_if(debug_prints, "[Starlingmoor] " + line);
}

// The function runs after the current call has returned. Capture by value or capture the
// controller, never a local by reference, since the local is gone by then.
void StarlingmoorGameController::defer(std::function<void()> fn) { call_deferred_fn(std::move(fn)); }

// True means that the method existed and was called, not that it succeeded: its result is dropped.
// If the method is a coroutine, the caller goes on without waiting for it.
bool StarlingmoorGameController::run_own_if_offered(std::string_view method) {
    if (!has_method(method)) return false;
    call(method);
    return true;
}

// Keeps the ordinary status apart from the save failure notice and joins them only for display.
// With the notice "Not saved" and the status "Ready", the label reads "Not saved  |  Ready"; a
// later status "Loading" replaces just the second half, so routine messages cannot push the notice
// away.
void StarlingmoorGameController::set_status(const std::string& text) {
    // Text equal to the notice itself is not taken as the ordinary status; otherwise the label
    // would show the notice twice.
    if (text != _save_failure_notice) _status_usual_text = text;
    // The text is stored before this check, so a status set before the label exists is kept, and
    // the next call that finds a label can build on it.
    if (!_status_label) return;
    std::string shown = _status_usual_text;
    if (!_save_failure_notice.empty()) {
        shown = shown.empty() ? _save_failure_notice : _save_failure_notice + "  |  " + shown;
    }
    _status_label->set_text(shown);
    // New text may be wider than the old, so the line has to be fitted again.
    queue_status_fit();
}

// Setting or clearing the notice redraws the line around the unchanged ordinary status: with an
// empty notice, "Not saved  |  Ready" goes back to "Ready". An unchanged notice returns early and
// costs no new fit.
void StarlingmoorGameController::set_save_failure_notice(const std::string& notice) {
    if (notice == _save_failure_notice) return;
    _save_failure_notice = notice;
    // The new notice must be stored before this call, because set_status reads it to compose the
    // line. Passing the field to a function that assigns the same field is harmless.
    set_status(_status_usual_text);
}

// Merges requests: three status changes before the deferred queue runs lead to one fit, which
// measures the last text.
void StarlingmoorGameController::queue_status_fit() {
    if (_status_fit_queued) return;
    _status_fit_queued = true;
    defer([this] {
        // Cleared before the fit, not after, so a request made while fitting queues another round
        // and is not lost.
        _status_fit_queued = false;
        fit_status_line();
    });
}

// Returns what the label holds, including any notice in front. Do not feed it back to set_status
// while a notice stands: "Not saved  |  Ready" would become the ordinary status and get the notice
// a second time.
std::string StarlingmoorGameController::status_text() const {
    return _status_label ? _status_label->get_text() : std::string();
}

// Accepts null, so callers can pass the pointer of a reference that may be empty. With
// pass_pointer a Control also stops taking the pointer. Nothing here undoes that, so code that
// shows the item again and wants clicks must set the filter itself.
void StarlingmoorGameController::set_hidden(eng::CanvasItem* item, bool pass_pointer) {
    if (item == nullptr) return;
    item->hide();
    if (auto* control = dynamic_cast<eng::Control*>(item); control && pass_pointer) {
        control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    }
}

// Keeps the order but closes the gaps: from A, empty, C it returns A, C, and C moves from index 2
// to index 1. An index into the result matches the source list only while nothing was dropped. The
// pointers own nothing, so ask for a fresh list instead of storing one.
std::vector<eng::Button*> StarlingmoorGameController::alive(const std::vector<Ref<eng::Button>>& list) {
    std::vector<eng::Button*> out;
    for (const auto& ref : list) {
        if (ref) out.push_back(ref.get());
    }
    return out;
}

// Buttons that are not there are left out, so a position in this list does not identify a button.
std::vector<eng::Button*> StarlingmoorGameController::home_buttons() const {
    return alive({_qbk_home_play_puzzle_button, _dictionary_button, _qbk_home_review_button, _qbk_how_to_use_button,
                  _language_button, _account_button, _qbk_home_rewards_button, _qbk_home_private_button});
}
std::vector<eng::Button*> StarlingmoorGameController::world_cards() const { return alive(_qbk_world_card_buttons); }
std::vector<eng::Button*> StarlingmoorGameController::piece_count_chips() const {
    return alive(_qbk_piece_count_buttons);
}
std::vector<eng::Button*> StarlingmoorGameController::piece_style_chips() const {
    return alive(_qbk_piece_style_buttons);
}

// Every name other than "score", "wallet" and "bank" falls through to progress, a misspelt one
// included. The pointer picks the field without copying its reference.
std::string StarlingmoorGameController::hud_value(std::string_view which) const {
    const Ref<eng::Label>* label = which == "score"    ? &_score_value
                                   : which == "wallet" ? &_wallet_value
                                   : which == "bank"   ? &_bank_value
                                                       : &_progress_value;
    // A label that has not been built reads as an empty string, which a caller cannot tell from a
    // label without text.
    return *label ? (*label)->get_text() : std::string();
}

// An unknown name gives null, unlike hud_value with its fallback, and so does a known name whose
// button is not built yet. Callers must check the result, and they do not own it.
eng::Button* StarlingmoorGameController::setup_button(std::string_view which) const {
    if (which == "world_back") return _qbk_puzzle_select_close_button.get();
    if (which == "next") return _qbk_puzzle_world_next_button_aaa.get();
    if (which == "options_back") return _qbk_puzzle_options_back_button_aaa.get();
    if (which == "start") return _qbk_puzzle_setup_start_button_aaa.get();
    return nullptr;
}

}  // namespace game::hub
