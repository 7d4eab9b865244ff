#include "game/account/admin_report.h"

#include <cmath>
#include <cstdio>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"

namespace game::account {

namespace {

constexpr std::int64_t kAdminReplyLimitBytes = std::int64_t(1) << 20;

std::string json_or(const eng::Dictionary& stats, std::string_view key, std::string_view absent) {
    const eng::Variant value = stats.get(key);
    return value.is_nil() ? std::string(absent) : eng::json_stringify(value, eng::JsonStyle::Sorted);
}

}  // namespace

std::string admin_amount_text(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(amount * 100.0) / 100.0);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

std::string admin_local_report_text(std::string_view first_line, const AdminLocalFacts& facts) {
    std::vector<std::string> lines;
    if (!eng::trim(first_line).empty()) lines.push_back(eng::trim(first_line));
    lines.push_back(std::string("Founder verified: ") + (facts.verified ? "true" : "false"));
    lines.push_back("Selected mode: " + facts.selected_mode);
    lines.push_back("Completed puzzles: " + std::to_string(facts.puzzle_completed_total));
    lines.push_back("Question index: " + std::to_string(facts.question_index));
    lines.push_back("Score: " + std::to_string(facts.score_amount));
    lines.push_back("Wallet: $" + admin_amount_text(facts.wallet_amount));
    lines.push_back("Bank: $" + admin_amount_text(facts.bank_amount));
    lines.push_back("Country: " + facts.country_code + " | Locale: " + facts.locale);
    lines.push_back("Account key: protected");
    lines.push_back("Device id: protected");
    lines.push_back("Server analytics route: protected");
    lines.push_back("Hourly email reports: WordPress cron only");
    return eng::join(lines, "\n");
}

std::string admin_server_report_text(const eng::Dictionary& stats) {
    const auto count = [&](std::string_view key) { return std::to_string(stats.get(key, 0).to_int()); };
    const auto amount = [&](std::string_view key) { return admin_amount_text(stats.get(key, 0.0).to_float()); };
    const std::vector<std::string> lines{
        "SERVER FOUNDER REPORT - LIVE SERVICE",
        "Downloads: " + count("downloads_total"),
        "Starts: " + count("starts_total"),
        "Active players now: " + count("active_players_now"),
        "Players today: " + count("players_today"),
        "Puzzles completed: " + count("puzzles_completed_total"),
        "Revenue today: $" + amount("revenue_today"),
        "Revenue total: $" + amount("revenue_total"),
        "Countries / world map: " + json_or(stats, "countries", "{}"),
        "Live users: " + json_or(stats, "active_users", "[]"),
        "Devices: " + json_or(stats, "devices", "{}"),
        "Modes: " + json_or(stats, "modes", "{}"),
        "Unlocked products: " + json_or(stats, "unlocked_products", "{}"),
        "Analytics graphs: " + json_or(stats, "analytics_graphs", "{}"),
        "Last updated: " + (stats.has("updated_at") ? stats.get("updated_at").to_string() : std::string("unknown")),
    };
    return eng::join(lines, "\n");
}

eng::TaskOf<AdminStatsAnswer> fetch_admin_stats(eng::Object* owner, std::string url, eng::Dictionary request,
                                                double timeout_sec) {
    AdminStatsAnswer answer;
    eng::net::Fetch fetch = eng::net::fetch(owner, {std::move(url), eng::net::HttpMethod::post,
                                                    {"Content-Type: application/json"}, eng::json_stringify(request),
                                                    timeout_sec, kAdminReplyLimitBytes});
    if (!fetch.started()) co_return answer;
    answer.started = true;
    const eng::net::HttpResponse reply = co_await fetch;
    if (reply.result != eng::net::HttpResult::success) co_return answer;
    answer.code = reply.response_code;
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    answer.json_object = parsed.ok && parsed.value.is_dictionary();
    if (answer.json_object) answer.stats = parsed.value.as_dictionary();
    co_return answer;
}

std::string admin_stats_failure_line(const AdminStatsAnswer& answer) {
    if (!answer.started) {
        return "Local report ready. Server stats request failed to start. "
               "WordPress admin route may not be installed yet.";
    }
    if (answer.refused()) return "Denied: wrong passcode.";
    if (answer.code == 404) {
        return "Server stats unavailable. Install the secure WordPress admin route for downloads, live users, "
               "countries, and hourly email.";
    }
    if (answer.code == 0) return "Server stats unavailable: the game server did not answer. Try REFRESH REPORT again.";
    if (answer.ok()) return "Server stats response was not JSON. Local report shown.";
    return "Server stats unavailable: the game server answered " + std::to_string(answer.code) +
           ". Try REFRESH REPORT again.";
}

}  // namespace game::account
