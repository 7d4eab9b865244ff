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

struct JsonPost {
    int code = 0;
    bool ok = false;
    eng::Variant json;
};

eng::TaskOf<JsonPost> post_json(eng::Object* owner, std::string url, std::vector<std::string> headers,
                                const eng::Dictionary& body, double timeout_sec) {
    headers.insert(headers.begin(), "Content-Type: application/json");
    eng::net::Fetch request = eng::net::fetch(owner, {url, eng::net::HttpMethod::post, headers,
                                                      eng::json_stringify(body), timeout_sec, kAdminReplyLimitBytes});
    JsonPost answer;
    if (!request.started()) co_return answer;
    const eng::net::HttpResponse reply = co_await request;
    answer.code = reply.response_code;
    answer.ok = reply.result == eng::net::HttpResult::success && answer.code >= 200 && answer.code <= 299;
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    if (parsed.ok) answer.json = parsed.value;
    co_return answer;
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

eng::TaskOf<std::string> admin_login(eng::Object* owner, std::string url, std::string email, std::string passcode,
                                     double timeout_sec) {
    // An empty passcode never unlocks, so it is never sent.
    if (eng::trim(passcode).empty()) co_return std::string();
    eng::Dictionary credential;
    credential.set("email", eng::trim(email));
    credential.set("passcode", eng::trim(passcode));
    const JsonPost answer = co_await post_json(owner, std::move(url), {}, credential, timeout_sec);
    if (!answer.ok || !answer.json.is_dictionary()) co_return std::string();
    co_return answer.json.as_dictionary().get("session", "").to_string();
}

eng::TaskOf<AdminStatsAnswer> fetch_admin_stats(eng::Object* owner, std::string url, std::string session_token,
                                                eng::Dictionary request, double timeout_sec) {
    AdminStatsAnswer result;
    if (session_token.empty()) co_return result;
    std::vector<std::string> headers;
    headers.push_back("Authorization: Bearer " + session_token);
    const JsonPost answer = co_await post_json(owner, std::move(url), std::move(headers), request, timeout_sec);
    result.ok = answer.ok;
    result.json_object = answer.json.is_dictionary();
    if (result.json_object) result.stats = answer.json.as_dictionary();
    co_return result;
}

}  // namespace game::account
