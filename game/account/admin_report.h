// The administrator's private report. The game holds no administrator
// e-mail or passcode: the typed passcode goes, as `admin_pin`, with the
// e-mail and the ids in the stats request, and the server alone decides
// whether the caller sees the stats. The report shown on the device never
// names the e-mail, the ids or the route.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/object.h"

namespace game::account {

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

// What came of one stats request.
struct AdminStatsAnswer {
    bool started = false;      // the request went out
    int code = 0;              // the HTTP status; 0 when no answer came (cut, time-out)
    bool json_object = false;  // the body was a JSON object
    eng::Dictionary stats;
    bool ok() const { return code >= 200 && code <= 299; }
    // The server judged the credential and said no.
    bool refused() const { return code == 401 || code == 403; }
};
// Posts the stats request (email, admin_pin, the ids and the local report) to `url`.
eng::TaskOf<AdminStatsAnswer> fetch_admin_stats(eng::Object* owner, std::string url, eng::Dictionary request,
                                                double timeout_sec);
// The report's first line for an answer that brought no stats: what happened, as it is.
std::string admin_stats_failure_line(const AdminStatsAnswer& answer);

}  // namespace game::account
