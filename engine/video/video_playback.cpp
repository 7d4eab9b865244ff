/*
 * Runs one decoder on a worker thread that sleeps until show leaves a request. The request, the
 * finished picture and their flags are shared under mutex_, while the decoder belongs to the
 * worker alone. There is one slot each way: a newer request or picture replaces one not yet taken.
 */
#include "engine/video/video_playback.h"

#include <chrono>
#include <optional>

#include "engine/render/internal/image_impl.h"
#include "engine/render/internal/texture_cache.h"
#include "engine/thread/background_thread.h"
#include "engine/video/video_decoder.h"

namespace eng::video {

VideoPlayback::VideoPlayback(std::string file_path) : file_path_(std::move(file_path)) {
    worker_.start([this] { run(); });
}

VideoPlayback::~VideoPlayback() {
    stop_worker();
    worker_.wait_to_finish();
}

void VideoPlayback::stop_worker() {
    {
        // Setting quit_ under the lock keeps the worker from missing it between its check and its
        // sleep.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
}

void VideoPlayback::show(double time, Vector2i size) {
    {
        std::lock_guard lock(mutex_);
        wanted_ = time;
        wanted_size_ = size;
        has_request_ = true;
    }
    wake_.notify_one();
}

bool VideoPlayback::take_new_picture(Picture& out) {
    std::lock_guard lock(mutex_);
    if (!fresh_) return false;
    out = std::move(ready_);
    // Resets the slot after the move, so that it holds no pixels until the next delivery.
    ready_ = Picture{};
    fresh_ = false;
    return true;
}

bool VideoPlayback::wait_for_frame(int timeout_ms) {
    std::unique_lock lock(mutex_);
    // Idle means no request waiting and none in work, so this also returns true at once when
    // nothing was asked.
    return delivered_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                               [this] { return failed_ || (!has_request_ && !busy_); }) &&
           !failed_;
}

void VideoPlayback::run() {
    // Woken by the player's frame, the decoding waits for that frame's core rather than taking it.
    run_calling_thread_in_background();
    VideoDecoder decoder;
    if (!decoder.open(file_path_)) {
        failed_ = true;
        delivered_.notify_all();
        return;
    }
    // Frame times count from the start, so -1 matches none and the first picture is delivered.
    double shown = -1.0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || has_request_; });
        if (quit_) return;
        const double time = wanted_;
        const Vector2i size = wanted_size_;
        // Both flags change under one lock, so wait_for_frame cannot see a gap between them.
        has_request_ = false;
        busy_ = true;
        // Unlocked while decoding, so the player's calls do not wait for it.
        lock.unlock();
        decoder.set_picture_size(int(size.x), int(size.y));
        const VideoFrame* frame = decoder.frame_at(time);
        std::optional<Picture> picture;
        // Requests that fall within the same frame convert it only once.
        if (frame && frame->time != shown) {
            shown = frame->time;
            picture.emplace();
            picture->image = Image::create_from_data(frame->width, frame->height, Image::Format::RGBA8, frame->rgba);
            picture->drawable = render_internal::drawable_from_rgba(image_internal::qimage_of(picture->image));
            picture->time = frame->time;
        }
        lock.lock();
        busy_ = false;
        if (!frame) {
            failed_ = true;
        } else if (picture && !picture->image.is_empty()) {
            ready_ = std::move(*picture);
            fresh_ = true;
        }
        delivered_.notify_all();
    }
}

}  // namespace eng::video
