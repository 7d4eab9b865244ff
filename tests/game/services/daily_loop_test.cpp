// The daily loop over its own file in a fresh per-user folder, on the fake
// clock's calendar; its saves are written on a worker, newest last, and read
// back while they wait.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/config_file.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/scene_tree.h"
#include "game/services/daily_loop_manager.h"
#include "tests/support/temp_user_folder.h"

using game::services::DailyLoopManager;

namespace {

constexpr double kJan31 = 1769860800.0;  // 2026-01-31 12:00:00 UTC
constexpr double kDay = 86400.0;

class DailyLoopTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    std::unique_ptr<eng::SceneTree> tree;
    std::string path = folder.file(DailyLoopManager::kSaveFileName);

    void SetUp() override {
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_utc_offset(0);
        eng::clock::set_fake_unix_time(kJan31);
    }
    void TearDown() override { eng::clock::use_fake_clock(false); }

    // A launch at the given time: a fresh loop added to a fresh tree.
    DailyLoopManager& launch_at(double unix_time, const std::function<void(DailyLoopManager&)>& configure = {}) {
        eng::clock::set_fake_unix_time(unix_time);
        tree = std::make_unique<eng::SceneTree>();
        auto* loop = new DailyLoopManager();
        loop->debug_prints = false;
        if (configure) configure(*loop);
        tree->get_root()->add_child(loop);
        return *loop;
    }

    // The file as saved: the writes still waiting on the worker land first.
    eng::Variant stored(const char* key) const {
        eng::files::WriteBehindFile::finish_all();
        eng::ConfigFile file;
        EXPECT_TRUE(file.load(path).ok);
        return file.get_value("daily", key);
    }

    void write_state(const std::string& last_date, int streak, int best, int today, int lifetime_points,
                     int last_unlock = 0) {
        eng::ConfigFile file;
        file.set_value("daily", "last_play_date", last_date);
        file.set_value("daily", "streak_days", streak);
        file.set_value("daily", "best_streak_days", best);
        file.set_value("daily", "today_puzzles_completed", today);
        file.set_value("daily", "today_points", today * 10);
        file.set_value("daily", "lifetime_points", lifetime_points);
        file.set_value("daily", "lifetime_puzzles", lifetime_points / 10);
        file.set_value("daily", "last_unlock_points", last_unlock);
        ASSERT_TRUE(file.save(path));
    }
};

}  // namespace

TEST(DailyKeys, CalendarDaysAndTheDayBefore) {
    EXPECT_EQ(DailyLoopManager::day_key(2026, 1, 31), "2026-01-31");
    EXPECT_EQ(DailyLoopManager::previous_day_key(2026, 3, 1), "2026-02-28");
    EXPECT_EQ(DailyLoopManager::previous_day_key(2028, 3, 1), "2028-02-29");
    EXPECT_EQ(DailyLoopManager::previous_day_key(2027, 1, 1), "2026-12-31");
}

TEST_F(DailyLoopTest, FirstDayWritesTheFileWithAStreakOfOne) {
    DailyLoopManager& loop = launch_at(kJan31);
    eng::files::WriteBehindFile::finish_all();
    ASSERT_TRUE(eng::files::exists(path));
    eng::ConfigFile file;
    ASSERT_TRUE(file.load(path).ok);
    EXPECT_EQ(file.get_sections(), eng::PackedStringArray{"daily"});
    EXPECT_EQ(file.get_section_keys("daily"),
              (eng::PackedStringArray{"last_play_date", "streak_days", "best_streak_days", "today_puzzles_completed",
                                      "today_points", "lifetime_points", "lifetime_puzzles", "last_unlock_points",
                                      "unlocked_cards"}));
    EXPECT_EQ(stored("last_play_date"), eng::Variant("2026-01-31"));
    EXPECT_EQ(stored("streak_days"), eng::Variant(1));
    EXPECT_EQ(stored("best_streak_days"), eng::Variant(1));

    const eng::Dictionary home = loop.get_daily_home_payload("  ");
    EXPECT_EQ(home.get("welcome"), eng::Variant("Welcome back Player 🌱"));
    EXPECT_EQ(home.get("streak_text"), eng::Variant("🔥 Day 1"));
    EXPECT_EQ(home.get("daily_goal_text"), eng::Variant("3 puzzles until today's goal"));
    EXPECT_EQ(home.get("progress_text"), eng::Variant("500 points until next unlock"));
    EXPECT_EQ(home.get("finish_text"), eng::Variant("Great work today."));
    EXPECT_EQ(home.get("today_key"), eng::Variant("2026-01-31"));
    EXPECT_EQ(home.get("next_unlock_title"), eng::Variant("Fruit Words Card"));
    EXPECT_EQ(home.keys()[0], "ok");
    EXPECT_EQ(home.size(), 19u);
}

TEST_F(DailyLoopTest, DayRolloverRules) {
    write_state("2026-01-30", 4, 6, 2, 120);
    {
        DailyLoopManager& loop = launch_at(kJan31);  // the next calendar day
        const eng::Dictionary home = loop.get_daily_home_payload("Sam");
        EXPECT_EQ(home.get("streak_days"), eng::Variant(5));
        EXPECT_EQ(home.get("best_streak_days"), eng::Variant(6));
        EXPECT_EQ(home.get("today_puzzles_completed"), eng::Variant(0));
        EXPECT_EQ(home.get("today_points"), eng::Variant(0));
        EXPECT_EQ(home.get("lifetime_points"), eng::Variant(120));
        EXPECT_EQ(stored("last_play_date"), eng::Variant("2026-01-31"));
    }
    // A second start on the same day changes nothing and writes nothing.
    const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(path, long_ago);
    launch_at(kJan31 + 3600);
    EXPECT_EQ(std::filesystem::last_write_time(path), long_ago) << "rewritten on the same day";

    // Two days without play: the streak starts again, the best stays.
    DailyLoopManager& later = launch_at(kJan31 + 3 * kDay);
    EXPECT_EQ(later.get_daily_home_payload().get("streak_days"), eng::Variant(1));
    EXPECT_EQ(later.get_daily_home_payload().get("best_streak_days"), eng::Variant(6));
}

TEST_F(DailyLoopTest, GoalTextsAndCelebrations) {
    DailyLoopManager& loop = launch_at(kJan31);
    loop.record_puzzle_completed("", "");
    const eng::Dictionary second = loop.record_puzzle_completed("", "");
    EXPECT_EQ(second.get("celebration"), eng::Variant("Nice progress. Keep learning."));
    const eng::Dictionary home = loop.get_daily_home_payload();
    EXPECT_EQ(home.get("daily_goal_text"), eng::Variant("1 puzzle until today's goal"));
    EXPECT_DOUBLE_EQ(home.get("daily_goal_progress").to_float(), 2.0 / 3.0);
    const eng::Dictionary third = loop.record_puzzle_completed("", "");
    EXPECT_EQ(third.get("celebration"), eng::Variant("Daily goal complete. Great work today."));
    EXPECT_EQ(third.get("daily_goal_complete"), eng::Variant(true));
    EXPECT_EQ(loop.get_daily_home_payload().get("daily_goal_text"), eng::Variant("Daily goal complete ✅"));
    EXPECT_EQ(stored("today_puzzles_completed"), eng::Variant(3));
}

TEST_F(DailyLoopTest, CardUnlocksByCategoryWordAndRing) {
    write_state("2026-01-31", 1, 1, 0, 490);
    DailyLoopManager& loop = launch_at(kJan31);
    EXPECT_EQ(loop.get_daily_home_payload().get("progress_text"), eng::Variant("10 points until next unlock"));
    const eng::Dictionary result = loop.record_puzzle_completed();
    const eng::Dictionary unlock = result.get("unlock").as_dictionary();
    EXPECT_EQ(unlock.get("title"), eng::Variant("Kids English Learning Card"));
    EXPECT_EQ(unlock.get("message"), eng::Variant("You unlocked Kids English Learning Card!"));
    EXPECT_EQ(result.get("celebration"), eng::Variant("New learning card unlocked: Kids English Learning Card"));
    EXPECT_EQ(loop.get_daily_home_payload().get("points_to_next_unlock"), eng::Variant(500));
    EXPECT_EQ(stored("last_unlock_points"), eng::Variant(500));

    // The word wins over the category.
    DailyLoopManager& rich = launch_at(kJan31, [](DailyLoopManager& l) { l.unlock_step_points = 10; });
    EXPECT_EQ(rich.record_puzzle_completed("animals", " ZEBRA ").get("unlock").as_dictionary().get("title"),
              eng::Variant("Zebra Visual Card"));
}

TEST_F(DailyLoopTest, RingOrderWithoutCategoryOrWordWrapsWithoutRepeats) {
    DailyLoopManager& loop = launch_at(kJan31, [](DailyLoopManager& l) { l.unlock_step_points = 10; });
    std::vector<std::string> titles;
    for (int i = 0; i < 9; ++i) {
        titles.push_back(loop.record_puzzle_completed("", "").get("unlock").as_dictionary().get("title").to_string());
    }
    EXPECT_EQ(titles.front(), "Fruit Words Card");
    EXPECT_EQ(titles[7], "Zoo Words Card");
    EXPECT_EQ(titles[8], "Fruit Words Card");
    EXPECT_EQ(loop.get_daily_home_payload().get("unlocked_cards").as_array().size(), 8u);
    EXPECT_EQ(stored("unlocked_cards").as_array().size(), 8u);
}

// Saves written behind: each lands after the ones before it, and a loop that
// starts while one may still be waiting reads what it holds, not the older file.
TEST_F(DailyLoopTest, SavesWrittenBehindLandNewestLastAndAreReadWhileWaiting) {
    DailyLoopManager& loop = launch_at(kJan31);
    for (int i = 0; i < 20; ++i) loop.record_puzzle_completed("", "");
    auto* second = new DailyLoopManager();
    second->debug_prints = false;
    tree->get_root()->add_child(second);
    EXPECT_EQ(second->get_daily_home_payload().get("lifetime_puzzles"), eng::Variant(20));
    EXPECT_EQ(stored("lifetime_puzzles"), eng::Variant(20));
    EXPECT_EQ(stored("today_puzzles_completed"), eng::Variant(20));

    // Once the loop is gone its last save is on disk, whatever the worker did.
    launch_at(kJan31).record_puzzle_completed("", "");
    tree.reset();
    eng::ConfigFile file;
    ASSERT_TRUE(file.load(path).ok);
    EXPECT_EQ(file.get_value("daily", "lifetime_puzzles"), eng::Variant(21));
}

// Counts the file holds beyond the range, negative or not whole numbers keep
// their start values; counts at the top of the range stay there as the loop
// adds to them, on the screen and in the file written back.
TEST_F(DailyLoopTest, CountsBeyondTheRangeAreRefusedAndSumsStayAtTheTop) {
    struct Case {
        const char* stored;
        const char* key;
        const char* yesterday_or_today;
        std::int64_t on_home, written_back;
    };
    constexpr std::int64_t top = INT64_MAX;
    const Case cases[] = {
        // The streak from yesterday grows by one: at the top it stays there.
        {"9223372036854775807", "streak_days", "2026-01-30", top, top},
        {"9223372036854775806", "streak_days", "2026-01-30", top, top},
        {"-5", "streak_days", "2026-01-30", 1, 1},
        {"1e300", "lifetime_points", "2026-01-31", 10, 10},
        {"-1e300", "lifetime_points", "2026-01-31", 10, 10},
        {"nan", "lifetime_points", "2026-01-31", 10, 10},
        {"\"many\"", "lifetime_points", "2026-01-31", 10, 10},
        {"9223372036854775807", "lifetime_points", "2026-01-31", top, top},
        {"9223372036854775807", "today_points", "2026-01-31", top, top},
        {"9223372036854775807", "today_puzzles_completed", "2026-01-31", top, top},
        {"9223372036854775807", "lifetime_puzzles", "2026-01-31", top, top},
        {"120.0", "lifetime_points", "2026-01-31", 130, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        std::filesystem::remove(path);
        ASSERT_TRUE(eng::files::write_text_atomic(
            path, std::string("[daily]\nlast_play_date=\"") + c.yesterday_or_today + "\"\n" + c.key + "=" + c.stored +
                      "\n"));
        DailyLoopManager& loop = launch_at(kJan31);
        if (std::string(c.key) != "streak_days") loop.record_puzzle_completed("", "");
        EXPECT_EQ(loop.get_daily_home_payload().get(c.key), eng::Variant(c.on_home));
        EXPECT_EQ(stored(c.key), eng::Variant(c.written_back));
        EXPECT_GE(loop.get_daily_home_payload().get("best_streak_days").to_int(), 1);
    }

    // Past the range, beside counts that must survive: the one value is
    // refused (the streak from yesterday starts again at 1), the file and
    // its other keys stay.
    const std::string digits_400(400, '9');
    for (const std::string& past : {std::string("9223372036854775808"), std::string("-9223372036854775809"),
                                    std::string("18446744073709551616"), digits_400, "-" + digits_400,
                                    std::string("1e400"), std::string("1e30")}) {
        SCOPED_TRACE("streak_days=" + past.substr(0, 24));
        std::filesystem::remove(path);
        ASSERT_TRUE(eng::files::write_text_atomic(
            path, "[daily]\nlast_play_date=\"2026-01-30\"\nstreak_days=" + past +
                      "\nbest_streak_days=5\nlifetime_points=123\nunlocked_cards=[\"Fox\"]\n"));
        DailyLoopManager& loop = launch_at(kJan31);
        const eng::Dictionary home = loop.get_daily_home_payload();
        EXPECT_EQ(home.get("streak_days"), eng::Variant(1));
        EXPECT_EQ(home.get("best_streak_days"), eng::Variant(5));
        EXPECT_EQ(home.get("lifetime_points"), eng::Variant(123));
        EXPECT_EQ(stored("streak_days"), eng::Variant(1));
        EXPECT_EQ(stored("lifetime_points"), eng::Variant(123));
        EXPECT_EQ(stored("unlocked_cards"), eng::Variant(eng::Array{"Fox"}));
        EXPECT_TRUE(folder.entries_starting_with(std::string(DailyLoopManager::kSaveFileName) + ".corrupt-").empty());
    }
}

// One damaged line (a stray byte, a text cut short, zeros from a crash) costs
// that line's value: the file is kept aside unchanged, the other counts go
// on and the file written back is whole.
TEST_F(DailyLoopTest, OneDamagedLineCostsOnlyItsValue) {
    const std::string damaged_lines[] = {"streak_days=\"9", std::string("streak_days=4\x01"),
                                         "streak_days=" + std::string(8, '\0'), "[daily"};
    for (const std::string& damaged : damaged_lines) {
        SCOPED_TRACE(damaged.substr(0, 14));
        for (const std::string& aside : folder.entries_starting_with(std::string(DailyLoopManager::kSaveFileName) + ".corrupt-"))
            std::filesystem::remove(folder.file(aside));
        std::filesystem::remove(path);
        const std::string text = "[daily]\nlast_play_date=\"2026-01-30\"\n" + damaged +
                                 "\n[daily]\nbest_streak_days=5\nlifetime_points=123\nunlocked_cards=[\"Fox\"]\n";
        ASSERT_TRUE(eng::files::write_text_atomic(path, text));
        DailyLoopManager& loop = launch_at(kJan31);
        const eng::Dictionary home = loop.get_daily_home_payload();
        EXPECT_EQ(home.get("best_streak_days"), eng::Variant(5));
        EXPECT_EQ(home.get("lifetime_points"), eng::Variant(123));
        loop.record_puzzle_completed("", "");
        EXPECT_EQ(stored("lifetime_points"), eng::Variant(133));
        EXPECT_EQ(stored("unlocked_cards"), eng::Variant(eng::Array{"Fox"}));
        const std::vector<std::string> kept =
            folder.entries_starting_with(std::string(DailyLoopManager::kSaveFileName) + ".corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(eng::files::read_text(folder.file(kept.front())), text) << "the damaged file kept aside unchanged";
        eng::ConfigFile written;
        EXPECT_TRUE(written.parse(*eng::files::read_text(path)).ok);
    }
}

// The next unlock's threshold at the top of the range: the home payload and
// each solved puzzle add the step to it without overflowing.
TEST_F(DailyLoopTest, AnUnlockThresholdAtTheTopOfTheRangeStaysThere) {
    ASSERT_TRUE(eng::files::write_text_atomic(
        path, "[daily]\nlast_play_date=\"2026-01-30\"\nlast_unlock_points=9223372036854775807\n"
              "lifetime_points=9223372036854775000\n"));
    DailyLoopManager& loop = launch_at(kJan31);
    EXPECT_EQ(loop.get_daily_home_payload().get("points_to_next_unlock"), eng::Variant(807));
    const eng::Dictionary unlock = loop.record_puzzle_completed("", "").get("unlock").as_dictionary();
    EXPECT_EQ(unlock.get("unlocked"), eng::Variant(false));
    EXPECT_EQ(unlock.get("points_to_next"), eng::Variant(797));
    EXPECT_EQ(stored("last_unlock_points"), eng::Variant(INT64_MAX));
}
