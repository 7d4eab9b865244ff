// The full save and the load of the player's profile file: the registration
// record and the user id in "profile", the progress counters, the country and
// locale, the review memory in "progress", and the activity log in
// "history". The load brings back what older files kept too (money kept only
// as dollars, an outdated language route).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/config_file.h"
#include "engine/core/variant.h"
#include "game/account/profile_file.h"

namespace game::account {

inline constexpr std::int64_t kStarterDisplayUnitsDefault = 5000;
inline constexpr double kUnitsPerDollar = 1000.0;

// The controller's progress as the profile file keeps it.
struct ProgressState {
    std::int64_t puzzle_cycle_index = 0, puzzle_completed_total = 0, language_route_position = 0;
    double wallet_amount = 0.0, bank_amount = 0.0;
    std::int64_t score_amount = 0, starter_display_units = kStarterDisplayUnitsDefault, earned_units = 0,
                 display_bonus_units = 0, bank_units = 0, tiny_coin_units_buffer = 0;
    std::int64_t micro_reward_points_total = 0, micro_reward_points_available = 0, micro_unlock_count = 0,
                 micro_next_unlock_points = 0, micro_last_checkpoint_puzzle_total = 0;
    bool micro_reward_access_ready = false;
    std::int64_t question_index = 0, thirty_dollar_milestone_count = 0, daily_seconds_used = 0;
    std::string selected_country_code = "CA", selected_locale_code = "en";
    eng::Array review_snapshots;    // the review export, newest first, at most 300
    eng::Array review_memory_tail;  // read only: the newest snapshots, for the weak-word memory
    eng::Dictionary weak_word_memory;
    std::vector<std::string> activity_log;  // oldest first, at most 120

    // The dollar amounts recomputed from the money units (in reals: no sum
    // of counters can overflow).
    void sync_amounts_from_units();
};

// What the full save writes besides the progress.
struct ProfileIdentityFields {
    std::string user_uuid, account_key, device_id, global_user_id;
};

// What the load read of the profile section; empty texts when absent.
struct LoadedAccountFields {
    std::string first_name, last_name, email, phone, birth_date, gender = "Prefer not to say", registered_at;
    std::int64_t age = 7;
    std::string account_key, device_id, global_user_id;
    // Keys whose number did not fit the game's counters: refused, the value
    // in play kept.
    std::vector<std::string> refused_keys;
};

// The keys of a progress record (the file's "progress" section, or a server
// payload) whose numbers do not fit the game's counters: whole numbers
// beyond the int range, dollar amounts beyond it in units.
std::vector<std::string> out_of_range_progress_keys(const eng::Dictionary& progress);

inline constexpr std::size_t kReviewMemoryTailSize = 50;

// The whole file of a full save; nothing of an older file carries over.
eng::ConfigFile build_profile_contents(const eng::Dictionary& registration, const ProfileIdentityFields& ids,
                                       ProgressState state, std::string_view route_law_id);

// Reads a file into `state` (keys absent keep their values, or take the
// defaults the file format fixes) and answers the profile fields.
LoadedAccountFields read_profile_contents(const eng::ConfigFile& contents, std::string_view route_law_id,
                                          ProgressState& state);

}  // namespace game::account
