// A read-only per-user folder met on the road of play: after a solved puzzle
// the status line leads with "Your progress could not be saved on this
// device." on every frame until a save succeeds, while the disk keeps the
// last progress that reached it. So does a failed write of a file the game
// writes as it starts (the daily loop, the locale, the device id).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/ui/label.h"
#include "game/account/profile_file.h"
#include "game/i18n/i18n_service.h"
#include "game/review/learning_memory.h"
#include "game/review/review_screen.h"
#include "game/server/global_session_sync.h"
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

// A folder where a file the game writes as it starts should be (the daily
// loop's, the device id's): that write fails and is said from
// the start and on every frame of the way home; the profile beside it is
// written as usual.
class StartsFailedWrite : public SaveFailureNotice, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartsFailedWrite, IsSaidFromTheStart) {
    std::filesystem::create_directory(user_folder.file(GetParam()));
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

INSTANTIATE_TEST_SUITE_P(EachFile, StartsFailedWrite,
                         ::testing::Values(game::services::DailyLoopManager::kSaveFileName,
                                           game::server::GlobalSessionSync::kDeviceIdFile));

// A link in the place of each per-user file the road of play uses, there
// before the start or put there while the game runs (the daily loop and the
// device id files are written only as the game starts, and the locale file
// only read there, so for them only before): the store moves the link
// itself aside, the file starts afresh in its place and later saves land
// there, so the status line never says a save failed;
// what the links lead to is never read or written. In a folder where
// nothing can be moved or written, the failed saves are said.
class LinksInTheFilesPlaces : public SaveFailureNotice {
protected:
    TempUserFolder outside;  // made after the per-user folder: the constructor names that one again
    const std::vector<std::string> written_at_the_start = {game::services::DailyLoopManager::kSaveFileName,
                                                           game::server::GlobalSessionSync::kDeviceIdFile};
    const std::string read_at_the_start{game::i18n::I18nService::kSaveFileName};
    const std::vector<std::string> written_while_running = {"quillbrook_profile.cfg",
                                                            std::string(game::review::smart_memory_file_name),
                                                            std::string(game::review::adaptive_profile_file_name)};
    std::vector<std::string> files = written_while_running;

    LinksInTheFilesPlaces() { ::setenv("QBK_USER_DIR", user_folder.path().c_str(), 1); }
    std::string target(const std::string& file) const { return outside.file(file + ".theirs"); }
    std::string theirs(const std::string& file) const { return "[theirs]\nkept=\"" + file + "\"\n"; }
    void link_each_of(const std::vector<std::string>& linked) {
        // The links come between two writes, not during one.
        eng::files::WriteBehindFile::finish_all();
        ProfileFile::finish_writes_behind();
        files = linked;
        for (const std::string& file : files) {
            ASSERT_TRUE(eng::files::write_text_atomic(target(file), theirs(file)));
            std::filesystem::remove(user_folder.file(file));
            std::filesystem::create_symlink(target(file), user_folder.file(file));
        }
    }
    // The links moved aside in the folder, as "<file>.corrupt-<seconds>".
    int links_aside(const std::string& file) const {
        int links = 0;
        for (const std::string& name : user_folder.entries_starting_with(file + ".corrupt-"))
            links += eng::files::is_link(user_folder.file(name));
        return links;
    }
    // The quiz of the newest solved puzzle answered on REVIEW, then home;
    // the status line read on each frame of three seconds after the answer.
    bool answer_the_review_and_watch() {
        tap(controller->home_buttons()[2]);  // REVIEW
        loop.step();
        game::review::ReviewScreen* screen = controller->review_practice()->screen();
        if (screen == nullptr || !screen->is_open()) return false;
        screen->answer_button(0)->emit_signal(eng::signals::pressed);
        bool said = false;
        for (int frame = 0; frame < 180; ++frame) {
            if (frame % 30 == 0) eng::files::WriteBehindFile::finish_all();
            loop.step();
            said = said || notice_leads();
        }
        press(controller->back_home_button());
        loop.step();
        return said;
    }
    void expect_each_file_plain_with_its_links_aside(int links) const {
        eng::files::WriteBehindFile::finish_all();
        ProfileFile::finish_writes_behind();
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            // The file only read is not made again: its place stays empty.
            EXPECT_EQ(eng::files::is_file(user_folder.file(file)), file != read_at_the_start);
            EXPECT_FALSE(eng::files::is_link(user_folder.file(file)));
            EXPECT_EQ(links_aside(file), links);
            EXPECT_EQ(eng::files::read_text(target(file)).value_or(""), theirs(file));
        }
    }
};

TEST_F(LinksInTheFilesPlaces, EachIsMovedAsideAndTheSavesLandThere) {
    std::vector<std::string> at_the_start = written_while_running;
    at_the_start.insert(at_the_start.end(), written_at_the_start.begin(), written_at_the_start.end());
    at_the_start.push_back(read_at_the_start);
    link_each_of(at_the_start);
    start_on_hub();
    const auto [first_said, _] = solve_and_watch_the_way_home();
    EXPECT_EQ(first_said, -1) << controller->status_text();
    EXPECT_FALSE(answer_the_review_and_watch()) << controller->status_text();
    expect_each_file_plain_with_its_links_aside(1);
    EXPECT_EQ(solved_on_disk(), 1);

    // Put there again while the game runs.
    link_each_of(written_while_running);
    const auto [said_again, kept] = solve_and_watch_the_way_home();
    EXPECT_EQ(said_again, -1) << controller->status_text();
    EXPECT_FALSE(answer_the_review_and_watch()) << controller->status_text();
    expect_each_file_plain_with_its_links_aside(2);
    EXPECT_EQ(solved_on_disk(), 2);
    eng::ConfigFile adaptive;
    ASSERT_TRUE(adaptive.load(user_folder.file(std::string(game::review::adaptive_profile_file_name))).ok);
    EXPECT_EQ(adaptive.get_value("summary", "total_attempts").to_int(), 2);

    // Links in a folder where nothing can be moved or written: said, and kept
    // said on every frame of the way home.
    link_each_of(written_while_running);
    test_support::ReadOnlyFolder read_only(user_folder.path());
    if (!read_only.holds()) GTEST_SKIP() << "this user can write in a folder without write rights";
    const auto [said_stuck, kept_stuck] = solve_and_watch_the_way_home();
    EXPECT_GE(said_stuck, 0) << "never said";
    EXPECT_TRUE(kept_stuck) << "replaced by: " << controller->status_text();
    read_only.release();
    for (const std::string& file : files) EXPECT_EQ(eng::files::read_text(target(file)).value_or(""), theirs(file));
}

// The learning files' failed writes reach the status line too: with a folder
// in the journal's and the adaptive profile's places the quiz answer is said
// unsaved, and once they can be written the next answer takes it back.
TEST_F(LinksInTheFilesPlaces, TheLearningFilesFailedWritesAreSaidToo) {
    start_on_hub();
    solve_and_watch_the_way_home();
    for (const std::string& file : written_while_running) {
        if (file != "quillbrook_profile.cfg") std::filesystem::create_directory(user_folder.file(file));
    }
    EXPECT_TRUE(answer_the_review_and_watch()) << controller->status_text();
    EXPECT_TRUE(notice_leads()) << controller->status_text();
    for (const std::string& file : written_while_running) {
        if (file != "quillbrook_profile.cfg") std::filesystem::remove(user_folder.file(file));
    }
    answer_the_review_and_watch();
    EXPECT_FALSE(notice_leads()) << controller->status_text();
    EXPECT_EQ(controller->status_text().find(kNotSaved), std::string::npos);
}

}  // namespace
