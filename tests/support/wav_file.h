// A 16-bit PCM WAV file's bytes, for tests that need a sound of a shape the
// fixtures do not have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qbk_test {

// `samples` interleaved, `channels` to a frame.
inline std::vector<std::uint8_t> wav_bytes(int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> wav;
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) wav.push_back(std::uint8_t(value >> (8 * b)));
    };
    auto tag = [&wav](const std::string& text) { wav.insert(wav.end(), text.begin(), text.end()); };
    const auto data_bytes = std::uint32_t(samples.size() * 2);
    tag("RIFF"), put(36 + data_bytes, 4), tag("WAVEfmt ");
    put(16, 4), put(1, 2), put(std::uint32_t(channels), 2), put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate * channels * 2), 4), put(std::uint32_t(channels * 2), 2), put(16, 2);
    tag("data"), put(data_bytes, 4);
    for (std::int16_t sample : samples) put(std::uint16_t(sample), 2);
    return wav;
}

}  // namespace qbk_test
