// Hostile answers to the start-up restore, fed through the whole game against
// the loopback game server with no login typed: whatever they hold (a session
// token, foreign ids, a foreign e-mail or name, lower, zero or negative
// counters), the player's ids, e-mail, name and counters stay the game's own.
// Within the session the player's own login opened, a lower restore applies,
// but a negative counter never does.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/account/profile_file.h"
#include "game/server/server_contract.h"
#include "tests/game/account/game_run_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

using account_test::GameRun;
using game::account::kProfileSection;
using game::account::kProgressSection;
using game::account::ProfileFile;

constexpr const char* kProfilePath = "user://quillbrook_profile.cfg";
constexpr const char* kEmail = "mina@example.com";

// Wraps a body as a successful JSON reply, so an answer is turned down for what it holds and not
// for its status.
qbk_test::ScriptedReply json(const eng::Dictionary& body) {
    return {200, {{"Content-Type", "application/json"}}, eng::json_stringify(body)};
}

// What a foreign account's answer carries besides its counters.
eng::Dictionary foreign_account(eng::Dictionary payload) {
    // Every field here differs from the player's own, so a single one taken over shows up in the
    // checks.
    payload.set("user_uuid", "00000000-0000-4000-8000-000000000000");
    payload.set("account_key", "qbk_email_" + std::string(64, 'f'));
    payload.set("device_id", "qbk_device_" + std::string(32, 'e'));
    payload.set("global_user_id", "qbk_user_" + std::string(32, 'd'));
    payload.set("email", "intruder@example.com");
    payload.set("first_name", "Intruder");
    return payload;
}

// The token and the account id sit at the top level of the answer, beside the payload and not
// inside it.
eng::Dictionary with_token(eng::Dictionary answer) {
    answer.set("session_token", std::string(64, 'a'));
    answer.set("account_id", "acct_foreign");
    return answer;
}

struct HostileAnswer {
    const char* name;
    eng::Dictionary answer;
    const char* verdict;            // the log line the merge ends with
    // Kept per case because the index, unlike the counters, may move up on an answer that is
    // applied.
    std::int64_t question_index;    // the index the game holds afterwards
};

// GoogleTest finds this through the parameter's namespace and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const HostileAnswer& answer, std::ostream* out) { *out << answer.name; }

class HostileRestoreTest : public account_test::LoopbackGameTest,
                           public ::testing::WithParamInterface<HostileAnswer> {
protected:
    // A player 42 puzzles on, with a name and an e-mail, and no login this run.
    static void write_player() {
        // No ids are written, so the game has to make its own at the start. The counters are all
        // above zero, which leaves room for an answer to lower them.
        eng::ConfigFile saved;
        saved.set_value(kProfileSection, "first_name", "Mina");
        saved.set_value(kProfileSection, "email", kEmail);
        saved.set_value(kProgressSection, "puzzle_completed_total", 42);
        saved.set_value(kProgressSection, "question_index", 42);
        saved.set_value(kProgressSection, "score_amount", 300);
        // Starter and earned units together give the wallet: 5000 + 1500 = 6500 units, or 6.50
        // dollars. The bank units stay out of it.
        saved.set_value(kProgressSection, "starter_display_units", 5000);
        saved.set_value(kProgressSection, "earned_units", 1500);
        saved.set_value(kProgressSection, "bank_units", 250);
        saved.set_value(kProgressSection, "micro_reward_points_total", 80);
        ASSERT_TRUE(ProfileFile(kProfilePath).write(saved));
    }
};

TEST_P(HostileRestoreTest, NeitherIdsNorTheEmailNorTheNameNorAnyCounterIsTakenFromIt) {
    TempUserFolder folder;
    eng::log::Capture capture;
    write_player();
    // Scripted before the run, because the start sends the load request itself. Despite the
    // method's name, the reply here has status 200.
    server.fail_next("/progress/load", json(GetParam().answer));

    GameRun run;
    ASSERT_TRUE(run.start());
    auto& controller = *run.controller.get();
    const ProfileFile file(controller.save_file_path);
    // Read after start(), when the ids exist, and before settle() waits for the answer to be
    // judged.
    const std::string own_key = controller.account_key, own_device = controller.device_id,
                      own_user = controller.global_user_id;
    const std::string own_uuid = file.value(kProfileSection, "user_uuid").to_string();
    ASSERT_FALSE(own_uuid.empty());
    const double own_wallet = controller._wallet_amount;
    ASSERT_NEAR(own_wallet, 6.5, 1e-9);

    // Unchanged counters would prove nothing if the answer had not arrived yet, so the test first
    // waits for the log line that ends the merge.
    ASSERT_TRUE(run.settle([&] { return capture.contains(GetParam().verdict); })) << GetParam().name;
    // Gives anything the merge deferred a few frames to show its effect.
    run.loop.step_frames(5);
    EXPECT_EQ(controller.account_key, own_key);
    EXPECT_EQ(controller.device_id, own_device);
    EXPECT_EQ(controller.global_user_id, own_user);
    EXPECT_EQ(file.value(kProfileSection, "user_uuid").to_string(), own_uuid);
    EXPECT_EQ(file.value(kProfileSection, "email").to_string(), kEmail);
    EXPECT_EQ(file.value(kProfileSection, "first_name").to_string(), "Mina");
    EXPECT_EQ(controller._qbk_get_primary_email(), kEmail);
    EXPECT_EQ(controller._puzzle_completed_total, 42);
    EXPECT_EQ(controller._score_amount, 300);
    EXPECT_EQ(controller._earned_units, 1500);
    EXPECT_EQ(controller._bank_units, 250);
    EXPECT_EQ(controller._micro_reward_points_total, 80);
    EXPECT_NEAR(controller._wallet_amount, own_wallet, 1e-9);
    // This is 42 in all cases but the one with index 999, where the higher index is taken while
    // the zero counters are not.
    EXPECT_EQ(controller._current_question_index, GetParam().question_index);
    eng::Node* client = run.tree.get_root()->get_node_or_null("QbkClient");
    EXPECT_FALSE(client->call(game::server::contract::has_session).to_bool()) << "no token opens a session";

    // What the game sends next is still its own progress and its own device.
    controller.call(game::account::contract::save_local_profile);
    // Waits up to 8000 frames, twice the default, for the save to reach the server.
    ASSERT_TRUE(run.settle([&] { return server.accepted_count("/progress/save") > 0; }, 8000));
    const eng::Dictionary saved = server.accepted_bodies("/progress/save").back();
    EXPECT_EQ(saved.get("puzzle_completed_total").to_int(), 42);
    EXPECT_EQ(saved.get("device_id").to_string(), own_device);
    // The foreign token must not travel back to the server with the player's progress either.
    EXPECT_FALSE(saved.has("session_token"));
}

// Each value is lower than what write_player() saved, so any counter taken from it would be a
// loss.
const eng::Dictionary kZeroCounters{{"puzzle_completed_total", 0}, {"question_index", 0}, {"score_amount", 0},
                                    {"wallet_amount", 0.0},        {"earned_units", 0},   {"bank_units", 0},
                                    {"micro_reward_points_total", 0}};
// The question index of 50 is valid and above the player's 42. That the game still holds 42
// afterwards shows that one negative number rejects the whole payload, not just its own field.
const eng::Dictionary kNegativeCounters{{"puzzle_completed_total", -5}, {"question_index", 50},
                                        {"score_amount", -10},          {"wallet_amount", -3.0},
                                        {"earned_units", -5000},        {"bank_units", -1}};
// The reverse mix: an index far ahead with nothing behind it. The payload is applied, but only the
// index moves.
eng::Dictionary high_index_zero_counters() {
    eng::Dictionary payload = kZeroCounters;
    payload.set("question_index", 999);
    return payload;
}

// The cases cover both outcomes. An applied answer leaves higher counters alone, as with zeros or
// with text in place of numbers. A rejected one is dropped whole: rank 99 looks newer, but 10
// puzzles against 42 is a rollback. Payloads come under both payload and data.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostileRestoreTest,
    ::testing::Values(
        HostileAnswer{"guest restore with a token, foreign ids and zero progress",
                      with_token({{"ok", true}, {"payload", foreign_account(kZeroCounters)}}),
                      "REMOTE PROGRESS APPLIED ONLY", 42},
        HostileAnswer{"guest restore with a token, foreign ids and a newer rank on less progress",
                      with_token({{"ok", true},
                                  {"payload", foreign_account({{"puzzle_completed_total", 10},
                                                               {"question_index", 10},
                                                               {"server_authoritative_rank", 99}})}}),
                      "REMOTE PAYLOAD REJECTED AAA -> rollback", 42},
        HostileAnswer{"zero counters under a high question index",
                      {{"ok", true}, {"data", high_index_zero_counters()}}, "REMOTE PROGRESS APPLIED ONLY", 999},
        HostileAnswer{"negative counters", {{"ok", true}, {"payload", kNegativeCounters}},
                      "REMOTE PAYLOAD REJECTED AAA -> numbers out of range", 42},
        HostileAnswer{"negative counters with a token and foreign ids",
                      with_token({{"ok", true}, {"payload", foreign_account(kNegativeCounters)}}),
                      "REMOTE PAYLOAD REJECTED AAA -> numbers out of range", 42},
        HostileAnswer{"counters as text", {{"ok", true}, {"payload", eng::Dictionary{{"puzzle_completed_total", "none"},
                                                                                     {"score_amount", "0"}}}},
                      "REMOTE PROGRESS APPLIED ONLY", 42}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "counters as text" becomes
        // counters_as_text. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.name;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A game past its start-up restore, with no login yet.
class LoggedInRestoreTest : public account_test::LoopbackGameTest {
protected:
    // Declared before the run on purpose of lifetime: members are destroyed in reverse order, so
    // the game goes first, while the folder and the log capture still exist.
    TempUserFolder folder;
    eng::log::Capture capture;
    GameRun run;

    void SetUp() override {
        // The base must point the game at the loopback server before run.start(), or the start
        // would not reach it.
        LoopbackGameTest::SetUp();
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.settle([&] { return capture.contains("global restore"); }));
    }
};

TEST_F(LoggedInRestoreTest, WithinThePlayersOwnSessionALowerRestoreAppliesButNegativeCountersNever) {
    auto& controller = *run.controller.get();
    // Gives the player something to lose, so that both the refused and the applied restore below
    // can be told from no change.
    controller._puzzle_completed_total = 12;
    controller._current_question_index = 12;
    ASSERT_TRUE(run.log_in(server, kEmail));
    eng::Node* client = run.tree.get_root()->get_node_or_null("QbkClient");
    // An open session is what allows a lower restore; without this check a failed login would look
    // like a fault in the merge.
    ASSERT_TRUE(client->call(game::server::contract::has_session).to_bool());

    // Earlier lines are dropped, so the verdict waited for below can only belong to the answer
    // scripted next.
    capture.clear();
    server.fail_next("/progress/load", json({{"ok", true}, {"payload", kNegativeCounters}}));
    client->call(game::server::contract::load_progress, controller.account_key, kEmail);
    ASSERT_TRUE(run.settle([&] { return capture.contains("numbers out of range"); }));
    // The session opens the way for lower counters, not for impossible ones: -5 is refused and 12
    // stays.
    EXPECT_EQ(controller._puzzle_completed_total, 12);
    EXPECT_GE(controller._score_amount, 0);

    // Zero puzzles and a new first name, both refused without a login, are taken over here because
    // the session is the player's own.
    server.fail_next("/progress/load",
                     json({{"ok", true}, {"payload", eng::Dictionary{{"puzzle_completed_total", 0},
                                                                     {"question_index", 0},
                                                                     {"first_name", "Restored"}}}}));
    client->call(game::server::contract::load_progress, controller.account_key, kEmail);
    ASSERT_TRUE(run.settle([&] { return controller._puzzle_completed_total == 0; }))
        << "the player's own account, restored as the server keeps it";
    EXPECT_EQ(ProfileFile(controller.save_file_path).value(kProfileSection, "first_name").to_string(), "Restored");
}

TEST_F(LoggedInRestoreTest, AnAnswerToTheLoginsFirstStepThatNamesAnAccountRestoresNothing) {
    auto& controller = *run.controller.get();
    // The reply to the first login step claims success and carries a token and foreign ids, though
    // no code has been typed in yet.
    server.fail_next("/account/login",
                     json(with_token({{"ok", true}, {"payload", foreign_account({{"puzzle_completed_total", 0}})}})));
    controller.call(game::account::contract::login_restore_from_email, kEmail);
    // Waits until the answer has been handled; the checks that nothing was restored would
    // otherwise pass too early.
    ASSERT_TRUE(run.settle([&] { return capture.contains("login restore answer"); }));
    run.loop.step_frames(5);
    EXPECT_NE(controller.status_text(), "Account restored.");
    EXPECT_FALSE(run.tree.get_root()->get_node_or_null("QbkClient")->call(game::server::contract::has_session).to_bool());
    // Calling the helper with an empty payload yields the same foreign device id the answer
    // carried.
    EXPECT_NE(controller.device_id, foreign_account({}).get("device_id").to_string());
    // The login still waits for the code the player reads in the e-mail, and that code opens the session.
    server.fail_next("/account/login", json({{"ok", false}, {"code_sent", true}}), 0);
    // The login starts over with the same e-mail. The refused answer must leave no state behind
    // that blocks this second attempt.
    controller.call(game::account::contract::login_restore_from_email, kEmail);
    ASSERT_TRUE(run.settle([&] { return !server.login_code_for(kEmail).empty(); }));
    controller.call(game::account::contract::confirm_login_code, server.login_code_for(kEmail));
    // Only the code the server sent leads to the restored status, the same end that log_in() waits
    // for.
    EXPECT_TRUE(run.settle([&] { return controller.status_text() == "Account restored."; }));
}

}  // namespace
