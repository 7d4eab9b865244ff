/*
 * Keeps the daily streak, puzzle counts, points and unlocked cards in memory and writes the whole
 * state out after each change. The first call of warmup fixes today's and yesterday's keys, loads
 * the saved state and rolls the day over; the payload, recording and reset methods call it first,
 * so they work on loaded state even outside the tree. Recording a puzzle raises the counters, lets
 * unlock_test compare lifetime points with the next threshold, then saves once. Counts use
 * saturating sums, and a missing or odd stored value falls back to the start value.
 */
#include "game/services/daily_loop_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/config_file.h"
#include "engine/core/format.h"
#include "engine/core/math_types.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/write_behind_file.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

constexpr const char* kSection = "daily";
const char* const kCardRing[] = {"Fruit Words Card",     "Animal Words Card",    "School Words Card",
                                 "Family Words Card",    "Kindness Growth Card", "Nature Words Card",
                                 "Vehicle Words Card",   "Zoo Words Card"};
constexpr int kCardRingSize = int(std::size(kCardRing));

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no other month.
    y -= m <= 2;
    // C++ division cuts toward zero; subtracting 399 first makes negative years round down, so yoe
    // stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The term with 153 gives the days before a month counted from March: 0 for March, 155 / 5 =
    // 31 for April, 308 / 5 = 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
    // Moves the origin from 1970-01-01 to 0000-03-01, undoing the subtraction at the end of
    // days_from_civil.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 of an era is the leap
    // day closing year 3: 1460 / 365 would say 4, while (1460 - 1) / 365 gives 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    year = int(yoe + era * 400 + (month <= 2));
}

// A count as stored: a whole number from 0 up; anything else (text, a
// negative, a real beyond the exact wholes such as 1e300) is no count and
// keeps the start value. The sums below saturate, so a count at the top of
// the range stays there.
std::int64_t stored_count(const eng::ConfigFile& file, const char* key, std::int64_t start) {
    const eng::Variant value = file.get_value(kSection, key, start);
    constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
    if (value.is_int()) return value.to_int() >= 0 ? value.to_int() : start;
    if (!value.is_float()) return start;
    // Checked before the cast, because converting NaN, an infinity or a real outside the integer
    // range is undefined in C++. A fraction is cut: 3.7 counts as 3.
    const double real = value.to_float();
    return std::isfinite(real) && real >= 0.0 && real <= kLargestExactWhole ? std::int64_t(real) : start;
}

// Both forms a list of cards may have after reading are accepted; as_list relies on this check
// having passed, since it treats whatever is not an array as packed strings.
bool is_list(const eng::Variant& v) { return v.is_array() || v.type() == eng::Variant::Type::PackedStringArray; }

eng::Array as_list(const eng::Variant& v) {
    if (v.is_array()) return v.as_array();
    eng::Array out;
    for (const std::string& s : v.as_packed_strings()) out.push_back(s);
    return out;
}

}  // namespace

DailyLoopManager::~DailyLoopManager() {
    // file_ is null when no warm-up ran or when there was no per-user path.
    if (file_) file_->land();
}

void DailyLoopManager::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &DailyLoopManager::debug_prints);
    c.property("daily_goal_puzzles", &DailyLoopManager::daily_goal_puzzles);
    c.property("unlock_step_points", &DailyLoopManager::unlock_step_points);
    c.property("points_per_puzzle", &DailyLoopManager::points_per_puzzle);
    c.method(contract::warmup, &DailyLoopManager::warmup);
    c.method(contract::get_daily_home_payload, &DailyLoopManager::get_daily_home_payload, {"player_name"}, {"Player"});
    c.method(contract::record_puzzle_completed, &DailyLoopManager::record_puzzle_completed, {"category", "word"},
             {"kids_english", ""});
    c.method(contract::reset_today_for_testing, &DailyLoopManager::reset_today_for_testing);
}

// Fixed width and zero padding give each date one spelling, which matters because roll_day_over
// compares keys as text.
std::string DailyLoopManager::day_key(int year, int month, int day) {
    return eng::format("%04d-%02d-%02d", year, month, day);
}

std::string DailyLoopManager::previous_day_key(int year, int month, int day) {
    int y = 0, m = 0, d = 0;
    // Going through day numbers takes care of month ends, year ends and leap days: 2024-03-01 is
    // day 19783, and day 19782 turns back into 2024-02-29.
    civil_from_days(days_from_civil(year, month, day) - 1, y, m, d);
    return day_key(y, m, d);
}

void DailyLoopManager::warmup() {
    if (warmed_up_) return;
    warmed_up_ = true;
    const eng::clock::DateTime now = eng::clock::local_datetime();
    // The order from here on matters: roll_day_over compares the loaded date with both keys and
    // may save at once, so running it before load_state would write start values over the stored
    // progress.
    today_key_ = day_key(now.year, now.month, now.day);
    yesterday_key_ = previous_day_key(now.year, now.month, now.day);
    load_state();
    roll_day_over();
    eng::log::print_if(debug_prints, "[DailyLoopManager] READY AAA -> today=" + today_key_ + " streak=" +
                                         std::to_string(streak_days_) + " today_puzzles=" +
                                         std::to_string(today_puzzles_completed_) + " lifetime_points=" +
                                         std::to_string(lifetime_points_));
}

void DailyLoopManager::load_state() {
    const std::string path = eng::files::user_store_path(kSaveFileName);
    // file_ stays null then; play goes on in memory and save_state returns false.
    if (path.empty()) return;
    file_ = eng::files::WriteBehindFile::of(path, "[DailyLoopManager]");
    const std::optional<eng::ConfigFile> saved = eng::read_config_behind(*file_);
    // With nothing saved yet the fields keep their start values, but file_ is already set, so the
    // first save has a target.
    if (!saved) return;
    const eng::ConfigFile& file = *saved;
    // Each field passes its present value as the fallback, so a missing key changes nothing.
    last_play_date_ = file.get_value(kSection, "last_play_date", last_play_date_).to_string();
    streak_days_ = stored_count(file, "streak_days", streak_days_);
    best_streak_days_ = stored_count(file, "best_streak_days", best_streak_days_);
    today_puzzles_completed_ = stored_count(file, "today_puzzles_completed", today_puzzles_completed_);
    today_points_ = stored_count(file, "today_points", today_points_);
    lifetime_points_ = stored_count(file, "lifetime_points", lifetime_points_);
    lifetime_puzzles_ = stored_count(file, "lifetime_puzzles", lifetime_puzzles_);
    last_unlock_points_ = stored_count(file, "last_unlock_points", last_unlock_points_);
    const eng::Variant cards = file.get_value(kSection, "unlocked_cards");
    // Any other type under this key leaves the card list empty instead of failing the load.
    if (is_list(cards)) unlocked_cards_ = as_list(cards);
}

void DailyLoopManager::roll_day_over() {
    if (last_play_date_ == today_key_) {
        // Already played today: the counters continue. A stored streak of 0 is raised to 1, since
        // today itself counts as a day.
        streak_days_ = std::max<std::int64_t>(streak_days_, 1);
        best_streak_days_ = std::max(best_streak_days_, streak_days_);
        return;
    }
    // No date on record means a first run; saving now makes today the start of the streak.
    if (last_play_date_.empty()) {
        last_play_date_ = today_key_;
        streak_days_ = std::max<std::int64_t>(streak_days_, 1);
        best_streak_days_ = std::max(best_streak_days_, streak_days_);
        save_state();
        return;
    }
    // With a streak of 4, a last play yesterday gives 5. Any other date gives 1, be it older or,
    // after the clock was set back, later than today.
    streak_days_ = last_play_date_ == yesterday_key_ ? eng::saturating_add(streak_days_, 1) : 1;
    best_streak_days_ = std::max(best_streak_days_, streak_days_);
    last_play_date_ = today_key_;
    // Only today's counters restart; lifetime totals, the unlock mark and the cards carry over.
    today_puzzles_completed_ = 0;
    today_points_ = 0;
    save_state();
}

bool DailyLoopManager::save_state() {
    eng::ConfigFile file;
    file.set_value(kSection, "last_play_date", last_play_date_);
    file.set_value(kSection, "streak_days", streak_days_);
    file.set_value(kSection, "best_streak_days", best_streak_days_);
    file.set_value(kSection, "today_puzzles_completed", today_puzzles_completed_);
    file.set_value(kSection, "today_points", today_points_);
    file.set_value(kSection, "lifetime_points", lifetime_points_);
    file.set_value(kSection, "lifetime_puzzles", lifetime_puzzles_);
    file.set_value(kSection, "last_unlock_points", last_unlock_points_);
    file.set_value(kSection, "unlocked_cards", unlocked_cards_);
    // The code in the failure line: 1 when there is no per-user file to
    // write; 2, said by the worker, when writing it failed.
    if (!file_) {
        eng::log::print_if(debug_prints, "[DailyLoopManager] SAVE FAILED AAA -> err=1");
        return false;
    }
    // Both closures hold copies and not this, because they may run on the worker after this method
    // has returned.
    file_->save([file] { return file.encode_to_text(); }, [debug = debug_prints](bool written) {
        if (!written) eng::log::print_if(debug, "[DailyLoopManager] SAVE FAILED AAA -> err=2");
    });
    // True means the contents were handed over; whether they reached the disk is known only to the
    // callback above.
    return true;
}

std::int64_t DailyLoopManager::next_threshold() const {
    // Counted from the last threshold, not from the points: a mark of 1000 and a step of 500 give
    // 1500, whatever the player has by now.
    return eng::saturating_add(last_unlock_points_, unlock_step());
}

std::string DailyLoopManager::next_card_title() const {
    // The place in the ring is derived from points, not from the number of cards, so changing
    // unlock_step_points shifts it. A mark of 1000 with a step of 500 gives 2, "School Words
    // Card"; 4000 gives 8 and wraps to the first card. unlock_step is at least 1, so the division
    // is defined.
    const std::int64_t unlocks = last_unlock_points_ / unlock_step();
    // C++ keeps the sign of the dividend in a remainder; adding the size and reducing again holds
    // the index within the ring even for a negative mark.
    return kCardRing[((unlocks % kCardRingSize) + kCardRingSize) % kCardRingSize];
}

eng::Dictionary DailyLoopManager::get_daily_home_payload(const std::string& player_name) {
    warmup();
    std::string name = eng::trim(player_name);
    if (name.empty()) name = "Player";
    // With a goal of 3 and 2 puzzles done, 1 is missing and progress is about 0.67; a fourth
    // puzzle leaves them at 0 and 1.0.
    const std::int64_t missing = std::max<std::int64_t>(0, daily_goal_puzzles - today_puzzles_completed_);
    // Guards the division: a goal of 0 or less gives progress 0.0.
    const double progress = daily_goal_puzzles > 0
                                ? std::clamp(double(today_puzzles_completed_) / double(daily_goal_puzzles), 0.0, 1.0)
                                : 0.0;
    std::string goal_text;
    if (missing == 0) {
        goal_text = "Daily goal complete ✅";
    } else if (missing == 1) {
        goal_text = "1 puzzle until today's goal";
    } else {
        goal_text = std::to_string(missing) + " puzzles until today's goal";
    }
    // Held at 0 for when the points are already past the threshold, as after an award larger than
    // one step.
    const std::int64_t to_next = std::max<std::int64_t>(0, next_threshold() - lifetime_points_);
    return eng::Dictionary{
        {"ok", true},
        {"engine", kEngineName},
        {"welcome", "Welcome back " + name + " 🌱"},
        {"streak_text", "🔥 Day " + std::to_string(std::max<std::int64_t>(streak_days_, 1))},
        {"daily_goal_text", goal_text},
        {"progress_text", std::to_string(to_next) + " points until next unlock"},
        {"finish_text", "Great work today."},
        {"today_key", today_key_},
        {"streak_days", streak_days_},
        {"best_streak_days", best_streak_days_},
        {"today_puzzles_completed", today_puzzles_completed_},
        {"today_points", today_points_},
        {"lifetime_points", lifetime_points_},
        {"lifetime_puzzles", lifetime_puzzles_},
        {"daily_goal_puzzles", daily_goal_puzzles},
        {"daily_goal_progress", progress},
        {"points_to_next_unlock", to_next},
        {"next_unlock_title", next_card_title()},
        {"unlocked_cards", unlocked_cards_},
    };
}

eng::Dictionary DailyLoopManager::unlock_test(const std::string& category, const std::string& word) {
    // At most one card is unlocked per call. Points that cross several thresholds at once are
    // caught up one card per later puzzle.
    const std::int64_t threshold = next_threshold();
    if (lifetime_points_ < threshold) {
        return eng::Dictionary{{"unlocked", false},
                               {"points_to_next", threshold - lifetime_points_},
                               {"next_title", next_card_title()}};
    }
    // Must be read before the mark moves, because next_card_title derives the ring position from
    // last_unlock_points_.
    std::string title = next_card_title();
    // Set to the threshold, not to the points: a player who gets there with 505 has the next card
    // at 1000, not 1005.
    last_unlock_points_ = threshold;
    const std::string clean_category = eng::to_lower(eng::trim(category));
    // The category replaces the ring title, and the word below replaces both; the ring title
    // remains only when the two are blank.
    if (!clean_category.empty()) title = eng::title_case(clean_category) + " Learning Card";
    const std::string clean_word = eng::to_lower(eng::trim(word));
    if (!clean_word.empty()) title = eng::title_case(clean_word) + " Visual Card";
    // A title already owned is not listed twice, yet the threshold is used up and the answer still
    // says unlocked.
    if (!unlocked_cards_.has(title)) unlocked_cards_.push_back(title);
    return eng::Dictionary{{"unlocked", true},
                           {"title", title},
                           {"points", lifetime_points_},
                           {"message", "You unlocked " + title + "!"}};
}

eng::Dictionary DailyLoopManager::record_puzzle_completed(const std::string& category, const std::string& word) {
    warmup();
    today_puzzles_completed_ = eng::saturating_add(today_puzzles_completed_, 1);
    lifetime_puzzles_ = eng::saturating_add(lifetime_puzzles_, 1);
    today_points_ = eng::saturating_add(today_points_, points_per_puzzle);
    lifetime_points_ = eng::saturating_add(lifetime_points_, points_per_puzzle);
    // Runs after the points are added, so this puzzle can trigger the unlock, and before the save,
    // so the new mark and card are written together with the points.
    const eng::Dictionary unlock = unlock_test(category, word);
    save_state();
    // Stays true for each further puzzle of the day, not only for the one that reaches the goal.
    const bool goal_complete = today_puzzles_completed_ >= daily_goal_puzzles;
    std::string celebration;
    // An unlock takes precedence in the text; the goal is still reported by daily_goal_complete.
    if (unlock.get("unlocked", false).to_bool()) {
        celebration = "New learning card unlocked: " + unlock.get("title", "Growth Card").to_string();
    } else if (goal_complete) {
        celebration = "Daily goal complete. Great work today.";
    } else {
        celebration = "Nice progress. Keep learning.";
    }
    return eng::Dictionary{{"ok", true},
                           {"engine", kEngineName},
                           {"today_puzzles_completed", today_puzzles_completed_},
                           {"today_points", today_points_},
                           {"lifetime_points", lifetime_points_},
                           {"streak_days", streak_days_},
                           {"daily_goal_complete", goal_complete},
                           {"unlock", unlock},
                           {"celebration", celebration}};
}

void DailyLoopManager::reset_today_for_testing() {
    warmup();
    // The streak, lifetime totals, unlock mark and cards are kept, so points already earned still
    // count toward the next card.
    today_puzzles_completed_ = 0;
    today_points_ = 0;
    save_state();
    eng::log::print_if(debug_prints, "[DailyLoopManager] TEST RESET TODAY AAA");
}

}  // namespace game::services
