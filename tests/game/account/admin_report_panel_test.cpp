// The PRIVATE button and the administrator report panel on the real game,
// against a loopback server that keeps its own hashed founder credential.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/json.h"
#include "engine/os/crypto.h"
#include "engine/os/settings.h"
#include "engine/ui/line_edit.h"
#include "game/account/account_contract.h"
#include "game/account/admin_report_panel.h"
#include "game/account/profile_file.h"
#include "game/services/game_server_address.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

using game::account::AdminReportPanel;

constexpr const char* kPrefix = "/wp-json/quillbrook/v1";
constexpr const char* kSalt = "pepper-7";

class AdminReportPanelTest : public hub_test::HubFixture {
protected:
    qbk_test::LoopbackServer server;
    const std::string base_variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);
    const std::string founder_variable = eng::settings::environment_name_for(game::account::kFounderDeviceSetting);
    std::string stats_reply = R"({"downloads_total":40,"revenue_total":12.5,"updated_at":"today"})";

    void SetUp() override {
        HubFixture::SetUp();
        ASSERT_TRUE(server.start());
        ::setenv(base_variable.c_str(), server.base_url().c_str(), 1);
        const std::string stored_hash = eng::crypto::sha256_hex(std::string(kSalt) + "s3cret");
        server.set_route_handler("POST", std::string(kPrefix) + "/admin/login", [stored_hash](const auto& request) {
            const eng::JsonParseResult body = eng::json_parse(request.body);
            const std::string typed = body.ok ? body.value.as_dictionary().get("passcode").to_string() : "";
            const bool right = eng::crypto::constant_time_equals(eng::crypto::sha256_hex(kSalt + typed), stored_hash);
            return right ? qbk_test::ScriptedReply{200, {}, R"({"session":"tok-1"})"}
                         : qbk_test::ScriptedReply{401, {}, R"({"error":"denied"})"};
        });
        server.set_route_handler("POST", std::string(kPrefix) + "/admin/stats", [this](const auto& request) {
            return request.header("Authorization") == "Bearer tok-1" ? qbk_test::ScriptedReply{200, {}, stats_reply}
                                                                     : qbk_test::ScriptedReply{401, {}, "{}"};
        });
    }
    void TearDown() override {
        ::unsetenv(base_variable.c_str());
        ::unsetenv(founder_variable.c_str());
    }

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
    bool report_starts_with(const std::string& line) const { return report().rfind(line + "\n", 0) == 0; }
    bool wait_for_report(const std::string& first_line) {
        return qbk_test::pump_until([&] {
            loop.step();
            return report_starts_with(first_line);
        });
    }
    std::size_t requests_to(const std::string& route) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == std::string(kPrefix) + route;
        return count;
    }
};

TEST_F(AdminReportPanelTest, WithoutASessionThePanelShowsOnlyTheRedactedLocalReport) {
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
    panel()->passcode_input()->set_text("   ");
    tap(panel()->unlock_button());
    EXPECT_TRUE(report_starts_with("Denied: wrong passcode."));
    EXPECT_EQ(requests_to("/admin/login"), 0u);  // an empty passcode is never sent

    panel()->passcode_input()->set_text("S3CRET");
    tap(panel()->unlock_button());
    ASSERT_TRUE(wait_for_report("Denied: wrong passcode."));
    EXPECT_EQ(requests_to("/admin/login"), 1u);
    EXPECT_EQ(requests_to("/admin/stats"), 0u);
    EXPECT_EQ(panel()->passcode_input()->get_text(), "");
    EXPECT_NE(report().find("Founder verified: false"), std::string::npos);
    for (const std::string& hidden : {std::string("founder@example.com"), controller->account_key,
                                      controller->device_id, std::string("/admin/stats")}) {
        EXPECT_EQ(report().find(hidden), std::string::npos) << hidden;
    }
    EXPECT_NE(report().find("Account key: protected\nDevice id: protected"), std::string::npos);

    tap(panel()->close_button());
    EXPECT_FALSE(panel()->is_visible());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
}

TEST_F(AdminReportPanelTest, TheServersSessionBringsTheStatsReportWithoutThePasscode) {
    start_as_founder_device();
    tap(controller->private_button());
    // Typed with the keyboard and sent with Enter.
    panel()->passcode_input()->grab_focus();
    input.type_text(" s3cret ");
    input.key_tap(eng::Key::Enter);
    loop.step();
    ASSERT_TRUE(wait_for_report("SERVER FOUNDER REPORT - LIVE SERVICE"));
    EXPECT_NE(report().find("\nDownloads: 40\n"), std::string::npos);
    EXPECT_NE(report().find("\nRevenue total: $12.5\n"), std::string::npos);
    EXPECT_NE(report().find("\nLast updated: today"), std::string::npos);

    const qbk_test::RecordedRequest stats = server.requests().back();
    EXPECT_EQ(stats.header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(stats.body.find("s3cret"), std::string::npos);
    const eng::Dictionary body = eng::json_parse(stats.body).value.as_dictionary();
    EXPECT_FALSE(body.has("admin_pin"));
    EXPECT_EQ(body.get("email").to_string(), "founder@example.com");
    EXPECT_EQ(body.get("local_report").as_dictionary().get("privacy_ui").to_string(),
              "founder_email_account_key_device_id_hidden");

    // Closing keeps the session: REFRESH REPORT works again after reopening.
    tap(panel()->close_button());
    tap(controller->private_button());
    stats_reply = "[1, 2]";
    tap(panel()->refresh_button());
    ASSERT_TRUE(wait_for_report("Server stats response was not JSON. Local report shown."));
    EXPECT_NE(report().find("Founder verified: true"), std::string::npos);
    EXPECT_EQ(requests_to("/admin/login"), 1u);
    EXPECT_EQ(requests_to("/admin/stats"), 2u);

    // Another account on the device does not inherit the founder's session.
    auto* email = controller->get(game::account::contract::email_input).as<eng::LineEdit>();
    ASSERT_NE(email, nullptr);
    email->set_text("parent@example.com");
    controller->call(game::account::contract::refresh_admin_report_visibility);
    EXPECT_FALSE(panel()->unlocked());
    tap(panel()->refresh_button());
    EXPECT_TRUE(report_starts_with("Dashboard is locked. Enter founder passcode first."));
}

TEST_F(AdminReportPanelTest, PrivateStaysHiddenUnlessTheDeviceOptsIn) {
    start_as_founder_device(false);
    EXPECT_FALSE(controller->private_button()->is_visible());
    EXPECT_EQ(controller->private_button()->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    controller->call(game::account::contract::open_admin_report_panel);
    EXPECT_EQ(controller->status_text(), "Founder dashboard hidden.");
    EXPECT_FALSE(panel()->is_visible());
}

}  // namespace
