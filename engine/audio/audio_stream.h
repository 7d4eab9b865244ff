// Sound resources. Every stream is decoded to PCM once and shared by all the
// players that use it. AudioStreamWav also takes samples made in memory (the
// board synthesises its beeps that way).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/pcm_buffer.h"
#include "engine/scene/resource.h"

namespace eng {

class AudioStream : public Resource {
    ENG_CLASS(AudioStream, Resource)

    // Seconds; 0 for a stream without samples.
    double get_length() const { return pcm_ ? pcm_->length_sec() : 0.0; }
    std::shared_ptr<const audio::PcmBuffer> get_pcm() const { return pcm_; }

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
// The stream kind the file's extension names (.ogg, .mp3, else WAV) around
// decoded samples; nullptr without samples. Main thread.
std::shared_ptr<AudioStream> stream_from_pcm(std::shared_ptr<const PcmBuffer> pcm, const std::string& file_path);
// Decodes a resolved file path and wraps it; nullptr when it does not decode.
std::shared_ptr<AudioStream> decode_audio_stream(const std::string& file_path);

}  // namespace audio
}  // namespace eng
