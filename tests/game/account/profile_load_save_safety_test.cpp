// The running game and the player's profile file: a damaged file is kept
// aside before the next save, numbers that no counter can hold are refused
// (from the file and from hostile server answers) and a save that does not
// reach the disk is said to the player and logged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/settings.h"
#include "engine/thread/main_thread_queue.h"
#include "game/account/account_contract.h"
#include "game/account/profile_file.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"

namespace {

using namespace std::string_literals;
using game::account::kProgressSection;
using game::account::ProfileFile;
namespace contract = game::account::contract;

constexpr const char* kNotSaved = "Your progress could not be saved on this device.";

// Joins the running game to its profile file: save() and load() go through the controller, while
// the helpers look at what that left on disk and in the captured log.
class ProfileSafetyTest : public hub_test::HubFixture {
protected:
    std::string profile_path() const { return user_folder.file("quillbrook_profile.cfg"); }
    // Follows the controller's current save path, so it moves when a test redirects that path;
    // profile_path() stays on the normal file.
    ProfileFile profile() const { return ProfileFile(controller->save_file_path); }
    // A save of the progress, landed on disk and its outcome back on the main thread.
    void save() {
        // The call may leave its write to a worker. Finishing the writes comes before draining,
        // because the outcome is queued for the main thread and a drain done too early would miss
        // it.
        controller->call(contract::save_local_profile, eng::Dictionary{}, false);
        ProfileFile::finish_writes_behind();
        eng::main_thread_queue().drain();
    }
    void load() { controller->call(game::hub::later::load_local_profile); }

    // The files beside the profile that hold a damaged copy of it.
    std::vector<std::string> kept_copies() const {
        std::vector<std::string> copies;
        const eng::files::DirListing listing = eng::files::list_dir(user_folder.path()).value_or(eng::files::DirListing{});
        for (const std::string& name : listing.files) {
            // rfind with position 0 is a starts-with test, so the profile itself is not counted as
            // a copy.
            if (name.rfind("quillbrook_profile.cfg.corrupt-", 0) == 0) copies.push_back(user_folder.file(name));
        }
        return copies;
    }
    int lines_in(const std::vector<std::string>& lines, const std::string& fragment) const {
        int count = 0;
        // Adds one for a line that holds the fragment, however many times it occurs in that line.
        for (const std::string& line : lines) count += line.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(ProfileSafetyTest, ADamagedProfileIsKeptAsideAndTheNextSaveWritesTheGameAfresh) {
    start_on_hub();
    // The row with NUL bytes needs the s suffix: built from a plain literal, the string would end
    // at the first NUL and the damage would be lost.
    const std::string damaged[] = {
        "[profile]\nfirst_name=\"Mina\"\nemail=\"mina@exa",
        "[progress]\npuzzle_completed_total=41\nqbk_review_completed_snapshots_aaa=[{\"word\": \"cat\"",
        "[profile\nfirst_name=\"Mina\"\n",
        "first_name=\"Mina\"\n[progress]\npuzzle_completed_total=41\n",
        "\x01\x02\xff\xfe\x7f garbage",
        "[progress]\npuzzle_completed_total=41\n\0\0\0\0"s,
        "[progress]\npuzzle_completed_total\n",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(eng::files::write_text_atomic(profile_path(), bytes));
        // Cleared for every kind of damage, so the single error expected below belongs to this
        // round.
        capture.clear();
        // Loading meets the damage before the save does; the two together must still leave one
        // copy and one error line, not one from each.
        load();
        save();
        const std::vector<std::string> copies = kept_copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(eng::files::read_text(copies[0]).value_or(""), bytes);
        EXPECT_EQ(lines_in(capture.errors(), copies[0]), 1);
        EXPECT_TRUE(profile().read());  // the save wrote a whole new file
        // Without this the next round would find two copies and fail its size check.
        eng::files::remove(copies[0]);
    }
}

TEST_F(ProfileSafetyTest, NumbersInTheFileThatNoCounterHoldsAreRefusedAndTheGameKeepsItsOwn) {
    start_on_hub();
    controller->_puzzle_completed_total = 41;
    controller->_score_amount = 7;
    controller->_earned_units = 2500;
    save();
    ASSERT_TRUE(profile().update([](eng::ConfigFile& c) {
        // Four forms of a number out of range: an integer above the 32-bit limit of 2147483647, a
        // negative one written as text, the largest 64-bit integer, and a floating value beyond
        // any integer type.
        c.set_value(kProgressSection, "puzzle_completed_total", std::int64_t(3000000000));
        c.set_value(kProgressSection, "score_amount", "-3000000000");
        c.set_value(kProgressSection, "earned_units", INT64_MAX);
        c.set_value(kProgressSection, "question_index", 1e300);
    }));
    load();
    EXPECT_EQ(controller->_puzzle_completed_total, 41);
    EXPECT_EQ(controller->_score_amount, 7);
    EXPECT_EQ(controller->_earned_units, 2500);
    EXPECT_EQ(controller->hud_value("wallet"), "$7.50");
    // One warning names all refused keys together, in this order, which is not the order they were
    // set in above.
    EXPECT_EQ(lines_in(capture.warnings(),
                       "keys=puzzle_completed_total,score_amount,question_index,earned_units"),
              1);
}

TEST_F(ProfileSafetyTest, ASaveThatCannotBeWrittenIsSaidOnTheStatusLineAndLoggedOnce) {
    start_on_hub();
    controller->_puzzle_completed_total = 1;
    save();
    // The folder the profile should go in is a plain file: no write can land.
    ASSERT_TRUE(eng::files::write_text_atomic(user_folder.file("blocked"), "x"));
    // Kept so that the same controller can return to the good path and show its recovery.
    const std::string saved_path = controller->save_file_path;
    controller->save_file_path = "user://blocked/quillbrook_profile.cfg";
    controller->_puzzle_completed_total = 2;
    save();
    // The status line has to begin with the message; more text may follow it.
    EXPECT_EQ(controller->status_text().rfind(kNotSaved, 0), 0u) << controller->status_text();
    // A second failure in a row: the count of one below covers both saves, so repeated failures do
    // not fill the log.
    save();
    EXPECT_EQ(lines_in(capture.errors(), "PROFILE SAVE FAILED -> "), 1);

    // SAVE on the account screen keeps the form open with the reason instead of a welcome.
    controller->call(contract::show_account_panel);
    loop.step();
    auto* panel = controller->get(game::hub::contract::account_panel).as<eng::Control>();
    ASSERT_NE(panel, nullptr);
    eng::Button* save_button = nullptr;
    // Looks the button up by its text, since the panel can hold other buttons; the assertion after
    // the loop stops the test if none says SAVE.
    for (eng::Node* node : panel->find_children("*", "Button", true)) {
        if (auto* button = dynamic_cast<eng::Button*>(node); button != nullptr && button->get_text() == "SAVE") {
            save_button = button;
        }
    }
    ASSERT_NE(save_button, nullptr);
    tap(save_button);
    EXPECT_TRUE(panel->is_visible_in_tree());
    EXPECT_EQ(controller->status_text().rfind(kNotSaved, 0), 0u) << controller->status_text();

    // Back on the good path the next save lands, reports the recovery once and takes the message
    // off the status line. The file then holds 2, the value set while writing was blocked, so the
    // failed saves did not cost the progress in memory.
    controller->save_file_path = saved_path;
    save();
    EXPECT_EQ(count_lines("PROFILE SAVED AGAIN -> "), 1);
    EXPECT_EQ(controller->status_text().find(kNotSaved), std::string::npos);
    EXPECT_EQ(profile().value(kProgressSection, "puzzle_completed_total").to_int(), 2);
}

constexpr const char* kKey = "test-key-for-the-loopback-server-only";

// Answers of a server that lies, or has gone wrong, about the player's progress.
class HostileServerTest : public ProfileSafetyTest {
protected:
    qbk_test::LoopbackGameServer server;
    // The variable names are derived from the game's own setting names, so SetUp and TearDown
    // follow if a setting is renamed.
    const std::string base_variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);
    const std::string key_variable = eng::settings::environment_name_for(game::server::kSigningKeySetting);

    // The server starts before its address is put in the environment, and both variables are set
    // before a test body calls start_on_hub(). The server and the game get the same signing key.
    void SetUp() override {
        ProfileSafetyTest::SetUp();
        ASSERT_TRUE(server.start());
        server.set_signing_key(kKey);
        ::setenv(base_variable.c_str(), server.base_url().c_str(), 1);
        ::setenv(key_variable.c_str(), kKey, 1);
    }
    void TearDown() override {
        ::unsetenv(base_variable.c_str());
        ::unsetenv(key_variable.c_str());
        server.stop();
    }
    // Steps the game loop and pumps the platform until done() holds, for at most 4000 rounds. The
    // result comes from a final done() call, so a condition met in the last round still counts.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            loop.step();
            qbk_test::pump_for(1);
        }
        return done();
    }
};

TEST_F(HostileServerTest, ProgressThatNoCounterHoldsIsRefusedWholeAndTheLocalProgressStays) {
    start_on_hub();
    controller->_puzzle_completed_total = 41;
    controller->_current_question_index = 41;
    controller->_earned_units = 2500;
    // Puts 41 and 2500 on disk too, so the checks after each reply can tell whether a refused
    // answer reached the file.
    save();
    // The numbers sit at the top level, under data.payload and under save, and one is text. 1e19
    // is above the 64-bit maximum of about 9.22e18, and 4294967296 is 2^32, which would become 0
    // if cut to 32 bits. Where a good number stands beside a bad one, as with 50, it must not be
    // taken either.
    const std::string replies[] = {
        R"({"puzzle_completed_total":3000000000})",
        R"({"puzzle_completed_total":9223372036854775807,"earned_units":9223372036854775807})",
        R"({"data":{"payload":{"question_index":1e19,"score_amount":5}}})",
        R"({"bank_units":-3000000000,"puzzle_completed_total":50})",
        R"({"wallet_amount":1e300})",
        R"({"save":{"current_puzzle_index":"4294967296"}})",
    };
    for (const std::string& body : replies) {
        SCOPED_TRACE(body);
        // The log is not cleared between replies, so the wait below looks for a count above this
        // one; an earlier reply's warning cannot end it.
        const int refused_before = lines_in(capture.warnings(), "REMOTE PAYLOAD REJECTED AAA -> numbers out of range");
        // The scripted reply has status 200, so the refusal has to come from the numbers in the
        // body and not from a failed request.
        server.fail_next("/account/load", qbk_test::ScriptedReply{200, {{"Content-Type", "application/json"}}, body});
        controller->call(contract::pull_progress);
        ASSERT_TRUE(settle([&] {
            return lines_in(capture.warnings(), "REMOTE PAYLOAD REJECTED AAA -> numbers out of range") > refused_before;
        }));
        EXPECT_EQ(controller->_puzzle_completed_total, 41);
        EXPECT_EQ(controller->_current_question_index, 41);
        EXPECT_EQ(controller->_earned_units, 2500);
        EXPECT_EQ(profile().value(kProgressSection, "puzzle_completed_total").to_int(), 41);
        EXPECT_EQ(profile().value(kProgressSection, "earned_units").to_int(), 2500);
    }
    // An honest answer still comes through.
    server.fail_next("/account/load",
                     qbk_test::ScriptedReply{200, {{"Content-Type", "application/json"}}, R"({"puzzle_completed_total":42})"});
    // Shows that the refusals above come from the values: the same call with 42, which is in
    // range, changes the counter.
    controller->call(contract::pull_progress);
    ASSERT_TRUE(settle([&] { return controller->_puzzle_completed_total == 42; }));
}

}  // namespace
