#include <gtest/gtest.h>

#include "engine/audio/audio_decoder.h"
#include "tests/support/fixture_path.h"

namespace {

using eng::audio::decode_audio_file;

// Sign changes per second of the first channel: twice the tone's frequency.
double crossings_per_second(const eng::audio::PcmBuffer& pcm) {
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.frame_count(); ++i) {
        auto a = pcm.samples[(i - 1) * pcm.channels];
        auto b = pcm.samples[i * pcm.channels];
        if ((a < 0) != (b < 0)) ++crossings;
    }
    return crossings / pcm.length_sec();
}

TEST(AudioDecoder, DecodesTheThreeShippedFormats) {
    struct Case {
        const char* file;
        int rate;
        int channels;
        double length;
        double tolerance;
    } cases[] = {
        {"audio/tone_440_half_second.ogg", 22050, 1, 0.5, 0.02},
        {"audio/tone_440_half_second.mp3", 22050, 1, 0.5, 0.08},  // MP3 frames pad the end
        {"audio/tone_440_quarter_second_stereo.wav", 8000, 2, 0.25, 0.001},
    };
    for (const auto& c : cases) {
        std::string error;
        auto pcm = decode_audio_file(qbk_test::fixture_path(c.file), &error);
        ASSERT_NE(pcm, nullptr) << c.file << " " << error;
        EXPECT_EQ(pcm->mix_rate, c.rate) << c.file;
        EXPECT_EQ(pcm->channels, c.channels) << c.file;
        EXPECT_NEAR(pcm->length_sec(), c.length, c.tolerance) << c.file;
        EXPECT_NEAR(crossings_per_second(*pcm), 880.0, 40.0) << c.file;
    }
}

TEST(AudioDecoder, ReportsFilesThatAreNotSounds) {
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"audio/missing.ogg", "cannot_open"},
        {"audio/not_a_sound.ogg", "cannot_open"},
        {"video/gray_ramp_10_frames.webm", "cannot_open"},  // not a sound container
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(decode_audio_file(qbk_test::fixture_path(c.file), &error), nullptr) << c.file;
        EXPECT_EQ(error, c.reason) << c.file;
    }
}

}  // namespace
