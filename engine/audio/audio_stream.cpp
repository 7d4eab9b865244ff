/*
 * Turns sound files or raw bytes into stream resources that hold either whole PCM or a file to
 * stream from. For a file, ready_sound_file() does the reading and picks between the two by
 * duration, then stream_from_ready() wraps the result in the class its extension names. A whole
 * sound shares one buffer among its players, while open_streamed() hands out a separate read for
 * each play.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_decoder.h"
#include "engine/core/string_utils.h"

namespace eng {

namespace {

std::string lower_extension(const std::string& path) {
    auto dot = path.rfind('.');
    // A dot followed by a slash belongs to a folder, so "a.b/c" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    return to_lower(path.substr(dot));
}

}  // namespace

void AudioStream::bind_members(ClassInfo& c) {
    c.method("get_length", &AudioStream::get_length);
    c.property("loop", &AudioStream::get_loop, &AudioStream::set_loop);
}

double AudioStream::get_length() const {
    if (pcm_) return pcm_->length_sec();
    return streamed_seconds_;
}

// Dropping pcm_ matters because get_length() prefers it and would go on reporting the old samples.
// The length is taken before `opened` is moved from, and is 0 without an opened read.
void AudioStream::set_streamed(std::string file_path, std::shared_ptr<audio::StreamedPcm> opened) {
    pcm_.reset();
    streamed_file_ = std::move(file_path);
    streamed_seconds_ = opened ? opened->length_frames() / opened->mix_rate() : 0.0;
    opened_ = std::move(opened);
}

std::shared_ptr<audio::StreamedPcm> AudioStream::open_streamed(double from_sec) const {
    if (streamed_file_.empty()) return nullptr;
    // The first call takes the read out of opened_, so no two plays share one; later calls find it
    // empty and open the file again. This const method changes opened_ without a lock, so calls
    // must not overlap.
    std::shared_ptr<audio::StreamedPcm> pcm = std::exchange(opened_, nullptr);
    if (!pcm) pcm = audio::StreamedPcm::open(streamed_file_);
    if (!pcm) return nullptr;
    // The loop setting is copied into the read here, so a later set_loop() affects only plays
    // opened after it.
    pcm->set_loop(loop_);
    const double from = std::isfinite(from_sec) ? std::max(0.0, from_sec) * pcm->mix_rate() : 0.0;
    const double length = pcm->length_frames();
    // A start beyond the end wraps only when looping and the length is known: 130 s into a 60 s
    // loop starts at 10 s.
    if (from > 0) pcm->skip_to(std::size_t(loop_ && length > 0 ? std::fmod(from, length) : from));
    return pcm;
}

void AudioStreamWav::bind_members(ClassInfo& c) {
    c.property("format", &AudioStreamWav::get_format, &AudioStreamWav::set_format);
    c.property("mix_rate", &AudioStreamWav::get_mix_rate, &AudioStreamWav::set_mix_rate);
    c.property("stereo", &AudioStreamWav::is_stereo, &AudioStreamWav::set_stereo);
}

// The raw bytes are kept, so a later change of format, rate or channels can read them anew.
void AudioStreamWav::set_data(const std::vector<std::uint8_t>& bytes) {
    data_ = bytes;
    rebuild();
}

void AudioStreamWav::set_format(int format) {
    format_ = format == FORMAT_16_BITS ? FORMAT_16_BITS : FORMAT_8_BITS;
    rebuild();
}

void AudioStreamWav::set_mix_rate(int rate) {
    // The rate must stay above zero, as AudioMixer::start() refuses a buffer without one.
    mix_rate_ = std::clamp(rate, 1, 384000);
    rebuild();
}

void AudioStreamWav::set_stereo(bool stereo) {
    stereo_ = stereo;
    rebuild();
}

void AudioStreamWav::rebuild() {
    // A new buffer is built each time instead of changing the old one, which voices may still be
    // reading on the device's thread.
    auto pcm = std::make_shared<audio::PcmBuffer>();
    pcm->mix_rate = mix_rate_;
    pcm->channels = stereo_ ? 2 : 1;
    if (format_ == FORMAT_16_BITS) {
        std::size_t count = data_.size() / 2;
        // Drops a trailing half frame: 7 bytes of 16-bit stereo hold 3 whole samples, of which 2
        // are kept. An odd last byte is already lost in the division.
        count -= count % std::size_t(pcm->channels);
        pcm->samples.resize(count);
        // The low byte comes first whatever the machine's byte order: 0x34, 0x12 gives 0x1234.
        for (std::size_t i = 0; i < count; ++i)
            pcm->samples[i] = std::int16_t(std::uint16_t(data_[2 * i]) | std::uint16_t(data_[2 * i + 1]) << 8);
    } else {
        std::size_t count = data_.size() - data_.size() % std::size_t(pcm->channels);
        pcm->samples.resize(count);
        // Scales signed 8-bit to the 16-bit range: -128 becomes -32768 and 127 becomes 32512.
        for (std::size_t i = 0; i < count; ++i) pcm->samples[i] = std::int16_t(std::int8_t(data_[i]) * 256);
    }
    set_pcm(std::move(pcm));
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::from_pcm(std::shared_ptr<const audio::PcmBuffer> pcm) {
    auto stream = with_pcm<AudioStreamWav>(pcm);
    if (!stream) return nullptr;
    // The fields are set directly because the setters would rebuild from data_, which is empty
    // here, and replace the shared samples.
    stream->format_ = FORMAT_16_BITS;
    stream->mix_rate_ = pcm->mix_rate;
    stream->stereo_ = pcm->channels == 2;
    return stream;
}

namespace audio {

const std::vector<std::string>& sound_extensions() {
    static const std::vector<std::string> extensions = {".ogg", ".wav", ".mp3"};
    return extensions;
}

bool is_audio_file_path(const std::string& path) {
    const std::string ext = lower_extension(path);
    return std::find(sound_extensions().begin(), sound_extensions().end(), ext) != sound_extensions().end();
}

std::shared_ptr<AudioStream> stream_from_pcm(std::shared_ptr<const PcmBuffer> pcm, const std::string& file_path) {
    if (!pcm) return nullptr;
    std::string ext = lower_extension(file_path);
    if (ext == ".ogg") return AudioStreamOggVorbis::from_pcm(std::move(pcm));
    if (ext == ".mp3") return AudioStreamMP3::from_pcm(std::move(pcm));
    return AudioStreamWav::from_pcm(std::move(pcm));
}

std::shared_ptr<ReadySound> ready_sound_file(const std::string& file_path) {
    auto ready = std::make_shared<ReadySound>();
    std::unique_ptr<AudioReaderBackend> reader = open_audio_reader(file_path);
    if (!reader) return nullptr;
    // A sound of exactly 30 s is still decoded whole, and so is one whose file gives no duration,
    // as that reads as 0.
    if (reader->duration() > kStreamedAboveSeconds) {
        reader->index_for_seeking();  // a play started at a position seeks at once
        ready->streamed = StreamedPcm::open(file_path, std::move(reader), nullptr);
    } else {
        ready->whole = decode_audio(*reader);
    }
    return ready->whole || ready->streamed ? ready : nullptr;
}

std::shared_ptr<AudioStream> stream_from_ready(const std::shared_ptr<ReadySound>& ready, const std::string& file_path) {
    if (!ready) return nullptr;
    if (ready->whole) return stream_from_pcm(ready->whole, file_path);
    if (!ready->streamed) return nullptr;
    const std::string ext = lower_extension(file_path);
    std::shared_ptr<AudioStream> stream;
    if (ext == ".ogg") {
        stream = std::make_shared<AudioStreamOggVorbis>();
    } else if (ext == ".mp3") {
        stream = std::make_shared<AudioStreamMP3>();
    } else {
        stream = std::make_shared<AudioStreamWav>();
    }
    // `ready` still points to this same read, so wrapping it a second time would give two streams
    // one read.
    stream->set_streamed(file_path, ready->streamed);
    return stream;
}

std::shared_ptr<AudioStream> decode_audio_stream(const std::string& file_path) {
    // The extension is checked first, so a file of another kind is not opened at all.
    if (!is_audio_file_path(file_path)) return nullptr;
    return stream_from_ready(ready_sound_file(file_path), file_path);
}

}  // namespace audio
}  // namespace eng
