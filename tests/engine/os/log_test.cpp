/*
 * Logs through print, warning, error and print_if while a Capture is alive, then reads the lines
 * back by kind. Captures nest by scope: the newest takes the lines until it is destroyed.
 */
#include "engine/os/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Lines = std::vector<std::string>;

TEST(LogCapture, SortsLinesByKindAndHonoursTheSilenceSwitch) {
    eng::log::Capture capture;
    eng::log::print("[Owner] one");
    eng::log::warning("[Owner] careful");
    eng::log::error("[Owner] broken");
    eng::log::print_if(false, "[Owner] silenced");
    eng::log::print_if(true, "[Owner] two");

    EXPECT_EQ(capture.printed(), (Lines{"[Owner] one", "[Owner] two"}));
    EXPECT_EQ(capture.warnings(), (Lines{"[Owner] careful"}));
    EXPECT_EQ(capture.errors(), (Lines{"[Owner] broken"}));
    EXPECT_TRUE(capture.contains("broken"));
    EXPECT_FALSE(capture.contains("silenced"));
}

TEST(LogCapture, InnermostCaptureTakesLinesAndHandsBackWhenGone) {
    eng::log::Capture outer;
    {
        eng::log::Capture inner;
        eng::log::print("inner line");
        EXPECT_EQ(inner.printed(), (Lines{"inner line"}));
    }
    eng::log::print("outer line");
    // The exact list also shows that "inner line" never reached the outer capture.
    EXPECT_EQ(outer.printed(), (Lines{"outer line"}));
}

TEST(LogCapture, CollectsLinesFromOtherThreads) {
    eng::log::Capture capture;
    std::thread worker([] {
        for (int i = 0; i < 100; ++i) eng::log::print("worker");
    });
    // Joined before counting, so that all 100 prints are done when the size is read.
    worker.join();
    EXPECT_EQ(capture.printed().size(), 100u);
}

}  // namespace
