#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/video/video_decoder.h"
#include "tests/support/fixture_path.h"

namespace {

using eng::video::VideoDecoder;
using eng::video::VideoFrame;

// The fixture holds 30 frames at 10 per second; frame n is a flat grey whose
// brightness grows with n, and it carries a sound track that must be ignored.
const char* kRamp = "video/gray_ramp_30_frames.ogv";

double mean_red(const VideoFrame& frame) {
    double sum = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) sum += frame.rgba[i];
    return sum / double(frame.width * frame.height);
}

// Brightness of each frame as decoded straight through from the start.
std::vector<double> sequential_levels() {
    VideoDecoder decoder;
    EXPECT_TRUE(decoder.open(qbk_test::fixture_path(kRamp)));
    std::vector<double> levels;
    for (int n = 0; n < 30; ++n) {
        const VideoFrame* frame = decoder.frame_at(n / 10.0);
        if (!frame) break;
        levels.push_back(mean_red(*frame));
    }
    return levels;
}

TEST(VideoDecoder, OpensThePictureTrackAndReportsItsShape) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(qbk_test::fixture_path(kRamp)));
    EXPECT_EQ(decoder.width(), 32);
    EXPECT_EQ(decoder.height(), 24);
    EXPECT_NEAR(decoder.frame_rate(), 10.0, 1e-6);
    EXPECT_NEAR(decoder.duration(), 3.0, 0.11);
    const VideoFrame* first = decoder.frame_at(0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rgba.size(), 32u * 24u * 4u);
    EXPECT_EQ(first->rgba[3], 255);
}

TEST(VideoDecoder, FramesFollowTimeInOrder) {
    auto levels = sequential_levels();
    ASSERT_EQ(levels.size(), 30u);
    for (std::size_t n = 1; n < levels.size(); ++n) EXPECT_GT(levels[n], levels[n - 1]) << n;
}

TEST(VideoDecoder, SeeksLandOnTheFrameShowingAtThatTime) {
    auto levels = sequential_levels();
    ASSERT_EQ(levels.size(), 30u);
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(qbk_test::fixture_path(kRamp)));
    // Backwards, far ahead, between keyframes (every 8th frame), the start
    // and the last frame.
    const double times[] = {2.55, 0.05, 1.75, 0.3, 2.99, 0.0, 1.6, 1.59, 0.81, 2.2};
    for (double t : times) {
        const VideoFrame* frame = decoder.frame_at(t);
        ASSERT_NE(frame, nullptr) << t;
        int expected = int(std::floor(t * 10.0 + 1e-9));
        EXPECT_NEAR(mean_red(*frame), levels[expected], 1.5) << "time " << t;
        EXPECT_NEAR(frame->time, expected / 10.0, 1e-3) << "time " << t;
    }
    ASSERT_TRUE(decoder.seek(1.25));
    const VideoFrame* frame = decoder.frame_at(1.25);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(mean_red(*frame), levels[12], 1.5);
}

TEST(VideoDecoder, TimesPastTheEndHoldTheLastFrame) {
    auto levels = sequential_levels();
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(qbk_test::fixture_path(kRamp)));
    const VideoFrame* frame = decoder.frame_at(2.95);
    ASSERT_NE(frame, nullptr);
    frame = decoder.frame_at(5.0);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(mean_red(*frame), levels[29], 1.5);
    EXPECT_TRUE(decoder.at_end());
}

// Pictures come at the size they are shown at when asked; a size no picture
// may have, or none, gives the video's own.
TEST(VideoDecoder, PicturesComeAtTheSizeAskedFor) {
    auto levels = sequential_levels();
    ASSERT_EQ(levels.size(), 30u);
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(qbk_test::fixture_path(kRamp)));
    struct Case {
        int asked_width, asked_height, width, height;
    };
    const Case cases[] = {{96, 72, 96, 72}, {50, 20, 50, 20}, {0, 0, 32, 24}, {9000, 72, 32, 24}, {-4, 10, 32, 24}};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        decoder.set_picture_size(c.asked_width, c.asked_height);
        // Two frames on each time: the one decoded ahead came at the size before.
        const VideoFrame* frame = decoder.frame_at(0.2 * double(n + 1));
        ASSERT_NE(frame, nullptr) << n;
        EXPECT_EQ(frame->width, c.width) << n;
        EXPECT_EQ(frame->height, c.height) << n;
        EXPECT_EQ(frame->rgba.size(), std::size_t(c.width) * std::size_t(c.height) * 4u) << n;
        EXPECT_NEAR(mean_red(*frame), levels[2 * (n + 1)], 1.5) << n;  // the same grey, scaled
    }
}

TEST(VideoDecoder, WebmOpensToo) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(qbk_test::fixture_path("video/gray_ramp_10_frames.webm")));
    EXPECT_NE(decoder.frame_at(0.5), nullptr);
}

TEST(VideoDecoder, RefusesWhatIsNotAVideo) {
    VideoDecoder decoder;
    EXPECT_FALSE(decoder.open(qbk_test::fixture_path("video/missing.ogv")));
    EXPECT_FALSE(decoder.open(qbk_test::fixture_path("audio/tone_440_half_second.ogg"))) << "sound only";
    EXPECT_FALSE(decoder.open(qbk_test::fixture_path("audio/tone_440_half_second.mp3"))) << "not a video container";
    EXPECT_FALSE(decoder.is_open());
    EXPECT_EQ(decoder.frame_at(0.0), nullptr);
    EXPECT_FALSE(decoder.seek(1.0));
}

}  // namespace
