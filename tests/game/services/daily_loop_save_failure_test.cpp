// A daily-loop save that cannot be written keeps the state and says so on
// the console with its error code.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/scene_tree.h"
#include "game/services/daily_loop_manager.h"
#include "tests/support/temp_user_folder.h"

using game::services::DailyLoopManager;

namespace {

TEST(DailyLoopSaveFailureTest, FailedSaveLogsItsCode) {
    TempUserFolder folder;
    // A folder where the file should be: the atomic write cannot replace it.
    std::filesystem::create_directory(folder.file(DailyLoopManager::kSaveFileName));
    eng::clock::use_fake_clock(true);
    eng::clock::set_fake_unix_time(1769860800.0);
    eng::log::Capture capture;
    {
        eng::SceneTree tree;
        auto* loop = new DailyLoopManager();
        tree.get_root()->add_child(loop);  // the first start saves
        eng::files::WriteBehindFile::finish_all();
        loop->reset_today_for_testing();  // written at the latest as the loop goes
    }
    eng::clock::use_fake_clock(false);
    int failures = 0;
    for (const std::string& line : capture.printed()) {
        if (line.find("SAVE FAILED") == std::string::npos) continue;
        EXPECT_EQ(line, "[DailyLoopManager] SAVE FAILED AAA -> err=2");
        ++failures;
    }
    EXPECT_EQ(failures, 2);
}

}  // namespace
