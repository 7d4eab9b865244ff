// The global session sync against the loopback game server: polling, the
// start request, state ordering, redirects and transient answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/global_session_sync.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::server::GlobalSessionSync;
using qbk_test::ScriptedReply;

// Drives one sync node through a headless loop and checks the requests the loopback server
// recorded, the states and starts the node emitted, and its poll period. start_sync creates the
// node and connects its signals, and configure_session then names the account, which brings the
// first poll. Time runs on two clocks: settle advances game time while pumping the platform,
// whereas qbk_test::pump_until waits for socket answers with game time standing still. Tests that
// count polls depend on that difference.
class GlobalSessionSyncTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    qbk_test::LoopbackGameServer server;
    std::unique_ptr<eng::SceneTree> tree = std::make_unique<eng::SceneTree>();
    // Built from *tree, so it must be declared after the tree; members are destroyed in reverse
    // order, which ends the loop first.
    std::unique_ptr<eng::HeadlessLoop> loop = std::make_unique<eng::HeadlessLoop>(*tree);
    // The node made by the latest start_sync, null before the first. After queue_free and a loop
    // step it must not be used until start_sync sets it again.
    GlobalSessionSync* sync = nullptr;
    std::vector<eng::Dictionary> updates;
    int starts = 0;

    void SetUp() override { ASSERT_TRUE(server.start()); }
    void start_sync() {
        sync = new GlobalSessionSync();
        sync->session_base_url = server.base_url() + qbk_test::kRestPrefix;
        // Both signals are connected before the node enters the tree, so nothing it emits from
        // then on is missed.
        sync->connect("global_state_updated", eng::Callable::from(sync, [this](eng::Dictionary state) {
            updates.push_back(state);
        }));
        sync->connect("global_start_received", eng::Callable::from(sync, [this](eng::Dictionary) { ++starts; }));
        tree->get_root()->add_child(sync);
        loop->advance_seconds(1.0);
    }
    // Ends on game time, not on a condition, so a slow answer may still be on its way when it
    // returns.
    void settle(double seconds) {
        const double until = loop->elapsed() + seconds;
        while (loop->elapsed() < until) {
            loop->step();
            qbk_test::pump_for(1);
        }
    }
    // Matches by the start of the path, so followed redirects and the address with a trailing
    // slash count as polls too, while /session/start does not.
    std::vector<qbk_test::RecordedRequest> polls() {
        std::vector<qbk_test::RecordedRequest> out;
        for (const auto& r : server.http().requests()) {
            if (eng::begins_with(r.path, std::string(qbk_test::kRestPrefix) + "/session/state")) out.push_back(r);
        }
        return out;
    }
};

TEST_F(GlobalSessionSyncTest, ThePollNamesTheAccountInItsQueryAndOnlyTheHashedDeviceIdLeaves) {
    server.set_session_key_from_query_only(true);
    server.set_session_state(eng::Dictionary{{"server_version", 1}, {"score_amount", 5}});
    start_sync();
    EXPECT_EQ(sync->get_name(), "QBK_GlobalSessionSync");
    sync->configure_session("  qbk_account_1+x ");
    settle(0.3);
    // The answer crosses a real socket, which a sanitizer build makes slow.
    ASSERT_TRUE(qbk_test::pump_until([this] { return !updates.empty(); }));
    ASSERT_EQ(polls().size(), 1u);
    const qbk_test::RecordedRequest poll = polls()[0];
    EXPECT_EQ(poll.query_param("account_key"), "qbk_account_1+x");
    // A bare plus in a query may be decoded as a space, so the key's plus must travel as %2B. The
    // header carries the same key unencoded, and both have lost the outer spaces.
    EXPECT_NE(poll.query.find("account_key=qbk_account_1%2Bx&device_id="), std::string::npos);
    EXPECT_EQ(poll.header("X-QBK-Account-Key"), "qbk_account_1+x");
    // A server that reads the key from the query alone answers the poll.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].get("score_amount").to_int(), 5);
    EXPECT_EQ(poll.query_param("device_id"), sync->hashed_device_id());
    // The raw id stays in the local file; the query may hold only its hashed form.
    EXPECT_EQ(poll.query.find(sync->device_id), std::string::npos);
    EXPECT_EQ(eng::files::read_text(folder.file("qbk_device_id.txt")).value_or(""), sync->device_id);
    EXPECT_EQ(sync->device_id.size(), 36u) << "qbk_ and 32 hex digits from the secure source";
}

TEST_F(GlobalSessionSyncTest, ADeviceIdFileIsReadTrimmedAndAnEmptyOneIsReplaced) {
    // Written before start_sync, because the node takes up its id while starting.
    eng::files::write_text_atomic(folder.file("qbk_device_id.txt"), "  qbk_kept \n");
    start_sync();
    EXPECT_EQ(sync->device_id, "qbk_kept");
}

// One longer than any id the game makes, or with bytes no id of ours holds,
// is refused: the file is moved aside byte for byte, never written over, and
// a new id is made and written. One of 128 plain bytes is kept, and so is
// one an older build made (its time and a random number).
TEST_F(GlobalSessionSyncTest, ADeviceIdPastTheCapOrMalformedIsSetAsideAndReplaced) {
    const std::string place = folder.file(GlobalSessionSync::kDeviceIdFile);
    // The prefix has 4 bytes, so 124 letters make exactly 128, the longest id kept.
    for (const std::string& kept : {"qbk_" + std::string(124, 'a'), std::string("qbk_1767225600.5_4294967295")}) {
        // The first round has no node yet. Later rounds retire the old one, and the loop step lets
        // the queued deletion happen before the file is rewritten for the next node.
        if (sync != nullptr) sync->queue_free();
        loop->step();
        eng::files::write_text_atomic(place, kept);
        start_sync();
        EXPECT_EQ(sync->device_id, kept);
    }
    EXPECT_TRUE(folder.entries_starting_with(std::string(GlobalSessionSync::kDeviceIdFile) + ".corrupt-").empty());

    // Here 4 + 125 = 129 bytes, one too many. The id with a zero byte is given its length of 6,
    // since the constructor would otherwise stop at that byte and yield just the prefix.
    for (const std::string& refused : {"qbk_" + std::string(125, 'a'), "qbk_" + std::string(1'000'000, 'a'),
                                       std::string("qbk_a b"), std::string("qbk_\x01" "x"), std::string("qbk_\0a", 6),
                                       std::string("qbk_\xc3\xa9t\xc3\xa9")}) {
        // Cut to 12 bytes so that a failure message does not print the id of a million letters.
        SCOPED_TRACE(refused.substr(0, 12));
        sync->queue_free();
        loop->step();
        eng::files::write_text_atomic(place, refused);
        start_sync();
        EXPECT_EQ(sync->device_id.size(), 36u);
        EXPECT_EQ(eng::files::read_text(place).value_or(""), sync->device_id);
        const std::vector<std::string> aside =
            folder.entries_starting_with(std::string(GlobalSessionSync::kDeviceIdFile) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // Compared as bytes, so that the zero byte and the non-ASCII ones count as well.
        EXPECT_EQ(eng::files::read_bytes(folder.file(aside[0])).value_or(std::vector<std::uint8_t>()),
                  std::vector<std::uint8_t>(refused.begin(), refused.end()));
        // Clears the folder for the next round, which again expects exactly one file set aside.
        std::filesystem::remove(folder.file(aside[0]));
    }
}

TEST_F(GlobalSessionSyncTest, EmptyAndRepeatedKeysAndPollFloors) {
    eng::log::Capture capture;
    start_sync();
    sync->configure_session("   ");
    EXPECT_TRUE(capture.contains("[QBK_GlobalSessionSync] Empty account_key."));
    sync->configure_session("k");
    settle(0.2);
    // Trimmed, this is the key already in use, so it starts no new poll.
    sync->configure_session(" k ");
    sync->force_refresh();
    settle(0.5);
    EXPECT_EQ(polls().size(), 1u) << "same key: no poll; forced poll within 900 ms: skipped";
    settle(0.6);
    // About 0.2 + 0.5 + 0.6 = 1.3 s after the first poll, past the 900 ms floor, so this forced
    // poll goes out.
    sync->force_refresh();
    settle(0.3);
    EXPECT_EQ(polls().size(), 2u);
}

TEST_F(GlobalSessionSyncTest, OnlyNewerStatesAreAcceptedAndTheFirstStartIsToldOnce) {
    start_sync();
    sync->configure_session("k");
    // Traced in order: version 3 is accepted as the first state, version 2 is older, the second 3
    // with score 10 is a repeat, 3 with score 11 brings a new score, and 4 is newer. That makes
    // three updates.
    const std::vector<std::pair<int, int>> states = {{3, 10}, {2, 10}, {3, 10}, {3, 11}, {4, 11}};
    for (const auto& [version, score] : states) {
        server.set_session_state(eng::Dictionary{{"server_version", version}, {"score_amount", score},
                                                 {"game_started", version == 4}});
        sync->force_refresh();
        // A full second, longer than the 900 ms floor, so the next round's forced poll is not
        // skipped.
        settle(1.0);
    }
    EXPECT_EQ(updates.size(), 3u);
    // Only the version 4 state has game_started set, so one start is told.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(sync->game_started);
    EXPECT_DOUBLE_EQ(sync->poll_period(), 5.0);
}

TEST_F(GlobalSessionSyncTest, TheStartRequestCarriesItsBodyAndItsAnswerIsAState) {
    start_sync();
    sync->request_global_start();
    EXPECT_EQ(server.http().request_count(), 0u) << "no account key: nothing sent";
    sync->configure_session("acct");
    settle(0.2);
    sync->request_global_start(eng::Dictionary{{"puzzle_index", 3}});
    settle(0.3);
    const auto requests = server.http().requests();
    // The last request recorded is the start request, as no further poll falls due within the 0.3
    // s. The caller's dictionary arrives nested under "extra", beside the fields the sync adds
    // itself.
    const eng::Dictionary body = eng::json_parse(requests.back().body).value.as_dictionary();
    EXPECT_EQ(body.get("action").to_string(), "start_game");
    EXPECT_EQ(body.get("device_id").to_string(), sync->hashed_device_id());
    EXPECT_EQ(body.get("extra").as_dictionary().get("puzzle_index").to_int(), 3);
    EXPECT_EQ(starts, 1);
}

TEST_F(GlobalSessionSyncTest, RedirectsFollowOnlyTheServersOwnOriginAndAtMostTwice) {
    start_sync();
    server.fail_next("/session/state", ScriptedReply{302, {{"Location", "/wp-json/quillbrook/v1/session/state?x=1"}}, ""}, 1);
    sync->configure_session("k");
    settle(0.5);
    ASSERT_EQ(polls().size(), 2u);
    EXPECT_EQ(polls()[1].query, "x=1");
    // The Location replaced the whole query, account key included, so after the redirect the key
    // travels in the header alone.
    EXPECT_EQ(polls()[1].header("X-QBK-Account-Key"), "k");

    server.fail_next("/session/state", ScriptedReply{302, {{"Location", "http://127.0.0.2:1/steal"}}, ""}, 1);
    settle(1.0);
    sync->force_refresh();
    settle(1.0);
    // Two polls before and the forced one make three: a refused redirect brings no second try at
    // this server either.
    EXPECT_EQ(polls().size(), 3u) << "another origin is not followed";

    // More 307 answers are queued than get used: three earlier polls, the forced one and a single
    // try with the slash make five, and then the sync gives up.
    server.fail_next("/session/state", ScriptedReply{307, {}, ""}, 5);
    sync->force_refresh();
    settle(1.0);
    ASSERT_EQ(polls().size(), 5u);
    EXPECT_EQ(polls()[4].path, std::string(qbk_test::kRestPrefix) + "/session/state/")
        << "without a Location the same address is tried with its trailing slash toggled";
}

TEST_F(GlobalSessionSyncTest, ATransientAnswerBringsTheNextTickTwoSecondsLater) {
    start_sync();
    server.set_session_state(eng::Dictionary{{"server_version", 1}});
    // Only the start address fails, so the first poll is still answered normally.
    server.fail_next("/session/start", ScriptedReply{503, {}, ""}, 1);
    sync->configure_session("k");
    // Answers cross a real socket, which a loaded machine may take a while to
    // give: wait for each in real time, with no game time passing meanwhile.
    ASSERT_TRUE(qbk_test::pump_until([&] { return updates.size() == 1; }, 20000)) << "the first poll's answer";
    // No game time has passed since configure_session, so this is also the moment the first poll
    // was sent.
    const double first_poll_at = loop->elapsed();
    sync->request_global_start();
    ASSERT_TRUE(qbk_test::pump_until(
        [&] { return sync->poll_period() == GlobalSessionSync::kTransientRetryGapSec; }, 20000))
        << "the 503 restarts the timer with 2 s";
    const double transient_at = loop->elapsed();
    // Ticks 2 and 4 s on; the first is within 3.5 s of the first poll and skipped.
    ASSERT_LT(transient_at + GlobalSessionSync::kTransientRetryGapSec - first_poll_at, 3.5);
    // Advances 2 * 2 - 0.5 = 3.5 s, past the tick at 2 s but short of the one at 4 s, so the count
    // must still be one.
    loop->advance_seconds(2 * GlobalSessionSync::kTransientRetryGapSec - 0.5);
    EXPECT_EQ(polls().size(), 1u);
    // The extra frame makes sure the 4 s tick has fired despite rounding in the summed steps.
    loop->advance_seconds(0.5 + loop->delta());
    EXPECT_TRUE(qbk_test::pump_until([&] { return polls().size() == 2; }, 20000))
        << "the 2 s tick after the skipped one polls again, long before the 8 s period";
    // A resent start request would have been answered with a started state and counted here.
    EXPECT_EQ(starts, 0) << "the start request is not resent";
}

}  // namespace
