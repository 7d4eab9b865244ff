// Sound decoding over FFmpeg, whole or a block at a time: any sample layout
// becomes 16-bit PCM, more than two channels fold into stereo.
#include "engine/codecs/ffmpeg_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <algorithm>
#include <cmath>

#include "engine/codecs/ffmpeg_quiet.h"

namespace eng::codecs {

using audio::PcmBuffer;

namespace {

// Sounds longer than this are refused rather than decoded into memory.
constexpr double kMaxSeconds = 30.0 * 60.0;

// The FFmpeg free functions take the address of a pointer and null it; here that is the deleter's
// own copy, which is why each takes its argument by value.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// One sample of any FFmpeg sample layout as a float in -1..1.
float sample_at(const AVFrame& frame, AVSampleFormat format, int channel, int index, int channels) {
    // Planar formats keep one plane per channel, packed ones interleave all channels in plane 0.
    // For channel 1, index 3 of a stereo frame, planar reads plane 1 at offset 3 and packed reads
    // plane 0 at offset 7.
    const bool planar = av_sample_fmt_is_planar(format);
    const int plane = planar ? channel : 0;
    const int offset = planar ? index : index * channels + channel;
    // extended_data reaches every plane, also when a planar frame has more channels than the fixed
    // data array has room for.
    const uint8_t* data = frame.extended_data[plane];
    // Mapped to the packed name, so a planar format and its packed twin share a case.
    switch (av_get_packed_sample_fmt(format)) {
        // Unsigned 8-bit sound is centred on 128: 0 becomes -1, 128 becomes 0 and 255 about 0.99.
        case AV_SAMPLE_FMT_U8: return (data[offset] - 128) / 128.0f;
        case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(data)[offset] / 32768.0f;
        case AV_SAMPLE_FMT_S32: return float(reinterpret_cast<const int32_t*>(data)[offset] / 2147483648.0);
        case AV_SAMPLE_FMT_S64: return float(double(reinterpret_cast<const int64_t*>(data)[offset]) / 9.2233720368547758e18);
        case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(data)[offset];
        case AV_SAMPLE_FMT_DBL: return float(reinterpret_cast<const double*>(data)[offset]);
        default: return 0.0f;
    }
}

int16_t to_s16(float value) {
    // NaN and infinity become silence, as lround() has no meaningful result for them.
    if (!std::isfinite(value)) return 0;
    // Clamped first, so a float sample over full scale does not wrap round. 1.0 gives 32767, -1.0
    // gives -32767 and 0.5 gives 16384.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Appends `count` frames of a decoded frame from `first` on; more than two
// channels fold into stereo.
void append_frames(const AVFrame& frame, int source_channels, int channels, int first, int count,
                   std::vector<std::int16_t>& out) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    for (int i = first; i < first + count; ++i) {
        if (channels == 1) {
            out.push_back(to_s16(sample_at(frame, format, 0, i, source_channels)));
            continue;
        }
        float left = sample_at(frame, format, 0, i, source_channels);
        float right = sample_at(frame, format, 1, i, source_channels);
        // The channels after the first two are averaged and mixed into both sides at 0.3. With
        // left at 0.5 and an average of 0.2, left becomes 0.35 + 0.06 = 0.41. The weights add up
        // to 1, so the result stays within the range of its inputs.
        if (source_channels > 2) {
            float rest = 0.0f;
            for (int c = 2; c < source_channels; ++c) rest += sample_at(frame, format, c, i, source_channels);
            rest /= float(source_channels - 2);
            left = 0.7f * left + 0.3f * rest;
            right = 0.7f * right + 0.3f * rest;
        }
        out.push_back(to_s16(left));
        out.push_back(to_s16(right));
    }
}

// Pulls sound through demuxer, decoder and the current frame. open() must have succeeded before
// the other methods are called, since they use format_, decoder_ and frame_ unchecked. Frames are
// handed out from frame_ until it is used up, and next_frame() then refills it.
class FfmpegAudioReader final : public AudioReaderBackend {
public:
    // Empty when it opens; else why not.
    std::string open(const std::string& file_path) {
        quiet_ffmpeg_log();
        AVFormatContext* raw_format = avformat_alloc_context();
        if (!raw_format) return "out_of_memory";
        AVDictionary* options = nullptr;
        // Local files only, and only the sound containers we ship: a crafted file
        // must not make the demuxer fetch other addresses or files.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", "ogg,wav,mp3", 0);
        int opened = avformat_open_input(&raw_format, file_path.c_str(), nullptr, &options);
        av_dict_free(&options);
        // On failure avformat_open_input() has already freed the context, so format_ takes
        // ownership only after this check.
        if (opened < 0) return "cannot_open";
        format_.reset(raw_format);
        if (avformat_find_stream_info(format_.get(), nullptr) < 0) return "no_stream_info";

        const AVCodec* codec = nullptr;
        stream_index_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream_index_ < 0 || !codec) return "no_audio_stream";
        decoder_.reset(avcodec_alloc_context3(codec));
        if (!decoder_ || avcodec_parameters_to_context(decoder_.get(), format_->streams[stream_index_]->codecpar) < 0 ||
            avcodec_open2(decoder_.get(), codec, nullptr) < 0)
            return "cannot_open_decoder";
        // Fixed for the whole sound: append_frames() indexes channels by this count, and
        // next_frame() refuses a frame that has another.
        source_channels_ = decoder_->ch_layout.nb_channels;
        if (source_channels_ < 1 || decoder_->sample_rate < 1) return "bad_audio_format";
        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!packet_ || !frame_) return "out_of_memory";
        return {};
    }

    int mix_rate() const override { return decoder_->sample_rate; }
    int channels() const override { return std::min(source_channels_, 2); }
    double duration() const override {
        // The container's duration is in units of 1/AV_TIME_BASE second, so 2500000 is 2.5 s. An
        // unknown duration is a negative value and comes out as 0.
        return format_->duration > 0 ? double(format_->duration) / AV_TIME_BASE : 0.0;
    }
    // Turns true only when a read asks for more than there is. A read that takes exactly the last
    // frame leaves it false, and the next one appends nothing and sets it.
    bool at_end() const override { return ended_; }

    // Appends to `out` without clearing it. Fewer frames than asked with a true result means the
    // sound ended; on false, what was decoded before the bad data is already in `out`.
    bool read(std::vector<std::int16_t>& out, std::size_t frames) override {
        while (frames > 0 && !ended_) {
            if (frame_used_ < frame_->nb_samples) {
                const int count = int(std::min<std::size_t>(frames, std::size_t(frame_->nb_samples - frame_used_)));
                append_frames(*frame_, source_channels_, channels(), frame_used_, count, out);
                // What is left of the frame waits for the next call: of 1152 samples, a read of
                // 1000 leaves 152.
                frame_used_ += count;
                frames -= std::size_t(count);
                continue;
            }
            if (!next_frame()) return false;
        }
        return true;
    }

private:
    // The decoder's next frame into frame_; at the end of the sound ended_
    // is set. False on data that does not decode.
    bool next_frame() {
        // Also sets nb_samples back to 0, so read() finds nothing left to take if no new frame
        // arrives.
        av_frame_unref(frame_.get());
        frame_used_ = 0;
        while (true) {
            // The decoder is asked for output before it gets more input, since one packet can
            // yield several frames. EAGAIN means that it needs another packet.
            const int received = avcodec_receive_frame(decoder_.get(), frame_.get());
            if (received == 0) return frame_->ch_layout.nb_channels == source_channels_;
            if (received == AVERROR_EOF) {
                ended_ = true;
                return true;
            }
            if (received != AVERROR(EAGAIN)) return false;
            // With the input used up, a decoder still asking for more has nothing left to give;
            // without this check the loop would go round for ever.
            if (flushed_) {
                ended_ = true;
                return true;
            }
            if (av_read_frame(format_.get(), packet_.get()) < 0) {
                // A null packet starts draining: the frames the decoder still holds come out over
                // the next rounds, followed by AVERROR_EOF.
                avcodec_send_packet(decoder_.get(), nullptr);  // the decoder's last frames
                flushed_ = true;
                continue;
            }
            if (packet_->stream_index == stream_index_) avcodec_send_packet(decoder_.get(), packet_.get());
            // Packets of other streams are released here too, before the next av_read_frame()
            // reuses packet_.
            av_packet_unref(packet_.get());
        }
    }

    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecCloser> decoder_;
    std::unique_ptr<AVPacket, PacketFree> packet_;
    std::unique_ptr<AVFrame, FrameFree> frame_;
    int stream_index_ = -1;
    int source_channels_ = 0;
    int frame_used_ = 0;
    // flushed_ says that the input is finished, ended_ that the last decoded frame has been taken
    // as well.
    bool flushed_ = false;
    bool ended_ = false;
};

std::shared_ptr<const PcmBuffer> fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::unique_ptr<AudioReaderBackend> open_ffmpeg_audio_reader(const std::string& file_path, std::string* error) {
    auto reader = std::make_unique<FfmpegAudioReader>();
    const std::string failed = reader->open(file_path);
    if (failed.empty()) return reader;
    if (error) *error = failed;
    return nullptr;
}

// Runs a reader to its end into a single buffer. Unlike StreamedPcm, which plays what came before
// the damage, it gives up the whole sound when a block fails to decode.
std::shared_ptr<const PcmBuffer> ffmpeg_decode_audio_file(const std::string& file_path, std::string* error) {
    std::string why;
    std::unique_ptr<AudioReaderBackend> reader = open_ffmpeg_audio_reader(file_path, &why);
    if (!reader) return fail(error, why);
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->mix_rate = reader->mix_rate();
    pcm->channels = reader->channels();
    const std::size_t max_frames = std::size_t(kMaxSeconds * pcm->mix_rate);
    // Room for the whole sound at once, as long as the file says it is, so
    // the samples are not copied over and over and hold no spare room.
    if (reader->duration() > 0) {
        // The extra 1% covers a file that runs slightly longer than it states: 10 s of stereo at
        // 44100 Hz reserves 445410 frames, or 890820 samples. The cap keeps a wrong duration from
        // reserving more than the longest sound accepted.
        pcm->samples.reserve(std::min(max_frames, std::size_t(reader->duration() * 1.01 * pcm->mix_rate)) *
                             std::size_t(pcm->channels));
    }
    constexpr std::size_t kBlockFrames = 16384;
    while (!reader->at_end()) {
        if (!reader->read(pcm->samples, kBlockFrames)) return fail(error, "bad_audio_data");
        // Checked after every block, because the stated duration may be missing or too short; the
        // buffer passes the limit by one block at most.
        if (pcm->frame_count() > max_frames) return fail(error, "too_long");
    }
    if (pcm->samples.empty()) return fail(error, "no_samples");
    // Only spare room above 1/32 of the samples, about 3%, is worth a reallocation, so the 1%
    // reserved above does not cause one.
    if (pcm->samples.capacity() > pcm->samples.size() + pcm->samples.size() / 32) pcm->samples.shrink_to_fit();
    return pcm;
}

}  // namespace eng::codecs
