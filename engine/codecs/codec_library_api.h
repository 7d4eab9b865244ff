// What the codec library hands the engine: a video decoder over FFmpeg. The
// library is a separate shared object that the engine opens when a video is
// about to play and closes again once no video has been decoded for a few
// seconds (engine/platform/codec_library.h), so FFmpeg's libraries are not
// loaded at start nor kept at the home hub (engine/platform/engine_module.h).
#pragma once

#include <memory>
#include <string>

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

struct CodecLibraryApi {
    static constexpr const char* kFile = "libengine_codecs.so";  // the CMake target engine_codecs
    static constexpr const char* kEntry = "eng_codec_library_api";
    static constexpr int kVersion = 4;

    int version = kVersion;
    std::unique_ptr<VideoDecoderBackend> (*create_video_decoder)();
};

}  // namespace eng::codecs

extern "C" const eng::codecs::CodecLibraryApi* eng_codec_library_api();
