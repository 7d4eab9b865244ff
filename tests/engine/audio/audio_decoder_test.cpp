/*
 * Runs audio files through the decoder and checks what comes out: rate, channels, length and tone
 * for good files, a short reason in the error string for refused ones. decode_audio_file() gives
 * the whole sound at once, while open_audio_reader() gives a reader that hands out frames piece by
 * piece. The tests of folding and of header limits write their own WAV files with written_wav()
 * and read them back.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_decoder.h"
#include "engine/os/files.h"
#include "tests/support/fixture_path.h"
#include "tests/support/wav_file.h"

namespace {

using eng::audio::decode_audio_file;

// Sign changes per second of the first channel: twice the tone's frequency.
double crossings_per_second(const eng::audio::PcmBuffer& pcm) {
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.frame_count(); ++i) {
        // Stepping by the channel count stays on the first channel of the interleaved samples. A
        // zero counts as positive, so 1, 0, -1 is one crossing, not two.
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
        // A 440 Hz tone changes sign twice a period, 880 times a second; samples read at double
        // their rate would give 1760.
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

// Written to the user folder.
std::string written_wav(const std::string& name, int rate, int channels, const std::vector<std::int16_t>& samples) {
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and so cannot
    // stand in a function that returns a string.
    EXPECT_TRUE(eng::files::make_dirs(eng::files::user_path("decoded")));
    const std::string path = eng::files::user_path("decoded/" + name);
    EXPECT_TRUE(eng::files::write_bytes_atomic(path, qbk_test::wav_bytes(rate, channels, samples)));
    return path;
}

// More than two channels fold into stereo: each side keeps 70 % of its own
// channel and takes 30 % of the mean of the others.
TEST(AudioDecoder, FoldsMoreThanTwoChannelsIntoStereo) {
    // Left 0.5, right -0.5, two more channels at 0.25, for 100 frames.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 100; ++i) samples.insert(samples.end(), {16384, -16384, 8192, 8192});
    std::string error;
    auto reader = eng::audio::open_audio_reader(written_wav("four.wav", 11025, 4, samples), &error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->channels(), 2);
    EXPECT_EQ(reader->mix_rate(), 11025);
    EXPECT_NEAR(reader->duration(), 100.0 / 11025, 1e-9);
    std::vector<std::int16_t> out;
    // Each read appends to the vector: 60 stereo frames make 120 samples, and the 40 frames left
    // bring it to 200.
    ASSERT_TRUE(reader->read(out, 60));
    EXPECT_EQ(out.size(), 120u);
    EXPECT_FALSE(reader->at_end());
    ASSERT_TRUE(reader->read(out, 60));
    EXPECT_TRUE(reader->at_end());
    ASSERT_EQ(out.size(), 200u) << "fewer frames at the end of the sound";
    // The folded value is scaled back to 16 bits without its fraction: 0.425 * 32768 = 13926.4 and
    // -0.275 * 32768 = -9011.2.
    EXPECT_EQ(out[0], 13926);   // 0.7 * 0.5 + 0.3 * 0.25 = 0.425
    EXPECT_EQ(out[1], -9011);   // -0.35 + 0.075 = -0.275
    EXPECT_EQ(out[198], 13926);
}

TEST(AudioDecoder, RefusesHeadersOutOfRange) {
    // The samples make 40 whole frames at 64 channels and 2560 at one, so the data fit both
    // headers and only the channel count or the rate is left to refuse.
    const std::vector<std::int16_t> samples(64 * 40, 1000);
    std::string error;
    EXPECT_EQ(decode_audio_file(written_wav("many.wav", 8000, 64, samples), &error), nullptr);
    EXPECT_EQ(error, "bad_audio_format");
    EXPECT_EQ(decode_audio_file(written_wav("fast.wav", 2000000, 1, samples), &error), nullptr);
    EXPECT_EQ(error, "bad_audio_format");
}

}  // namespace
