// Reads a sound file's samples in order, a block at a time: at the file's own
// rate, interleaved 16-bit, one or two channels (more fold into stereo). Made
// by eng::audio::open_audio_reader; one reader serves one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::audio {

class AudioReaderBackend {
public:
    virtual ~AudioReaderBackend() = default;
    virtual int mix_rate() const = 0;
    virtual int channels() const = 0;       // 1 or 2
    virtual double duration() const = 0;    // seconds, as the file says; 0 when it does not say
    // Appends up to `frames` frames to `out`; fewer only at the end of the
    // sound. False on data that does not decode (what decoded before it is
    // still appended).
    virtual bool read(std::vector<std::int16_t>& out, std::size_t frames) = 0;
    virtual bool at_end() const = 0;
    // Goes to `frame` of the sound, so the next read starts there; false
    // (and the read where it was) when the file cannot seek there.
    virtual bool seek(std::size_t frame) {
        (void)frame;
        return false;
    }
    // Reads what a later seek needs ahead (an MP3's frame index, which a
    // seek would otherwise build up to its frame), so that seek is quick.
    // Takes a few milliseconds for a long file: on a worker.
    virtual void index_for_seeking() {}
};

}  // namespace eng::audio
