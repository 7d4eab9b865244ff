/*
 * Builds and drives the private report panel, whose buttons and passcode field lead to free
 * functions also bound on the game controller. A typed passcode passes from the field through
 * unlock to ask_server, which sends it with the local figures and shows either the server's report
 * or the local one under a line saying what happened. The panel remembers the passcode, the e-mail
 * it was sent for and whether the server took it, and the visibility check compares that e-mail
 * with the one in use. A busy flag held across the wait keeps a second request from starting.
 */
#include "game/account/admin_report_panel.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/os/log_privacy.h"
#include "engine/os/settings.h"
#include "engine/scene/engine_signals.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "game/account/account_contract.h"
#include "game/account/admin_report.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::account {

namespace {

using Controller = hub::StarlingmoorGameController;

constexpr int kPanelOrder = 1800;  // above the account and language screens
// Dark text on the pale home panel; the passcode field a white box with a gold rim.
const eng::Color kDarkText{0.05, 0.2, 0.13, 1.0};
const eng::Color kPlaceholderText{0.35, 0.42, 0.38, 1.0};
const eng::Color kTitleGold{1.0, 0.86, 0.2, 1.0};
const eng::Color kFieldFill{1.0, 1.0, 1.0, 0.95};

std::string current_email(const Controller& self) { return self._qbk_get_primary_email(); }

// The device opts in and an account with an e-mail is in use; who is
// administrator is the server's to say.
bool is_admin_account(const Controller& self) {
    // The value is trimmed and lowercased before the test, so " Yes " and "TRUE" opt in, while
    // "on", "0" or an empty value do not.
    const std::string opted = eng::to_lower(eng::trim(eng::settings::setting(kFounderDeviceSetting)));
    return (opted == "true" || opted == "1" || opted == "yes") && !current_email(self).empty();
}

// An empty result means no server address is set; ask_server then sends nothing. Otherwise the
// three parts are joined as they stand with no slash added, so the prefix and the route must bring
// their own.
std::string rest_url(const Controller& self, const std::string& route) {
    const std::string base = self.qbk_api_base_url();
    return base.empty() ? std::string() : base + self.qbk_api_prefix + route;
}

// Reads the live figures at the moment of the call. The e-mail and the ids are in here because the
// dictionary also travels in the stats request; text for the screen goes through
// render_local_report, which copies none of them.
eng::Dictionary build_local_report(Controller& self) {
    // The panel may not be built yet, as this is also a bound controller method; the route then
    // comes from the constant.
    const AdminReportPanel* panel = AdminReportPanel::of(self);
    return eng::Dictionary{
        {"founder_email", current_email(self)},
        {"selected_mode", self._qbk_selected_puzzle_mode},
        {"puzzle_completed_total", self._puzzle_completed_total},
        {"question_index", self._current_question_index},
        {"score_amount", self._score_amount},
        {"wallet_amount", self._wallet_amount},
        {"bank_amount", self._bank_amount},
        {"country_code", self._selected_country_code},
        {"locale", self._selected_locale_code},
        {"account_key", self.account_key},
        {"device_id", self.device_id},
        {"global_user_id", self.global_user_id},
        {"hourly_report_route", panel ? panel->stats_route : std::string(kAdminStatsRoute)},
        {"server_required_for_global_downloads_and_live_users", true},
        {"privacy_ui", "founder_email_account_key_device_id_hidden"},
    };
}

// Does nothing until the panel and its report label exist. AdminLocalFacts has no field for the
// e-mail, the ids or the route, so copying into it is what keeps them off the screen.
void render_local_report(Controller& self, const std::string& first_line) {
    AdminReportPanel* panel = AdminReportPanel::of(self);
    if (panel == nullptr || panel->report_text() == nullptr) return;
    const eng::Dictionary report = build_local_report(self);
    AdminLocalFacts facts;
    // A passcode merely held after a failed request does not count as verified, since unlocked()
    // also wants pin_taken_. This is read at render time, so callers must settle the passcode
    // state first and render afterwards.
    facts.verified = is_admin_account(self) && panel->unlocked();
    facts.selected_mode = report.get("selected_mode").to_string();
    facts.puzzle_completed_total = report.get("puzzle_completed_total").to_int();
    facts.question_index = report.get("question_index").to_int();
    facts.score_amount = report.get("score_amount").to_int();
    facts.wallet_amount = report.get("wallet_amount").to_float();
    facts.bank_amount = report.get("bank_amount").to_float();
    facts.country_code = report.get("country_code").to_string();
    facts.locale = report.get("locale").to_string();
    panel->report_text()->set_text(admin_local_report_text(first_line, facts));
}

// The stats request: the server decides on the passcode, the e-mail and the ids.
eng::Dictionary stats_request(Controller& self, const std::string& pin) {
    // The e-mail and the ids go at the top level and again inside local_report; the passcode goes
    // at the top level alone, so the local report can be built without it.
    eng::Dictionary request;
    request.set("email", current_email(self));
    request.set("admin_pin", pin);
    request.set("account_key", self.account_key);
    request.set("device_id", self.device_id);
    request.set("global_user_id", self.global_user_id);
    request.set("local_report", build_local_report(self));
    return request;
}

// What went wrong with a stats request, for the log (no passcode, no e-mail).
std::string_view failure_kind(const AdminStatsAnswer& answer) {
    // The order matters: a request that did not start also has code 0, so started is tested first.
    // ask_server has already returned for a good status with a JSON object, so ok() here means the
    // body was something else: 200 with an HTML page gives "answer not a JSON object", 503 gives
    // "unavailable".
    if (!answer.started) return "request failed to start";
    if (answer.code == 0) return "no answer";
    if (answer.refused()) return "passcode refused by the server";
    if (answer.ok()) return "answer not a JSON object";
    return "unavailable";
}

// Brings the PRIVATE button, the panel and the held passcode into line with the account in use.
// The button and the panel may each be missing, so they are handled separately.
void refresh_visibility(Controller& self) {
    const bool admin = is_admin_account(self);
    if (eng::Button* button = self.private_button()) {
        button->set_visible(admin);
        button->set_mouse_filter(admin ? eng::Control::MOUSE_FILTER_STOP : eng::Control::MOUSE_FILTER_IGNORE);
    }
    AdminReportPanel* panel = AdminReportPanel::of(self);
    if (panel == nullptr) return;
    // Losing the account or the device setting drops the passcode as well as hiding the panel, so
    // it must be typed again if they come back.
    if (!admin) {
        panel->lock();
        panel->hide();
    } else if (!panel->holds_passcode_for(current_email(self))) {
        panel->lock();  // another account is in use: the passcode held was not for it
    }
}

// The visibility check runs first so that a passcode held for another e-mail is gone before the
// report below reads unlocked(). The hub panel is hidden here and close_panel brings it back.
void open_panel(Controller& self) {
    refresh_visibility(self);
    if (!is_admin_account(self)) {
        self.set_status("Founder dashboard hidden.");
        return;
    }
    AdminReportPanel* panel = AdminReportPanel::of(self);
    if (panel == nullptr) return;
    if (eng::Control* hub_panel = self.home_hub_panel()) hub_panel->hide();
    panel->show();
    panel->move_to_front();
    render_local_report(self, "Founder panel opened. Unlock to request online stats.");
}

// Hides without locking: the passcode stays held, and REFRESH REPORT works after reopening under
// the same e-mail.
void close_panel(Controller& self) {
    if (AdminReportPanel* panel = AdminReportPanel::of(self)) panel->hide();
    if (eng::Control* hub_panel = self.home_hub_panel()) {
        hub_panel->show();
        hub_panel->move_to_front();
    }
}

// can_refresh asks for a held passcode, not for one the server took, so a request that timed out
// can be repeated from here without typing again.
void refresh_report(Controller& self) {
    AdminReportPanel* panel = AdminReportPanel::of(self);
    if (panel == nullptr || !panel->can_refresh()) {
        render_local_report(self, "Dashboard is locked. Enter founder passcode first.");
        return;
    }
    panel->refresh(self);
}

// Shared by the button, Enter in the field and the bound method. The account is checked again
// because it can have changed since the panel opened; on denial the held passcode is dropped and
// nothing is sent.
void unlock_report(Controller& self) {
    AdminReportPanel* panel = AdminReportPanel::of(self);
    if (!is_admin_account(self)) {
        if (panel) panel->lock();
        render_local_report(self, "Denied: founder email is not active on this device.");
        return;
    }
    if (panel) panel->unlock(self);
}

}  // namespace

// The three fields are cleared together because unlocked() and holds_passcode_for() read them in
// combination. busy_ stays as it is: a request may still be waiting, and ask_server resets the
// flag itself.
void AdminReportPanel::lock() {
    pin_.clear();
    pin_email_.clear();
    pin_taken_ = false;
}

// Looks the panel up by name on each call. No root, no such node or a node of another type under
// that name all give nullptr.
AdminReportPanel* AdminReportPanel::of(const Controller& controller) {
    eng::Control* root = controller.runtime_root();
    return root ? dynamic_cast<AdminReportPanel*>(root->get_node_or_null(std::string(kNodeName))) : nullptr;
}

AdminReportPanel* AdminReportPanel::build(Controller& controller) {
    eng::Control* root = controller.runtime_root();
    // A second call returns nullptr, not the panel already there; use of() to reach that one.
    if (root == nullptr || of(controller) != nullptr) return nullptr;
    auto* panel = new AdminReportPanel();
    panel->set_name(std::string(kNodeName));
    panel->hide();
    // The anchors leave a tenth of the root free on each side: on a root 1000 wide they lie at 100
    // and 900.
    for (const auto& [side, anchor] : {std::pair{eng::SIDE_LEFT, 0.1}, {eng::SIDE_TOP, 0.1}, {eng::SIDE_RIGHT, 0.9},
                                       {eng::SIDE_BOTTOM, 0.9}}) {
        panel->set_anchor(side, anchor);
    }
    panel->set_z_index(kPanelOrder);
    panel->set_mouse_filter(MOUSE_FILTER_STOP);
    panel->add_theme_stylebox_override("panel", Controller::_qbk_make_home_panel_style_aaa());
    // Copied once, so a later change of the controller's time-out does not reach a panel already
    // built.
    panel->timeout_sec_ = controller.qbk_request_timeout_sec;
    root->add_child(panel);

    auto* margins = new eng::MarginContainer();
    margins->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"}) {
        margins->add_theme_constant_override(side, 28);
    }
    panel->add_child(margins);
    auto* column = new eng::VBoxContainer();
    column->add_theme_constant_override("separation", 12);
    margins->add_child(column);

    auto* title = new eng::Label("👑 FOUNDER DASHBOARD - PRIVATE");
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    title->add_theme_font_size_override("font_size", 32);
    title->add_theme_color_override("font_color", kTitleGold);
    title->add_theme_color_override("font_outline_color", kDarkText);
    title->add_theme_constant_override("outline_size", 5);
    column->add_child(title);

    auto* hint = new eng::Label("Private founder tools. Public players never see this panel. "
                                "Production admin access is verified by WordPress.");
    hint->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    hint->add_theme_font_size_override("font_size", 18);
    hint->add_theme_color_override("font_color", kDarkText);
    column->add_child(hint);

    auto* passcode = new eng::LineEdit();
    passcode->set_secret(true);
    passcode->set_placeholder("Founder passcode");
    passcode->set_custom_minimum_size({0, 52});
    passcode->add_theme_font_size_override("font_size", 22);
    passcode->add_theme_color_override("font_color", kDarkText);
    passcode->add_theme_color_override("font_placeholder_color", kPlaceholderText);
    passcode->add_theme_stylebox_override("normal", eng::make_flat_style(kFieldFill, kTitleGold, 3, 12));
    // Enter in the field unlocks, as UNLOCK DASHBOARD does.
    passcode->connect(eng::signals::text_submitted,
                      eng::Callable::from(&controller, [&controller](const std::string&) { unlock_report(controller); }));
    column->add_child(passcode);
    panel->passcode_ = passcode;

    auto* row = new eng::HBoxContainer();
    row->add_theme_constant_override("separation", 12);
    column->add_child(row);
    // Pairs each caption with its function and with the panel member that will refer to the
    // button, so one loop can make and wire the whole row.
    const struct {
        const char* caption;
        eng::Vector2 size;
        void (*action)(Controller&);
        eng::WeakRef<eng::Button> AdminReportPanel::*member;
    } buttons[] = {{"UNLOCK DASHBOARD", {220, 58}, &unlock_report, &AdminReportPanel::unlock_},
                   {"REFRESH REPORT", {220, 58}, &refresh_report, &AdminReportPanel::refresh_},
                   {"CLOSE", {160, 58}, &close_panel, &AdminReportPanel::close_}};
    for (const auto& b : buttons) {
        eng::Button* button = controller._make_button(b.caption, b.size);
        // The function pointer is captured by value because the table is local to build and gone
        // by the time a button is pressed.
        button->connect(eng::signals::pressed,
                        eng::Callable::from(&controller, [action = b.action, &controller] { action(controller); }));
        row->add_child(button);
        panel->*b.member = button;
    }

    auto* report = new eng::RichTextLabel();
    // With BBCode off, square brackets in a server value show as plain characters and are not read
    // as markup.
    report->set_bbcode_enabled(false);
    report->set_scroll_active(true);
    report->set_v_size_flags(SIZE_EXPAND_FILL);
    report->add_theme_font_size_override("normal_font_size", 20);
    report->add_theme_color_override("default_color", kDarkText);
    column->add_child(report);
    panel->report_ = report;
    return panel;
}

eng::Task AdminReportPanel::unlock(Controller& controller) {
    // Tested before the field is read, so text typed during a request stays there for a later
    // press.
    if (busy_) co_return;  // a stats request is under way
    const std::string typed = passcode_ ? eng::trim(passcode_->get_text()) : std::string();
    // The field is emptied and the former passcode dropped before the new one is looked at, so
    // submitting an empty field locks a panel that was unlocked.
    if (passcode_) passcode_->set_text("");
    lock();
    if (typed.empty()) {  // nothing to judge, so nothing is sent
        render_local_report(controller, "Dashboard is locked. Enter founder passcode first.");
        co_return;
    }
    eng::log::keep_out_of_log(typed, "<passcode>");
    co_await ask_server(controller, typed);
}

// Sends the held passcode whether or not the server has taken it yet. An empty one is not caught
// here, so callers check can_refresh() first, as refresh_report does.
void AdminReportPanel::refresh(Controller& controller) {
    if (busy_) {  // the answer of the request in flight will show
        render_local_report(controller, "Local report ready. Requesting server report if endpoint exists...");
        return;
    }
    ask_server(controller, pin_);
}

// The passcode is taken by value: refresh passes pin_, which lock() may clear while this coroutine
// still needs the text.
eng::Task AdminReportPanel::ask_server(Controller& controller, std::string pin) {
    // Read before the wait, so the passcode is stored with the e-mail it was sent for even if the
    // account changes meanwhile; holds_passcode_for() can then tell the two apart.
    const std::string email = current_email(controller);
    const std::string url = rest_url(controller, stats_route);
    render_local_report(controller, "Local report ready. Requesting server report if endpoint exists...");
    AdminStatsAnswer answer;
    // Set before the coroutine suspends and cleared when it resumes; unlock and refresh both test
    // it. With an empty url nothing is awaited and the answer keeps its defaults, started false
    // and code 0.
    busy_ = true;
    if (!url.empty()) answer = co_await fetch_admin_stats(this, url, stats_request(controller, pin), timeout_sec_);
    busy_ = false;
    // The status alone decides about the passcode: 200 marks it as taken even when the body is no
    // JSON object, and 401 or 403 drops it. After a time-out or a 503, a passcode taken earlier
    // stays taken, while a first try is held with pin_taken_ still false.
    if (answer.ok()) {
        pin_ = pin;  // the server took it: REFRESH REPORT sends it again
        pin_email_ = email;
        pin_taken_ = true;
    } else if (answer.refused()) {
        lock();
    } else if (!unlocked()) {
        // The server never judged it: held so that REFRESH REPORT can try again.
        pin_ = pin;
        pin_email_ = email;
    }
    if (answer.ok() && answer.json_object) {
        if (report_) report_->set_text(admin_server_report_text(answer.stats));
        co_return;
    }
    eng::log::warning("[Starlingmoor] ADMIN STATS -> " + std::string(failure_kind(answer)) +
                      " code=" + std::to_string(answer.code));
    render_local_report(controller, admin_stats_failure_line(answer));
}

void bind_admin_report_panel(eng::ClassInfo& c) {
    c.method(contract::is_admin_account, &is_admin_account);
    c.method(contract::refresh_admin_report_visibility, &refresh_visibility);
    // The lambda drops the returned pointer, so the bound method returns nothing.
    c.method(hub::later::build_admin_report_panel, [](Controller& self) { AdminReportPanel::build(self); });
    c.method(contract::open_admin_report_panel, &open_panel);
    c.method(contract::close_admin_report_panel, &close_panel);
    c.method(contract::unlock_admin_report, &unlock_report);
    c.method(contract::refresh_admin_report, &refresh_report);
    c.method(contract::build_admin_local_report, &build_local_report);
    c.method(contract::render_admin_local_report, &render_local_report, {"first_line"}, {std::string()});
}

}  // namespace game::account
