/*
 * Plays short generated beeps through AudioStreamPlayer and follows them in game time, with the
 * audio output switched off so that the loop moves them. The PlayerTest fixture puts a player into
 * a scene tree, counts its finished signals and notes the loop time of the latest. The stream
 * tests need no player: they check how raw bytes become samples and a length, and which class a
 * decoded file gets. Output switch and buses are shared beyond one test, so SetUp and TearDown put
 * them into a known state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "tests/support/fixture_path.h"

namespace {

using eng::AudioStreamPlayer;
using eng::AudioStreamWav;

// 16-bit little-endian mono samples of a fading sine, as the board makes them.
std::vector<std::uint8_t> beep_bytes(double freq, double seconds, int rate) {
    // Rounded to the nearest sample and never zero: 0.07 s at 22050 is 1543.5, which makes 1544
    // samples.
    int n = std::max(1, int(std::lround(seconds * rate)));
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < n; ++i) {
        // The last factor falls from 1 to 1/n, so the beep fades out evenly. At 0.35 of full scale
        // no sample goes beyond 11468.
        double s = std::sin(2 * M_PI * freq * i / rate) * 0.35 * (1.0 - double(i) / n);
        auto v = std::int16_t(std::trunc(std::clamp(s, -1.0, 1.0) * 32767));
        // Low byte first: -2 is 0xFFFE and goes in as 0xFE, 0xFF.
        bytes.push_back(std::uint8_t(v & 0xFF));
        bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    return bytes;
}

std::shared_ptr<AudioStreamWav> beep(double freq, double seconds, int rate = 22050) {
    auto stream = std::make_shared<AudioStreamWav>();
    stream->set_format(AudioStreamWav::FORMAT_16_BITS);
    // Must be the rate the bytes were made for; another one would change both pitch and length.
    stream->set_mix_rate(rate);
    stream->set_stereo(false);
    stream->set_data(beep_bytes(freq, seconds, rate));
    return stream;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::audio::set_output_enabled(false);  // game time, as on a machine without a device
        eng::audio::buses().reset();
        player = new AudioStreamPlayer();
        tree.get_root()->add_child(player);
        // The callback writes to the fixture's own fields, so the tests read the count and the
        // time from there.
        player->connect("finished", eng::Callable::from(nullptr, [this] {
                            ++finished;
                            finished_at = loop.elapsed();
                        }));
    }
    // Turned on again because the switch is not the fixture's own and would stay off for later
    // tests.
    void TearDown() override { eng::audio::set_output_enabled(true); }

    // Declared before the loop, which is built from it; members are initialized in the order of
    // their declaration.
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    AudioStreamPlayer* player = nullptr;
    int finished = 0;
    double finished_at = -1;
};

TEST(AudioStreamWav, InMemoryPcmLengthFollowsSamplesAndRate) {
    struct Case {
        double freq, seconds;
        int rate;
        std::size_t samples;
    } cases[] = {{1320.0, 0.07, 22050, 1544}, {360.0, 0.1, 22050, 2205}, {440.0, 0.62, 22050, 13671},
                 {440.0, 1.0, 8000, 8000}};
    for (const auto& c : cases) {
        auto stream = beep(c.freq, c.seconds, c.rate);
        EXPECT_EQ(stream->get_data_size(), c.samples * 2);
        EXPECT_NEAR(stream->get_length(), double(c.samples) / c.rate, 1e-12);
        EXPECT_EQ(stream->get_pcm()->samples.size(), c.samples);
    }
    // An odd byte is not half a sample; stereo needs whole frames.
    auto stream = std::make_shared<AudioStreamWav>();
    stream->set_format(AudioStreamWav::FORMAT_16_BITS);
    stream->set_stereo(true);
    stream->set_mix_rate(100);
    // Seven bytes hold three whole samples, but a stereo frame takes two, so one frame remains: 2
    // samples, or 0.01 s at 100 frames a second.
    stream->set_data(std::vector<std::uint8_t>(7, 0));
    EXPECT_EQ(stream->get_pcm()->samples.size(), 2u);
    EXPECT_NEAR(stream->get_length(), 0.01, 1e-12);
    EXPECT_EQ(std::make_shared<AudioStreamWav>()->get_length(), 0.0);
}

TEST(AudioStreamFiles, DecodedStreamsKeepTheirKind) {
    struct Case {
        const char* file;
        const char* kind;
    } cases[] = {{"audio/tone_440_half_second.ogg", "AudioStreamOggVorbis"},
                 {"audio/tone_440_half_second.mp3", "AudioStreamMP3"},
                 {"audio/tone_440_quarter_second_stereo.wav", "AudioStreamWav"}};
    for (const auto& c : cases) {
        auto stream = eng::audio::decode_audio_stream(qbk_test::fixture_path(c.file));
        ASSERT_NE(stream, nullptr) << c.file;
        EXPECT_TRUE(stream->is_class(c.kind)) << c.file;
        EXPECT_TRUE(stream->is_class("AudioStream"));
        EXPECT_GT(stream->get_length(), 0.2);
    }
    EXPECT_EQ(eng::audio::decode_audio_stream(qbk_test::fixture_path("audio/not_a_sound.ogg")), nullptr);
    EXPECT_EQ(eng::audio::decode_audio_stream(qbk_test::fixture_path("video/gray_ramp_30_frames.ogv")), nullptr);
}

TEST_F(PlayerTest, FinishedComesAtTheStreamEndInGameTime) {
    player->set_stream(beep(440.0, 0.5));
    player->set_bus("SFX");
    player->play();
    EXPECT_TRUE(player->is_playing());
    loop.advance_seconds(0.25);
    // Time moves in whole loop steps, so the position may be off by one frame at 60 a second.
    EXPECT_NEAR(player->get_playback_position(), 0.25, 1.0 / 60 + 1e-9);
    EXPECT_EQ(finished, 0);
    // The limit of 2 s makes a signal that never comes fail the test rather than hang it.
    loop.run_until([&] { return finished > 0; }, 2.0);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finished_at, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->get_playback_position(), 0.0);
    loop.advance_seconds(1.0);
    EXPECT_EQ(finished, 1) << "finished comes once";
}

TEST_F(PlayerTest, PlayFromPausedAndStopped) {
    player->set_stream(beep(440.0, 1.0));
    // Starts 0.6 s into the sound, so 0.1 s later the position is 0.7 and 0.3 s are left to play.
    player->play(0.6);
    loop.advance_seconds(0.1);
    EXPECT_NEAR(player->get_playback_position(), 0.7, 1.0 / 60 + 1e-9);
    player->set_stream_paused(true);
    // Longer than the whole sound, so a player that ignored the pause would have ended by now.
    loop.advance_seconds(2.0);
    // A paused player still counts as playing; only the end, stop() or leaving the tree changes
    // that here.
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(finished, 0) << "a paused player never ends";
    player->set_stream_paused(false);
    loop.run_until([&] { return finished > 0; }, 1.0);
    EXPECT_EQ(finished, 1);

    player->play();
    loop.advance_seconds(0.2);
    player->stop();
    // Only 0.8 s were left at the stop, so this runs well past the point where the sound would
    // have ended.
    loop.advance_seconds(2.0);
    EXPECT_EQ(finished, 1) << "a stopped player does not emit finished";
    EXPECT_FALSE(player->is_playing());
}

TEST_F(PlayerTest, VolumesAndBusesReachTheMixer) {
    player->set_stream(beep(440.0, 1.0));
    player->set_volume_db(-6.0);
    player->set_bus("Music");
    eng::audio::buses().set_bus_volume_db(eng::audio::buses().get_bus_index("Music"), -12.0);
    player->play();
    EXPECT_EQ(player->get_volume_db(), -6.0);
    EXPECT_EQ(player->get_bus(), "Music");
    // The bus gain leaves out the player's own -6 dB: Music at -12 dB and Master at 0 dB give -12
    // dB.
    EXPECT_NEAR(eng::audio::buses().effective_gain(player->get_bus()), eng::audio::db_to_linear(-12.0), 1e-9);
    // Reflection names match what game code probes for.
    EXPECT_TRUE(player->has_signal("finished"));
    EXPECT_TRUE(player->has_method("get_playback_position"));
    EXPECT_EQ(player->get("volume_db").to_float(), -6.0);
    EXPECT_TRUE(player->get("playing").to_bool());
}

TEST_F(PlayerTest, NothingPlaysWithoutAStreamOrOutsideTheTree) {
    player->play();
    EXPECT_FALSE(player->is_playing());
    // This player has a stream but no tree, the fixture's one above a tree but no stream; either
    // lack keeps play() from starting.
    AudioStreamPlayer loose;
    loose.set_stream(beep(440.0, 0.2));
    loose.play();
    EXPECT_FALSE(loose.is_playing());
    // Leaving the tree stops it.
    player->set_stream(beep(440.0, 0.2));
    player->play();
    tree.get_root()->remove_child(player);
    EXPECT_FALSE(player->is_playing());
    // Once removed, the player is no longer the tree's to free, so the test deletes it.
    delete player;
    player = nullptr;
    loop.advance_seconds(0.5);
    EXPECT_EQ(finished, 0);
}

}  // namespace
