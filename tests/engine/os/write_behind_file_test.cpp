// A store written behind the frame says whether its last write failed, and
// only a writer some store still uses counts: one let go is made anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "engine/thread/task_pool.h"
#include "tests/support/temp_user_folder.h"

namespace {

using eng::files::WriteBehindFile;

TEST(WriteBehindFile, AFailedWriteCountsUntilItsFileIsWrittenOrLetGo) {
    TempUserFolder folder;
    const std::string path = folder.file("store.cfg");
    std::filesystem::create_directory(path);  // the atomic write cannot replace a folder
    {
        auto writer = WriteBehindFile::of(path, "[test]");
        EXPECT_EQ(WriteBehindFile::of(path, "[test]"), writer) << "one writer per file while it is used";
        int failures = 0;
        writer->save([] { return std::string("a=1\n"); }, [&failures] { ++failures; });
        writer->land();
        WriteBehindFile::finish_all();
        EXPECT_TRUE(writer->last_write_failed());
        EXPECT_TRUE(WriteBehindFile::any_last_write_failed());
        EXPECT_EQ(failures, 1);

        std::filesystem::remove(path);
        writer->save([] { return std::string("a=2\n"); });
        WriteBehindFile::finish_all();
        EXPECT_FALSE(WriteBehindFile::any_last_write_failed());
        EXPECT_TRUE(std::filesystem::is_regular_file(path));

        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        writer->save([] { return std::string("a=3\n"); });
        WriteBehindFile::finish_all();
        EXPECT_TRUE(WriteBehindFile::any_last_write_failed());
    }
    eng::task_pool().wait_idle();  // the workers' hold on it ends with their tasks
    // Its stores gone, the failed writer no longer speaks for the game.
    EXPECT_FALSE(WriteBehindFile::any_last_write_failed());
    EXPECT_FALSE(WriteBehindFile::of(path, "[test]")->last_write_failed());
}

}  // namespace

namespace {

// Jobs handed over from the game's thread run on the pool's workers, each
// exactly once and in the order handed over, however many workers take them;
// a failed one is said until a later one lands.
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

    int failures = 0;
    writer->run_behind([](eng::files::StoreFile&) { return false; }, [&failures] { ++failures; });
    eng::files::WriteBehindFile::finish_all();
    EXPECT_TRUE(writer->last_write_failed());
    EXPECT_EQ(failures, 1);
    writer->run_behind([](eng::files::StoreFile&) { return true; });
    eng::files::WriteBehindFile::finish_all();
    EXPECT_FALSE(writer->last_write_failed());
}

}  // namespace
