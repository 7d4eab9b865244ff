// A long sound streamed from its file, decoded a few seconds ahead: through
// the mixer it plays the very samples the whole decode holds, and a looping
// one goes on across its end as the whole sound played twice, whether the
// window ahead is shorter or longer than the sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_buses.h"
#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/streamed_pcm.h"
#include "engine/os/files.h"
#include "tests/support/fixture_path.h"
#include "tests/support/wav_file.h"

namespace {

using eng::audio::AudioBuses;
using eng::audio::AudioMixer;
using eng::audio::PcmBuffer;
using eng::audio::StreamedPcm;

// The mix of `frames` frames at the sound's own rate, in blocks of an odd
// size (so the loop point falls inside a block): each output frame is then
// one source frame times the same gain.
std::vector<float> mixed(AudioMixer& mixer, int rate, std::size_t frames) {
    std::vector<float> out(frames * 2);
    constexpr std::size_t kBlock = 701;
    for (std::size_t at = 0; at < frames; at += kBlock) {
        const std::size_t n = std::min(kBlock, frames - at);
        mixer.mix(out.data() + at * 2, int(n), rate);
    }
    return out;
}

struct Played {
    std::vector<float> whole, streamed;
};

// The same sound played whole and streamed, each by a mixer of its own.
Played play_both(const std::string& file, bool loop, double ahead_seconds, double lengths) {
    std::string error;
    auto pcm = eng::audio::decode_audio_file(file, &error);
    EXPECT_NE(pcm, nullptr) << file << " " << error;
    auto streamed = StreamedPcm::open(file, &error, ahead_seconds);
    EXPECT_NE(streamed, nullptr) << file << " " << error;
    if (!pcm || !streamed) return {};
    streamed->set_loop(loop);
    AudioBuses buses;
    AudioMixer whole_mixer(buses), streamed_mixer(buses);
    whole_mixer.set_device_active(true);
    streamed_mixer.set_device_active(true);
    EXPECT_NE(whole_mixer.start(pcm, 0.0, "Master", -3.0, 1.0, loop), 0u);
    EXPECT_NE(streamed_mixer.start_streamed(streamed, "Master", -3.0), 0u);
    const auto frames = std::size_t(double(pcm->frame_count()) * lengths);
    return {mixed(whole_mixer, pcm->mix_rate, frames), mixed(streamed_mixer, pcm->mix_rate, frames)};
}

TEST(StreamedSound, PlaysAndLoopsAsTheWholeDecodedSound) {
    struct Case {
        const char* file;
        bool loop;
        double ahead_seconds;  // the fixtures last half a second
    } cases[] = {
        {"audio/tone_440_half_second.ogg", true, 0.1}, {"audio/tone_440_half_second.ogg", true, 3.0},
        {"audio/tone_440_half_second.mp3", true, 0.1}, {"audio/tone_440_half_second.mp3", true, 3.0},
        {"audio/tone_440_quarter_second_stereo.wav", true, 0.1},
        {"audio/tone_440_quarter_second_stereo.wav", true, 3.0},
        {"audio/tone_440_half_second.ogg", false, 0.1},  // plays once, then silence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.loop ? " looping" : " once") + " ahead " + std::to_string(c.ahead_seconds));
        const Played played = play_both(qbk_test::fixture_path(c.file), c.loop, c.ahead_seconds, 3.3);
        ASSERT_FALSE(played.whole.empty());
        ASSERT_EQ(played.whole.size(), played.streamed.size());
        std::size_t differing = 0, sounding = 0;
        for (std::size_t i = 0; i < played.whole.size(); ++i) {
            differing += played.whole[i] != played.streamed[i];
            sounding += played.streamed[i] != 0.0f;
        }
        EXPECT_EQ(differing, 0u);
        // Looping, the last third of the run still sounds; once, only its first third does.
        const std::size_t third = played.whole.size() / 3;
        std::size_t late = 0;
        for (std::size_t i = 2 * third; i < played.whole.size(); ++i) late += played.streamed[i] != 0.0f;
        EXPECT_EQ(late > third / 2, c.loop);
        EXPECT_GT(sounding, third / 2);
    }
}

TEST(StreamedSound, PositionAndEndFollowTheVoice) {
    const std::string file = qbk_test::fixture_path("audio/tone_440_half_second.ogg");
    AudioBuses buses;
    AudioMixer mixer(buses);
    mixer.set_device_active(true);
    auto looping = StreamedPcm::open(file, nullptr, 0.2);
    auto once = StreamedPcm::open(file, nullptr, 0.2);
    ASSERT_NE(looping, nullptr);
    ASSERT_NE(once, nullptr);
    looping->set_loop(true);
    const auto loop_voice = mixer.start_streamed(looping, "Master", 0.0);
    const auto once_voice = mixer.start_streamed(once, "Master", 0.0);
    const int rate = looping->mix_rate();
    mixed(mixer, rate, std::size_t(rate * 0.8));
    EXPECT_NEAR(mixer.position_sec(loop_voice), 0.3, 0.03) << "0.8 s into a half-second loop";
    EXPECT_TRUE(mixer.is_finished(once_voice));
    EXPECT_FALSE(mixer.is_finished(loop_voice));
    EXPECT_LE(looping->end_frame() - looping->first_frame(), std::size_t(rate * 0.2) + 4096)
        << "no more than the window ahead is held";

    // Without a device the voice moves on in game time, round the loop too.
    AudioMixer idle(buses);
    auto later = StreamedPcm::open(file, nullptr);
    later->set_loop(true);
    const auto idle_voice = idle.start_streamed(later, "Master", 0.0);
    idle.advance(idle_voice, 1.2);
    EXPECT_NEAR(idle.position_sec(idle_voice), 0.2, 0.03);
    EXPECT_FALSE(idle.is_finished(idle_voice));
}

// The fixture `file` damaged: cut at `tenths` of its bytes, or with 300
// bytes of garbage there; written to the user folder.
std::string damaged(const char* file, int tenths, bool garbage) {
    auto bytes = eng::files::read_bytes(qbk_test::fixture_path(file));
    EXPECT_TRUE(bytes.has_value());
    if (!bytes) return {};
    const std::size_t at = bytes->size() * std::size_t(tenths) / 10;
    if (garbage) {
        for (std::size_t i = at; i < std::min(bytes->size(), at + 300); ++i) (*bytes)[i] = 0x55;
    } else {
        bytes->resize(at);
    }
    EXPECT_TRUE(eng::files::make_dirs(eng::files::user_path("streamed")));
    const std::string name(file);
    const std::string path = eng::files::user_path("streamed/damaged" + name.substr(name.rfind('.')));
    EXPECT_TRUE(eng::files::write_bytes_atomic(path, *bytes));
    return path;
}

// A file that is not a sound, or an Ogg file cut short or with garbage in
// it, does not open; an
// MP3 file damaged plays what decodes, as its whole decode does, looping too;
// a WAV file whose last block is cut, which the whole decode refuses, plays
// the frames before the cut and then ends, even when it should loop.
TEST(StreamedSound, DamagedFilesOpenNotOrPlayWhatDecodes) {
    std::string error;
    EXPECT_EQ(StreamedPcm::open(qbk_test::fixture_path("audio/not_a_sound.ogg"), &error), nullptr);
    EXPECT_EQ(error, "cannot_open");
    EXPECT_EQ(StreamedPcm::open(qbk_test::fixture_path("audio/missing.ogg"), &error), nullptr);
    for (bool garbage : {false, true})
        EXPECT_EQ(StreamedPcm::open(damaged("audio/tone_440_half_second.ogg", 6, garbage), &error), nullptr) << garbage;

    for (bool garbage : {false, true}) {
        SCOPED_TRACE(garbage ? "garbage" : "cut");
        const Played played = play_both(damaged("audio/tone_440_half_second.mp3", 6, garbage), true, 0.1, 2.5);
        ASSERT_FALSE(played.whole.empty());
        EXPECT_EQ(played.whole, played.streamed);
    }

    const std::string cut = damaged("audio/tone_440_quarter_second_stereo.wav", 3, false);
    EXPECT_EQ(eng::audio::decode_audio_file(cut, &error), nullptr);
    EXPECT_EQ(error, "bad_audio_data");
    auto streamed = StreamedPcm::open(cut, &error, 0.1);
    ASSERT_NE(streamed, nullptr) << error;
    streamed->set_loop(true);
    AudioBuses buses;
    AudioMixer mixer(buses);
    mixer.set_device_active(true);
    const auto voice = mixer.start_streamed(streamed, "Master", 0.0);
    const std::vector<float> out = mixed(mixer, streamed->mix_rate(), std::size_t(streamed->mix_rate()));
    EXPECT_TRUE(mixer.is_finished(voice));
    const auto sounding = std::count_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
    EXPECT_GT(sounding, 0);
    EXPECT_LT(sounding, std::ptrdiff_t(out.size() / 4)) << "a quarter-second sound cut at a third, played once";
}

// Only a sound longer than half a minute is streamed: a short one is decoded
// whole and shared, and each play of a long one reads the file on its own.
TEST(StreamedSound, OnlyLongSoundsAreStreamed) {
    ASSERT_TRUE(eng::files::make_dirs(eng::files::user_path("streamed")));
    const std::string long_file = eng::files::user_path("streamed/long.wav");
    const int rate = 8000;
    std::vector<std::int16_t> samples(std::size_t(rate * 31));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t((i % 40) * 400 - 8000);
    ASSERT_TRUE(eng::files::write_bytes_atomic(long_file, qbk_test::wav_bytes(rate, 1, samples)));

    const auto short_stream = eng::audio::decode_audio_stream(qbk_test::fixture_path("audio/tone_440_half_second.ogg"));
    ASSERT_NE(short_stream, nullptr);
    EXPECT_FALSE(short_stream->is_streamed());
    EXPECT_NE(short_stream->get_pcm(), nullptr);

    const auto long_stream = eng::audio::decode_audio_stream(long_file);
    ASSERT_NE(long_stream, nullptr);
    EXPECT_TRUE(long_stream->is_streamed());
    EXPECT_EQ(long_stream->get_pcm(), nullptr);
    EXPECT_NEAR(long_stream->get_length(), 31.0, 0.05);
    const auto first = long_stream->open_streamed(0.0);
    const auto second = long_stream->open_streamed(10.0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->first_frame(), 0u);
    EXPECT_EQ(second->first_frame(), std::size_t(rate * 10));
    EXPECT_EQ(second->sample(second->first_frame(), 0), std::int16_t((rate * 10 % 40) * 400 - 8000))
        << "a play from 10 s starts on that very frame";
}

// The largest difference between the streamed sound's frames from `at` on
// and the whole decode's, with the streamed ones taken `shift` frames later.
int largest_difference(const StreamedPcm& streamed, const PcmBuffer& whole, std::size_t at, int shift,
                       std::size_t frames) {
    int largest = 0;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < streamed.channels(); ++c) {
            const std::size_t source = (at + i + std::size_t(shift)) * std::size_t(whole.channels) + std::size_t(c);
            largest = std::max(largest, std::abs(int(streamed.sample(at + i, c)) - int(whole.samples[source])));
        }
    return largest;
}

// A reader that cannot seek, over a read that can.
class ForwardOnlyReader final : public eng::audio::AudioReaderBackend {
public:
    explicit ForwardOnlyReader(std::unique_ptr<eng::audio::AudioReaderBackend> read) : read_(std::move(read)) {}
    int mix_rate() const override { return read_->mix_rate(); }
    int channels() const override { return read_->channels(); }
    double duration() const override { return read_->duration(); }
    bool read(std::vector<std::int16_t>& out, std::size_t frames) override { return read_->read(out, frames); }
    bool at_end() const override { return read_->at_end(); }

private:
    std::unique_ptr<eng::audio::AudioReaderBackend> read_;
};

// A play started at a position (the hub taking the intro's track where it
// is) seeks in the file, or decodes up to it where the file cannot seek:
// either way its frames are the whole decode's at that position, within one
// frame (an MP3 read may land a frame off).
TEST(StreamedSound, AStartAtAPositionPlaysTheWholeDecodesFramesFromThere) {
    ASSERT_TRUE(eng::files::make_dirs(eng::files::user_path("streamed")));
    const std::string wav = eng::files::user_path("streamed/position.wav");
    const int rate = 8000;
    std::vector<std::int16_t> ramp(std::size_t(rate * 40));
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::int16_t((i * 7) % 30000 - 15000);
    ASSERT_TRUE(eng::files::write_bytes_atomic(wav, qbk_test::wav_bytes(rate, 1, ramp)));
    const std::string mp3 = std::string(QBK_SOURCE_DIR) + "/assets/audio/voice/happy_adveture.mp3";
    const std::string ogg = std::string(QBK_SOURCE_DIR) + "/assets/audio/music/game_music.ogg";
    enum Road { kSeeking, kForwardOnly, kOpenedAhead };  // the last as the hub takes its track
    struct Case {
        std::string file;
        double at_seconds;
        Road road;
    } cases[] = {
        {wav, 20.0, kSeeking}, {wav, 20.0, kForwardOnly}, {mp3, 60.0, kSeeking},
        {mp3, 60.0, kOpenedAhead}, {ogg, 20.0, kSeeking}, {ogg, 20.0, kOpenedAhead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " by road " + std::to_string(int(c.road)));
        std::string error;
        const auto whole = eng::audio::decode_audio_file(c.file, &error);
        ASSERT_NE(whole, nullptr) << error;
        std::shared_ptr<StreamedPcm> streamed;
        if (c.road == kOpenedAhead) {
            const auto stream = eng::audio::decode_audio_stream(c.file);
            ASSERT_NE(stream, nullptr);
            ASSERT_TRUE(stream->is_streamed());
            streamed = stream->open_streamed(c.at_seconds);
        } else {
            auto reader = eng::audio::open_audio_reader(c.file, &error);
            ASSERT_NE(reader, nullptr) << error;
            if (c.road == kForwardOnly) reader = std::make_unique<ForwardOnlyReader>(std::move(reader));
            streamed = StreamedPcm::open(c.file, std::move(reader), &error);
            ASSERT_NE(streamed, nullptr) << error;
            streamed->skip_to(std::size_t(c.at_seconds * whole->mix_rate));
        }
        ASSERT_NE(streamed, nullptr);
        const auto at = std::size_t(c.at_seconds * whole->mix_rate);
        ASSERT_EQ(streamed->first_frame(), at);
        const std::size_t frames = std::min<std::size_t>(streamed->end_frame() - at, 4096);
        ASSERT_GT(frames, 1000u);
        int best = 1 << 30;
        for (int shift = -1; shift <= 1; ++shift)
            best = std::min(best, largest_difference(*streamed, *whole, at, shift, frames - 1));
        EXPECT_EQ(best, 0);
    }
}

}  // namespace
