// The board's stand-by sounds, made in memory when no packaged file serves:
// 16-bit signed mono samples at 22050 per second.
#pragma once

#include <cstdint>
#include <vector>

namespace game::board {

inline constexpr int kBoardSoundRate = 22050;

// A sine that fades linearly from 0.35 to nothing.
std::vector<std::int16_t> make_beep_samples(double freq_hz, double duration_sec, int mix_rate);
// Three bright partials over 0.16 s, fading linearly.
std::vector<std::int16_t> make_reward_chime_samples();
// Five 45 ms claps of noise over a soft two-tone cheer, 0.62 s; the noise
// comes from a source seeded with `noise_seed`.
std::vector<std::int16_t> make_applause_samples(std::uint64_t noise_seed);

// Little-endian bytes of the samples, as a sound stream takes them.
std::vector<std::uint8_t> pcm16_bytes(const std::vector<std::int16_t>& samples);

}  // namespace game::board
