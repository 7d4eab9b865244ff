/*
 * Exercises the file helpers in a temporary user folder: atomic replacement, append, listing,
 * rename, removal and the clearing of abandoned temporaries. An atomic write goes through a
 * sibling file whose name holds the target, a process id and a suffix, so the tests look at the
 * folder's names as well as the contents. Forked children and a second thread interrupt or race
 * the writes. Failures come back as false or an empty optional.
 */
#include "engine/os/files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <thread>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/stale_temporary.h"
#include "tests/support/temp_user_folder.h"

namespace {

using Names = std::vector<std::string>;

// Returns only the file names; folders are left out. A listing that fails gives an empty vector,
// so a comparison with expected names fails cleanly instead of reading an empty optional.
std::vector<std::string> names_in(const std::string& folder) {
    auto listing = eng::files::list_dir(folder);
    return listing ? listing->files : std::vector<std::string>{};
}

TEST(Files, TextAndBytesRoundTripThroughAtomicWrites) {
    TempUserFolder user;
    // Neither folder exists yet, so the write has to create the parents itself.
    std::string path = user.file("nested/folder/save.json");
    ASSERT_TRUE(eng::files::write_text_atomic(path, "{\"a\": 1}"));
    EXPECT_EQ(eng::files::read_text(path), "{\"a\": 1}");
    ASSERT_TRUE(eng::files::write_text_atomic(path, "second"));
    EXPECT_EQ(eng::files::read_text(path), "second");

    // Holds a zero byte and a byte order mark in the middle, both of which must survive because
    // byte reads do no text handling.
    std::vector<std::uint8_t> bytes = {0, 1, 2, 0xEF, 0xBB, 0xBF, 255};
    std::string binary = user.file("picture.bin");
    ASSERT_TRUE(eng::files::write_bytes_atomic(binary, bytes));
    EXPECT_EQ(eng::files::read_bytes(binary), bytes);

    ASSERT_TRUE(eng::files::write_text_atomic(path, "\xEF\xBB\xBF{}"));
    EXPECT_EQ(eng::files::read_text(path), "{}");  // the byte order mark is not part of the text
    // The mark's 3 bytes and the 2 braces are all on disk; only the text read drops the mark.
    EXPECT_EQ(eng::files::read_bytes(path)->size(), 5u);

    ASSERT_TRUE(eng::files::write_text_atomic(path, ""));
    // An existing empty file reads as an empty string, which differs from the nullopt given for a
    // missing one.
    EXPECT_EQ(eng::files::read_text(path), "");
    EXPECT_EQ(names_in(user.file("nested/folder")), (Names{"save.json"}));  // no temporary left
}

TEST(Files, ReadsAndWritesThatCannotWorkReportFailure) {
    TempUserFolder user;
    EXPECT_EQ(eng::files::read_text(user.file("missing.txt")), std::nullopt);
    EXPECT_EQ(eng::files::read_bytes(user.path()), std::nullopt);
    EXPECT_EQ(eng::files::read_text(""), std::nullopt);
    EXPECT_FALSE(eng::files::write_text_atomic(user.path(), "over a folder"));
    EXPECT_FALSE(eng::files::write_text_atomic("", "x"));
    ASSERT_TRUE(eng::files::write_text_atomic(user.file("plain"), "x"));
    // The parent cannot be created because a regular file already has that name.
    EXPECT_FALSE(eng::files::write_text_atomic(user.file("plain/below"), "parent is a file"));
    EXPECT_FALSE(eng::files::append_text(user.path(), "x"));
}

// A write that fails part of the way (here: the file size limit hits after
// 4 KiB) must leave the old file as it was and no temporary behind.
TEST(Files, AWriteFailingMidwayLeavesTheOldFile) {
    TempUserFolder user;
    std::string path = user.file("profile.cfg");
    ASSERT_TRUE(eng::files::write_text_atomic(path, "old contents"));

    // The limit is lowered in a child process, because it applies to the whole process and a
    // lowered hard limit cannot normally be raised again. The later tests keep their normal limit.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal would kill the child at the limit. Ignored, it lets the system
        // write fail with an error, so the helper's own failure path runs.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The megabyte is 256 times the limit, so the write cannot finish. The child exits with 0
        // when the failure was reported, and _exit skips the clean-up of the test framework state
        // copied by the fork.
        bool written = eng::files::write_text_atomic(path, std::string(1 << 20, 'n'));
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Fails if a signal ended the child, in which case the exit code below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
    EXPECT_EQ(eng::files::read_text(path), "old contents");
    EXPECT_EQ(names_in(user.path()), (Names{"profile.cfg"}));
}

// A writer killed at any moment leaves one whole version of the file.
TEST(Files, AKilledWriterNeverLeavesAPartialFile) {
    TempUserFolder user;
    std::string path = user.file("quillbrook_save.json");
    // A megabyte keeps each write busy long enough for the kill to have a chance of landing inside
    // one.
    const std::size_t size = 1 << 20;
    ASSERT_TRUE(eng::files::write_text_atomic(path, std::string(size, 'a')));

    for (int round = 0; round < 5; ++round) {
        // Through this pipe the child sends one byte after each write call returns, so the parent
        // can time the kill by completed calls.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The loop ends only by the kill or a broken pipe. Successive versions use different
            // letters, so a mixture of two would be visible.
            for (unsigned i = 0;; ++i) {
                eng::files::write_text_atomic(path, std::string(size, i % 2 == 0 ? 'b' : 'c'));
                char tick = 1;
                if (::write(ready[1], &tick, 1) != 1) ::_exit(2);
            }
        }
        ::close(ready[1]);
        char tick = 0;
        // Waits for 3 calls in the first round and 7 in the last, so the kill falls at varying
        // points. The parent has closed its own write end, so if the child dies early, read
        // returns 0 and the assertion fails instead of blocking.
        for (int done = 0; done < 3 + round; ++done) ASSERT_EQ(::read(ready[0], &tick, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);

        std::optional<std::string> text = eng::files::read_text(path);
        ASSERT_TRUE(text.has_value());
        // The size catches a file cut short; the next check catches mixed versions, as no
        // character may differ from the first. Temporaries are not checked, since a killed process
        // cannot remove its own.
        ASSERT_EQ(text->size(), size) << "round " << round;
        EXPECT_EQ(text->find_first_not_of(text->front()), std::string::npos) << "round " << round;
    }
}

// A store opening its target clears what killed writers of that target left:
// only names of the temporary pattern, and only when no running writer owns them.
TEST(Files, OpeningATargetRemovesOnlyItsOwnStaleTemporaries) {
    TempUserFolder user;
    const std::string target = user.file("quillbrook_save.json");
    const std::string ended = std::to_string(qbk_test::ended_process_id());
    const std::string own = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());  // alive for the whole test
    struct Case {
        std::string name;
        bool removed;
    };
    // A name is removed only if it is the exact target, .tmp-, a decimal process id, a dash and a
    // hex suffix running to the end. The rows that stay mostly break one of these parts each, such
    // as an empty suffix or the g in -0g.
    const Case cases[] = {
        {"quillbrook_save.json.tmp-" + ended + "-0", true},  // the counter naming of earlier versions
        {"quillbrook_save.json.tmp-" + ended + "-9f3ab2c4d5e6f708", true},
        {"quillbrook_save.json.tmp-" + own + "-12", true},  // an earlier run that had this process id
        {"quillbrook_save.json.tmp-" + running + "-0", false},  // another copy of the game saving now
        {"quillbrook_save.json", false},
        {"quillbrook_save.json.corrupt-1700000000", false},
        {"quillbrook_save.json.tmp-", false},
        {"quillbrook_save.json.tmp-" + ended, false},
        {"quillbrook_save.json.tmp-" + ended + "-", false},
        {"quillbrook_save.json.tmp--0", false},
        {"quillbrook_save.json.tmp-x1-0", false},
        {"quillbrook_save.json.tmp-" + ended + "-0.bak", false},
        {"quillbrook_save.json.tmp-" + ended + "-0g", false},
        {"quillbrook_save.json.tmp2-" + ended + "-0", false},
        {"xquillbrook_save.json.tmp-" + ended + "-0", false},
        {"quillbrook_daily_loop.cfg.tmp-" + ended + "-0", false},
        {"notes.txt", false},
    };
    // Each stream is a temporary object that closes at the end of its statement, so the files are
    // complete before the clearing starts.
    for (const Case& c : cases) std::ofstream(user.file(c.name)) << "x";
    // The name fits the pattern and its process has ended, but it is a folder, and only files may
    // be cleared.
    const std::string folder_like_a_temporary = user.file("quillbrook_save.json.tmp-" + ended + "-1");
    ASSERT_TRUE(eng::files::make_dirs(folder_like_a_temporary));

    eng::files::remove_stale_temporaries(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::files::exists(user.file(c.name)), !c.removed);
    }
    EXPECT_TRUE(eng::files::is_dir(folder_like_a_temporary));
    eng::files::remove_stale_temporaries(user.file("missing/folder/target.json"));  // nothing to do, no failure
    eng::files::remove_stale_temporaries("");
}

// A restarted game can get the process id of an earlier run whose temporaries
// are still there; a save must never fail because of them, nor touch them.
TEST(Files, TemporariesOfAnEarlierRunWithTheSameProcessIdNeverFailAWrite) {
    TempUserFolder user;
    const std::string target = user.file("quillbrook_save.json");
    const std::string earlier_run = target + ".tmp-" + std::to_string(::getpid()) + "-";
    // Fills suffixes 0 to 999 under this process's own id, so a writer that counted up from 0
    // would meet a taken name at every early try.
    constexpr int kLeftOver = 1000;
    for (int n = 0; n < kLeftOver; ++n) std::ofstream(earlier_run + std::to_string(n)) << "old";
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(eng::files::write_text_atomic(target, "save " + std::to_string(n)));
    EXPECT_EQ(eng::files::read_text(target), "save 4");
    // The 1000 old files plus the target: the five saves removed none of them and left no
    // temporary of their own.
    EXPECT_EQ(names_in(user.path()).size(), std::size_t(kLeftOver + 1));
    EXPECT_EQ(eng::files::read_text(earlier_run + "0"), "old");
}

// A store that opens its file clears this process's left-over temporaries;
// one that a worker thread is writing at that moment is not left over.
TEST(Files, ClearingTemporariesNeverBreaksAWriteInFlightOnAnotherThread) {
    TempUserFolder user;
    const std::string target = user.file("quillbrook_profile.cfg");
    std::atomic<bool> writing{true};
    // Clears without a pause, to hit the short time between a temporary's creation and its rename.
    // Both threads share one process id, so the id alone cannot show that a temporary is still in
    // use.
    std::thread clearer([&] {
        while (writing) eng::files::remove_stale_temporaries(target);
    });
    int failed = 0;
    // Failures are counted rather than asserted, because an early return would destroy a thread
    // that was not joined and end the whole program.
    for (int n = 0; n < 60; ++n) failed += !eng::files::write_text_atomic(target, "save " + std::to_string(n));
    // The flag must drop before the join, or the clearing loop would never end.
    writing = false;
    clearer.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(eng::files::read_text(target), "save 59");
    EXPECT_EQ(names_in(user.path()), (Names{"quillbrook_profile.cfg"}));
}

TEST(Files, AppendAddsLinesAndCreatesTheFile) {
    TempUserFolder user;
    // The logs folder does not exist, so the first append has to create the folder as well as the
    // file.
    std::string path = user.file("logs/quillbrook_admin_dataset_alerts.jsonl");
    ASSERT_TRUE(eng::files::append_text(path, "{\"n\":1}\n"));
    ASSERT_TRUE(eng::files::append_text(path, "{\"n\":2}\n"));
    EXPECT_EQ(eng::files::read_text(path), "{\"n\":1}\n{\"n\":2}\n");
}

TEST(Files, ListDirTellsFilesAndFoldersApartInSortedOrder) {
    TempUserFolder user;
    for (const char* name : {"b.json", "A.json", "a.json", ".hidden"}) {
        ASSERT_TRUE(eng::files::write_text_atomic(user.file(name), "x"));
    }
    // The inner folder must not appear in the listing, which covers one level only.
    ASSERT_TRUE(eng::files::make_dirs(user.file("zeta/inner")));
    ASSERT_TRUE(eng::files::make_dirs(user.file("alpha")));

    auto listing = eng::files::list_dir(user.path());
    ASSERT_TRUE(listing.has_value());
    // The order is by byte value: the dot comes before A, and capitals before small letters.
    // Hidden files are listed too.
    EXPECT_EQ(listing->files, (Names{".hidden", "A.json", "a.json", "b.json"}));
    EXPECT_EQ(listing->folders, (Names{"alpha", "zeta"}));

    // A missing path and a plain file both give nullopt, while an empty folder gives a listing
    // with nothing in it.
    EXPECT_EQ(eng::files::list_dir(user.file("missing")), std::nullopt);
    EXPECT_EQ(eng::files::list_dir(user.file("a.json")), std::nullopt);
    auto empty = eng::files::list_dir(user.file("alpha"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->files.empty() && empty->folders.empty());
}

TEST(Files, ExistenceRenameAndRemove) {
    TempUserFolder user;
    std::string from = user.file("from.txt");
    std::string to = user.file("to.txt");
    ASSERT_TRUE(eng::files::write_text_atomic(from, "moved"));
    ASSERT_TRUE(eng::files::write_text_atomic(to, "replaced"));
    EXPECT_TRUE(eng::files::exists(from) && eng::files::is_file(from) && !eng::files::is_dir(from));
    EXPECT_TRUE(eng::files::is_dir(user.path()) && !eng::files::is_file(user.path()));

    // The target already exists and is replaced. The second attempt below fails because the source
    // is gone.
    ASSERT_TRUE(eng::files::rename(from, to));
    EXPECT_FALSE(eng::files::exists(from));
    EXPECT_EQ(eng::files::read_text(to), "moved");
    EXPECT_FALSE(eng::files::rename(from, to));

    ASSERT_TRUE(eng::files::make_dirs(user.file("full/inner")));
    EXPECT_FALSE(eng::files::remove(user.file("full")));  // not empty
    // An empty folder can be removed like a file; contents are never removed along with their
    // folder.
    EXPECT_TRUE(eng::files::remove(user.file("full/inner")));
    EXPECT_TRUE(eng::files::remove(to));
    EXPECT_FALSE(eng::files::exists(to));
    // Success means that the path is absent afterwards, so callers need not check for the file
    // first.
    EXPECT_TRUE(eng::files::remove(to));  // already gone
    EXPECT_FALSE(eng::files::exists(""));
}

}  // namespace
