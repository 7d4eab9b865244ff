/*
 * Keeps a sliding window of decoded frames over a sound file. decode_until() does the reading:
 * open(), top_up() and skip_to() give it the frame to reach, while played_up_to() cuts frames off
 * the front. Frame numbers go on growing across loop passes, and pass_start_ ties them back to the
 * file. Only the two values behind length_frames() are atomic, so calls that use the rest of the
 * state must not overlap.
 */
#include "engine/audio/streamed_pcm.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace eng::audio {

namespace {

constexpr double kTopUpSlackSeconds = 0.5;

}  // namespace

std::shared_ptr<StreamedPcm> StreamedPcm::open(const std::string& file_path, std::string* error, double ahead_seconds) {
    return open(file_path, open_audio_reader(file_path, error), error, ahead_seconds);
}

std::shared_ptr<StreamedPcm> StreamedPcm::open(const std::string& file_path,
                                               std::unique_ptr<AudioReaderBackend> reader, std::string* error,
                                               double ahead_seconds) {
    if (!reader) return nullptr;
    std::shared_ptr<StreamedPcm> pcm(new StreamedPcm());
    pcm->reader_ = std::move(reader);
    pcm->file_ = file_path;
    pcm->mix_rate_ = pcm->reader_->mix_rate();
    pcm->channels_ = pcm->reader_->channels();
    pcm->file_seconds_ = pcm->reader_->duration();
    // At least one frame, or nothing would be decoded below and the sound would be refused as
    // empty.
    pcm->ahead_frames_ = std::max<std::size_t>(1, std::size_t(ahead_seconds * pcm->mix_rate_));
    pcm->decode_until(std::min(pcm->ahead_frames_, std::size_t(kOpeningSeconds * pcm->mix_rate_) + 1));
    if (pcm->end_frame() == 0) {
        if (error) *error = "no_samples";
        return nullptr;
    }
    return pcm;
}

double StreamedPcm::length_frames() const {
    const std::size_t counted = counted_frames_;
    return counted > 0 ? double(counted) : file_seconds_ * mix_rate_;
}

void StreamedPcm::played_up_to(std::size_t frame) {
    // A frame before the window gives 0 and one past it drops everything held. With frames 100 to
    // 300 held, 250 drops 150 and 50 drops none.
    const std::size_t drop = std::min(frame, end_frame()) - std::min(frame, first_);
    if (drop == 0) return;
    frames_.erase(frames_.begin(), frames_.begin() + std::ptrdiff_t(drop * std::size_t(channels_)));
    first_ += drop;
}

void StreamedPcm::top_up() {
    const std::size_t slack = std::size_t(kTopUpSlackSeconds * mix_rate_);
    // At 48000 Hz and 3 seconds ahead the window is 144000 frames and the slack 24000, so decoding
    // waits until 120000 or fewer are left. Half the window caps the slack when the window is
    // short.
    if (ended_ || end_frame() - first_ + std::min(slack, ahead_frames_ / 2) > ahead_frames_) return;
    decode_until(first_ + ahead_frames_);
}

void StreamedPcm::skip_to(std::size_t frame) {
    // The reader counts from the start of the file, so the start of the current pass is taken off.
    if (frame > end_frame() && !ended_ && reader_->seek(frame - pass_start_)) {
        frames_.clear();
        first_ = frame;
    }
    // Each round drops what is held before decoding on, so a long skip never holds more than one
    // window.
    while (end_frame() <= frame && !ended_) {
        played_up_to(end_frame());
        decode_until(std::min(frame + 1, first_ + ahead_frames_));
    }
    played_up_to(frame);
    decode_until(first_ + std::min(ahead_frames_, std::size_t(kOpeningSeconds * mix_rate_) + 1));
}

void StreamedPcm::set_loop(bool loop) {
    loop_ = loop;
    if (loop_ && ended_ && !damaged_) ended_ = false;  // a sound shorter than the opening window goes on
}

// A fresh read of the file from its start, after a whole pass of it.
bool StreamedPcm::reopen() {
    const std::size_t pass = end_frame() - pass_start_;
    if (pass == 0) return false;  // a file that gives nothing would loop for ever
    if (counted_frames_ == 0) counted_frames_ = pass;
    reader_ = open_audio_reader(file_);
    // Frames of another rate or channel count cannot join those already in the window, so the loop
    // ends here.
    if (!reader_ || reader_->mix_rate() != mix_rate_ || reader_->channels() != channels_) return false;
    pass_start_ = end_frame();
    return true;
}

void StreamedPcm::decode_until(std::size_t end) {
    constexpr std::size_t kBlockFrames = 4096;
    std::vector<std::int16_t> block;
    while (!ended_ && end_frame() < end) {
        if (reader_->at_end()) {
            if (!loop_ || !reopen()) {
                if (counted_frames_ == 0) counted_frames_ = end_frame() - pass_start_;
                ended_ = true;
            }
            continue;
        }
        block.clear();
        // Never asks for more than is missing, so the window does not grow past `end`.
        const bool ok = reader_->read(block, std::min(kBlockFrames, end - end_frame()));
        frames_.insert(frames_.end(), block.begin(), block.end());
        if (!ok) damaged_ = ended_ = true;  // what decoded before the damage still plays
    }
}

}  // namespace eng::audio
