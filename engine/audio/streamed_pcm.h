// A long sound played from its file rather than decoded whole: its frames are
// decoded a few seconds ahead of the voice that plays them (on the audio
// thread, after each mix), and the frames played are dropped. A looping one
// goes on from its first frame right after its last, read afresh from the
// file, so the loop sounds as the whole sound played twice. One per voice.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/audio/audio_reader.h"

namespace eng::audio {

class StreamedPcm {
public:
    static constexpr double kAheadSeconds = 3.0;
    // Decoded when the sound is opened; the audio thread decodes the rest of
    // the window ahead.
    static constexpr double kOpeningSeconds = 0.5;

    // The file opened and its first frames decoded; nullptr (and `error`)
    // when it does not open or holds no sound.
    static std::shared_ptr<StreamedPcm> open(const std::string& file_path, std::string* error = nullptr,
                                             double ahead_seconds = kAheadSeconds);
    // The same around a read of that file already opened.
    static std::shared_ptr<StreamedPcm> open(const std::string& file_path,
                                             std::unique_ptr<AudioReaderBackend> reader, std::string* error,
                                             double ahead_seconds = kAheadSeconds);

    int mix_rate() const { return mix_rate_; }
    int channels() const { return channels_; }
    // The sound's frames: counted once a whole pass was read, else as long as the file says.
    double length_frames() const;
    void set_loop(bool loop);  // before a voice plays it
    bool loops() const { return loop_; }

    // Frames [first_frame(), end_frame()) are decoded; frame n of a looping
    // sound is the file's frame n modulo its length.
    std::size_t first_frame() const { return first_; }
    std::size_t end_frame() const { return first_ + frames_.size() / std::size_t(channels_); }
    std::int16_t sample(std::size_t frame, int channel) const {
        return frames_[(frame - first_) * std::size_t(channels_) + std::size_t(channel)];
    }
    // No frame comes after end_frame(): the file ended (and does not loop),
    // or its data stopped decoding.
    bool ended() const { return ended_; }

    // The frames before `frame` were played: they are dropped.
    void played_up_to(std::size_t frame);
    // Decodes until the window ahead of the played frames is full again
    // (only once less than all but half a second of it is left).
    void top_up();
    // Starts at `frame` instead: the file's read seeks there, or, where it
    // cannot, what lies before it is decoded and dropped.
    void skip_to(std::size_t frame);

private:
    StreamedPcm() = default;
    void decode_until(std::size_t end);
    bool reopen();

    std::string file_;
    std::unique_ptr<AudioReaderBackend> reader_;
    int mix_rate_ = 44100;
    int channels_ = 1;
    std::size_t ahead_frames_ = 0;
    std::deque<std::int16_t> frames_;
    std::size_t first_ = 0;
    std::size_t pass_start_ = 0;  // the frame at which the file's current read began
    std::atomic<double> file_seconds_{0.0};
    std::atomic<std::size_t> counted_frames_{0};  // the frames of one whole pass, once read
    bool loop_ = false;
    bool ended_ = false;
    bool damaged_ = false;
};

}  // namespace eng::audio
