// A store written behind the frame is told each save's own outcome when it
// lands, and a failed write counts for the game until its file is written
// again or its folder is no longer the per-user folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/os/store_file.h"
#include "engine/os/write_behind_file.h"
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
