/*
 * Forwards to a backend that the codec library makes on the first open. Before that, queries
 * answer false, zero or null, and a picture size that is set is dropped.
 */
#include "engine/video/video_decoder.h"

#include "engine/platform/codec_library.h"

namespace eng::video {

VideoDecodingHold hold_video_decoding() { return platform::hold_codec_library(); }

VideoDecoder::VideoDecoder() = default;
// Defined here because the header only forward-declares the backend, which must be complete to be
// deleted.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& file_path) {
    // The backend outlives close, so a later open reuses it. If the library could not be had,
    // backend_ stays null and the next open tries again.
    if (!backend_) {
        library_ = platform::codec_library();
        if (!library_) return false;
        backend_ = library_->create_video_decoder();
    }
    return backend_ && backend_->open(file_path);
}

void VideoDecoder::close() {
    if (backend_) backend_->close();
}

bool VideoDecoder::is_open() const { return backend_ && backend_->is_open(); }
double VideoDecoder::duration() const { return backend_ ? backend_->duration() : 0.0; }
double VideoDecoder::frame_rate() const { return backend_ ? backend_->frame_rate() : 0.0; }
int VideoDecoder::width() const { return backend_ ? backend_->width() : 0; }
int VideoDecoder::height() const { return backend_ ? backend_->height() : 0; }
const VideoFrame* VideoDecoder::frame_at(double time) { return backend_ ? backend_->frame_at(time) : nullptr; }
void VideoDecoder::set_picture_size(int width, int height) {
    if (backend_) backend_->set_picture_size(width, height);
}
bool VideoDecoder::seek(double time) { return backend_ && backend_->seek(time); }
bool VideoDecoder::at_end() const { return backend_ && backend_->at_end(); }

}  // namespace eng::video
