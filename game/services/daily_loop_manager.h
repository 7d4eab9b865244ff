// DailyLoopManager: the player's daily rhythm. A streak of consecutive play
// days, today's solved puzzles against a daily goal, points per puzzle and
// learning cards that unlock every fixed number of points, kept in the
// sectioned file "quillbrook_daily_loop.cfg" (section "daily", written
// atomically, on a worker: until it lands a new loop reads the waiting
// contents, and a later save is never overtaken). The day rolls over at
// warm-up only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/node.h"

namespace game::services {

class DailyLoopManager : public eng::Node {
    ENG_CLASS(DailyLoopManager, eng::Node)

    static constexpr const char* kEngineName = "DailyLoopManager";
    static constexpr const char* kSaveFileName = "quillbrook_daily_loop.cfg";

    bool debug_prints = true;
    int daily_goal_puzzles = 3;
    int unlock_step_points = 500;
    int points_per_puzzle = 10;

    void warmup();
    eng::Dictionary get_daily_home_payload(const std::string& player_name = "Player");
    eng::Dictionary record_puzzle_completed(const std::string& category = "kids_english", const std::string& word = "");
    void reset_today_for_testing();

    // "%04d-%02d-%02d" of a local calendar date, and of the day before it.
    static std::string day_key(int year, int month, int day);
    static std::string previous_day_key(int year, int month, int day);

    void _enter_tree() override { warmup(); }
    ~DailyLoopManager() override;


private:
    static void bind_members(eng::ClassInfo& c);
    void load_state();
    void roll_day_over();
    bool save_state();
    int unlock_step() const { return unlock_step_points < 1 ? 1 : unlock_step_points; }
    // The points of the next card unlock, held at the top of the range.
    std::int64_t next_threshold() const;
    std::string next_card_title() const;
    eng::Dictionary unlock_test(const std::string& category, const std::string& word);

    std::string last_play_date_;
    std::int64_t streak_days_ = 0;
    std::int64_t best_streak_days_ = 0;
    std::int64_t today_puzzles_completed_ = 0;
    std::int64_t today_points_ = 0;
    std::int64_t lifetime_points_ = 0;
    std::int64_t lifetime_puzzles_ = 0;
    std::int64_t last_unlock_points_ = 0;
    eng::Array unlocked_cards_;
    // The file in the per-user folder, opened by the warm-up, and its write
    // left to a worker (shared by every loop over the same file).
    std::shared_ptr<eng::files::WriteBehindFile> file_;

    std::string today_key_;
    std::string yesterday_key_;
    bool warmed_up_ = false;
};

}  // namespace game::services
