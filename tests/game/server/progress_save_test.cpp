// The single coalesced progress save against the loopback game server:
// bursts, saves in flight, ranking, server authority and every fault mode.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/server/save_ranking.h"
#include "tests/game/server/server_client_fixture.h"

namespace {

using game::server::save_sequence;
using qbk_test::ScriptedReply;

// Posts and signals are counted separately, since a resend can add a post without a signal. Asking
// sent_body() for a post that was never made throws through at() instead of reading past the end.
class ProgressSaveTest : public ServerClientTest {
protected:
    eng::Dictionary sent_body(std::size_t index) {
        return eng::json_parse(requests_to("/progress/save").at(index).body).value.as_dictionary();
    }
    // Counts failed saves as well as good ones, so a test that needs success must still check
    // args[0] of the signal.
    bool saved(std::size_t count) {
        return settle([&] { return named("progress_saved").size() >= count; });
    }
};

TEST_F(ProgressSaveTest, ABurstWithinTheWindowIsOnePostOfTheNewest) {
    // The best state is in the middle on purpose: if the last call simply won, the body would
    // carry 2 instead of 3.
    for (int solved : {1, 3, 2}) client->save_progress(eng::Dictionary{{"puzzle_completed_total", solved}});
    ASSERT_TRUE(saved(1));
    // Leaves time for a stray second post to appear before the count is checked.
    run_for(2.0);
    ASSERT_EQ(requests_to("/progress/save").size(), 1u);
    EXPECT_EQ(sent_body(0).get("puzzle_completed_total").to_int(), 3) << "the highest-ranked of the burst";
    EXPECT_TRUE(named("progress_saved")[0].args[0].to_bool());
    EXPECT_EQ(named("server_authoritative_save").size(), 1u);
}

TEST_F(ProgressSaveTest, ASaveAskedWhileOneIsInFlightGoesOutAfterTheReply) {
    server.http().clear_requests();
    // The scripted reply is held back so that the first save stays in flight long enough for the
    // second one to be asked.
    server.fail_next("/progress/save", ScriptedReply{200, {}, R"({"ok":true})", 300}, 1);
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 1}});
    // Without this wait both saves could fall into one burst and go out as a single post.
    ASSERT_TRUE(settle([&] { return client->save_in_flight(); }));
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 2}});
    EXPECT_TRUE(client->save_pending());
    ASSERT_TRUE(saved(2));
    ASSERT_EQ(requests_to("/progress/save").size(), 2u);
    EXPECT_EQ(sent_body(1).get("puzzle_completed_total").to_int(), 2);
}

// Index 9224 gives 9,224,000,000,000,000,000, just above the signed 64-bit maximum of
// 9,223,372,036,854,775,807. A signed 64-bit sequence could not hold it, and the ranking would
// break from that index on.
TEST_F(ProgressSaveTest, TheSequenceOrdersExactlyBeyond64Bits) {
    const eng::Dictionary low{{"current_puzzle_index", 9224}, {"client_ts", 1}};
    const eng::Dictionary high{{"current_puzzle_index", 9225}};
    EXPECT_LT(save_sequence(low), save_sequence(high));
    EXPECT_EQ(game::server::save_sequence_text(save_sequence(eng::Dictionary{{"current_puzzle_index", 9224}})),
              "9224000000000000000");
    // One cent less, five seconds later, two revisions on: 10,000 - 5 - 2 lower.
    const eng::Dictionary sent{{"wallet_amount", 1.25}, {"client_ts", 1000}, {"client_save_revision", 2}};
    const eng::Dictionary later{{"wallet_amount", 1.24}, {"client_ts", 1005}, {"client_save_revision", 4}};
    // The subtraction is done in the sequence's own type, and only the small difference is
    // narrowed.
    EXPECT_EQ(static_cast<long long>(save_sequence(sent) - save_sequence(later)), 9993);
}

// The first save of 40 is answered with the server's 50, which becomes the mark to beat: another
// 40 is dropped and 51 goes out. The dropped save raises no signal, otherwise saved(2) would hold
// too early and sent_body(1) would throw.
TEST_F(ProgressSaveTest, ServerAuthorityRaisesTheBarForLocalSaves) {
    server.set_authoritative_override(eng::Dictionary{{"puzzle_completed_total", 50}, {"email", "kid@example.com"}});
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 40}});
    ASSERT_TRUE(saved(1));
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 40}});
    run_for(2.0);
    EXPECT_EQ(requests_to("/progress/save").size(), 1u) << "ranks below the server's payload";
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 51}});
    ASSERT_TRUE(saved(2));
    EXPECT_EQ(sent_body(1).get("email").to_string(), "kid@example.com") << "the server's e-mail as last good value";
}

// The second save waits behind the first and differs only in its sentence. Once the first is
// accepted, that difference alone does not earn a post, while a total of 2 does.
TEST_F(ProgressSaveTest, AfterAnAcceptedSaveANextPreviewIsDroppedButANewSolveIsSent) {
    server.fail_next("/progress/save", ScriptedReply{200, {}, R"({"ok":true})", 300}, 2);
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 1}, {"generated_sentence_text", "A cat."}});
    ASSERT_TRUE(settle([&] { return client->save_in_flight(); }));
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 1}, {"generated_sentence_text", "A dog."}});
    ASSERT_TRUE(saved(1));
    run_for(2.0);
    EXPECT_EQ(requests_to("/progress/save").size(), 1u);
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 2}, {"generated_sentence_text", "A dog."}});
    ASSERT_TRUE(saved(2));
    EXPECT_EQ(requests_to("/progress/save").size(), 2u);
}

struct FaultCase {
    const char* name;
    ScriptedReply reply;
    // Number of posts that get the fault. Once they are used up the server answers normally, which
    // lets the client's own resend succeed.
    int count = 1;  // the HTTP layer may itself resend once on a cut connection
};

class ProgressSaveFaultTest : public ProgressSaveTest, public ::testing::WithParamInterface<FaultCase> {};

// save_progress() is called once only. The second signal therefore comes from the client trying
// again by itself, and the stored body must still hold both values, 7 and 70.
TEST_P(ProgressSaveFaultTest, AFailedSaveIsReportedAsFailedAndTheStateStillArrives) {
    // Shorter than the 1500 ms delay of the time-out case, whose body would otherwise count as a
    // good answer.
    client->request_timeout_sec = 0.5;
    ScriptedReply fault = GetParam().reply;
    server.fail_next("/progress/save", fault, GetParam().count);
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 7}, {"score_amount", 70}});
    ASSERT_TRUE(saved(1));
    EXPECT_FALSE(named("progress_saved")[0].args[0].to_bool()) << GetParam().name;
    // The longer limit leaves room for the client's pause before it tries again.
    ASSERT_TRUE(settle([&] { return named("progress_saved").size() >= 2; }, 6000)) << GetParam().name;
    EXPECT_TRUE(named("progress_saved")[1].args[0].to_bool());
    const auto stored = server.accepted_bodies("/progress/save");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back().get("puzzle_completed_total").to_int(), 7);
    EXPECT_EQ(stored.back().get("score_amount").to_int(), 70);
}

// The garbage and time-out cases carry status 200, so the status alone must not count as success.
// A new case needs a name that stays unique after the clean-up below.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgressSaveFaultTest,
    ::testing::Values(FaultCase{"server error", ScriptedReply{503, {}, "busy"}},
                      FaultCase{"garbage", ScriptedReply{200, {}, "<html>not json"}},
                      FaultCase{"cut connection", ScriptedReply{200, {}, "", 0, true}, 2},
                      FaultCase{"time-out", ScriptedReply{200, {}, R"({"ok":true})", 1500}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in parameter names, so "time-out"
        // becomes "time_out". The cast matters because isalnum() is undefined for negative char
        // values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(ProgressSaveTest, ARateLimitedSaveIsSentAgainOnceTheServerTakesMore) {
    server.set_rate_limit(1, 3000);  // one request per route within 3 s
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 1}});
    ASSERT_TRUE(saved(1));
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 2}});
    ASSERT_TRUE(saved(2));
    EXPECT_EQ(named("progress_saved")[1].args[1].to_int(), 429);
    // Looks at the latest signal rather than at a fixed index, so several refusals may come first.
    // The limit has to outlast the 3 s window.
    ASSERT_TRUE(settle([&] { return named("progress_saved").back().args[0].to_bool(); }, 6000));
    EXPECT_EQ(server.accepted_bodies("/progress/save").back().get("puzzle_completed_total").to_int(), 2);
}

TEST_F(ProgressSaveTest, AGarbageReplyIsNotOkAndKeepsItsParserError) {
    // A body of blanks only is treated as empty despite its status 200, and the reply names that
    // reason.
    server.fail_next("/progress/save", ScriptedReply{200, {}, "  "}, 1);
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 1}});
    ASSERT_TRUE(saved(1));
    const eng::Dictionary reply = named("progress_saved")[0].args[2].as_dictionary();
    EXPECT_EQ(reply.get("error").to_string(), "empty_response");
    EXPECT_FALSE(reply.get("ok").to_bool());
}

// The refusal stays inside the client: two posts go out but the first signal already reports
// success. The second /time request shows that the server's time is fetched again as well.
TEST_F(ProgressSaveTest, AStaleSignatureSendsTheSamePayloadAgainWithoutASignal) {
    server.fail_next("/progress/save", ScriptedReply{401, {}, R"({"code":"qbk_stale_signature"})"}, 1);
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 4}});
    ASSERT_TRUE(saved(1));
    EXPECT_TRUE(named("progress_saved")[0].args[0].to_bool());
    EXPECT_EQ(requests_to("/progress/save").size(), 2u);
    EXPECT_EQ(requests_to("/time").size(), 2u);
    EXPECT_EQ(sent_body(1).get("puzzle_completed_total").to_int(), 4);
}

}  // namespace

namespace {

TEST_F(ProgressSaveTest, SavesSpreadOverTenSecondsEndWithTheLastState) {
    // The fixed seed gives the same save times on each run.
    eng::Rng rng(7);
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) times.push_back(rng.randf_range(0.0, 10.0));
    std::sort(times.begin(), times.end());
    std::size_t sent = 0;
    while (loop->elapsed() < 10.0) {
        while (sent < times.size() && times[sent] <= loop->elapsed()) {
            ++sent;
            // sent is raised before it is used, so the saves carry totals 1 to 20 and the last
            // state is 20.
            client->save_progress(eng::Dictionary{{"device_id", "c"}, {"puzzle_completed_total", static_cast<int>(sent)}});
        }
        loop->step();
        // The loop's step moves the game on; the pump gives the loopback connection time to
        // deliver.
        qbk_test::pump_for(1);
    }
    ASSERT_TRUE(settle([&] {
        // With no session and no account key the progress is filed under the device. The default
        // of 0 covers the time before anything is stored.
        return server.stored_progress("device:c").get("puzzle_completed_total", 0).to_int() == 20;
    })) << server.stored_progress("device:c").get("puzzle_completed_total", 0).to_int();
    EXPECT_LT(requests_to("/progress/save").size(), 20u);
}

}  // namespace
