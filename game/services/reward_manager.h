// RewardManager: coins, experience points and the level that follows from
// them (level 1 + floor(sqrt(xp / 25)), never falling), with fixed amounts per
// kind of reward and an in-memory log of every change. Kept in the save
// store under "coins", "xp" and "level".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class RewardManager : public eng::Node {
    ENG_CLASS(RewardManager, eng::Node)

    static constexpr const char* kGlobalName = "RewardManager";

    void add_coins(std::int64_t amount, const std::string& reason = "");
    void add_xp(std::int64_t amount, const std::string& reason = "");
    bool spend_coins(std::int64_t amount, const std::string& reason = "");
    std::int64_t get_coins() const { return coins_; }
    std::int64_t get_xp() const { return xp_; }
    std::int64_t get_level() const { return level_; }
    eng::Array get_rewards_log() const { return rewards_log_; }

    void give_puzzle_reward();
    void give_correct_answer_reward();
    void give_achievement_reward(const std::string& achievement_id);
    void give_daily_reward();
    void sync_from_save();

    // The level that `xp` points reach.
    static std::int64_t level_for_xp(std::int64_t xp);

    void _ready() override { sync_from_save(); }

private:
    static void bind_members(eng::ClassInfo& c);
    void log_change(const char* type, std::int64_t amount, const std::string& reason, std::int64_t total_after);
    void check_level_up();
    void save_state();

    std::int64_t coins_ = 0;
    std::int64_t xp_ = 0;
    std::int64_t level_ = 1;
    eng::Array rewards_log_;
};

}  // namespace game::services
