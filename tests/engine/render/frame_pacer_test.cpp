// Frame deadlines on a fake clock: a frame is due one period after the last
// one's deadline whatever it took, so a light or heavy scene under the
// period holds the rate exactly; a late frame is made up, a long stall is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/render/internal/frame_pacer.h"

using eng::render_internal::frame_period_usec;
using eng::render_internal::next_frame_deadline;

namespace {

constexpr std::uint64_t kPeriod = 16'667;  // 60 Hz

// Runs frames the way the window does: wait for the deadline on a timer of
// whole milliseconds rounded up, do the frame's work, take the next
// deadline. Returns the frames begun within `span` microseconds.
int frames_begun(std::uint64_t span, const std::function<std::uint64_t(int)>& work_of_frame) {
    std::uint64_t now = 1'000'000, deadline = now;
    const std::uint64_t end = now + span;
    int frames = 0;
    while (true) {
        if (deadline > now) now += (deadline - now + 999) / 1000 * 1000;  // the timer fires, at most 1 ms late
        if (now >= end) return frames;
        now += work_of_frame(frames++);
        deadline = next_frame_deadline(deadline, now, kPeriod);
    }
}

}  // namespace

TEST(FramePacer, HoldsTheRateWhateverEachFrameTakesBelowThePeriod) {
    // Ten seconds at 60 Hz are 600 frames, for a light scene and a heavy one.
    for (std::uint64_t work : {0u, 300u, 5'000u, 12'000u, 16'000u}) {
        EXPECT_EQ(frames_begun(10'000'000, [work](int) { return work; }), 600) << "work " << work;
    }
    // Frames of uneven cost still average out to the rate.
    EXPECT_EQ(frames_begun(10'000'000, [](int frame) { return frame % 3 == 0 ? 15'000u : 2'000u; }), 600);
}

TEST(FramePacer, DeadlinesFollowThePreviousDeadlineNotTheClock) {
    // On time: one period after the last deadline, however early the frame ended.
    EXPECT_EQ(next_frame_deadline(1'000'000, 1'000'100, kPeriod), 1'016'667u);
    EXPECT_EQ(next_frame_deadline(1'000'000, 1'016'000, kPeriod), 1'016'667u);
    // Late by less than the resync margin: the missed deadline stands, the next frame starts at once.
    EXPECT_EQ(next_frame_deadline(1'000'000, 1'030'000, kPeriod), 1'016'667u);
    const std::uint64_t margin_edge = 1'016'667 + 3 * kPeriod;
    EXPECT_EQ(next_frame_deadline(1'000'000, margin_edge - 1, kPeriod), 1'016'667u);
    // Far behind (a stall, a dragged window): start over from now.
    EXPECT_EQ(next_frame_deadline(1'000'000, margin_edge, kPeriod), margin_edge);
    EXPECT_EQ(next_frame_deadline(0, 5'000'000, kPeriod), 5'000'000u);
    EXPECT_EQ(next_frame_deadline(1'000'000, 1'000'000, 0), 1'000'001u);  // a zero period counts as 1 us
}

TEST(FramePacer, OneLongFrameIsMadeUpAndTheGridKept) {
    std::uint64_t deadline = 1'000'000;
    std::uint64_t now = deadline + 30'000;  // a frame of 30 ms
    deadline = next_frame_deadline(deadline, now, kPeriod);
    EXPECT_EQ(deadline, 1'016'667u);  // due already: the next frame starts at once
    now += 1'000;
    deadline = next_frame_deadline(deadline, now, kPeriod);
    EXPECT_EQ(deadline, 1'033'334u);  // back on the 60 Hz grid
    EXPECT_GT(deadline, now);
}

TEST(FramePacer, AStallStartsTheGridOverInsteadOfRacing) {
    std::uint64_t deadline = 1'000'000;
    std::uint64_t now = deadline + 500'000;  // half a second lost
    deadline = next_frame_deadline(deadline, now, kPeriod);
    EXPECT_EQ(deadline, now);
    now += 2'000;
    EXPECT_EQ(next_frame_deadline(deadline, now, kPeriod), deadline + kPeriod);
}

TEST(FramePacer, PeriodFromTheDisplayRateAndTheCap) {
    struct Case {
        double rate;
        int cap;
        std::uint64_t period;
    };
    const std::vector<Case> cases = {
        {60.0, 0, 16'667}, {59.95, 0, 16'681}, {144.0, 60, 16'667}, {60.0, 30, 33'333}, {120.0, 0, 8'333},
        {0.0, 0, 16'667},  {-5.0, 0, 16'667},  {0.0, 144, 16'667},  {60.0, 240, 16'667},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_period_usec(c.rate, c.cap), c.period) << c.rate << " Hz, cap " << c.cap;
    EXPECT_EQ(frame_period_usec(std::numeric_limits<double>::quiet_NaN(), 0), 16'667u);
}
