/*
 * Keeps coins, experience points and a level that follows from the points. Grants go through
 * add_coins and add_xp, which change the total, log it, emit signals and then save; the fixed
 * rewards are combinations of these two. Spending takes a path of its own that checks the balance
 * first. The log stays in memory, as just the three numbers are saved and read back.
 */
#include "game/services/reward_manager.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/os/clock.h"
#include "game/services/global_lookup.h"
#include "game/services/save_store.h"
#include "game/services/saved_state.h"
#include "game/services/services_contract.h"

namespace game::services {

void RewardManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::add_coins, &RewardManager::add_coins, {"amount", "reason"}, {""});
    c.method(contract::add_xp, &RewardManager::add_xp, {"amount", "reason"}, {""});
    c.method(contract::spend_coins, &RewardManager::spend_coins, {"amount", "reason"}, {""});
    c.method(contract::get_coins, &RewardManager::get_coins);
    c.method(contract::get_xp, &RewardManager::get_xp);
    c.method(contract::get_level, &RewardManager::get_level);
    c.method(contract::get_rewards_log, &RewardManager::get_rewards_log);
    c.method(contract::give_puzzle_reward, &RewardManager::give_puzzle_reward);
    c.method(contract::give_correct_answer_reward, &RewardManager::give_correct_answer_reward);
    c.method(contract::give_achievement_reward, &RewardManager::give_achievement_reward, {"achievement_id"});
    c.method(contract::give_daily_reward, &RewardManager::give_daily_reward);
    c.method(contract::sync_from_save, &RewardManager::sync_from_save);
    c.signal(contract::coins_changed, {"total_coins"});
    c.signal(contract::xp_changed, {"total_xp"});
    c.signal(contract::reward_granted, {"reward_type", "amount", "reason"});
    c.signal(contract::level_up, {"new_level"});
}

// Level n starts at 25 * (n - 1)^2 points: 24 points are level 1, 25 are level 2, 100 are level 3
// and 225 are level 4. Zero or less returns early, which keeps negative values away from the
// square root.
std::int64_t RewardManager::level_for_xp(std::int64_t xp) {
    if (xp <= 0) return 1;
    const std::int64_t level = 1 + std::int64_t(std::floor(std::sqrt(double(xp) / 25.0)));
    return level < 1 ? 1 : level;
}

// Must be called after the total has changed, since total_after is the new balance; it means coins
// or points depending on type.
void RewardManager::log_change(const char* type, std::int64_t amount, const std::string& reason,
                               std::int64_t total_after) {
    rewards_log_.push_back(eng::Dictionary{{"type", type},
                                           {"amount", amount},
                                           {"reason", reason},
                                           {"total_after", total_after},
                                           {"time_ms", std::int64_t(eng::clock::ticks_msec())}});
}

void RewardManager::add_coins(std::int64_t amount, const std::string& reason) {
    // A zero grant leaves no trace: no log entry, no signal and no save.
    if (amount == 0) return;
    coins_ += amount;
    log_change("coins", amount, reason, coins_);
    emit_signal(contract::coins_changed, coins_);
    emit_signal(contract::reward_granted, "coins", amount, reason);
    save_state();
}

void RewardManager::add_xp(std::int64_t amount, const std::string& reason) {
    if (amount == 0) return;
    xp_ += amount;
    log_change("xp", amount, reason, xp_);
    emit_signal(contract::xp_changed, xp_);
    emit_signal(contract::reward_granted, "xp", amount, reason);
    // Comes after the point signals, so listeners hear the new total before level_up.
    check_level_up();
    save_state();
}

// The level only rises here; a lower target is ignored. Several levels gained at once give a
// single signal: going from 20 to 120 points moves level 1 to 3 and emits level_up once, with 3.
void RewardManager::check_level_up() {
    const std::int64_t target = level_for_xp(xp_);
    if (target <= level_) return;
    level_ = target;
    emit_signal(contract::level_up, level_);
    save_state();
}

bool RewardManager::spend_coins(std::int64_t amount, const std::string& reason) {
    // The whole balance may be spent, so 10 of 10 leaves 0, while 11 is refused with nothing
    // changed. This keeps spending from taking the balance below zero.
    if (amount <= 0 || amount > coins_) return false;
    coins_ -= amount;
    // Logged as a positive amount under a type of its own, so a reader of the log must subtract
    // these entries. No reward_granted signal is sent for spending.
    log_change("coins_spent", amount, reason, coins_);
    emit_signal(contract::coins_changed, coins_);
    save_state();
    return true;
}

// Coins come before points, so a level_up caused by the puzzle arrives after the coin signals.
// From 0 points the first puzzle gives 15, still level 1, and the second gives 30, which is level
// 2. The rewards stand even when there is no audio service.
void RewardManager::give_puzzle_reward() {
    add_coins(10, "puzzle_solved");
    add_xp(15, "puzzle_solved");
    if (eng::Node* audio = find_global_node(*this, "AudioManager");
        audio != nullptr && audio->has_method(contract::play_sfx)) {
        audio->call(contract::play_sfx, "applause");
    }
}

void RewardManager::give_correct_answer_reward() {
    add_coins(5, "correct_answer");
    add_xp(10, "correct_answer");
}

void RewardManager::give_achievement_reward(const std::string& achievement_id) {
    // The id "first_win" gives the reason "achievement:first_win", which marks both the coin and
    // the point entry in the log.
    const std::string reason = eng::format("achievement:%s", achievement_id);
    add_coins(25, reason);
    add_xp(30, reason);
}

void RewardManager::give_daily_reward() { add_coins(20, "daily_reward"); }

void RewardManager::save_state() { save_values(*this, eng::Dictionary{{"coins", coins_}, {"xp", xp_}, {"level", level_}}); }

// Without a save store nothing changes, and a missing key keeps the present value. The level is
// taken as stored, not worked out from the points, and no level_up is emitted, so loading does not
// announce a level gained earlier.
void RewardManager::sync_from_save() {
    auto* store = find_global<SaveManager>(*this, "SaveManager");
    if (store == nullptr) return;
    coins_ = store->get_value("coins", coins_).to_int();
    xp_ = store->get_value("xp", xp_).to_int();
    level_ = store->get_value("level", level_).to_int();
    emit_signal(contract::coins_changed, coins_);
    emit_signal(contract::xp_changed, xp_);
}

}  // namespace game::services
