// A store written behind the frame is told each save's own outcome when it
// lands, and a failed write counts for the game until its file is written
// again or its folder is no longer the per-user folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/store_file.h"
#include "engine/os/write_behind_file.h"
#include "engine/thread/task_pool.h"
#include "tests/support/temp_user_folder.h"

namespace {

using eng::files::StoreFile;
using eng::files::WriteBehindFile;

TEST(WriteBehindFile, EachSaveIsToldItsOwnOutcomeAndAFailureCountsUntilTheFileIsWritten) {
    TempUserFolder outer;
    {
        TempUserFolder folder;
        const std::string path = folder.file("store.cfg");
        auto writer = WriteBehindFile::of(path, "[test]");
        EXPECT_EQ(WriteBehindFile::of(path, "[test]"), writer) << "one writer per file while it is used";
        std::vector<std::pair<int, bool>> told;  // save number, outcome
        const auto save = [&](int number) {
            writer->save([number] { return "a=" + std::to_string(number) + "\n"; },
                         [&told, number](bool written) { told.emplace_back(number, written); });
        };

        std::filesystem::create_directory(path);  // the atomic write cannot replace a folder
        save(1);
        WriteBehindFile::finish_all();
        EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{1, false}}));
        EXPECT_TRUE(StoreFile::any_write_failing());

        std::filesystem::remove(path);
        save(2);
        WriteBehindFile::finish_all();
        EXPECT_EQ(told.back(), std::make_pair(2, true));
        EXPECT_FALSE(StoreFile::any_write_failing());
        EXPECT_TRUE(std::filesystem::is_regular_file(path));

        // A save replaced before it landed is told nothing; the newer one is told once.
        told.clear();
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        writer->with_file([&](StoreFile&) {  // holds the disk: neither save can land yet
            save(3);
            save(4);
            return 0;
        });
        WriteBehindFile::finish_all();
        EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{4, false}}));
        EXPECT_TRUE(StoreFile::any_write_failing());
    }
    // Another per-user folder: the failure of the one let go no longer speaks for the game.
    EXPECT_FALSE(StoreFile::any_write_failing());
}

}  // namespace

namespace {

// Jobs handed over from the game's thread run on the pool's workers, each
// exactly once and in the order handed over, however many workers take them,
// and each is told its own outcome.
TEST(WriteBehindFile, JobsRunEveryOneInTheOrderHandedOver) {
    TempUserFolder folder;
    const std::string path = folder.file("journal.cfg");
    auto writer = eng::files::WriteBehindFile::of(path, "[test]");
    std::vector<int> ran;  // touched only by the jobs, one at a time
    for (int i = 0; i < 500; ++i) {
        writer->run_behind([&ran, i](eng::files::StoreFile& file) {
            ran.push_back(i);
            return file.append(std::to_string(i) + "\n");
        });
    }
    eng::files::WriteBehindFile::finish_all();
    eng::task_pool().wait_idle();
    ASSERT_EQ(ran.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(ran[std::size_t(i)], i);
    std::string expected;
    for (int i = 0; i < 500; ++i) expected += std::to_string(i) + "\n";
    EXPECT_EQ(eng::files::read_text(path).value_or(""), expected);

    // Each job is told its own outcome once it ran.
    std::vector<bool> outcomes;
    const auto told = [&outcomes](bool written) { outcomes.push_back(written); };
    writer->run_behind([](eng::files::StoreFile&) { return false; }, told);
    writer->run_behind([](eng::files::StoreFile&) { return true; }, told);
    eng::files::WriteBehindFile::finish_all();
    eng::task_pool().wait_idle();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
}

}  // namespace
