// The codec library is loaded only while a video is decoded or held ready
// for one, and leaves the process once it has been idle for a while; it
// loads again for the next video.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <pthread.h>

#include "engine/platform/codec_library.h"
#include "engine/video/video_decoder.h"
#include "tests/support/fixture_path.h"

namespace {

using namespace std::chrono_literals;
using eng::video::VideoDecoder;

constexpr auto kIdle = 150ms;

// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

bool ffmpeg_mapped() { return mapped("libavcodec.so"); }

// The lowest thread-specific key free now: a library that made a key with a
// destructor and went without deleting it leaves it taken (and its
// destructor pointing at unmapped code for every thread that ends).
pthread_key_t lowest_free_thread_key() {
    pthread_key_t key{};
    if (pthread_key_create(&key, nullptr) != 0) return ~pthread_key_t{};
    pthread_key_delete(key);
    return key;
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

// Every trip to a puzzle loads the module and lets it go again: each time it
// decodes on two threads, leaves the process whole (the module and FFmpeg
// unmapped), and leaves no thread key behind. Libraries that can never be
// unloaded stay (the loader keeps them), and their keys are made once.
TEST_F(CodecLibrary, LoadsDecodesAndLeavesAgainAndAgainLeavingNothingBehind) {
    eng::platform::set_codec_library_idle_time(0ms);
    pthread_key_t keys_after_first_trip{};
    for (int trip = 0; trip < 6; ++trip) {
        SCOPED_TRACE("trip " + std::to_string(trip + 1));
        bool worker_decoded = false;
        {
            VideoDecoder here;
            std::thread worker([&worker_decoded] {
                VideoDecoder there;
                worker_decoded = decodes_a_picture(there);
            });
            EXPECT_TRUE(decodes_a_picture(here));
            worker.join();
        }
        EXPECT_TRUE(worker_decoded);
        ASSERT_TRUE(eng::platform::wait_for_codec_library_closed(10s));
        EXPECT_FALSE(mapped("libengine_codecs.so"));
        EXPECT_FALSE(ffmpeg_mapped());
        EXPECT_FALSE(mapped("libavformat.so"));
        std::thread([] {}).join();  // a thread's end runs every key's destructor
        if (trip == 0) keys_after_first_trip = lowest_free_thread_key();
        EXPECT_EQ(lowest_free_thread_key(), keys_after_first_trip);
    }
}

}  // namespace
