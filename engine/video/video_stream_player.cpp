#include "engine/video/video_stream_player.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/texture_cache.h"
#include "engine/scene/after_frame.h"
#include "engine/thread/task_pool.h"
#include "engine/video/video_playback.h"

namespace eng {

void VideoStreamPlayer::bind_members(ClassInfo& c) {
    c.property("stream", &VideoStreamPlayer::get_stream, &VideoStreamPlayer::set_stream);
    c.property("expand", &VideoStreamPlayer::has_expand, &VideoStreamPlayer::set_expand);
    c.property("autoplay", &VideoStreamPlayer::has_autoplay, &VideoStreamPlayer::set_autoplay);
    c.property("paused", &VideoStreamPlayer::is_paused, &VideoStreamPlayer::set_paused);
    c.property("volume_db", &VideoStreamPlayer::get_volume_db, &VideoStreamPlayer::set_volume_db);
    c.property("stream_position", &VideoStreamPlayer::get_stream_position, &VideoStreamPlayer::set_stream_position);
    c.method("play", &VideoStreamPlayer::play);
    c.method("stop", &VideoStreamPlayer::stop);
    c.method("is_playing", &VideoStreamPlayer::is_playing);
    c.method("get_stream_length", &VideoStreamPlayer::get_stream_length);
    c.method("get_video_texture", &VideoStreamPlayer::get_video_texture);
    c.signal("finished");
}

VideoStreamPlayer::VideoStreamPlayer() = default;
VideoStreamPlayer::~VideoStreamPlayer() = default;

void VideoStreamPlayer::set_stream(std::shared_ptr<VideoStream> stream) {
    stop();
    worker_due_ = false;
    release_playback();
    texture_.reset();
    frame_time_ = -1.0;
    stream_ = std::move(stream);
    // Drawn again now: the drawing recorded holds the last picture, and a
    // hidden player, not drawn until shown, would keep it that long.
    queue_redraw();
    update_draw_commands();
}

// Its worker may be in the middle of a picture, which takes a few
// milliseconds at a large size: it is told to end now (so its thread and
// memory go before another video starts) and joined on the task pool rather
// than in this frame. Its freed pictures stay with the allocator for the next
// video: trimming the heaps here held the main heap's lock for milliseconds,
// while the next puzzle's first frames waited on it.
void VideoStreamPlayer::release_playback() {
    if (!playback_) return;
    playback_->stop_worker();
    std::shared_ptr<video::VideoPlayback> leaving(std::move(playback_));
    task_pool().submit([leaving = std::move(leaving)]() mutable { leaving.reset(); });
}

void VideoStreamPlayer::ensure_playback() {
    if (!playback_ && stream_) playback_ = std::make_unique<video::VideoPlayback>(stream_->get_file());
}

void VideoStreamPlayer::play() {
    if (!stream_) return;
    worker_due_ = false;
    ensure_playback();
    if (position_ >= get_stream_length() && get_stream_length() > 0.0) position_ = 0.0;
    playing_ = true;
    paused_ = false;
    show_on_worker();
    set_process_internal(true);
}

void VideoStreamPlayer::stop() {
    playing_ = false;
    position_ = 0.0;
    set_process_internal(false);
}

void VideoStreamPlayer::set_stream_position(double seconds) {
    if (!stream_) return;
    double length = get_stream_length();
    position_ = std::max(0.0, length > 0.0 ? std::min(seconds, length) : seconds);
    set_process_internal(true);
    if (!playback_ && !playing_ && is_inside_tree()) {
        start_worker_after_frame();
        return;
    }
    ensure_playback();
    show_on_worker();
}

// A thread started in the middle of a frame takes the core of the frame's
// own work for its first milliseconds (opening the file, decoding from the
// keyframe). A seek while stopped readies a picture ahead of its showing,
// so its worker starts once the frame is drawn, in the time before the next.
void VideoStreamPlayer::start_worker_after_frame() {
    if (worker_due_) return;
    worker_due_ = true;
    call_after_frame_drawn(*get_tree(), this, [this] { start_due_worker(); });
}

void VideoStreamPlayer::start_due_worker() {
    if (!worker_due_) return;
    worker_due_ = false;
    if (!stream_) return;
    ensure_playback();
    show_on_worker();
}

void VideoStreamPlayer::set_expand(bool expand) {
    expand_ = expand;
    queue_redraw();
}

bool VideoStreamPlayer::wait_for_frame(int timeout_ms) {
    start_due_worker();
    if (!playback_ || !playback_->wait_for_frame(timeout_ms)) return false;
    pick_up_frame();
    return true;
}

void VideoStreamPlayer::pick_up_frame() {
    video::Picture picture;
    if (!playback_ || !playback_->take_new_picture(picture)) return;
    if (texture_) texture_->update(picture.image);
    else texture_ = ImageTexture::create_from_image(picture.image);
    render_internal::adopt_drawable(*texture_, std::move(picture.drawable));
    frame_time_ = picture.time;
    queue_redraw();
}

void VideoStreamPlayer::_ready() {
    if (autoplay_) play();
}

void VideoStreamPlayer::_exit_tree() {
    // A player out of the tree keeps its place but no worker.
    playing_ = false;
    worker_due_ = false;
    set_process_internal(false);
    release_playback();
}

void VideoStreamPlayer::_process_internal(double delta) {
    pick_up_frame();  // also the picture of a seek while stopped
    if (!playing_ || paused_) return;
    position_ += delta;
    double length = get_stream_length();
    if ((length > 0.0 && position_ >= length) || (playback_ && playback_->failed())) {
        position_ = length > 0.0 ? length : position_;
        playing_ = false;
        set_process_internal(false);
        emit_signal("finished");
        return;
    }
    show_on_worker();
}

void VideoStreamPlayer::set_keep_aspect(bool keep) {
    keep_aspect_ = keep;
    queue_redraw();
}

void VideoStreamPlayer::show_on_worker() { playback_->show(position_, picture_size_on_screen()); }

// The video's size as it was made; its pictures may come scaled.
Vector2 VideoStreamPlayer::own_size() const {
    if (stream_ && stream_->get_info().width > 0 && stream_->get_info().height > 0)
        return Vector2(stream_->get_info().width, stream_->get_info().height);
    return texture_ ? texture_->get_size() : Vector2();
}

Rect2 VideoStreamPlayer::picture_rect() const {
    const Vector2 picture = own_size();
    if (!expand_) return Rect2(Vector2(0, 0), picture);
    const Vector2 box = get_size();
    if (!keep_aspect_ || picture.x <= 0.0 || picture.y <= 0.0) return Rect2(Vector2(0, 0), box);
    // The whole picture at the largest size that fits, centred.
    const double scale = std::min(box.x / picture.x, box.y / picture.y);
    const Vector2 size = picture * scale;
    return Rect2((box - size) / 2.0, size);
}

// The pixels the picture covers on the screen; 0 x 0 (the video's own) when
// it is drawn at its own size, turned or mirrored, or over more pixels than
// a 2560 x 1440 screen has: the few pictures in flight would take more
// memory there (some 15 MB each) than painting them scaled costs.
Vector2i VideoStreamPlayer::picture_size_on_screen() const {
    constexpr std::int64_t kLargestArea = std::int64_t(2560) * 1440;
    if (!expand_ || !is_inside_tree()) return {};
    const Transform2D to_screen = get_global_transform_with_canvas();
    if (to_screen.x.y != 0.0 || to_screen.y.x != 0.0 || to_screen.x.x <= 0.0 || to_screen.y.y <= 0.0) return {};
    const Vector2 size = picture_rect().size;
    const Vector2i pixels(std::llround(size.x * to_screen.x.x), std::llround(size.y * to_screen.y.y));
    if (pixels.x <= 0 || pixels.y <= 0 || pixels.x * pixels.y > kLargestArea) return {};
    if (Vector2(double(pixels.x), double(pixels.y)) == own_size()) return {};
    return pixels;
}

void VideoStreamPlayer::draw_builtin() {
    if (texture_) draw_texture_rect(texture_, picture_rect());
}

}  // namespace eng
