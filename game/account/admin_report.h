// The administrator's private report. The game holds no administrator
// e-mail or passcode: the typed credential goes to the server's login route,
// which checks its own hashed credential and opens an administrator session;
// the stats route answers only that session. The report shown on the device
// never names the e-mail, the ids or the route.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/object.h"

namespace game::account {

inline constexpr std::string_view kAdminLoginRoute = "/admin/login";
inline constexpr std::string_view kAdminStatsRoute = "/admin/stats";

// At most two decimals, rounded, trailing zeros and point dropped: 5, 5.5, 5.26.
std::string admin_amount_text(double amount);

struct AdminLocalFacts {
    bool verified = false;
    std::string selected_mode;
    std::int64_t puzzle_completed_total = 0, question_index = 0, score_amount = 0;
    double wallet_amount = 0.0, bank_amount = 0.0;
    std::string country_code, locale;
};
// The local report lines under an optional first line; ids and routes shown as protected.
std::string admin_local_report_text(std::string_view first_line, const AdminLocalFacts& facts);
// The server's stats report lines; absent keys show their defaults.
std::string admin_server_report_text(const eng::Dictionary& stats);

// The session token of a successful administrator login; empty when the
// passcode is blank (nothing is sent), the server refuses, or no answer comes.
eng::TaskOf<std::string> admin_login(eng::Object* owner, std::string url, std::string email, std::string passcode,
                                     double timeout_sec);

struct AdminStatsAnswer {
    bool ok = false;           // a 2xx answer
    bool json_object = false;  // its body was a JSON object
    eng::Dictionary stats;
};
// The stats report for an administrator session; `request` carries no passcode.
eng::TaskOf<AdminStatsAnswer> fetch_admin_stats(eng::Object* owner, std::string url, std::string session_token,
                                                eng::Dictionary request, double timeout_sec);

}  // namespace game::account
