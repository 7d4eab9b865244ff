/*
 * Checks the bus table's indices, gains and reset, and then a mixer that takes its gains from such
 * a table. The buses are built first and handed to the mixer, so a bus volume or mute set later
 * still reaches the next mix. Voices move in one of two ways: advance() carries them in game time,
 * but after set_device_active(true) it leaves them where they are and mix() moves them. The sounds
 * mixed are blocks of one constant value, so an output sample shows the gain directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_buses.h"
#include "engine/audio/audio_mixer.h"

namespace {

using eng::audio::AudioBuses;
using eng::audio::AudioMixer;
using eng::audio::db_to_linear;
using eng::audio::PcmBuffer;

// Samples are interleaved, so the buffer holds frames times channels: 0.1 s of stereo at 22050 is
// 2205 frames and 4410 samples.
std::shared_ptr<const PcmBuffer> constant_pcm(double seconds, int rate, std::int16_t value, int channels = 1) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->mix_rate = rate;
    pcm->channels = channels;
    pcm->samples.assign(std::size_t(seconds * rate) * std::size_t(channels), value);
    return pcm;
}

TEST(AudioBuses, StandardBusesAndNewOnes) {
    AudioBuses buses;
    ASSERT_EQ(buses.get_bus_count(), 4);
    const char* names[] = {"Master", "Music", "SFX", "Voice"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buses.get_bus_name(i), names[i]);
        EXPECT_EQ(buses.get_bus_index(names[i]), i);
        EXPECT_EQ(buses.get_bus_volume_db(i), 0.0);
        EXPECT_FALSE(buses.is_bus_mute(i));
    }
    EXPECT_EQ(buses.get_bus_index("Ambience"), -1);
    // An unknown name is added at the end and a known one just gives its index, so the second call
    // returns 4 again. The empty name adds nothing, which leaves five buses.
    EXPECT_EQ(buses.ensure_bus("Ambience"), 4);
    EXPECT_EQ(buses.ensure_bus("Ambience"), 4);
    EXPECT_EQ(buses.ensure_bus("Music"), 1);
    EXPECT_EQ(buses.ensure_bus(""), -1);
    EXPECT_EQ(buses.get_bus_count(), 5);
    // Out of range is ignored, never a crash.
    buses.set_bus_volume_db(17, -3.0);
    buses.set_bus_mute(-1, true);
    EXPECT_EQ(buses.get_bus_name(17), "");
    EXPECT_EQ(buses.get_bus_volume_db(17), 0.0);
    buses.reset();
    EXPECT_EQ(buses.get_bus_count(), 4);
}

TEST(AudioBuses, EffectiveGainCombinesBusAndMaster) {
    AudioBuses buses;
    buses.set_bus_volume_db(buses.get_bus_index("Music"), -6.0);
    buses.set_bus_volume_db(0, -6.0);
    // Decibels add where linear gains multiply: -6 dB on Music and -6 dB on Master make -12 dB, a
    // gain of about 0.25.
    EXPECT_NEAR(buses.effective_gain("Music"), db_to_linear(-12.0), 1e-9);
    EXPECT_NEAR(buses.effective_gain("SFX"), db_to_linear(-6.0), 1e-9);
    // Master counts once for itself; taken as both bus and master it would come to -12 dB.
    EXPECT_NEAR(buses.effective_gain("Master"), db_to_linear(-6.0), 1e-9);
    EXPECT_NEAR(buses.effective_gain("NoSuchBus"), db_to_linear(-6.0), 1e-9) << "plays as Master";
    buses.set_bus_mute(buses.get_bus_index("Music"), true);
    EXPECT_EQ(buses.effective_gain("Music"), 0.0);
    EXPECT_GT(buses.effective_gain("Voice"), 0.0);
    buses.set_bus_mute(0, true);
    EXPECT_EQ(buses.effective_gain("Voice"), 0.0);
    EXPECT_NEAR(db_to_linear(-80.0), 1e-4, 1e-9);
}

TEST(AudioMixer, GameTimeMovesVoicesToTheirEnd) {
    AudioBuses buses;
    AudioMixer mixer(buses);
    auto one_second = constant_pcm(1.0, 22050, 1000);
    auto id = mixer.start(one_second, 0.0, "SFX", 0.0);
    // Id 0 means that no voice was started, as the empty and the null buffer show further down.
    ASSERT_NE(id, 0u);
    mixer.advance(id, 0.5);
    EXPECT_NEAR(mixer.position_sec(id), 0.5, 1e-9);
    EXPECT_FALSE(mixer.is_finished(id));
    mixer.set_paused(id, true);
    mixer.advance(id, 10.0);
    EXPECT_NEAR(mixer.position_sec(id), 0.5, 1e-9) << "a paused voice stands still";
    mixer.set_paused(id, false);
    mixer.advance(id, 0.49);
    EXPECT_FALSE(mixer.is_finished(id));
    // 0.5 + 0.49 + 0.02 would be 1.01 s, past the end of the one-second sound.
    mixer.advance(id, 0.02);
    EXPECT_TRUE(mixer.is_finished(id));
    EXPECT_NEAR(mixer.position_sec(id), 1.0, 1e-9) << "the position stops at the end";

    auto fast = mixer.start(one_second, 0.25, "SFX", 0.0, 2.0);
    // A quarter second of game time at pitch 2 covers half a second of the sound: 0.25 + 0.5 =
    // 0.75.
    mixer.advance(fast, 0.25);
    EXPECT_NEAR(mixer.position_sec(fast), 0.75, 1e-9) << "pitch scale speeds up";
    EXPECT_TRUE(mixer.is_finished(mixer.start(one_second, 5.0, "SFX", 0.0))) << "starting past the end";
    EXPECT_EQ(mixer.start(std::make_shared<PcmBuffer>(), 0.0, "SFX", 0.0), 0u);
    EXPECT_EQ(mixer.start(nullptr, 0.0, "SFX", 0.0), 0u);
    mixer.release(id);
    EXPECT_TRUE(mixer.is_finished(id));
    EXPECT_EQ(mixer.position_sec(id), 0.0);
}

TEST(AudioMixer, MixAppliesVoiceBusAndMasterVolumes) {
    AudioBuses buses;
    AudioMixer mixer(buses);
    auto pcm = constant_pcm(1.0, 48000, 16384);  // half of full scale
    struct Case {
        double voice_db, music_db, master_db;
        bool mute_music;
    } cases[] = {{0, 0, 0, false}, {-6, 0, 0, false}, {-6, -6, 0, false}, {0, -3, -3, false}, {0, 0, 0, true},
                 {6, 0, 0, false}};
    for (const auto& c : cases) {
        // The buses live on from case to case, so each case sets all three values again.
        buses.set_bus_volume_db(1, c.music_db);
        buses.set_bus_volume_db(0, c.master_db);
        buses.set_bus_mute(1, c.mute_music);
        auto id = mixer.start(pcm, 0.0, "Music", c.voice_db);
        std::vector<float> out(64 * 2);
        mixer.mix(out.data(), 64, 48000);
        // 16384 / 32768 is 0.5. With -6 dB on voice and bus that gives 0.5 * 0.251 = 0.126; with
        // +6 dB it gives 0.998, still just below full scale.
        double expected = c.mute_music ? 0.0 : 0.5 * db_to_linear(c.voice_db + c.music_db + c.master_db);
        EXPECT_NEAR(out[10], expected, 1e-4) << c.voice_db << " " << c.music_db << " " << c.master_db;
        EXPECT_NEAR(out[11], expected, 1e-4) << "mono plays on both sides";
        // A voice left in the mixer would add its sound to the next case's output.
        mixer.release(id);
    }
}

TEST(AudioMixer, DevicePullMovesVoicesAndResamples) {
    AudioBuses buses;
    AudioMixer mixer(buses);
    auto stereo = constant_pcm(0.1, 22050, 8000, 2);  // 2205 frames
    auto id = mixer.start(stereo, 0.0, "SFX", 0.0);
    mixer.set_device_active(true);
    mixer.advance(id, 1.0);
    EXPECT_EQ(mixer.position_sec(id), 0.0) << "the device, not the frame clock, moves voices";
    std::vector<float> out(4410 * 2);
    mixer.mix(out.data(), 2205, 44100);
    // 2205 output frames at 44100 last 0.05 s, half of the sound, though they use up only about
    // 1102 source frames.
    EXPECT_NEAR(mixer.position_sec(id), 0.05, 1e-6);
    EXPECT_FALSE(mixer.is_finished(id));
    mixer.mix(out.data(), 4410, 44100);
    EXPECT_TRUE(mixer.is_finished(id));
    // Output is interleaved stereo, so this is the left sample of frame 2204, the last one before
    // the remaining 0.05 s runs out.
    EXPECT_NEAR(out[2205 * 2 - 2], 8000 / 32768.0, 1e-3);
    EXPECT_EQ(out[2205 * 2 + 10], 0.0f) << "silence after the end";
}

}  // namespace
