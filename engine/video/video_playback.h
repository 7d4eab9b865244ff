// Decodes one video on a worker thread for a player: the player says which
// time it shows, the worker decodes (seeking when it must) and hands back the
// picture for that time, its pixels also made drawable there. The main loop
// never waits on decoding, nor converts a picture.
#pragma once

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/core/math_types.h"
#include "engine/render/image.h"
#include "engine/thread/worker_thread.h"

namespace eng::video {

// A decoded picture: its RGBA pixels and the same pixels as the painter draws them.
struct Picture {
    Image image;
    QImage drawable;
    double time = 0.0;  // presentation time in seconds from the start
};

class VideoPlayback {
public:
    explicit VideoPlayback(std::string file_path);
    ~VideoPlayback();  // stops and joins the worker
    // Asks the worker to end once the picture in hand is done, without
    // waiting for it; the destructor then only joins.
    void stop_worker();
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;

    // Asks for the picture on screen at `time` (seconds), at `size` pixels
    // (0 x 0: the video's own); pictures already decoded keep their size.
    void show(double time, Vector2i size = {});
    // Moves the newest decoded picture into `out`; false when none is new.
    bool take_new_picture(Picture& out);
    // The file could not be opened or decoded.
    bool failed() const { return failed_; }
    // Waits (real time, at most timeout_ms) until the picture for the last
    // asked time is ready; for tests and tools.
    bool wait_for_frame(int timeout_ms);

private:
    void run();

    std::string file_path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable delivered_;
    double wanted_ = 0.0;
    Vector2i wanted_size_;
    bool has_request_ = false;
    bool quit_ = false;
    bool fresh_ = false;
    bool busy_ = false;
    Picture ready_;
    std::atomic<bool> failed_{false};
    WorkerThread worker_;
};

}  // namespace eng::video
