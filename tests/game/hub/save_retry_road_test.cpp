// A solved puzzle's save that the game server refuses with 503 is sent again
// on the game's own clock, with a growing wait and no burst of requests,
// until it arrives; no second solve is needed. A newer save ends the wait.
#include <gtest/gtest.h>

#include "game/account/account_contract.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tests/support/game_points_at_server.h"
#include "tests/support/platform_pump.h"

namespace {

class SaveRetryRoad : public hub_test::PlayRoad {
protected:
    qbk_test::LoopbackGameServer server;
    qbk_test::GamePointsAtServer pointed;
    std::vector<double> save_arrivals;  // game seconds at which each save request reached the server

    void SetUp() override {
        PlayRoad::SetUp();
        ASSERT_TRUE(pointed.start(server));
    }
    std::size_t save_requests() {
        std::size_t count = 0;
        for (const auto& request : server.http().requests()) {
            count += request.path == std::string(qbk_test::kRestPrefix) + "/progress/save";
        }
        return count;
    }
    // Frames with the network served; each save request is noted at the game time it arrived.
    void play_for(double seconds) {
        const double until = loop.elapsed() + seconds;
        while (loop.elapsed() < until) {
            loop.step();
            qbk_test::pump_for(1);
            while (save_arrivals.size() < save_requests()) save_arrivals.push_back(loop.elapsed());
        }
    }
    int stored_solved() {
        const auto bodies = server.accepted_bodies("/progress/save");
        return bodies.empty() ? -1 : int(bodies.back().get("puzzle_completed_total").to_int());
    }
};

TEST_F(SaveRetryRoad, ASolveRefusedWith503ArrivesWithAGrowingWaitAndNoBurst) {
    start_on_hub_and_play();
    wait_until_every_piece_is_in_place();
    server.fail_next("/progress/save", qbk_test::ScriptedReply{503, {}, "Service Unavailable"}, 3);
    solve_by_mouse();
    play_for(30.0);
    ASSERT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_EQ(stored_solved(), 1) << "the solve arrived without a second one";
    ASSERT_EQ(save_arrivals.size(), 4u) << "three refusals, then one save that arrives: no burst";
    // Each wait is longer than the one before, from 2 s up (within a frame).
    double last_wait = 2.0 - loop.delta();
    for (std::size_t i = 1; i < save_arrivals.size(); ++i) {
        const double wait = save_arrivals[i] - save_arrivals[i - 1];
        EXPECT_GE(wait, last_wait) << "attempt " << i;
        EXPECT_LE(wait, 8.0 + 1.0) << "attempt " << i;
        last_wait = wait;
    }
    play_for(40.0);
    EXPECT_EQ(save_arrivals.size(), 4u) << "a success ends the retries";
}

TEST_F(SaveRetryRoad, ANewerSaveWhileARetryWaitsEndsTheWait) {
    start_on_hub_and_play();
    wait_until_every_piece_is_in_place();
    server.fail_next("/progress/save", qbk_test::ScriptedReply{503, {}, "Service Unavailable"}, 1);
    solve_by_mouse();
    play_for(1.5);  // refused once; the retry waits 2 s
    ASSERT_EQ(save_arrivals.size(), 1u);
    controller->call(game::account::contract::save_local_profile);  // a newer save of the same progress
    play_for(12.0);
    EXPECT_EQ(stored_solved(), 1);
    EXPECT_EQ(save_arrivals.size(), 2u) << "the newer save went out; the waiting retry sent nothing more";
}

}  // namespace
