// The profile file on disk: private from its first byte even when a save is
// killed, damaged files kept aside byte for byte, never overwritten.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/task_pool.h"
#include "game/account/profile_file.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::account;
using namespace std::string_literals;

constexpr const char* kProfileLocation = "user://quillbrook_profile.cfg";

// The damage a profile meets: cut writes, stray bytes, a hand edit gone wrong.
struct Damage {
    const char* label;
    std::string bytes;
};
const std::vector<Damage>& damage_kinds() {
    static const std::vector<Damage> kinds{
        {"cut inside a text", "[profile]\nfirst_name=\"Mina\"\nemail=\"mina@exa"},
        {"cut inside a list", "[progress]\npuzzle_completed_total=41\nqbk_review_completed_snapshots_aaa=[{\"word\": \"cat\""},
        {"section line without its bracket", "[profile\nfirst_name=\"Mina\"\n"},
        {"key before any section", "first_name=\"Mina\"\n[progress]\npuzzle_completed_total=41\n"},
        {"binary noise", "\x01\x02\xff\xfe\x7f garbage"},
        {"NUL bytes after the last key", "[progress]\npuzzle_completed_total=41\n\0\0\0\0"s},
        {"a line without a value", "[progress]\npuzzle_completed_total\n"},
    };
    return kinds;
}

std::vector<std::string> files_in(const std::string& folder) {
    return eng::files::list_dir(folder).value_or(eng::files::DirListing{}).files;
}

TEST(ProfileFileSafety, ADamagedFileIsKeptAsideByteForByteAndTheNextWriteStartsAfresh) {
    eng::clock::use_fake_clock(true);
    eng::clock::set_fake_unix_time(1767225600.0);
    for (const Damage& damage : damage_kinds()) {
        SCOPED_TRACE(damage.label);
        TempUserFolder folder;
        const std::string path = folder.file("quillbrook_profile.cfg");
        ASSERT_TRUE(eng::files::write_text_atomic(path, damage.bytes));
        eng::log::Capture capture;

        const ProfileFile file(kProfileLocation);
        ASSERT_TRUE(file.update([](eng::ConfigFile& c) { c.set_value(kProfileSection, "user_uuid", "fresh"); }));
        const std::string aside = path + ".corrupt-1767225600";
        EXPECT_EQ(eng::files::read_bytes(aside).value_or(std::vector<std::uint8_t>{}),
                  std::vector<std::uint8_t>(damage.bytes.begin(), damage.bytes.end()));
        EXPECT_EQ(ProfileFile(kProfileLocation).value(kProfileSection, "user_uuid").to_string(), "fresh");
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors()[0].find(aside), std::string::npos);
        EXPECT_EQ(files_in(folder.path()),
                  (std::vector<std::string>{"quillbrook_profile.cfg", "quillbrook_profile.cfg.corrupt-1767225600"}));
    }
    eng::clock::use_fake_clock(false);
}

// A read gives the file as it is on disk now, whoever wrote it last: the
// game's own write, another program's atomic replacement of the same
// length, an edit in place, damage, removal. What a caller changes in the
// contents it was given is never what the next read gives.
// A stray byte in one line of the profile costs that line: the child's
// name and solved puzzles are read on, the file kept aside unchanged.
TEST(ProfileFileSafety, OneDamagedLineCostsOnlyItsValue) {
    eng::clock::use_fake_clock(true);
    eng::clock::set_fake_unix_time(1767225600.0);
    TempUserFolder folder;
    const std::string path = folder.file("quillbrook_profile.cfg");
    const std::string text = std::string("[profile]\nfirst_name=\"Mina\"\nage=7\x02\n") +
                             "solved=[{\"puzzle_id\": 4}]\n";
    ASSERT_TRUE(eng::files::write_text_atomic(path, text));
    const std::optional<eng::ConfigFile> contents = ProfileFile(kProfileLocation).read();
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->get_value(kProfileSection, "first_name").to_string(), "Mina");
    EXPECT_FALSE(contents->has_section_key(kProfileSection, "age"));
    EXPECT_EQ(contents->get_value(kProfileSection, "solved").as_array().size(), 1u);
    EXPECT_EQ(eng::files::read_text(path + ".corrupt-1767225600"), text);
    eng::clock::use_fake_clock(false);
}

TEST(ProfileFileSafety, AReadGivesTheFileAsItIsNow) {
    eng::clock::use_fake_clock(true);
    eng::clock::set_fake_unix_time(1767225600.0);
    TempUserFolder folder;
    const std::string path = folder.file("quillbrook_profile.cfg");
    const auto first_name = [] {
        const std::optional<eng::ConfigFile> contents = ProfileFile(kProfileLocation).read();
        return contents ? contents->get_value(kProfileSection, "first_name").to_string() : std::string("<none>");
    };
    eng::ConfigFile mina;
    mina.set_value(kProfileSection, "first_name", "Mina");
    ASSERT_TRUE(ProfileFile(kProfileLocation).write(mina));
    EXPECT_EQ(first_name(), "Mina");

    std::optional<eng::ConfigFile> given = ProfileFile(kProfileLocation).read();
    ASSERT_TRUE(given);
    given->set_value(kProfileSection, "first_name", "Changed");
    EXPECT_EQ(first_name(), "Mina");

    ASSERT_TRUE(eng::files::write_text_atomic(path, "[profile]\nfirst_name=\"Lena\"\n"));
    EXPECT_EQ(first_name(), "Lena");
    {
        std::ofstream in_place(path, std::ios::trunc);
        in_place << "[profile]\nfirst_name=\"Theodora\"\n";
    }
    EXPECT_EQ(first_name(), "Theodora");

    eng::log::Capture capture;
    {
        std::ofstream in_place(path, std::ios::trunc);
        in_place << "[profile\nfirst_name=\"Theo";
    }
    EXPECT_EQ(first_name(), "<none>");
    EXPECT_TRUE(eng::files::is_file(path + ".corrupt-1767225600"));
    EXPECT_EQ(capture.errors().size(), 1u);

    ASSERT_TRUE(ProfileFile(kProfileLocation).write(mina));
    ASSERT_TRUE(eng::files::remove(path));
    EXPECT_EQ(first_name(), "<none>");
    EXPECT_EQ(ProfileFile(kProfileLocation).value(kProfileSection, "first_name", "gone").to_string(), "gone");
    eng::clock::use_fake_clock(false);
}

// A write left to a worker: the game reads what it carries at once, a later
// write always wins over it, and its outcome reaches the main thread.
TEST(ProfileFileSafety, AWriteBehindIsReadAtOnceNeverOvertakesALaterWriteAndSaysItsOutcome) {
    TempUserFolder folder;
    const auto named = [](const char* name) {
        eng::ConfigFile contents;
        contents.set_value(kProfileSection, "first_name", name);
        return contents;
    };
    const auto first_name = [] {
        return ProfileFile(kProfileLocation).value(kProfileSection, "first_name", "<none>").to_string();
    };
    const auto on_disk = [&folder] {
        eng::ConfigFile contents;
        return contents.load(folder.file("quillbrook_profile.cfg")).ok
                   ? contents.get_value(kProfileSection, "first_name", "<none>").to_string()
                   : std::string("<none>");
    };
    const auto settle = [] {
        eng::task_pool().wait_idle();
        ProfileFile::finish_writes_behind();
        eng::main_thread_queue().drain();
    };
    std::vector<std::string> outcomes;
    const auto note = [&outcomes](const char* name) {
        return [&outcomes, name](bool written) { outcomes.push_back(std::string(name) + (written ? " saved" : " failed")); };
    };

    // Each row: the writes in order (behind, or "now" for a plain write).
    struct Row {
        const char* label;
        std::vector<std::pair<const char*, bool>> writes;  // name, behind
        const char* last;
    };
    const Row rows[] = {
        {"one behind", {{"Mina", true}}, "Mina"},
        {"behind, then behind", {{"Mina", true}, {"Lena", true}}, "Lena"},
        {"behind, then now", {{"Mina", true}, {"Lena", false}}, "Lena"},
        {"now, then behind", {{"Mina", false}, {"Lena", true}}, "Lena"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        outcomes.clear();
        for (const auto& [name, behind] : row.writes) {
            if (behind) {
                ProfileFile(kProfileLocation).write_behind(named(name), note(name));
            } else {
                ASSERT_TRUE(ProfileFile(kProfileLocation).write(named(name)));
            }
            EXPECT_EQ(first_name(), name);
        }
        settle();
        EXPECT_EQ(on_disk(), row.last);
        EXPECT_EQ(first_name(), row.last);
        // The last write behind says it landed; one overtaken may say nothing.
        if (row.writes.back().second) {
            EXPECT_EQ(outcomes.back(), std::string(row.last) + " saved");
        }
        for (const std::string& outcome : outcomes) EXPECT_EQ(outcome.find("failed"), std::string::npos) << outcome;
    }

    // Where no file can be made (its folder is a plain file) the failure is said.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("blocked"), "x"));
    outcomes.clear();
    ProfileFile("user://blocked/quillbrook_profile.cfg").write_behind(named("Theo"), note("Theo"));
    settle();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Theo failed"}));
}

// Nobody else may read the profile at any moment: not the temporary a killed
// save leaves, not the file between its rename and any later change of mode.
TEST(ProfileFileSafety, KilledSavesNeverLeaveAFileOthersCanRead) {
    TempUserFolder folder;
    const mode_t previous = ::umask(0);  // the mode asked for is the mode the file gets
    eng::ConfigFile contents;
    const std::string long_text(40000, 'x');
    contents.set_value(kProgressSection, "padding", long_text);
    ASSERT_TRUE(ProfileFile(kProfileLocation).write(contents));
    for (int attempt = 0; attempt < 24; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(qbk_test::kill_while_working(1 + attempt % 6, [&](int round) {
            contents.set_value(kProgressSection, "round", round);
            ProfileFile(kProfileLocation).write(contents);
        }));
        for (const std::string& name : files_in(folder.path())) {
            const auto perms = std::filesystem::status(folder.file(name)).permissions();
            EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                      std::filesystem::perms::none)
                << name;
        }
    }
    ::umask(previous);
    // The next open clears what the killed saves left.
    ASSERT_TRUE(ProfileFile(kProfileLocation).read());
    EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"quillbrook_profile.cfg"});
}

}  // namespace
