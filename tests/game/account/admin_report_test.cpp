/*
 * Checks the functions that turn amounts, local facts and a server answer into the text of the
 * administrator report. They work on plain values, so no game or server runs here, and the
 * expected strings fix wording, line order and defaults.
 */
#include "game/account/admin_report.h"

#include <gtest/gtest.h>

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
    // The status line is trimmed before it becomes the first line.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Dashboard is locked. Enter founder passcode first.");
    EXPECT_NE(text.find("\nWallet: $12.5\n"), std::string::npos);
    EXPECT_NE(text.find("\nCountry: CA | Locale: en\n"), std::string::npos);
    EXPECT_NE(text.find("Account key: protected\nDevice id: protected\nServer analytics route: protected"),
              std::string::npos);
    // Without a status the report begins at its first fact, with no blank line ahead.
    EXPECT_EQ(admin_local_report_text("", facts).rfind("Founder verified: false", 0), 0u);
}

TEST(AdminReport, ServerReportShowsDefaultsForAnEmptyAnswer) {
    EXPECT_EQ(admin_server_report_text({}),
              "SERVER FOUNDER REPORT - LIVE SERVICE\nDownloads: 0\nStarts: 0\nActive players now: 0\nPlayers today: 0\n"
              "Puzzles completed: 0\nRevenue today: $0\nRevenue total: $0\nCountries / world map: {}\nLive users: []\n"
              "Devices: {}\nModes: {}\nUnlocked products: {}\nAnalytics graphs: {}\nLast updated: unknown");
    const std::string text =
        admin_server_report_text({{"downloads_total", 12.9}, {"countries", eng::Dictionary{{"IR", 2}, {"CA", 1}}}});
    // Counts are cut to whole numbers, not rounded, so 12.9 shows as 12. Countries print sorted by
    // key, CA before IR although IR was inserted first.
    EXPECT_NE(text.find("Downloads: 12\n"), std::string::npos);
    EXPECT_NE(text.find("Countries / world map: {\"CA\":1,\"IR\":2}"), std::string::npos);
}

}  // namespace
