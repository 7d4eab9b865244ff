// The single-flight request gate: one job per key in flight, queues in
// order, the retry policy, backoff with jitter, the give-up and the cooldown.
#include <gtest/gtest.h>

#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/single_flight_gate.h"

namespace {

using game::server::SingleFlightGate;

// Tests SingleFlightGate with jobs that only write their name to started. A job keeps its key busy
// until the test calls done or schedule_retry, as the handler of a reply would, so started shows
// the order in which the gate lets jobs run. Frames are stepped by a headless loop, and waits are
// measured in its game time. The meta of each finished signal is kept in finished_meta.
class SingleFlightGateTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    SingleFlightGate* gate = new SingleFlightGate();
    std::vector<std::string> started;
    std::vector<eng::Dictionary> finished_meta;

    void SetUp() override {
        gate->verbose_logs = false;
        tree.get_root()->add_child(gate);
        gate->connect("finished", eng::Callable::from(gate, [this](std::string, bool, int, std::string,
                                                                   eng::Dictionary meta) {
            finished_meta.push_back(meta);
        }));
    }
    // The name is captured by value, because the job runs frames after this call has returned.
    eng::Callable job(const std::string& name) {
        return eng::Callable::from(gate, [this, name] { started.push_back(name); });
    }
};

TEST_F(SingleFlightGateTest, JobsOfOneKeyRunOneAfterAnotherOtherKeysRunBeside) {
    gate->run_singleflight("save", job("a"));
    gate->run_singleflight("save", job("b"));
    gate->run_singleflight("save", job("c"));
    gate->run_singleflight("load", job("x"));
    EXPECT_TRUE(started.empty()) << "jobs start at the end of the frame";
    loop.step();
    EXPECT_EQ(started, (std::vector<std::string>{"a", "x"}));
    // done frees the key, but the next job in the queue starts only with the following step.
    gate->done("save", true, 200);
    loop.step();
    EXPECT_EQ(started.back(), "b");
    gate->done("save", true, 200);
    loop.step();
    EXPECT_EQ(started.back(), "c");
    EXPECT_TRUE(gate->is_busy("save"));
    gate->done("save", true, 200);
    // With nothing left in the queue, the key is free at once, without a further frame.
    EXPECT_FALSE(gate->is_busy("save"));
}

TEST_F(SingleFlightGateTest, RetryPolicyAndBackoffTable) {
    for (int code : {0, 429, 500, 503, 599}) EXPECT_TRUE(SingleFlightGate::should_retry(code)) << code;
    // 408 is not retried although it reports a timeout; among the 4xx codes tried here only 429
    // is.
    for (int code : {400, 401, 403, 404, 408, 200}) EXPECT_FALSE(SingleFlightGate::should_retry(code)) << code;
    // The wait starts at 350 ms and doubles with each attempt. Attempt 5 would give 11200 and is
    // cut to 8000.
    const std::vector<int> expected = {350, 700, 1400, 2800, 5600, 8000};
    for (int attempt = 0; attempt < 6; ++attempt) EXPECT_EQ(gate->backoff_ms(attempt), expected[attempt]);
}

TEST_F(SingleFlightGateTest, TheSixthRetryWaitsEightSecondsPlusJitterAndTheSeventhGivesUp) {
    gate->run_singleflight("k", job("first"));
    loop.step();
    for (int i = 0; i < 5; ++i) {
        gate->schedule_retry("k", "http_503", job("retry"));
        // started already holds "first", so after retry number i + 1 it has i + 2 entries. The
        // limit of 10 seconds is longer than the longest wait.
        ASSERT_TRUE(loop.run_until([&] { return started.size() == static_cast<std::size_t>(i + 2); }, 10.0));
    }
    const double before = loop.elapsed();
    gate->schedule_retry("k", "http_503", job("retry"));
    ASSERT_TRUE(loop.run_until([&] { return started.size() == 7; }, 10.0));
    EXPECT_GE(loop.elapsed() - before, 8.0 - loop.delta());
    // Leaves 0.27 seconds above the capped wait for jitter and frame steps.
    EXPECT_LE(loop.elapsed() - before, 8.27);
    // Queued behind the busy key, so that there is a job to start once the gate gives up.
    gate->run_singleflight("k", job("queued"));
    gate->schedule_retry("k", "http_503", job("never"));
    // The give-up is reported within the call itself, before another frame is stepped.
    ASSERT_EQ(finished_meta.size(), 1u);
    EXPECT_EQ(finished_meta[0].get("type").to_string(), "give_up");
    EXPECT_EQ(finished_meta[0].get("reason").to_string(), "http_503");
    loop.step();
    EXPECT_EQ(started.back(), "queued") << "the give-up moves the queue on";
}

TEST_F(SingleFlightGateTest, ACooldownRetryWaitsExactlyTheRestOfTheCooldown) {
    gate->run_singleflight("k", job("first"));
    loop.step();
    gate->mark_offline_cooldown();
    loop.advance_seconds(0.5);
    const double before = loop.elapsed();
    gate->schedule_retry("k", "offline", job("again"));
    ASSERT_TRUE(loop.run_until([&] { return started.size() == 2; }, 5.0));
    // Half a second of the cooldown has passed and one second is left, so it lasts 1.5 in all. The
    // first backoff of 350 ms would end sooner; the cooldown decides, and the narrow tolerance
    // leaves little room for jitter.
    EXPECT_NEAR(loop.elapsed() - before, 1.0, 0.05);
}

TEST_F(SingleFlightGateTest, ARetryWithoutAJobEndsTheKeyAsNoJob) {
    gate->run_singleflight("k", job("first"));
    loop.step();
    // No job is passed, so when the wait ends there is nothing to run and the key must be released
    // instead of staying busy.
    gate->schedule_retry("k", "x");
    ASSERT_TRUE(loop.run_until([&] { return !finished_meta.empty(); }, 5.0));
    EXPECT_EQ(finished_meta[0].get("type").to_string(), "no_job");
    EXPECT_FALSE(gate->is_busy("k"));
}

}  // namespace
