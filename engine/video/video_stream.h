// A video resource: the file and what probing it found. Players open their
// own decoder on it, so one stream serves any number of players.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/resource.h"

namespace eng {

namespace video {

struct VideoInfo {
    std::string file_path;  // resolved path on disk
    double duration = 0.0;
    double frame_rate = 0.0;
    int width = 0;
    int height = 0;
};

// Opens the file and decodes its first picture; nothing when that fails.
// Safe on a worker.
std::optional<VideoInfo> probe_video(const std::string& file_path);

}  // namespace video

class VideoStream : public Resource {
    ENG_CLASS(VideoStream, Resource)

    const video::VideoInfo& get_info() const { return info_; }
    const std::string& get_file() const { return info_.file_path; }
    double get_length() const { return info_.duration; }

    static std::shared_ptr<VideoStream> from_info(video::VideoInfo info);

protected:
    video::VideoInfo info_;

private:
    static void bind_members(ClassInfo& c);
};

// The Ogg Theora kind; WebM files load as the same kind of stream.
class VideoStreamTheora : public VideoStream {
    ENG_CLASS(VideoStreamTheora, VideoStream)
};

}  // namespace eng
