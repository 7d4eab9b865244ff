// The PRIVATE button and the administrator report panel on the real game,
// against the loopback game server, which alone judges the passcode that the
// stats request carries.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/json.h"
#include "engine/os/settings.h"
#include "engine/ui/line_edit.h"
#include "game/account/account_contract.h"
#include "game/account/admin_report_panel.h"
#include "game/account/profile_file.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/game_points_at_server.h"
#include "tests/support/platform_pump.h"

namespace {

using game::account::AdminReportPanel;

constexpr const char* kPasscode = "s3cret";

// Runs the hub game with its requests pointed at a local server. Each test starts the game itself,
// because the opt-in and the profile have to be in place before that.
class AdminReportPanelTest : public hub_test::HubFixture {
protected:
    qbk_test::LoopbackGameServer server;
    qbk_test::GamePointsAtServer pointed;
    // Derived from the setting's key once, so that setting and unsetting always touch the same
    // variable.
    const std::string founder_variable = eng::settings::environment_name_for(game::account::kFounderDeviceSetting);

    void SetUp() override {
        HubFixture::SetUp();
        ASSERT_TRUE(pointed.start(server));
        server.set_admin_passcode(kPasscode);
    }
    // The environment belongs to the whole process, so a variable left set would opt in the tests
    // that run later.
    void TearDown() override { ::unsetenv(founder_variable.c_str()); }

    // A signed-in account on a device where the founder switched PRIVATE on.
    void start_as_founder_device(bool opted_in = true) {
        if (opted_in) ::setenv(founder_variable.c_str(), "true", 1);
        eng::ConfigFile profile;
        profile.set_value("profile", "email", "Founder@Example.com");
        ASSERT_TRUE(game::account::ProfileFile("user://quillbrook_profile.cfg").write(profile));
        start_on_hub();
    }
    AdminReportPanel* panel() const { return AdminReportPanel::of(*controller.get()); }
    std::string report() const { return panel()->report_text()->get_text(); }
    // The added newline makes this match the whole first line: a report opening with "Denied:
    // wrong passcode." does not pass for "Denied".
    bool report_starts_with(const std::string& line) const { return report().rfind(line + "\n", 0) == 0; }
    // Steps the game while waiting, since the answer arrives over later frames. Waiting for the
    // panel to stop being busy as well means the next tap does not meet a request still in flight.
    bool wait_for_report(const std::string& first_line) {
        return qbk_test::pump_until([&] {
            loop.step();
            return report_starts_with(first_line) && !panel()->busy();
        });
    }
    // Returns copies in the order they were recorded, matching the full path with the REST prefix,
    // so a test can count requests or take the latest.
    std::vector<qbk_test::RecordedRequest> requests_to(const std::string& route) {
        std::vector<qbk_test::RecordedRequest> found;
        for (const auto& request : server.http().requests()) {
            if (request.path == std::string(qbk_test::kRestPrefix) + route) found.push_back(request);
        }
        return found;
    }
    // Needs at least one recorded stats request, as back() on an empty list is undefined. Callers
    // wait for a server answer or check the count first.
    eng::Dictionary last_stats_body() {
        return eng::json_parse(requests_to("/admin/stats").back().body).value.as_dictionary();
    }
    void unlock_with(const std::string& passcode) {
        panel()->passcode_input()->set_text(passcode);
        tap(panel()->unlock_button());
    }
};

TEST_F(AdminReportPanelTest, WithoutTheServersYesThePanelShowsOnlyTheRedactedLocalReport) {
    start_as_founder_device();
    eng::Button* private_button = controller->private_button();
    ASSERT_TRUE(private_button->is_visible());
    tap(private_button);
    ASSERT_TRUE(panel()->is_visible());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_TRUE(report_starts_with("Founder panel opened. Unlock to request online stats."));
    EXPECT_TRUE(panel()->passcode_input()->is_secret());

    tap(panel()->refresh_button());
    EXPECT_TRUE(report_starts_with("Dashboard is locked. Enter founder passcode first."));
    // Spaces alone are trimmed to nothing, so this ends like the tap on REFRESH REPORT before it,
    // with no request sent.
    unlock_with("   ");
    EXPECT_TRUE(report_starts_with("Dashboard is locked. Enter founder passcode first."));
    EXPECT_TRUE(requests_to("/admin/stats").empty()) << "an empty passcode is nothing to judge";

    // The server judges the passcode and refuses it.
    unlock_with("S3CRET");
    ASSERT_TRUE(wait_for_report("Denied: wrong passcode."));
    ASSERT_EQ(requests_to("/admin/stats").size(), 1u);
    // The passcode differs from the right one only in case. It reaches the server as typed, which
    // shows that the panel neither folds case nor judges it locally.
    EXPECT_EQ(last_stats_body().get("admin_pin").to_string(), "S3CRET");
    EXPECT_TRUE(requests_to("/admin/login").empty());
    EXPECT_FALSE(panel()->unlocked());
    EXPECT_EQ(panel()->passcode_input()->get_text(), "") << "the field keeps no passcode";
    EXPECT_NE(report().find("Founder verified: false"), std::string::npos);
    // The report must not leak the identity, the route or the refused passcode. An empty key or id
    // would be found at position 0 and fail here, so the check also needs both to be filled.
    for (const std::string& hidden : {std::string("founder@example.com"), controller->account_key,
                                      controller->device_id, std::string("/admin/stats"), std::string("S3CRET")}) {
        EXPECT_EQ(report().find(hidden), std::string::npos) << hidden;
    }
    EXPECT_NE(report().find("Account key: protected\nDevice id: protected"), std::string::npos);
    EXPECT_TRUE(capture.contains("[Starlingmoor] ADMIN STATS -> passcode refused by the server code=403"));

    tap(panel()->close_button());
    EXPECT_FALSE(panel()->is_visible());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
}

TEST_F(AdminReportPanelTest, TheStatsRequestCarriesThePasscodeAndTheServerShowsItsReport) {
    start_as_founder_device();
    tap(controller->private_button());
    // Typed with the keyboard and sent with Enter.
    panel()->passcode_input()->grab_focus();
    // The keys go to the field focused just before. The spaces around the passcode are stripped on
    // the way, and the body below carries s3cret.
    input.type_text(" s3cret ");
    input.key_tap(eng::Key::Enter);
    loop.step();
    ASSERT_TRUE(wait_for_report("SERVER FOUNDER REPORT - LIVE SERVICE"));
    EXPECT_NE(report().find("\nDownloads: 3\n"), std::string::npos);
    EXPECT_NE(report().find("\nLast updated: today"), std::string::npos);
    EXPECT_TRUE(panel()->unlocked());
    EXPECT_EQ(panel()->passcode_input()->get_text(), "");

    // The Part's one request: the route, and email, admin_pin, the ids and the local report.
    EXPECT_TRUE(requests_to("/admin/login").empty());
    const qbk_test::RecordedRequest stats = requests_to("/admin/stats").back();
    EXPECT_EQ(stats.header("Content-Type"), "application/json");
    // The passcode travels in the body alone, with no authorization header.
    EXPECT_EQ(stats.header("Authorization"), "");
    const eng::Dictionary body = last_stats_body();
    // Compares the complete key list, so a field added to the request fails here as much as a
    // missing one.
    EXPECT_EQ(body.keys(), (eng::PackedStringArray{"email", "admin_pin", "account_key", "device_id", "global_user_id",
                                                   "local_report"}));
    EXPECT_EQ(body.get("admin_pin").to_string(), "s3cret");
    EXPECT_EQ(body.get("email").to_string(), "founder@example.com");
    EXPECT_EQ(body.get("account_key").to_string(), controller->account_key);
    EXPECT_EQ(body.get("device_id").to_string(), controller->device_id);
    EXPECT_EQ(body.get("global_user_id").to_string(), controller->global_user_id);
    EXPECT_EQ(body.get("local_report").as_dictionary().get("privacy_ui").to_string(),
              "founder_email_account_key_device_id_hidden");

    // Closing keeps the panel unlocked: REFRESH REPORT asks again after reopening.
    tap(panel()->close_button());
    tap(controller->private_button());
    // The scripted body is valid JSON but an array. The panel needs an object, so it reports this
    // as not JSON despite the 200.
    server.fail_next("/admin/stats", qbk_test::ScriptedReply{200, {}, "[1, 2]"});
    tap(panel()->refresh_button());
    ASSERT_TRUE(wait_for_report("Server stats response was not JSON. Local report shown."));
    // An unusable answer does not take back an unlock the server has already granted.
    EXPECT_NE(report().find("Founder verified: true"), std::string::npos);
    ASSERT_EQ(requests_to("/admin/stats").size(), 2u);
    // The field was emptied after the unlock, so this passcode comes from what the panel holds in
    // memory.
    EXPECT_EQ(last_stats_body().get("admin_pin").to_string(), "s3cret");

    // Another account on the device does not inherit the founder's unlock.
    auto* email = controller->get(game::account::contract::email_input).as<eng::LineEdit>();
    ASSERT_NE(email, nullptr);
    email->set_text("parent@example.com");
    // Changing the text is followed by this call, in which the controller compares accounts and
    // drops the unlock.
    controller->call(game::account::contract::refresh_admin_report_visibility);
    EXPECT_FALSE(panel()->unlocked());
    tap(panel()->refresh_button());
    EXPECT_TRUE(report_starts_with("Dashboard is locked. Enter founder passcode first."));
    // Still the two requests from before, so the held passcode was not sent for the new account.
    EXPECT_EQ(requests_to("/admin/stats").size(), 2u);
}

TEST_F(AdminReportPanelTest, EachFailureIsSaidAsWhatItIsAndLoggedWithoutThePasscode) {
    start_as_founder_device();
    tap(controller->private_button());
    // The rows cover a missing route, a server error, a connection cut before any answer and a
    // body shorter than its declared length. The last two both count as no answer and log code 0,
    // even though the short one began with a 200.
    const struct {
        const char* name;
        qbk_test::ScriptedReply reply;
        int count;  // the HTTP layer may itself resend once on a cut connection
        const char* first_line;
        const char* log_line;
    } cases[] = {
        {"route missing", {404, {}, "not found"}, 1,
         "Server stats unavailable. Install the secure WordPress admin route for downloads, live users, countries, "
         "and hourly email.",
         "ADMIN STATS -> unavailable code=404"},
        {"server busy", {503, {}, "busy"}, 1,
         "Server stats unavailable: the game server answered 503. Try REFRESH REPORT again.",
         "ADMIN STATS -> unavailable code=503"},
        {"cut connection", {200, {}, "", 0, true}, 2,
         "Server stats unavailable: the game server did not answer. Try REFRESH REPORT again.",
         "ADMIN STATS -> no answer code=0"},
        {"answer cut short", {200, {{"Content-Length", "100"}}, R"({"ok":true,"downloads":)"}, 1,
         "Server stats unavailable: the game server did not answer. Try REFRESH REPORT again.",
         "ADMIN STATS -> no answer code=0"},
    };
    for (const auto& c : cases) {
        // Drops the log of the previous row, so that a matching line can only come from this one.
        capture.clear();
        // The cut connection is scripted twice, because a resend would otherwise get the normal
        // answer and hide the failure.
        server.fail_next("/admin/stats", c.reply, c.count);
        unlock_with(kPasscode);
        ASSERT_TRUE(wait_for_report(c.first_line)) << c.name << ": " << report();
        // From the second row on the panel comes in unlocked by the row before, so this also shows
        // that entering a passcode anew gives up the earlier unlock.
        EXPECT_FALSE(panel()->unlocked()) << c.name << ": nothing was judged";
        EXPECT_NE(report().find("Founder verified: false"), std::string::npos) << c.name;
        EXPECT_TRUE(capture.contains(c.log_line)) << c.name;
        for (const std::string& line : capture.warnings()) {
            EXPECT_EQ(line.find(kPasscode), std::string::npos) << line;
            EXPECT_EQ(line.find("founder@example.com"), std::string::npos) << line;
        }
        // REFRESH REPORT tries again with the passcode the server never judged, and reaches its report.
        const std::size_t sent = requests_to("/admin/stats").size();
        tap(panel()->refresh_button());
        ASSERT_TRUE(wait_for_report("SERVER FOUNDER REPORT - LIVE SERVICE")) << c.name << ": " << report();
        EXPECT_EQ(requests_to("/admin/stats").size(), sent + 1) << c.name;
        EXPECT_EQ(last_stats_body().get("admin_pin").to_string(), kPasscode) << c.name;
        EXPECT_TRUE(panel()->unlocked()) << c.name;
    }
    // A passcode the server refused is not held: REFRESH REPORT sends nothing.
    unlock_with("wrong");
    ASSERT_TRUE(wait_for_report("Denied: wrong passcode."));
    const std::size_t sent = requests_to("/admin/stats").size();
    tap(panel()->refresh_button());
    // The last row left the panel unlocked, so the refusal ended that unlock too.
    EXPECT_TRUE(report_starts_with("Dashboard is locked. Enter founder passcode first."));
    EXPECT_EQ(requests_to("/admin/stats").size(), sent);
}

TEST_F(AdminReportPanelTest, PrivateStaysHiddenUnlessTheDeviceOptsIn) {
    // The profile still holds the founder's email, so the account alone does not reveal the
    // button.
    start_as_founder_device(false);
    EXPECT_FALSE(controller->private_button()->is_visible());
    EXPECT_EQ(controller->private_button()->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    // Calls the controller directly, bypassing the hidden button: opening has its own check and
    // answers with a status text.
    controller->call(game::account::contract::open_admin_report_panel);
    EXPECT_EQ(controller->status_text(), "Founder dashboard hidden.");
    EXPECT_FALSE(panel()->is_visible());
}

}  // namespace
