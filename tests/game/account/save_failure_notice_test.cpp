// A read-only per-user folder met on the road of play: after a solved puzzle
// the status line leads with "Your progress could not be saved on this
// device." on every frame until a save succeeds, while the disk keeps the
// last progress that reached it. So does a failed write of a store the game
// writes behind the frame (the daily loop).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/os/write_behind_file.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/ui/label.h"
#include "game/account/profile_file.h"
#include "game/services/daily_loop_manager.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tests/support/read_only_folder.h"

namespace {

using game::account::kProgressSection;
using game::account::ProfileFile;
using hub_test::PlayRoad;

constexpr const char* kNotSaved = "Your progress could not be saved on this device.";

class SaveFailureNotice : public PlayRoad {
protected:
    std::int64_t solved_on_disk() {
        ProfileFile::finish_writes_behind();
        return ProfileFile(controller->save_file_path).value(kProgressSection, "puzzle_completed_total").to_int();
    }
    bool notice_leads() const { return controller->status_text().rfind(kNotSaved, 0) == 0; }
    // START from the hub, the board solved by mouse; then the frames of the
    // celebration and the way home, each one looked at: the first frame at
    // which the notice leads, or -1 when it never does, and whether it led
    // on every frame after that one.
    std::pair<int, bool> solve_and_watch_the_way_home() {
        start_world();
        wait_until_every_piece_is_in_place();
        solve_by_mouse();
        int first = -1;
        bool kept = true;
        for (int frame = 0; frame < 360; ++frame) {  // 6 s of game time
            // The profile's write behind has landed by the last second, however slow the machine.
            if (frame == 300) {
                ProfileFile::finish_writes_behind();
                eng::files::WriteBehindFile::finish_all();
            }
            loop.step();
            eng::main_thread_queue().drain();
            if (notice_leads() && first < 0) first = frame;
            if (first >= 0 && !notice_leads()) kept = false;
        }
        return {first, kept};
    }
};

TEST_F(SaveFailureNotice, ItLeadsTheStatusLineUntilASaveSucceeds) {
    start_on_hub();
    const auto [none, _] = solve_and_watch_the_way_home();
    EXPECT_EQ(none, -1);
    ASSERT_TRUE(controller->home_hub_panel()->is_visible());
    ASSERT_EQ(solved_on_disk(), 1);

    test_support::ReadOnlyFolder read_only(user_folder.path());
    if (!read_only.holds()) GTEST_SKIP() << "this user can write in a folder without write rights";
    const auto [first, kept] = solve_and_watch_the_way_home();
    EXPECT_GE(first, 0) << "never said";
    EXPECT_TRUE(kept) << "replaced by: " << controller->status_text();
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_TRUE(notice_leads()) << controller->status_text();
    EXPECT_EQ(solved_on_disk(), 1);

    // BACK to a writable folder: the next solved puzzle reaches the disk and the notice goes.
    read_only.release();
    solve_and_watch_the_way_home();
    EXPECT_EQ(solved_on_disk(), 3);
    EXPECT_FALSE(notice_leads()) << controller->status_text();
    EXPECT_EQ(controller->status_text().find(kNotSaved), std::string::npos);
}

// A folder where the daily loop's file should be: the save of the first day
// of play cannot replace it; the profile beside it is written as usual.
TEST_F(SaveFailureNotice, TheDailyLoopsFailedWriteIsSaidToo) {
    std::filesystem::create_directory(user_folder.file(game::services::DailyLoopManager::kSaveFileName));
    start_on_hub();
    for (int frame = 0; frame < 120 && !notice_leads(); ++frame) {
        eng::files::WriteBehindFile::finish_all();
        loop.step();
        eng::main_thread_queue().drain();
    }
    EXPECT_TRUE(notice_leads()) << controller->status_text();
    const auto [first, kept] = solve_and_watch_the_way_home();
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(kept) << "replaced by: " << controller->status_text();
    EXPECT_EQ(solved_on_disk(), 1);
}

}  // namespace
