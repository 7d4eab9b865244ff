/*
 * Reads a video's basic facts through a short-lived decoder and wraps such facts in a stream
 * object.
 */
#include "engine/video/video_stream.h"

#include "engine/video/video_decoder.h"

namespace eng {

namespace video {

std::optional<VideoInfo> probe_video(const std::string& file_path) {
    VideoDecoder decoder;
    // Decoding the first picture too turns away files that open but yield no picture.
    if (!decoder.open(file_path) || !decoder.frame_at(0.0)) return std::nullopt;
    return VideoInfo{file_path, decoder.duration(), decoder.frame_rate(), decoder.width(), decoder.height()};
}

}  // namespace video

void VideoStream::bind_members(ClassInfo& c) { c.method("get_length", &VideoStream::get_length); }

std::shared_ptr<VideoStream> VideoStream::from_info(video::VideoInfo info) {
    auto stream = std::make_shared<VideoStreamTheora>();
    stream->info_ = std::move(info);
    return stream;
}

}  // namespace eng
