#include "game/account/admin_report.h"

#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/scene/scene_tree.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

using namespace game::account;

TEST(AdminReport, AmountsShowAtMostTwoDecimals) {
    const struct {
        double amount;
        const char* shown;
    } cases[] = {{5, "5"}, {5.5, "5.5"}, {5.257, "5.26"}, {12.5, "12.5"}, {0, "0"}, {0.001, "0"}};
    for (const auto& c : cases) EXPECT_EQ(admin_amount_text(c.amount), c.shown) << c.amount;
}

TEST(AdminReport, LocalReportKeepsIdsAndRoutesProtected) {
    AdminLocalFacts facts;
    facts.selected_mode = "language";
    facts.wallet_amount = 12.5;
    facts.country_code = "CA";
    facts.locale = "en";
    const std::string text = admin_local_report_text("  Dashboard is locked. Enter founder passcode first. ", facts);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Dashboard is locked. Enter founder passcode first.");
    EXPECT_NE(text.find("\nWallet: $12.5\n"), std::string::npos);
    EXPECT_NE(text.find("\nCountry: CA | Locale: en\n"), std::string::npos);
    EXPECT_NE(text.find("Account key: protected\nDevice id: protected\nServer analytics route: protected"),
              std::string::npos);
    EXPECT_EQ(admin_local_report_text("", facts).rfind("Founder verified: false", 0), 0u);
}

TEST(AdminReport, ServerReportShowsDefaultsForAnEmptyAnswer) {
    EXPECT_EQ(admin_server_report_text({}),
              "SERVER FOUNDER REPORT - LIVE SERVICE\nDownloads: 0\nStarts: 0\nActive players now: 0\nPlayers today: 0\n"
              "Puzzles completed: 0\nRevenue today: $0\nRevenue total: $0\nCountries / world map: {}\nLive users: []\n"
              "Devices: {}\nModes: {}\nUnlocked products: {}\nAnalytics graphs: {}\nLast updated: unknown");
    const std::string text =
        admin_server_report_text({{"downloads_total", 12.9}, {"countries", eng::Dictionary{{"IR", 2}, {"CA", 1}}}});
    EXPECT_NE(text.find("Downloads: 12\n"), std::string::npos);
    EXPECT_NE(text.find("Countries / world map: {\"CA\":1,\"IR\":2}"), std::string::npos);
}

class AdminRoad : public ::testing::Test {
protected:
    qbk_test::LoopbackServer server;
    eng::SceneTree tree;
    eng::Node* owner = nullptr;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        owner = new eng::Node();
        tree.get_root()->add_child(owner);
        // The server's own check: only its credential opens a session, only the session gets stats.
        server.set_route_handler("POST", "/api/admin/login", [](const qbk_test::RecordedRequest& request) {
            const eng::JsonParseResult body = eng::json_parse(request.body);
            const bool right = body.ok && body.value.as_dictionary().get("passcode").to_string() == "s3cret";
            return right ? qbk_test::ScriptedReply{200, {}, R"({"session":"tok-1"})"}
                         : qbk_test::ScriptedReply{401, {}, R"({"error":"denied"})"};
        });
        server.set_route_handler("POST", "/api/admin/stats", [](const qbk_test::RecordedRequest& request) {
            return request.header("Authorization") == "Bearer tok-1"
                       ? qbk_test::ScriptedReply{200, {}, R"({"downloads_total":40,"updated_at":"now"})"}
                       : qbk_test::ScriptedReply{401, {}, "{}"};
        });
    }
    std::string url(std::string_view route) const { return server.base_url() + "/api" + std::string(route); }

    template <class T>
    const T& finish(eng::TaskOf<T>& task) {
        EXPECT_TRUE(qbk_test::pump_until([&] {
            tree.step(1.0 / 60);
            return task.is_done();
        }));
        return *task.result();
    }
};

TEST_F(AdminRoad, StatsNeedASessionThatOnlyTheServersCredentialOpens) {
    auto blank = admin_login(owner, url(kAdminLoginRoute), "boss@example.com", "  ", 5);
    EXPECT_EQ(finish(blank), "");
    auto wrong = admin_login(owner, url(kAdminLoginRoute), "boss@example.com", "guess", 5);
    EXPECT_EQ(finish(wrong), "");
    EXPECT_EQ(server.request_count(), 1u);  // the blank passcode was never sent

    auto refused = fetch_admin_stats(owner, url(kAdminStatsRoute), "forged", {}, 5);
    EXPECT_FALSE(finish(refused).ok);

    auto login = admin_login(owner, url(kAdminLoginRoute), "boss@example.com", " s3cret ", 5);
    const std::string session = finish(login);
    ASSERT_EQ(session, "tok-1");
    auto stats = fetch_admin_stats(owner, url(kAdminStatsRoute), session, {{"local_report", eng::Dictionary{}}}, 5);
    const AdminStatsAnswer& answer = finish(stats);
    ASSERT_TRUE(answer.ok && answer.json_object);
    const std::string report = admin_server_report_text(answer.stats);
    EXPECT_NE(report.find("Downloads: 40"), std::string::npos);
    EXPECT_NE(report.find("Last updated: now"), std::string::npos);
    EXPECT_EQ(server.requests().back().body.find("passcode"), std::string::npos);
    EXPECT_EQ(server.requests().back().body.find("admin_pin"), std::string::npos);
}

}  // namespace
