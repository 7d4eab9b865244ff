/*
 * Translates between the player's state in memory and the three sections of the profile file,
 * working on a parsed ConfigFile and leaving disk access to the caller. Saving starts from an
 * empty ConfigFile and fills the profile section, then progress, then history. Loading reads the
 * profile texts first, lists the progress numbers that do not fit, and then fills the caller's
 * state, settling the money units before the dollar amounts are computed from them. Both
 * directions share the key tables and the range check below, so a number refused on load is judged
 * by the same rule when the registration record is saved.
 */
#include "game/account/profile_store.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/string_utils.h"
#include "game/account/country_table.h"
#include "game/account/profile_text_caps.h"

namespace game::account {

namespace {

using eng::Variant;

// The whole-number members of "progress" that keep their value when absent.
struct IntField {
    std::string_view key;
    // A pointer to member lets one loop assign each counter as state.*field.member.
    std::int64_t ProgressState::*member;
};
// The range check and the load walk this table, but the save names these counters one by one: a
// new entry also needs its own put() in build_profile_contents, or its value is lost at the next
// full save.
constexpr IntField kKeptIntFields[] = {
    {"puzzle_cycle_index", &ProgressState::puzzle_cycle_index},
    {"puzzle_completed_total", &ProgressState::puzzle_completed_total},
    {"score_amount", &ProgressState::score_amount},
    {"micro_reward_points_total", &ProgressState::micro_reward_points_total},
    {"micro_reward_points_available", &ProgressState::micro_reward_points_available},
    {"micro_unlock_count", &ProgressState::micro_unlock_count},
    {"micro_next_unlock_points", &ProgressState::micro_next_unlock_points},
    {"micro_last_checkpoint_puzzle_total", &ProgressState::micro_last_checkpoint_puzzle_total},
    {"question_index", &ProgressState::question_index},
    {"thirty_dollar_milestone_count", &ProgressState::thirty_dollar_milestone_count},
    {"daily_seconds_used", &ProgressState::daily_seconds_used},
};

// Money units with the value an older file without them reads as.
struct UnitField {
    std::string_view key;
    std::int64_t ProgressState::*member;
    // Taken when the key is missing. The -1 of earned_units and bank_units is no amount: it tells
    // the load to rebuild the units from the saved dollars.
    std::int64_t absent;
};
constexpr UnitField kUnitFields[] = {
    {"starter_display_units", &ProgressState::starter_display_units, kStarterDisplayUnitsDefault},
    {"earned_units", &ProgressState::earned_units, -1},
    {"display_bonus_units", &ProgressState::display_bonus_units, 0},
    {"bank_units", &ProgressState::bank_units, -1},
    {"tiny_coin_units_buffer", &ProgressState::tiny_coin_units_buffer, 0},
};

// Keys read into int counters besides the tables above, and the dollar
// amounts that become units.
constexpr std::string_view kOtherIntKeys[] = {"qbk_language_route_position_aaa", "current_puzzle_index", "age"};
// These are checked after conversion to units, because it is the units that have to fit.
constexpr std::string_view kDollarKeys[] = {"wallet_amount", "bank_amount"};

bool fits_int(const Variant& value) {
    // An infinite or nan real (a number past the reals reads as one) is no count.
    if (value.is_float() && !std::isfinite(value.to_float())) return false;
    // Both ends of the int range are accepted: 2147483647 fits and 2147483648 does not, although
    // the counters themselves are 64 bits wide.
    const std::int64_t whole = value.to_int();
    return whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
}

bool fits_units(const Variant& value) {
    // The limit applies to units, so it lies near 2147483.647 dollars: 2147483.65 dollars would be
    // 2147483650 units and is refused.
    const double units = value.to_float() * kUnitsPerDollar;
    return std::isfinite(units) && std::abs(units) <= double(std::numeric_limits<int>::max());
}

// The keys among those above whose value, as `read` finds it, does not fit.
template <class Read>
std::vector<std::string> refused_numbers(Read read) {
    std::vector<std::string> refused;
    const auto check = [&](std::string_view key, bool (*fits)(const Variant&)) {
        const Variant value = read(key);
        // A nil value counts as absent, not as refused, which leaves the choice of a default to
        // the caller.
        if (!value.is_nil() && !fits(value)) refused.emplace_back(key);
    };
    for (const IntField& field : kKeptIntFields) check(field.key, fits_int);
    for (const UnitField& field : kUnitFields) check(field.key, fits_int);
    for (const std::string_view key : kOtherIntKeys) check(key, fits_int);
    for (const std::string_view key : kDollarKeys) check(key, fits_units);
    return refused;
}

// The order must match text_targets in read_profile_contents, since the two arrays are paired by
// index.
constexpr std::string_view kProfileReadTexts[] = {"first_name", "last_name", "email", "phone", "birth_date"};

// The review history is written once, in the progress section: the
// registration record's copies of it and its second name stay out of the
// file, and the memory tail is read back as the list's newest entries.
constexpr std::string_view kReviewCopyKeys[] = {"qbk_review_completed_snapshots_aaa", "review_completed_snapshots",
                                                "qbk_review_memory_tail_aaa"};

bool is_review_copy_key(std::string_view key) {
    return std::find(std::begin(kReviewCopyKeys), std::end(kReviewCopyKeys), key) != std::end(kReviewCopyKeys);
}

eng::Array review_tail(const eng::Array& snapshots) {
    eng::Array tail;
    // The list is newest first, so its first entries are the newest: of 300 snapshots, 0 to 49 are
    // taken, in the same order.
    for (std::size_t i = 0; i < snapshots.size() && i < kReviewMemoryTailSize; ++i) tail.push_back(snapshots[i]);
    return tail;
}

// Rounds to the nearest unit, since a product such as dollars times 1000 can land just below the
// whole number meant. 12.3456 dollars give 12346 units; a negative amount gives 0.
std::int64_t units_of(double dollars) { return std::max<std::int64_t>(0, std::llround(dollars * kUnitsPerDollar)); }

}  // namespace

std::vector<std::string> out_of_range_progress_keys(const eng::Dictionary& progress) {
    return refused_numbers([&](std::string_view key) { return progress.get(key); });
}

void ProgressState::sync_amounts_from_units() {
    // The starter, earned and bonus units add up to the wallet: 5000 + 2500 + 0 units are 7.5
    // dollars. The bank is converted apart, and tiny_coin_units_buffer counts in neither.
    wallet_amount = (double(starter_display_units) + double(earned_units) + double(display_bonus_units)) / kUnitsPerDollar;
    bank_amount = double(bank_units) / kUnitsPerDollar;
}

eng::ConfigFile build_profile_contents(const eng::Dictionary& registration, const ProfileIdentityFields& ids,
                                       ProgressState state, std::string_view route_law_id) {
    eng::ConfigFile contents;
    // The record's copies of the counters: one past their range (read so from
    // an older file) is refused as in the progress, never written back.
    const std::vector<std::string> refused = out_of_range_progress_keys(registration);
    for (const auto& [key, value] : registration) {
        if (is_review_copy_key(key) || std::find(refused.begin(), refused.end(), key) != refused.end()) continue;
        contents.set_value(kProfileSection, key, value);
    }
    // Set after the record has been copied, so that the ids handed in stand over any the record
    // holds under the same keys.
    contents.set_value(kProfileSection, "user_uuid", ids.user_uuid);
    contents.set_value(kProfileSection, "account_key", ids.account_key);
    contents.set_value(kProfileSection, "device_id", ids.device_id);
    contents.set_value(kProfileSection, "global_user_id", ids.global_user_id);

    // `state` is this function's own copy, so the caller's dollar amounts stay as they were; the
    // file gets dollars that agree with the units written beside them.
    state.sync_amounts_from_units();
    const auto put = [&](std::string_view key, const Variant& value) {
        contents.set_value(kProgressSection, key, value);
    };
    put("puzzle_cycle_index", state.puzzle_cycle_index);
    put("puzzle_completed_total", state.puzzle_completed_total);
    put("qbk_language_route_position_aaa", state.language_route_position);
    put("qbk_language_route_law_id_aaa", std::string(route_law_id));
    put("wallet_amount", state.wallet_amount);
    put("bank_amount", state.bank_amount);
    put("score_amount", state.score_amount);
    for (const UnitField& field : kUnitFields) put(field.key, state.*field.member);
    put("micro_reward_points_total", state.micro_reward_points_total);
    put("micro_reward_points_available", state.micro_reward_points_available);
    put("micro_unlock_count", state.micro_unlock_count);
    put("micro_next_unlock_points", state.micro_next_unlock_points);
    put("micro_reward_access_ready", state.micro_reward_access_ready);
    put("micro_last_checkpoint_puzzle_total", state.micro_last_checkpoint_puzzle_total);
    put("question_index", state.question_index);
    // The question index and the completed total each go out under a second key here; the load
    // takes them from question_index and puzzle_completed_total.
    put("qbk_unfinished_puzzle_index", state.question_index);
    put("qbk_unfinished_completed_total", state.puzzle_completed_total);
    put("qbk_unfinished_board_state_aaa", eng::Dictionary{});
    put("thirty_dollar_milestone_count", state.thirty_dollar_milestone_count);
    put("daily_seconds_used", state.daily_seconds_used);
    put("selected_country_code", state.selected_country_code);
    put("selected_locale_code", state.selected_locale_code);
    put("qbk_review_completed_snapshots_aaa", state.review_snapshots);
    put("qbk_weak_word_memory_aaa", state.weak_word_memory);

    eng::Array log;
    for (const std::string& entry : state.activity_log) log.push_back(entry);
    contents.set_value(kHistorySection, "items", log);
    return contents;
}

LoadedAccountFields read_profile_contents(const eng::ConfigFile& contents, std::string_view route_law_id,
                                          ProgressState& state) {
    const auto profile_text = [&](std::string_view key, std::string_view absent = "") {
        // Each text passes its key's cap, the default for an absent one included.
        return capped_profile_text(key, contents.get_value(kProfileSection, key, std::string(absent)).to_string());
    };
    LoadedAccountFields fields;
    std::string* const text_targets[] = {&fields.first_name, &fields.last_name, &fields.email, &fields.phone,
                                         &fields.birth_date};
    for (std::size_t i = 0; i < std::size(kProfileReadTexts); ++i) *text_targets[i] = profile_text(kProfileReadTexts[i]);
    fields.gender = profile_text("gender", fields.gender);
    const Variant age = contents.get_value(kProfileSection, "age", fields.age);
    // A refused age leaves the default of LoadedAccountFields in place and is reported to the
    // caller through refused_keys.
    if (fits_int(age)) {
        fields.age = age.to_int();
    } else {
        fields.refused_keys.push_back("age");
    }
    fields.registered_at = profile_text("registered_at");
    // Ids are trimmed after the cap has judged them, so surrounding blanks count towards its
    // length: 120 bytes of id with 10 blanks make 130 and come back empty.
    fields.account_key = eng::trim(profile_text("account_key"));
    fields.device_id = eng::trim(profile_text("device_id"));
    fields.global_user_id = eng::trim(profile_text("global_user_id"));

    // A number that does not fit is refused: the value in play stands.
    const std::vector<std::string> refused =
        refused_numbers([&](std::string_view key) { return contents.get_value(kProgressSection, key); });
    fields.refused_keys.insert(fields.refused_keys.end(), refused.begin(), refused.end());
    const auto is_refused = [&](std::string_view key) {
        return std::find(refused.begin(), refused.end(), key) != refused.end();
    };
    const auto progress = [&](std::string_view key, const Variant& absent) {
        // A refused key reads as if it were absent, so the fallback passed in decides what the
        // caller gets.
        return is_refused(key) ? absent : contents.get_value(kProgressSection, key, absent);
    };
    // The fallback is the current value, so a missing and a refused counter both leave it alone:
    // with 12 puzzles completed in play, a saved 3000000000 is refused and 12 stays.
    for (const IntField& field : kKeptIntFields) state.*field.member = progress(field.key, state.*field.member).to_int();
    const bool same_route = eng::trim(progress("qbk_language_route_law_id_aaa", "").to_string()) == route_law_id;
    // A position has meaning only within the route it was saved for: under another law id it
    // restarts at 0. A missing, negative or refused position also gives 0, not the value in play.
    state.language_route_position =
        same_route ? std::max<std::int64_t>(0, progress("qbk_language_route_position_aaa", 0).to_int()) : 0;

    // Both fall back to the dollars in play, so they are read before sync_amounts_from_units
    // overwrites those.
    const double saved_wallet = progress("wallet_amount", state.wallet_amount).to_float();
    const double saved_bank = progress("bank_amount", state.bank_amount).to_float();
    for (const UnitField& field : kUnitFields) {
        // Missing and refused must be told apart here. A refused unit count keeps the value in
        // play, while a missing one takes field.absent and may so start the rebuild from dollars
        // below.
        state.*field.member = progress(field.key, is_refused(field.key) ? state.*field.member : field.absent).to_int();
    }
    state.micro_reward_access_ready = progress("micro_reward_access_ready", state.micro_reward_access_ready).to_bool();
    // Older files kept only dollars: the units are rebuilt from them.
    if (state.earned_units < 0) {
        // The wallet includes the starter amount, which is taken off again and must therefore be
        // loaded by now. A wallet of 7.5 with 5000 starter units gives 2500 earned units; a wallet
        // of 3.0 would fall below zero and gives 0.
        state.earned_units = units_of(std::max(0.0, saved_wallet) - double(state.starter_display_units) / kUnitsPerDollar);
    }
    if (state.bank_units < 0) state.bank_units = units_of(saved_bank);
    state.display_bonus_units = std::max<std::int64_t>(0, state.display_bonus_units);
    // Comes once the units are final. From here the dollars follow from the units, even where the
    // file's own dollar amounts said otherwise.
    state.sync_amounts_from_units();

    const Variant memory = progress("qbk_weak_word_memory_aaa", eng::Dictionary{});
    // A missing memory becomes an empty dictionary, while a value of another type leaves the one
    // in play.
    if (memory.is_dictionary()) state.weak_word_memory = memory.as_dictionary();
    // Older files hold the list under both names: a damaged first copy leaves
    // the second to say it, so one bad value does not cost every world its place.
    Variant snapshots = progress("qbk_review_completed_snapshots_aaa", Variant());
    if (!snapshots.is_array()) {
        const Variant copy = progress("review_completed_snapshots", Variant());
        if (copy.is_array()) {
            snapshots = copy;
        } else if (snapshots.is_nil() && copy.is_nil()) {
            // The list is emptied only when both names are absent. If one holds a damaged value
            // and neither holds an array, `snapshots` stays a non-array and the list in play is
            // kept.
            snapshots = eng::Array{};
        }
    }
    if (snapshots.is_array()) state.review_snapshots = snapshots.as_array();
    // Older files kept the tail apart; newer ones take it from the list.
    const Variant tail =
        progress("qbk_review_memory_tail_aaa", snapshots.is_array() ? review_tail(snapshots.as_array()) : eng::Array{});
    // A tail stored in the file wins over the one derived from the list; a stored value that is no
    // array changes nothing.
    if (tail.is_array()) state.review_memory_tail = tail.as_array();

    const Variant country = progress("selected_country_code", Variant());
    if (!country.is_nil()) {
        // Trimmed and upper-cased before it is compared, so " us" also becomes "CA". A file
        // without a country leaves the current one.
        std::string code = eng::to_upper(eng::trim(country.to_string()));
        if (code == "US") code = "CA";
        state.selected_country_code = CountryTable::shared().accepted_code(code);
    }
    state.selected_locale_code = progress("selected_locale_code", state.selected_locale_code).to_string();

    // Cleared before the file is looked at: a missing or damaged list gives an empty log, unlike
    // the counters, which keep their values.
    state.activity_log.clear();
    const Variant log = contents.get_value(kHistorySection, "items");
    if (log.is_array()) {
        for (const Variant& entry : log.as_array()) state.activity_log.push_back(entry.to_string());
    }
    return fields;
}

}  // namespace game::account
