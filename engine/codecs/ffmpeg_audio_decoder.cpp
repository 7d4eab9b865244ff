// Sound decoding over FFmpeg: any sample layout becomes 16-bit PCM, more
// than two channels fold into stereo.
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
    const bool planar = av_sample_fmt_is_planar(format);
    const int plane = planar ? channel : 0;
    const int offset = planar ? index : index * channels + channel;
    const uint8_t* data = frame.extended_data[plane];
    switch (av_get_packed_sample_fmt(format)) {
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
    if (!std::isfinite(value)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Appends a decoded frame; more than two channels fold into stereo.
void append_frame(const AVFrame& frame, int source_channels, PcmBuffer& out) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    for (int i = 0; i < frame.nb_samples; ++i) {
        if (out.channels == 1) {
            out.samples.push_back(to_s16(sample_at(frame, format, 0, i, source_channels)));
            continue;
        }
        float left = sample_at(frame, format, 0, i, source_channels);
        float right = sample_at(frame, format, 1, i, source_channels);
        if (source_channels > 2) {
            float rest = 0.0f;
            for (int c = 2; c < source_channels; ++c) rest += sample_at(frame, format, c, i, source_channels);
            rest /= float(source_channels - 2);
            left = 0.7f * left + 0.3f * rest;
            right = 0.7f * right + 0.3f * rest;
        }
        out.samples.push_back(to_s16(left));
        out.samples.push_back(to_s16(right));
    }
}

std::shared_ptr<const PcmBuffer> fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<const PcmBuffer> ffmpeg_decode_audio_file(const std::string& file_path, std::string* error) {
    quiet_ffmpeg_log();
    AVFormatContext* raw_format = avformat_alloc_context();
    if (!raw_format) return fail(error, "out_of_memory");
    AVDictionary* options = nullptr;
    // Local files only, and only the sound containers we ship: a crafted file
    // must not make the demuxer fetch other addresses or files.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "ogg,wav,mp3", 0);
    int opened = avformat_open_input(&raw_format, file_path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return fail(error, "cannot_open");
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw_format);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return fail(error, "no_stream_info");

    const AVCodec* codec = nullptr;
    int stream_index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_index < 0 || !codec) return fail(error, "no_audio_stream");
    AVStream* stream = format->streams[stream_index];

    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return fail(error, "cannot_open_decoder");

    const int source_channels = decoder->ch_layout.nb_channels;
    if (source_channels < 1 || decoder->sample_rate < 1) return fail(error, "bad_audio_format");
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->mix_rate = decoder->sample_rate;
    pcm->channels = std::min(source_channels, 2);
    const std::size_t max_samples = std::size_t(kMaxSeconds * pcm->mix_rate) * std::size_t(pcm->channels);
    // Room for the whole sound at once, as long as the file says it is, so
    // the samples are not copied over and over and hold no spare room.
    if (format->duration > 0) {
        const double seconds = double(format->duration) / AV_TIME_BASE;
        pcm->samples.reserve(std::min(max_samples, std::size_t(seconds * 1.01 * pcm->mix_rate) * std::size_t(pcm->channels)));
    }

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            if (frame->ch_layout.nb_channels != source_channels) return false;
            append_frame(*frame, source_channels, *pcm);
            av_frame_unref(frame.get());
            if (pcm->samples.size() > max_samples) return false;
        }
        return true;
    };
    bool ok = true;
    while (ok && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream_index && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            ok = drain();
        av_packet_unref(packet.get());
    }
    if (ok) {
        avcodec_send_packet(decoder.get(), nullptr);
        ok = drain();
    }
    if (!ok) return fail(error, pcm->samples.size() > max_samples ? "too_long" : "bad_audio_data");
    if (pcm->samples.empty()) return fail(error, "no_samples");
    if (pcm->samples.capacity() > pcm->samples.size() + pcm->samples.size() / 32) pcm->samples.shrink_to_fit();
    return pcm;
}

}  // namespace eng::codecs
