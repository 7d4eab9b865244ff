// What the codec library hands the engine: sound decoding and a video
// decoder, both over FFmpeg. The library is a separate shared object that
// the engine opens on first use (engine/platform/codec_library.h), so
// FFmpeg's libraries are not loaded at start (engine/platform/engine_module.h).
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/pcm_buffer.h"
#include "engine/video/video_frame.h"

namespace eng::codecs {

// One decoder of a video's picture track; see eng::video::VideoDecoder.
class VideoDecoderBackend {
public:
    virtual ~VideoDecoderBackend() = default;
    virtual bool open(const std::string& file_path) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual double duration() const = 0;
    virtual double frame_rate() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const video::VideoFrame* frame_at(double time) = 0;
    virtual void set_picture_size(int width, int height) = 0;
    virtual bool seek(double time) = 0;
    virtual bool at_end() const = 0;
};

// Reads a sound file's samples in order, a block at a time; see
// eng::audio::open_audio_reader.
class AudioReaderBackend {
public:
    virtual ~AudioReaderBackend() = default;
    virtual int mix_rate() const = 0;
    virtual int channels() const = 0;       // 1 or 2 (more fold into stereo)
    virtual double duration() const = 0;    // seconds, as the file says; 0 when it does not say
    // Appends up to `frames` frames (interleaved 16-bit) to `out`; fewer only
    // at the end of the sound. False on data that does not decode.
    virtual bool read(std::vector<std::int16_t>& out, std::size_t frames) = 0;
    virtual bool at_end() const = 0;
};

struct CodecLibraryApi {
    static constexpr const char* kFile = "libengine_codecs.so";  // the CMake target engine_codecs
    static constexpr const char* kEntry = "eng_codec_library_api";
    static constexpr int kVersion = 3;

    int version = kVersion;
    // See eng::audio::decode_audio_file.
    std::shared_ptr<const audio::PcmBuffer> (*decode_audio_file)(const std::string& file_path, std::string* error);
    std::unique_ptr<VideoDecoderBackend> (*create_video_decoder)();
    // See eng::audio::open_audio_reader.
    std::unique_ptr<AudioReaderBackend> (*open_audio_reader)(const std::string& file_path, std::string* error);
};

}  // namespace eng::codecs

extern "C" const eng::codecs::CodecLibraryApi* eng_codec_library_api();
