// Decodes the picture track of a local Ogg Theora (.ogv) or WebM file. Any
// sound track is ignored. One decoder serves one player and one thread at a
// time; opening is cheap, so each player has its own. The decoding itself
// is done by the codec library (engine/platform/codec_library.h).
#pragma once

#include <memory>
#include <string>

#include "engine/video/video_frame.h"

namespace eng::codecs {
class VideoDecoderBackend;
}

namespace eng::video {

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
    std::unique_ptr<codecs::VideoDecoderBackend> backend_;  // made on the first open
};

}  // namespace eng::video
