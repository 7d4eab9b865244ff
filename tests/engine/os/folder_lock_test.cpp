// A lock file held by one process at a time: asked again in the holding
// process it is held, another process is told it is taken, and a holder
// killed without warning leaves it free. A link in its place is never
// followed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/os/files.h"
#include "engine/os/folder_lock.h"
#include "tests/support/temp_user_folder.h"

namespace {

using eng::files::hold_lock_file;
using eng::files::LockHold;

// A child process that takes the lock and reports what it got through a pipe.
struct Holder {
    pid_t pid = -1;
    LockHold got = LockHold::unavailable;

    explicit Holder(const std::string& path) {
        int report[2];
        if (::pipe(report) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            const char result = char(hold_lock_file(path));
            (void)!::write(report[1], &result, 1);
            for (;;) ::pause();
        }
        char result = 0;
        if (pid > 0 && ::read(report[0], &result, 1) == 1) got = LockHold(result);
        ::close(report[0]);
        ::close(report[1]);
    }
    void kill_now() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Holder() {
        if (pid > 0) kill_now();
    }
};

TEST(LockFile, OneProcessHoldsItAtATimeAndAKilledOneLeavesItFree) {
    TempUserFolder folder;
    const std::string path = folder.file("game.lock");
    {
        Holder other(path);
        ASSERT_EQ(other.got, LockHold::held);
        EXPECT_EQ(hold_lock_file(path), LockHold::taken);
        Holder third(path);
        EXPECT_EQ(third.got, LockHold::taken);
        other.kill_now();
    }
    EXPECT_EQ(hold_lock_file(path), LockHold::held) << "a killed holder left the lock stuck";
    EXPECT_EQ(hold_lock_file(path), LockHold::held) << "the holding process asks again";
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LockFile, ALinkInItsPlaceIsNeverFollowed) {
    TempUserFolder folder;
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("target"), "kept"));
    std::filesystem::create_symlink(folder.file("target"), folder.file("game.lock"));
    std::filesystem::create_symlink(folder.file("missing"), folder.file("dangling.lock"));
    EXPECT_EQ(hold_lock_file(folder.file("game.lock")), LockHold::unavailable);
    EXPECT_EQ(hold_lock_file(folder.file("dangling.lock")), LockHold::unavailable);
    EXPECT_EQ(eng::files::read_text(folder.file("target")).value_or(""), "kept");
    EXPECT_FALSE(eng::files::exists(folder.file("missing")));
}

}  // namespace
