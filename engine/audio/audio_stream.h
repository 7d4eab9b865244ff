// Sound resources. A stream is decoded to PCM once and shared by all the
// players that use it, or, when it is longer than kStreamedAboveSeconds (a
// music track), played from its file by each player, decoded a few seconds
// ahead (see StreamedPcm). AudioStreamWav also takes samples made in memory
// (the board synthesises its beeps that way).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/pcm_buffer.h"
#include "engine/audio/streamed_pcm.h"
#include "engine/scene/resource.h"

namespace eng {

class AudioStream : public Resource {
    ENG_CLASS(AudioStream, Resource)

    // Seconds; 0 for a stream without samples.
    double get_length() const;
    // The decoded samples; nullptr for a streamed one.
    std::shared_ptr<const audio::PcmBuffer> get_pcm() const { return pcm_; }
    bool is_streamed() const { return !streamed_file_.empty(); }
    // A player's own read of a streamed sound from `from_sec`, looping as
    // the stream does: the read opened with the stream serves the first play
    // from the start, a later play opens the file again. nullptr when it
    // does not open.
    std::shared_ptr<audio::StreamedPcm> open_streamed(double from_sec) const;
    // Played again from the start, without a gap, each time it ends.
    void set_loop(bool loop) { loop_ = loop; }
    bool get_loop() const { return loop_; }

    // A streamed sound of that file, around the read opened with it.
    void set_streamed(std::string file_path, std::shared_ptr<audio::StreamedPcm> opened);

protected:
    void set_pcm(std::shared_ptr<const audio::PcmBuffer> pcm) { pcm_ = std::move(pcm); }
    template <class T>
    static std::shared_ptr<T> with_pcm(std::shared_ptr<const audio::PcmBuffer> pcm) {
        if (!pcm) return nullptr;
        auto stream = std::make_shared<T>();
        static_cast<AudioStream&>(*stream).pcm_ = std::move(pcm);
        return stream;
    }

private:
    static void bind_members(ClassInfo& c);
    std::shared_ptr<const audio::PcmBuffer> pcm_;
    std::string streamed_file_;
    mutable std::shared_ptr<audio::StreamedPcm> opened_;  // the first read, until a player takes it
    double streamed_seconds_ = 0.0;
    bool loop_ = false;
};

// Uncompressed samples: from a WAV file, or raw bytes set in code.
class AudioStreamWav : public AudioStream {
    ENG_CLASS(AudioStreamWav, AudioStream)

    enum Format { FORMAT_8_BITS = 0, FORMAT_16_BITS = 1 };

    // Raw little-endian samples in the current format, mix rate and channels
    // (16-bit signed, or 8-bit signed). Set the format first.
    void set_data(const std::vector<std::uint8_t>& bytes);
    void set_format(int format);
    int get_format() const { return format_; }
    void set_mix_rate(int rate);
    int get_mix_rate() const { return mix_rate_; }
    void set_stereo(bool stereo);
    bool is_stereo() const { return stereo_; }
    std::size_t get_data_size() const { return data_.size(); }

    static std::shared_ptr<AudioStreamWav> from_pcm(std::shared_ptr<const audio::PcmBuffer> pcm);

private:
    static void bind_members(ClassInfo& c);
    void rebuild();
    std::vector<std::uint8_t> data_;
    int format_ = FORMAT_8_BITS;
    int mix_rate_ = 44100;
    bool stereo_ = false;
};

class AudioStreamOggVorbis : public AudioStream {
    ENG_CLASS(AudioStreamOggVorbis, AudioStream)
    static std::shared_ptr<AudioStreamOggVorbis> from_pcm(std::shared_ptr<const audio::PcmBuffer> pcm) {
        return with_pcm<AudioStreamOggVorbis>(std::move(pcm));
    }
};

class AudioStreamMP3 : public AudioStream {
    ENG_CLASS(AudioStreamMP3, AudioStream)
    static std::shared_ptr<AudioStreamMP3> from_pcm(std::shared_ptr<const audio::PcmBuffer> pcm) {
        return with_pcm<AudioStreamMP3>(std::move(pcm));
    }
};

namespace audio {

// The sound file extensions (lower case, with the dot): .ogg, .wav and .mp3.
const std::vector<std::string>& sound_extensions();
// Whether the extension is a sound file's (any case).
bool is_audio_file_path(const std::string& path);
// A sound longer than this is streamed from its file rather than decoded whole.
inline constexpr double kStreamedAboveSeconds = 30.0;

// A sound file made ready to play (on any thread): decoded whole, or, when
// longer than kStreamedAboveSeconds, opened to stream with its first frames
// decoded.
struct ReadySound {
    std::shared_ptr<const PcmBuffer> whole;
    std::shared_ptr<StreamedPcm> streamed;
};
std::shared_ptr<ReadySound> ready_sound_file(const std::string& file_path);
// The stream kind the file's extension names (.ogg, .mp3, else WAV) around
// decoded samples; nullptr without samples. Main thread.
std::shared_ptr<AudioStream> stream_from_pcm(std::shared_ptr<const PcmBuffer> pcm, const std::string& file_path);
// The same around a ready sound, decoded or streamed.
std::shared_ptr<AudioStream> stream_from_ready(const std::shared_ptr<ReadySound>& ready, const std::string& file_path);
// Makes a resolved file path ready and wraps it; nullptr when it does not decode.
std::shared_ptr<AudioStream> decode_audio_stream(const std::string& file_path);

}  // namespace audio
}  // namespace eng
