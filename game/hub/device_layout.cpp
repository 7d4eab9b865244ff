// The device profile and the responsive layout passes: the screens are built
// for one reference layout and these passes fit them to the viewport. They
// build nothing and skip every node that does not exist; running a pass
// twice on the same viewport changes nothing the second time.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/system.h"
#include "engine/render/viewport.h"
#include "game/board/board_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

namespace keys {
// The phone and tablet keys are the contract's own because the frame loop reads those two entries
// through contract::profile_phone and contract::profile_tablet; a second spelling here would have
// to be kept equal by hand.
constexpr eng::KeyName phone = contract::profile_phone, tablet = contract::profile_tablet;
constexpr eng::KeyName tier{"tier"}, laptop{"laptop"}, portrait{"portrait"},
    compact{"compact"}, mobile_os{"mobile_os"}, min_axis{"min_axis"}, max_axis{"max_axis"};
}  // namespace keys

// The name is lower-cased first, so "Android" and "iOS" match in whatever case the system reports
// them; the substring test also takes longer names that contain "mobile".
bool platform_is_mobile() {
    const std::string os = eng::to_lower(eng::system::os_name());
    return os == "android" || os == "ios" || os.find("mobile") != std::string::npos;
}

// The panels are looked up by property name, and a property the controller does not have gives
// null, so a caller must test the result before placing anything.
eng::Control* screen_property(const eng::Object* controller, const eng::KeyName& property) {
    return controller->has_property(property) ? controller->get(property).as<eng::Control>() : nullptr;
}

bool visible(const eng::CanvasItem* item) { return item != nullptr && item->is_visible(); }

// The HUD strip's band from a pass's top and bottom: on a short window it
// moves up under the lower HOME (and the coin counter level with it, a
// little taller) and loses height, never below a finger's.
std::pair<double, double> hud_strip_band(eng::Vector2 view, double top, double bottom) {
    // A scale of 1 or more leaves the band as given: 88 to 144 goes back as 88 to 144.
    if (short_window_scale(view.y) >= 1) return {top, bottom};
    const double below_home = StarlingmoorGameController::top_bar_height(view) + 2;
    // On a short window the given top counts only through the height. The HUD pass (top 88) and
    // the touch pass (top 117) therefore start the strip at the same place and differ only in the
    // height they ask for, 56 against 58 on a phone.
    return {below_home, below_home + short_window_height(bottom - top, view.y)};
}

}  // namespace

// The result depends on nothing but the two arguments, so equal input gives an equal profile. The
// tiers exclude each other and are tested from phone upward: 1280x720 on a desktop system is a
// tablet by its short side of 720, 1600x1000 is a laptop and 1920x1080 a desktop.
eng::Dictionary StarlingmoorGameController::_qbk_device_profile_aaa(eng::Vector2 viewport_size, bool mobile_os) {
    const double min_axis = std::min(viewport_size.x, viewport_size.y), max_axis = std::max(viewport_size.x, viewport_size.y);
    const bool portrait = viewport_size.y > viewport_size.x;
    // The same size can land in two tiers: 800x1280 is a phone on a mobile system (800 is within
    // 820), but a tablet in a desktop window, where the short side is over 540 and the long one
    // over 1100.
    const bool phone = (mobile_os && min_axis <= 820) || min_axis <= 540 || (portrait && max_axis <= 1100);
    // A mobile system that is not a phone is a tablet at any size, so laptop and desktop come up
    // only on other systems.
    const bool tablet = !phone && (mobile_os || min_axis <= 900 || (portrait && max_axis <= 1400));
    const bool laptop = !phone && !tablet && max_axis <= 1600;
    // Compact is a separate question from the tier: a 1200x1900 window on a desktop system has the
    // tier "desktop" and is still compact, because it is portrait.
    const bool compact = phone || portrait || viewport_size.x <= 980 || viewport_size.y <= 760;
    const char* tier = phone ? "phone" : tablet ? "tablet" : laptop ? "laptop" : "desktop";
    return eng::Dictionary{{keys::tier, tier},         {keys::phone, phone},       {keys::tablet, tablet},
                           {keys::laptop, laptop},     {keys::portrait, portrait}, {keys::compact, compact},
                           {keys::mobile_os, mobile_os}, {keys::min_axis, min_axis}, {keys::max_axis, max_axis}};
}

// This reads the live viewport, so a caller checks get_viewport() first, as the HUD pass and the
// frame loop do.
eng::Dictionary StarlingmoorGameController::device_profile_now() const {
    return _qbk_device_profile_aaa(get_viewport_rect().size, platform_is_mobile());
}

// English captions are set here directly; any other base locale leaves the captions to
// label_top_bar_buttons. Both layout passes call this, so captions set elsewhere last until the
// next pass.
void StarlingmoorGameController::label_shared_buttons() {
    if (_qbk_locale_base(_selected_locale_code) != "en") {
        label_top_bar_buttons();
        return;
    }
    if (_account_button) _account_button->set_text("MY ACCOUNT");
    if (_language_button) _language_button->set_text("LANGUAGE");
    if (_dictionary_button) _dictionary_button->set_text("DICTIONARY");
}

void StarlingmoorGameController::_qbk_apply_universal_puzzle_viewport_fit_aaa() {
    if (get_viewport() == nullptr) return;
    const eng::Vector2 view = get_viewport_rect().size;
    if (view.x <= 1 || view.y <= 1) return;
    if (eng::Control* host = _runtime_puzzle_host.get()) {
        // The host fills the window; the board's live layout keeps the
        // margins (a host inset under a board laid out for the window would
        // push its pieces off the screen).
        set_anchors(host, 0, 0, 1, 1);
        // With anchors from 0 to 1, zero offsets put each edge of the host on its parent's edge,
        // so it follows later size changes by itself.
        set_offsets(host, 0, 0, 0, 0);
    }
    // Only a puzzle in play (or one being started) shows the host and BACK
    // HOME: a layout pass over the hub leaves the hub alone.
    if (!_active_puzzle_board && !_puzzle_activation_started) return;
    if (eng::Control* host = _runtime_puzzle_host.get()) {
        host->show();
        host->move_to_front();
    }
    // While a START is still running there may be no board yet; the cast then gives null and the
    // host and BACK HOME are shown without it.
    if (auto* board = dynamic_cast<eng::CanvasItem*>(_active_puzzle_board.get())) {
        board->show();
        _qbk_apply_puzzle_visual_preferences_aaa(board, false);
    }
    _qbk_show_bottom_back_home_button_aaa(true);
}

// The order matters: this pass places the strip, flag and status line, then
// _apply_mobile_ui_final_polish runs the touch pass, which moves the strip and flag again. A new
// strip position set here alone would not survive to the end of the call.
void StarlingmoorGameController::_apply_hud_clean_mobile_polish() {
    if (!_root || get_viewport() == nullptr) return;
    const eng::Vector2 view = get_viewport_rect().size;
    if (view.x <= 1 || view.y <= 1) return;
    // The frame loop compares the window with this size and runs the pass again past a distance of
    // 2. Storing it here as well keeps a direct call from being repeated on the next frame.
    _qbk_last_hud_viewport_size = view;
    _qbk_apply_universal_puzzle_viewport_fit_aaa();
    const eng::Dictionary profile = device_profile_now();
    const bool phone = profile.get(keys::phone).to_bool(), tablet = profile.get(keys::tablet).to_bool();
    const double side = phone ? 4 : (tablet ? 6 : 8);
    const double strip_top = phone ? 88 : (tablet ? 90 : 94), strip_height = phone ? 56 : 66;
    if (_edge_strip) _edge_strip->set_custom_minimum_size({0, phone ? 3.0 : 4.0});
    if (_hud_strip) {
        const auto [top, bottom] = hud_strip_band(view, strip_top, strip_top + strip_height);
        set_anchors(_hud_strip.get(), 0, 0, 1, 0);
        // The right offset is negative because it counts from the right edge: on a phone 390 wide
        // the strip runs from 7 to 383.
        set_offsets(_hud_strip.get(), side + 3, top, -(side + 3), bottom);
    }
    label_shared_buttons();
    if (_language_flag_icon) _language_flag_icon->set_custom_minimum_size(phone ? eng::Vector2(26, 18) : eng::Vector2(30, 20));
    _qbk_finalize_stage2_asset_hud_aaa();
    if (_status_label) {
        // Both vertical anchors sit on the bottom edge, so the offsets count upward from it: on a
        // phone 844 high the line takes 808 to 834.
        set_anchors(_status_label.get(), 0, 1, 1, 1);
        set_offsets(_status_label.get(), side + 8, phone ? -36 : -40, -(side + 8), -10);
    }
    if (_runtime_puzzle_host) set_offsets(_runtime_puzzle_host.get(), 0, 0, 0, 0);
    fit_reward_cinematic_overlay(phone);
    _apply_mobile_ui_final_polish(view, phone, tablet);
    // The touch pass also ends with this call and the live-screen push, but it returns before them
    // when it skips a repeat. Calling both here makes them follow the HUD changes either way.
    _qbk_apply_final_text_readability_polish_aaa();
    // MUSIC docks by the window's corner: every new window size moves it along.
    _qbk_update_global_music_button_layout_aaa();
    _qbk_push_live_screen_aaa();
}

// Equal text means the touch pass has nothing new to lay out. Sizes are rounded, so 390.0 and
// 390.4 give the same "phone:390x844:true:true:" opening, while a new piece count, an opened panel
// or a board coming or going changes the text. State that should force a new pass belongs in here.
std::string StarlingmoorGameController::touch_signature(const eng::Dictionary& profile, eng::Vector2 view,
                                                        const std::string& tier, bool compact) const {
    const auto flag = [](bool value) { return value ? std::string("true") : std::string("false"); };
    return tier + ":" + std::to_string(std::lround(view.x)) + "x" + std::to_string(std::lround(view.y)) + ":" +
           flag(compact) + ":" + flag(profile.get(keys::portrait).to_bool()) + ":" +
           std::to_string(qbk_selected_piece_count) + ":" + qbk_selected_puzzle_size_mode + ":" +
           flag(visible(screen_property(this, contract::account_panel))) +
           flag(visible(screen_property(this, contract::language_panel))) +
           flag(visible(screen_property(this, contract::lesson_panel))) + flag(false) +
           flag(visible(_qbk_home_hub_panel.get())) + flag(visible(_qbk_puzzle_select_panel.get())) +
           flag(bool(_active_puzzle_board));
}

void StarlingmoorGameController::_qbk_apply_mobile_tablet_touch_polish_controller_aaa(eng::Vector2 view,
                                                                                      bool phone_hint,
                                                                                      bool tablet_hint) {
    if (view.x <= 1 || view.y <= 1) return;
    const eng::Dictionary profile = _qbk_device_profile_aaa(view, platform_is_mobile());
    // A hint can only add to the profile: true makes the window a phone or tablet, while false
    // leaves what the profile found.
    const bool phone = profile.get(keys::phone).to_bool() || phone_hint;
    const bool tablet = profile.get(keys::tablet).to_bool() || tablet_hint;
    const bool compact = profile.get(keys::compact).to_bool() || phone;
    const std::string profile_tier = profile.get(keys::tier).to_string();
    const std::string tier = phone ? "phone" : (tablet && profile_tier == "desktop") ? "tablet" : profile_tier;

    // The HUD strip and the flag take this pass's places every time: the HUD
    // pass before it put its own there, and a repeat skipped below would
    // leave those (a turn and back would lay out another screen).
    const double side = compact ? 10 : 16;
    const double strip_top = phone ? 117 : (compact ? 115 : 126), strip_bottom = phone ? 175 : (compact ? 177 : 194);
    label_shared_buttons();
    if (_language_flag_icon) _language_flag_icon->set_custom_minimum_size(compact ? eng::Vector2(42, 28) : eng::Vector2(48, 32));
    if (_hud_strip) {
        const auto [top, bottom] = hud_strip_band(view, strip_top, strip_bottom);
        // Only the offsets change here. The negative right offset relies on the anchors 0, 0, 1, 0
        // that the HUD pass gave the strip.
        set_offsets(_hud_strip.get(), side, top, -side, bottom);
    }
    _qbk_finalize_stage2_asset_hud_aaa();
    if (eng::Control* host = _runtime_puzzle_host.get()) {
        set_offsets(host, 0, 0, 0, 0);
        // The host covers the whole window, so it must not take pointer events itself; its
        // children can still receive theirs.
        host->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }

    const std::string signature = touch_signature(profile, view, tier, compact);
    const auto now = std::int64_t(eng::clock::ticks_msec());
    // The time is stamped only when the pass runs on, not when it is skipped, so a steady run of
    // calls cannot put the next full pass off beyond the interval. After that interval an
    // unchanged screen is done again too.
    if (signature == _touch_signature && now - _touch_signature_ms < QBK_TOUCH_POLISH_MIN_REPEAT_MS_AAA) return;
    _touch_signature = signature;
    _touch_signature_ms = now;
    if (_status_label) set_offsets(_status_label.get(), side + 4, compact ? -34 : -38, -(side + 4), -8);
    if (eng::Node* board = _active_puzzle_board.get()) {
        // The board is held as a plain node, so it is asked whether it offers this method before
        // the call by name.
        if (board->has_method(board::contract::qbk_apply_mobile_tablet_touch_polish_aaa)) {
            board->call(board::contract::qbk_apply_mobile_tablet_touch_polish_aaa);
        }
        _qbk_apply_soft_puzzle_motion_request_aaa(board);
        _qbk_nudge_runtime_preview_sample_aaa(board);
    }
    _qbk_android_touch_controls_rescue_aaa();
    _qbk_apply_final_text_readability_polish_aaa();
    _qbk_push_live_screen_aaa();
}

void StarlingmoorGameController::_apply_mobile_ui_final_polish(eng::Vector2 view, bool phone_hint, bool tablet_hint) {
    if (view.x <= 1 || view.y <= 1) return;
    const eng::Dictionary profile = _qbk_device_profile_aaa(view, platform_is_mobile());
    const bool phone = phone_hint || profile.get(keys::phone).to_bool();
    const bool tablet = tablet_hint || profile.get(keys::tablet).to_bool();
    const bool compact = profile.get(keys::compact).to_bool();
    const double side = phone ? 8 : (compact ? 10 : 14), bottom = phone ? 14 : (compact ? 16 : 18);
    const double panel_top = phone ? 78 : ((tablet || compact) ? 84 : 82);
    // The floors win over the margins: at 300 wide a phone has 284 left, yet the panel keeps 320
    // and, centred, reaches 10 past each side.
    const double available_w = std::max(320.0, view.x - 2 * side);
    const double available_h = std::max(360.0, view.y - (panel_top + bottom));
    _qbk_apply_mobile_tablet_touch_polish_controller_aaa(view, phone, tablet);
    const bool full = phone || profile.get(keys::portrait).to_bool();
    // Phones and portrait windows give the panel all the room. On a 1920x1080 desktop it is capped
    // at 620 by 520, and with the horizontal anchors at the centre it spans 650 to 1270.
    const double width = full ? available_w : std::min(620.0, available_w);
    const double height = full ? available_h : std::min(520.0, available_h);
    const double half = std::round(width / 2);
    if (eng::Control* account = screen_property(this, contract::account_panel)) {
        set_anchors(account, 0.5, 0, 0.5, 0);
        set_offsets(account, -half, panel_top, half, panel_top + std::round(height));
    }
    if (eng::Control* language = screen_property(this, contract::language_panel)) {
        set_anchors(language, 0.5, 0, 0.5, 0);
        // The cap of 420 also holds where the account panel fills the screen: on a 390x844 phone
        // the account panel is 752 high and the language panel 420.
        set_offsets(language, -half, panel_top, half, panel_top + std::round(std::min(420.0, height)));
    }
    if (eng::Control* lesson = screen_property(this, contract::lesson_panel)) {
        const double left = side;
        // A window that is not compact keeps a column free at the right: at 1600x1000 the width is
        // 1600 - 14 - 364 = 1222, so the panel ends at 1236 and leaves 364.
        const double review_width = compact ? available_w : view.x - side - (332 + 18 + side);
        const double review_bottom = compact ? view.y - bottom : view.y - 8;
        set_anchors(lesson, 0, 0, 0, 0);
        set_offsets(lesson, std::round(left), panel_top, std::round(left + review_width), std::round(review_bottom));
    }
}

}  // namespace game::hub
