// Decodes the picture track of a local Ogg Theora (.ogv) or WebM file. Any
// sound track is ignored. One decoder serves one player and one thread at a
// time; opening is cheap, so each player has its own. The decoding itself
// is done by the codec library (engine/platform/codec_library.h), which a
// decoder keeps loaded from its first open until it goes; a first open while
// the library is not loaded loads it (tens of milliseconds), so decoders
// open on workers.
#pragma once

#include <memory>
#include <string>

#include "engine/video/video_frame.h"

namespace eng::codecs {
class VideoDecoderBackend;
struct CodecLibraryApi;
}

namespace eng::video {

// While it lives, the codec library stays loaded (loaded now on a worker when
// it is not), so a video started meanwhile opens without waiting for it: a
// screen that will play a video holds one from its start. Never blocks.
using VideoDecodingHold = std::shared_ptr<const void>;
VideoDecodingHold hold_video_decoding();

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False for a missing file, another container, no picture track or no
    // codec library.
    bool open(const std::string& file_path);
    void close();
    bool is_open() const;

    double duration() const;    // seconds; 0 when unknown
    double frame_rate() const;  // frames per second; 0 when unknown
    int width() const;
    int height() const;

    // The picture on screen at `time` (clamped to the video's range): decodes
    // forward from the current place, or seeks back to the keyframe before
    // `time` and decodes on from there. nullptr when nothing can be decoded.
    const VideoFrame* frame_at(double time);
    // Pictures decoded from now on come at this size (the one they are shown
    // at), scaled as they are converted; the one already decoded ahead keeps
    // its size. 0 x 0, the start, or a size beyond what a picture may have:
    // the video's own.
    void set_picture_size(int width, int height);
    // Moves so that the next frame_at(time) is exact; false when it fails.
    bool seek(double time);
    // True once the last frame has been decoded.
    bool at_end() const;

private:
    // The library before what it made, so that goes first.
    std::shared_ptr<const codecs::CodecLibraryApi> library_;
    std::unique_ptr<codecs::VideoDecoderBackend> backend_;  // made on the first open
};

}  // namespace eng::video
