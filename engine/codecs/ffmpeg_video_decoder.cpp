// Video decoding over FFmpeg: the picture track only, converted to RGBA at
// the video's own size or the one asked for.
#include "engine/codecs/ffmpeg_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

#include "engine/codecs/ffmpeg_quiet.h"

namespace eng::codecs {

using video::VideoFrame;

namespace {

// A jump further ahead than this seeks instead of decoding every frame.
constexpr double kSeekAheadSeconds = 2.0;
// Pictures larger than this are refused (memory for a crafted file).
constexpr int kMaxSide = 8192;

// The decoder's FFmpeg state and the two pictures around the play head.
struct DecoderState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    int stream_index = -1;
    // Seconds per timestamp tick of the chosen stream; seek_to divides by it to get ticks back.
    double time_base = 0.0;
    // The stream's first timestamp in seconds, taken off in frame_time so that playback starts at
    // 0.
    double start_offset = 0.0;
    double duration = 0.0;
    double frame_rate = 0.0;
    double frame_step = 0.04;
    int picture_width = 0, picture_height = 0;  // 0: the video's own size
    bool end_of_stream = false;
    bool has_current = false;
    bool has_next = false;
    VideoFrame current;
    VideoFrame next;

    ~DecoderState() { reset(); }

    // The FFmpeg free calls accept null, so this works on a state that open filled only partly. It
    // leaves picture_width and picture_height alone, so a size set before open still applies after
    // it.
    void reset() {
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        stream_index = -1;
        end_of_stream = has_current = has_next = false;
        current = next = VideoFrame{};
    }

    // Seconds since the stream's start: with time_base 0.001 and start_offset 1.0, a timestamp of
    // 3000 gives 2.0. Without a timestamp the picture counts as time 0.
    double frame_time(const AVFrame& frame) const {
        int64_t pts = frame.best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = frame.pts;
        if (pts == AV_NOPTS_VALUE) return 0.0;
        return std::max(0.0, pts * time_base - start_offset);
    }

    bool convert(const AVFrame& frame, VideoFrame& out) {
        const int width = picture_width > 0 ? picture_width : frame.width;
        const int height = picture_height > 0 ? picture_height : frame.height;
        // Reuses the scaler while sizes and pixel format stay the same; otherwise the old one is
        // freed and replaced, so a picture size that changes midway is handled.
        scaler = sws_getCachedContext(scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width,
                                      height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        out.width = width;
        out.height = height;
        out.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
        out.time = frame_time(frame);
        out.duration = frame_step;
        return true;
    }

    // Decodes the next picture into `out`; false at the end or on an error.
    // With `want_keyframe`, pictures before the first keyframe are skipped.
    bool decode_next(VideoFrame& out, bool want_keyframe = false) {
        // Takes a picture first and feeds a packet only when the decoder answers EAGAIN, since one
        // packet may yield no picture or several.
        for (;;) {
            int got = avcodec_receive_frame(codec, decoded);
            if (got == 0) {
                bool key = decoded->key_frame != 0;
                bool ok = (!want_keyframe || key) && convert(*decoded, out);
                av_frame_unref(decoded);
                if (ok) return true;
                continue;
            }
            if (got == AVERROR_EOF) {
                end_of_stream = true;
                return false;
            }
            if (got != AVERROR(EAGAIN)) return false;
            int read = av_read_frame(format, packet);
            // Any read failure counts as the end of input. After the null packet the decoder gives
            // its held pictures and then AVERROR_EOF, which ends the loop.
            if (read < 0) {
                avcodec_send_packet(codec, nullptr);  // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream_index) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    bool pull_next() {
        has_next = !end_of_stream && decode_next(next);
        return has_next;
    }

    // Decodes forward until the picture on screen at `time` is current.
    void advance_to(double time) {
        if (!has_current) {
            has_current = decode_next(current);
            if (!has_current) return;
            pull_next();
        }
        // Stops when `next` lies after `time`. The swap passes the old picture to `next`, where
        // pull_next writes over it; when nothing follows, the last picture stays current.
        while (has_next && next.time <= time + 1e-6) {
            std::swap(current, next);
            pull_next();
        }
    }

    // Seeks to the keyframe at or before `time`, then decodes up to it.
    bool seek_to(double time) {
        // Tries 0, 0.5, 1, 2, 4 and 8 seconds before the wanted time, as a seek may land on a
        // keyframe after it. For time 0.3 the second try is clamped to target 0, whose picture is
        // accepted even if it comes later than 0.3.
        for (double back = 0.0; back <= 8.0; back = back == 0.0 ? 0.5 : back * 2.0) {
            double target = std::max(0.0, time - back);
            auto timestamp = static_cast<int64_t>((target + start_offset) / time_base);
            if (av_seek_frame(format, stream_index, timestamp, AVSEEK_FLAG_BACKWARD) < 0 &&
                av_seek_frame(format, stream_index, timestamp, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
                return false;
            // The decoder still holds pictures from the old position, and once drained it takes no
            // packets until it is flushed.
            avcodec_flush_buffers(codec);
            end_of_stream = false;
            has_next = false;
            has_current = decode_next(current, true);
            // Landed past the wanted picture: go back further, unless this is
            // already the very start.
            if (has_current && current.time > time + 1e-6 && target > 0.0) continue;
            if (!has_current) return false;
            pull_next();
            advance_to(time);
            return true;
        }
        return false;
    }
};

class FfmpegVideoDecoder final : public VideoDecoderBackend {
public:
    bool open(const std::string& file_path) override;
    void close() override {
        d_.reset();
        d_.duration = d_.frame_rate = 0.0;
    }
    bool is_open() const override { return d_.codec != nullptr; }
    double duration() const override { return d_.duration; }
    double frame_rate() const override { return d_.frame_rate; }
    int width() const override { return d_.codec ? d_.codec->width : 0; }
    int height() const override { return d_.codec ? d_.codec->height : 0; }
    const VideoFrame* frame_at(double time) override;
    // If either side is outside 1 to kMaxSide, both fall back to 0, the video's own size. Pictures
    // already decoded keep their size; the next one converted has the new.
    void set_picture_size(int width, int height) override {
        const bool valid = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
        d_.picture_width = valid ? width : 0;
        d_.picture_height = valid ? height : 0;
    }
    bool seek(double time) override { return is_open() && d_.seek_to(std::max(0.0, time)); }
    // True already while the last picture is current, because pull_next looks one picture ahead.
    bool at_end() const override { return d_.end_of_stream && !d_.has_next; }

private:
    DecoderState d_;
};

bool FfmpegVideoDecoder::open(const std::string& file_path) {
    quiet_ffmpeg_log();
    close();
    DecoderState& d = d_;
    d.format = avformat_alloc_context();
    if (!d.format) return false;
    AVDictionary* options = nullptr;
    // Local files, and only the containers the game ships videos in.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "ogg,matroska,webm", 0);
    int opened = avformat_open_input(&d.format, file_path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        // A failed avformat_open_input frees the context itself, so close must not see the pointer
        // again.
        d.format = nullptr;
        return false;
    }
    const AVCodec* codec = nullptr;
    if (avformat_find_stream_info(d.format, nullptr) < 0 ||
        (d.stream_index = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)) < 0 || !codec) {
        close();
        return false;
    }
    AVStream* stream = d.format->streams[d.stream_index];
    // Every other track (the sound) is dropped by the demuxer.
    for (unsigned i = 0; i < d.format->nb_streams; ++i)
        if (int(i) != d.stream_index) d.format->streams[i]->discard = AVDISCARD_ALL;
    d.codec = avcodec_alloc_context3(codec);
    // The size limit is checked before any picture is converted, as each RGBA buffer takes width *
    // height * 4 bytes: 8192 by 8192 is 256 MiB.
    if (!d.codec || avcodec_parameters_to_context(d.codec, stream->codecpar) < 0 ||
        avcodec_open2(d.codec, codec, nullptr) < 0 || d.codec->width <= 0 || d.codec->height <= 0 ||
        d.codec->width > kMaxSide || d.codec->height > kMaxSide) {
        close();
        return false;
    }
    d.packet = av_packet_alloc();
    d.decoded = av_frame_alloc();
    d.time_base = av_q2d(stream->time_base);
    d.start_offset = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * d.time_base : 0.0;
    AVRational rate = av_guess_frame_rate(d.format, stream, nullptr);
    // A rate of 0 means unknown; pictures then last 0.04 s, as at 25 a second.
    d.frame_rate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    d.frame_step = d.frame_rate > 0 ? 1.0 / d.frame_rate : 0.04;
    // The container's duration counts in AV_TIME_BASE units, millionths of a second, the stream's
    // in its own ticks. With neither, it stays at the 0 that close set.
    if (d.format->duration > 0) d.duration = double(d.format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0) d.duration = stream->duration * d.time_base;
    return d.packet && d.decoded;
}

// The picture remains the decoder's: a later frame_at or seek may overwrite it and close empties
// it, so copy what must last. Null means not open, a failed seek or no picture decoded.
const VideoFrame* FfmpegVideoDecoder::frame_at(double time) {
    if (!is_open()) return nullptr;
    DecoderState& d = d_;
    time = std::max(0.0, time);
    // With the current picture at 1.0, asking for 0.5 seeks back, 2.5 decodes forward and 3.5
    // seeks ahead; the 1e-6 absorbs rounding of times.
    bool behind = d.has_current && time + 1e-6 < d.current.time;
    bool far_ahead = d.has_current && time > d.current.time + kSeekAheadSeconds;
    if (behind || far_ahead) {
        if (!d.seek_to(time)) return nullptr;
    } else {
        d.advance_to(time);
    }
    return d.has_current ? &d.current : nullptr;
}

}  // namespace

std::unique_ptr<VideoDecoderBackend> make_ffmpeg_video_decoder() { return std::make_unique<FfmpegVideoDecoder>(); }

}  // namespace eng::codecs
