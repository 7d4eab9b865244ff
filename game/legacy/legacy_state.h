// The legacy game's saved state, its save-file record and the small rules
// that only touch the state: the day's play-time stamp and the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/os/clock.h"

namespace game::legacy {

inline constexpr std::size_t kHistoryLogLimit = 600;

struct LegacyState {
    bool is_playing = false;
    std::int64_t current_question_index = 0;
    std::int64_t total_correct_answers = 0;
    std::int64_t wallet_millicents = 0;
    std::int64_t claimed_cash_millicents = 0;
    std::int64_t claimed_discount_millicents = 0;
    bool claim_enabled = false;
    std::int64_t coin_stack = 0;
    double daily_play_seconds = 0.0;
    std::string daily_stamp;
    std::string user_group;
    eng::Dictionary user_data;
    std::vector<std::string> history_log;
    bool identity_verified = false;

    bool is_registered() const { return !user_data.empty(); }
    bool is_kid() const { return user_group == "kid"; }

    // The save record: the 14 fields under their names.
    eng::Dictionary to_record() const;
    // Every field from the record; a missing key or one of the wrong JSON
    // type gives the start value (reals are cut toward zero for counters).
    static LegacyState from_record(const eng::Dictionary& record);

    // Appends "[HH:MM:SS] message", dropping the oldest beyond the limit.
    void log(const std::string& message, const eng::clock::DateTime& now);
    // Takes today's date; a stamp of another day also resets the day's play
    // time and logs "Daily limit reset".
    void update_daily_stamp(const eng::clock::DateTime& now);
};

// "YYYY-MM-DD", "HH:MM:SS" and "YYYY-MM-DDTHH:MM:SS" of a local time.
std::string date_text(const eng::clock::DateTime& when);
std::string time_text(const eng::clock::DateTime& when);
std::string date_time_text(const eng::clock::DateTime& when);

}  // namespace game::legacy
