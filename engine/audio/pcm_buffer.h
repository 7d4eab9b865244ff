// Decoded sound: 16-bit signed samples, interleaved, one or two channels, at
// the stream's own rate. Immutable once made and shared between players.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::audio {

struct PcmBuffer {
    int mix_rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frame_count() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double length_sec() const { return mix_rate > 0 ? double(frame_count()) / mix_rate : 0.0; }
};

}  // namespace eng::audio
