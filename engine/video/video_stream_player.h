// A control that plays a video stream without sound, stretched to its
// rectangle when `expand` is on (else drawn at the video's own size); with
// `keep_aspect` as well, it is drawn as large as fits, centred. The
// position moves with the frame clock; pictures are decoded, scaled to the
// pixels they cover on the screen and made ready to paint on a worker, and
// become the player's texture on the main loop, so a frame copies a picture
// instead of filtering every pixel of it.
// "finished" comes at the end.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/control.h"
#include "engine/video/video_stream.h"

namespace eng {

namespace video {
class VideoPlayback;
}

class VideoStreamPlayer : public Control {
    ENG_CLASS(VideoStreamPlayer, Control)

    VideoStreamPlayer();
    ~VideoStreamPlayer() override;

    void set_stream(std::shared_ptr<VideoStream> stream);  // stops what plays
    std::shared_ptr<VideoStream> get_stream() const { return stream_; }

    void play();  // from the current position (the start after stop)
    void stop();  // back to the start
    bool is_playing() const { return playing_; }
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }
    // Seeks: the picture shown is the one at that time, decoded on from the
    // keyframe before it.
    void set_stream_position(double seconds);
    double get_stream_position() const { return position_; }
    double get_stream_length() const { return stream_ ? stream_->get_length() : 0.0; }

    void set_expand(bool expand);
    bool has_expand() const { return expand_; }
    void set_keep_aspect(bool keep);
    bool is_keeping_aspect() const { return keep_aspect_; }
    void set_autoplay(bool autoplay) { autoplay_ = autoplay; }
    bool has_autoplay() const { return autoplay_; }
    // Kept for callers that set it; the sound track is never played.
    void set_volume_db(double db) { volume_db_ = db; }
    double get_volume_db() const { return volume_db_; }

    // Where the picture is drawn, in the player's own coordinates.
    Rect2 get_picture_rect() const { return picture_rect(); }
    // The current picture (nullptr before the first one arrives).
    std::shared_ptr<Texture2D> get_video_texture() const { return texture_; }
    // Time of the picture now shown; -1 before the first.
    double get_frame_time() const { return frame_time_; }
    // Waits until the picture for the current position is shown; tests only.
    bool wait_for_frame(int timeout_ms);
    // Whether its decoding worker runs.
    bool is_decoding() const { return playback_ != nullptr; }

    void _ready() override;
    void _exit_tree() override;
    void _process_internal(double delta) override;

protected:
    void draw_builtin() override;

private:
    static void bind_members(ClassInfo& c);
    void ensure_playback();
    void release_playback();
    void start_worker_after_frame();
    void start_due_worker();
    void pick_up_frame();
    void show_on_worker();
    Vector2 own_size() const;
    Rect2 picture_rect() const;
    Vector2i picture_size_on_screen() const;

    std::shared_ptr<VideoStream> stream_;
    std::unique_ptr<video::VideoPlayback> playback_;
    std::shared_ptr<ImageTexture> texture_;
    double position_ = 0.0;
    double frame_time_ = -1.0;
    double volume_db_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool expand_ = false;
    bool keep_aspect_ = false;
    bool autoplay_ = false;
    bool worker_due_ = false;  // a seek while stopped waits for the end of the frame
};

}  // namespace eng
