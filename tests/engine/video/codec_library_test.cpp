// The codec library is loaded only while a video is decoded or held ready
// for one, and leaves the process once it has been idle for a while; it
// loads again for the next video.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/codec_library.h"
#include "engine/video/video_decoder.h"
#include "tests/support/fixture_path.h"

namespace {

using namespace std::chrono_literals;
using eng::video::VideoDecoder;

constexpr auto kIdle = 150ms;

// Whether FFmpeg's decoding library is mapped into this process.
bool ffmpeg_mapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libavcodec.so") != std::string::npos) return true;
    return false;
}

// Waits (real time, at most two seconds) until FFmpeg is mapped or not.
bool ffmpeg_mapped_becomes(bool mapped) {
    for (auto waited = 0ms; waited < 2000ms; waited += 10ms) {
        if (ffmpeg_mapped() == mapped) return true;
        std::this_thread::sleep_for(10ms);
    }
    return ffmpeg_mapped() == mapped;
}

// The fixture's picture at 1.5 s: 32 x 24 pixels.
bool decodes_a_picture(VideoDecoder& decoder) {
    if (!decoder.is_open() && !decoder.open(qbk_test::fixture_path("video/gray_ramp_30_frames.ogv"))) return false;
    const eng::video::VideoFrame* frame = decoder.frame_at(1.5);
    return frame && frame->width == 32 && frame->height == 24;
}

class CodecLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        eng::platform::set_codec_library_idle_time(kIdle);
        ASSERT_TRUE(ffmpeg_mapped_becomes(false)) << "loaded by an earlier test and not let go";
    }
    void TearDown() override { eng::platform::set_codec_library_idle_time(eng::platform::kCodecLibraryIdleTime); }
};

TEST_F(CodecLibrary, LeavesOnceItsDecodersAreGoneAndLoadsAgainForTheNextVideo) {
    for (int video = 0; video < 2; ++video) {
        SCOPED_TRACE("video " + std::to_string(video + 1));
        {
            VideoDecoder decoder;
            ASSERT_TRUE(decodes_a_picture(decoder));
            EXPECT_TRUE(ffmpeg_mapped());
            EXPECT_TRUE(eng::platform::codec_library_open());
        }
        std::this_thread::sleep_for(kIdle / 3);
        EXPECT_TRUE(ffmpeg_mapped()) << "kept for the idle time after its last decoder";
        EXPECT_TRUE(ffmpeg_mapped_becomes(false));
        EXPECT_FALSE(eng::platform::codec_library_open());
    }
}

TEST_F(CodecLibrary, StaysWhileADecoderLivesOrAHoldIsKept) {
    auto decoder = std::make_unique<VideoDecoder>();
    ASSERT_TRUE(decodes_a_picture(*decoder));
    std::this_thread::sleep_for(kIdle * 4);
    EXPECT_TRUE(ffmpeg_mapped());
    EXPECT_TRUE(decodes_a_picture(*decoder)) << "a decoder kept across the idle time still decodes";
    decoder.reset();
    ASSERT_TRUE(ffmpeg_mapped_becomes(false));

    // A hold loads it on a worker, without waiting for it, and keeps it.
    eng::video::VideoDecodingHold hold = eng::video::hold_video_decoding();
    EXPECT_TRUE(ffmpeg_mapped_becomes(true));
    std::this_thread::sleep_for(kIdle * 4);
    EXPECT_TRUE(ffmpeg_mapped());
    VideoDecoder later;
    EXPECT_TRUE(decodes_a_picture(later));
    hold.reset();
    std::this_thread::sleep_for(kIdle * 4);
    EXPECT_TRUE(ffmpeg_mapped()) << "the decoder still holds it";
}

}  // namespace
