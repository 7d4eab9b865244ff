/*
 * Converts the game state to and from its save record, and keeps the play-time stamp and the log.
 * Reading is tolerant: each field is checked on its own, so one bad value falls back without
 * losing the others. Writing and reading use the same key names, so a field added or renamed must
 * change in both to_record() and from_record(). The date and time texts made here also serve as
 * the day stamp and the prefix of log lines.
 */
#include "game/legacy/legacy_state.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game::legacy {
namespace {

// A number beyond the whole-number range of the game is no count or time:
// the rules add to these, and a file may hold anything.
bool in_game_range(double number) {
    // Both ends are included. NaN and infinities are turned away first.
    return std::isfinite(number) && number >= double(std::numeric_limits<int>::min()) &&
           number <= double(std::numeric_limits<int>::max());
}

std::int64_t whole_or(const eng::Dictionary& record, std::string_view key, std::int64_t fallback) {
    const eng::Variant* value = record.find(key);
    // The null test must come first, and the range is tested on the real value before it is made
    // whole. So 12.7 gives 12, while 1e12 or the text "5" gives the fallback. Negative numbers
    // within the range are accepted.
    return value && value->is_number() && in_game_range(value->to_float()) ? value->to_int() : fallback;
}

double real_or(const eng::Dictionary& record, std::string_view key, double fallback) {
    const eng::Variant* value = record.find(key);
    // Same checks as whole_or(), but the fraction is kept: 12.25 seconds stay 12.25.
    return value && value->is_number() && in_game_range(value->to_float()) ? value->to_float() : fallback;
}

bool flag_or(const eng::Dictionary& record, std::string_view key, bool fallback) {
    const eng::Variant* value = record.find(key);
    // Only a JSON true or false counts; a 1 or 0 gives the fallback.
    return value && value->is_bool() ? value->to_bool() : fallback;
}

std::string text_or(const eng::Dictionary& record, std::string_view key, const std::string& fallback) {
    const eng::Variant* value = record.find(key);
    return value && value->is_string() ? value->as_string() : fallback;
}

// The registration record keeps only its text fields.
eng::Dictionary registration_of(const eng::Dictionary& record) {
    eng::Dictionary registration;
    const eng::Variant* value = record.find("user_data");
    if (!value || !value->is_dictionary()) return registration;
    for (const auto& [key, field] : value->as_dictionary()) {
        // If no text field is left the record stays empty, and is_registered() is then false.
        if (field.is_string()) registration.set(key, field);
    }
    return registration;
}

std::vector<std::string> log_of(const eng::Dictionary& record) {
    std::vector<std::string> lines;
    const eng::Variant* value = record.find("history_log");
    if (!value || !value->is_array()) return lines;
    for (const eng::Variant& line : value->as_array()) {
        // Unlike the registration fields, lines of another type are turned into text, not dropped.
        lines.push_back(line.is_string() ? line.as_string() : line.to_string());
    }
    return lines;
}

// A whole number of seconds is written without a fraction.
eng::Variant seconds_value(double seconds) {
    // The cast needs a value that fits 64 bits, which real_or() ensures for loaded times. 12.0 is
    // written as 12, while 12.25 differs from its whole part and stays a real.
    const auto whole = static_cast<std::int64_t>(seconds);
    return double(whole) == seconds ? eng::Variant(whole) : eng::Variant(seconds);
}

std::string two_digit_join(int a, int b, int c, char separator) {
    char text[32];
    // Pads each number to two digits: 9, 5, 3 with ':' gives "09:05:03".
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", a, separator, b, separator, c);
    return text;
}

}  // namespace

std::string date_text(const eng::clock::DateTime& when) {
    char text[32];
    // The zero-padded form gives a day one spelling, which update_daily_stamp() relies on when it
    // compares stamps as text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
    return text;
}

std::string time_text(const eng::clock::DateTime& when) {
    return two_digit_join(when.hour, when.minute, when.second, ':');
}

std::string date_time_text(const eng::clock::DateTime& when) { return date_text(when) + "T" + time_text(when); }

eng::Dictionary LegacyState::to_record() const {
    // The log is copied line by line because the record holds an array of variants, not of
    // strings.
    eng::Array log_lines;
    for (const std::string& line : history_log) log_lines.push_back(line);
    return eng::Dictionary{
        {"claim_enabled", claim_enabled},
        {"claimed_cash_millicents", claimed_cash_millicents},
        {"claimed_discount_millicents", claimed_discount_millicents},
        {"coin_stack", coin_stack},
        {"current_question_index", current_question_index},
        {"daily_play_seconds", seconds_value(daily_play_seconds)},
        {"daily_stamp", daily_stamp},
        {"history_log", log_lines},
        {"identity_verified", identity_verified},
        {"is_playing", is_playing},
        {"total_correct_answers", total_correct_answers},
        {"user_data", user_data},
        {"user_group", user_group},
        {"wallet_millicents", wallet_millicents},
    };
}

LegacyState LegacyState::from_record(const eng::Dictionary& record) {
    // An untouched state supplies the fallbacks, so the start values are set only in the struct's
    // declaration.
    const LegacyState start;
    LegacyState state;
    state.claim_enabled = flag_or(record, "claim_enabled", start.claim_enabled);
    state.claimed_cash_millicents = whole_or(record, "claimed_cash_millicents", start.claimed_cash_millicents);
    state.claimed_discount_millicents =
        whole_or(record, "claimed_discount_millicents", start.claimed_discount_millicents);
    state.coin_stack = whole_or(record, "coin_stack", start.coin_stack);
    state.current_question_index = whole_or(record, "current_question_index", start.current_question_index);
    state.daily_play_seconds = real_or(record, "daily_play_seconds", start.daily_play_seconds);
    state.daily_stamp = text_or(record, "daily_stamp", start.daily_stamp);
    state.history_log = log_of(record);
    state.identity_verified = flag_or(record, "identity_verified", start.identity_verified);
    state.is_playing = flag_or(record, "is_playing", start.is_playing);
    state.total_correct_answers = whole_or(record, "total_correct_answers", start.total_correct_answers);
    state.user_data = registration_of(record);
    state.user_group = text_or(record, "user_group", start.user_group);
    state.wallet_millicents = whole_or(record, "wallet_millicents", start.wallet_millicents);
    return state;
}

void LegacyState::log(const std::string& message, const eng::clock::DateTime& now) {
    history_log.push_back("[" + time_text(now) + "] " + message);
    // One line is added per call, so removing one is enough: the 601st line pushes out the first.
    if (history_log.size() > kHistoryLogLimit) history_log.erase(history_log.begin());
}

void LegacyState::update_daily_stamp(const eng::clock::DateTime& now) {
    const std::string today = date_text(now);
    // Any difference counts as another day, including a clock set back to an earlier date.
    if (daily_stamp == today) return;
    // This must be read before the stamp is overwritten. An empty stamp means no day was recorded
    // yet, so the first call only stores the date and leaves the play time and the log alone.
    const bool new_day = !daily_stamp.empty();
    daily_stamp = today;
    if (!new_day) return;
    daily_play_seconds = 0.0;
    log("Daily limit reset", now);
}

}  // namespace game::legacy
