/*
 * Builds short sounds sample by sample and turns them into bytes. Each maker hands a wave function
 * to one shared loop, which calls it in time order with the elapsed seconds and a linear fade,
 * then limits and scales the result to 16 bits. The applause ignores that fade and shapes itself
 * with its own envelope.
 */
#include "game/board/board_sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace game::board {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// N = round(duration x rate), at least 1; each value clamped and cut toward zero.
template <class Wave>
std::vector<std::int16_t> synthesize(double duration_sec, int rate, Wave wave) {
    const int n = std::max(1, int(std::lround(duration_sec * rate)));
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Runs from 1 at the first sample to 1/n at the last, so the end is near silence, not
        // exactly zero.
        const double fade = 1.0 - double(i) / n;
        const double s = std::clamp(wave(t, fade), -1.0, 1.0);
        out[std::size_t(i)] = std::int16_t(std::trunc(s * 32767.0));
    }
    return out;
}

}  // namespace

std::vector<std::int16_t> make_beep_samples(double freq_hz, double duration_sec, int mix_rate) {
    return synthesize(duration_sec, mix_rate,
                      [freq_hz](double t, double fade) { return std::sin(kTwoPi * freq_hz * t) * 0.35 * fade; });
}

std::vector<std::int16_t> make_reward_chime_samples() {
    return synthesize(0.16, kBoardSoundRate, [](double t, double fade) {
        return (0.24 * std::sin(kTwoPi * 1180 * t) + 0.18 * std::sin(kTwoPi * 1560 * t) +
                0.12 * std::sin(kTwoPi * 1960 * t)) * fade;
    });
}

std::vector<std::int16_t> make_applause_samples(std::uint64_t noise_seed) {
    static constexpr double kClapStarts[] = {0.0, 0.09, 0.18, 0.29, 0.41};
    static constexpr double kClapLength = 0.045;
    eng::Rng rng(noise_seed);
    return synthesize(0.62, kBoardSoundRate, [&rng](double t, double) {
        const double envelope = std::clamp(1.0 - t / 0.62, 0.0, 1.0);
        double gate = 0.0;
        for (double start : kClapStarts) {
            const double since = t - start;
            // Claps start at least 0.09 s apart and last 0.045 s, so at most one is open: at t =
            // 0.10 the second gives 1 - 0.01 / 0.045, about 0.78.
            if (since >= 0.0 && since <= kClapLength) gate += 1.0 - since / kClapLength;
        }
        // Drawn once per sample, even between claps, so the position in the noise sequence depends
        // on the sample index alone.
        const double noise = rng.randf_range(-1.0, 1.0) * 0.28 * std::min(gate, 1.0);
        const double cheer = 0.06 * std::sin(kTwoPi * 520 * t) + 0.04 * std::sin(kTwoPi * 780 * t);
        return (noise + cheer) * envelope;
    });
}

std::vector<std::uint8_t> pcm16_bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t sample : samples) {
        // Unsigned, so the shift brings in no sign bits: -2 becomes 0xFFFE, stored as FE, then FF.
        const auto bits = std::uint16_t(sample);
        bytes.push_back(std::uint8_t(bits & 0xFF));
        bytes.push_back(std::uint8_t(bits >> 8));
    }
    return bytes;
}

}  // namespace game::board
