// Sound reading over libsndfile: samples come as floats in -1..1 whatever the
// file holds, and leave as 16-bit PCM; more than two channels fold into stereo.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/sound_reader/sound_reader_library_api.h"

namespace eng::audio {

namespace {

// Numbers from the file's header are refused beyond these.
constexpr int kMaxChannels = 32;
constexpr int kMaxRate = 384000;

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Only the containers the game ships: any other kind libsndfile knows is refused.
bool shipped_container(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_OGG:
        case SF_FORMAT_MPEG: return true;
        default: return false;
    }
}

// libsndfile reads a WAV file cut short as far as it goes, and says so only
// in its log, on the data chunk's line: "data : 8000 (should be 2345)".
bool wav_data_cut_short(SNDFILE* file, int format) {
    const int kind = format & SF_FORMAT_TYPEMASK;
    if (kind != SF_FORMAT_WAV && kind != SF_FORMAT_WAVEX) return false;
    std::string log(8192, '\0');
    sf_command(file, SFC_GET_LOG_INFO, log.data(), int(log.size()));
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    for (std::size_t line = 0; line < log.size();) {
        const std::size_t end = std::min(log.find('\n', line), log.size());
        const std::string_view text(log.data() + line, end - line);
        if (text.starts_with("data :") && text.find("(should be") != std::string_view::npos) return true;
        line = end + 1;
    }
    return false;
}

std::int16_t to_s16(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

class SndfileAudioReader final : public AudioReaderBackend {
public:
    // Empty when it opens; else why not.
    std::string open(const std::string& file_path) {
        SF_INFO info{};
        file_.reset(sf_open(file_path.c_str(), SFM_READ, &info));
        if (!file_ || !shipped_container(info.format)) return "cannot_open";
        if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxRate)
            return "bad_audio_format";
        mpeg_ = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
        frames_ = info.frames;
        source_channels_ = info.channels;
        seekable_ = info.seekable != 0;
        rate_ = info.samplerate;
        if (info.frames > 0 && info.frames < SF_COUNT_MAX) duration_ = double(info.frames) / rate_;
        cut_short_ = wav_data_cut_short(file_.get(), info.format);
        return {};
    }

    int mix_rate() const override { return rate_; }
    int channels() const override { return std::min(source_channels_, 2); }
    double duration() const override { return duration_; }
    bool at_end() const override { return ended_; }

    bool seek(std::size_t frame) override {
        if (!seekable_ || frame > std::size_t(SF_COUNT_MAX)) return false;
        if (sf_seek(file_.get(), sf_count_t(frame), SEEK_SET) != sf_count_t(frame)) return false;
        ended_ = false;
        return true;
    }

    // A seek to the last frame indexes the whole file; the read then goes
    // back to where it was.
    void index_for_seeking() override {
        if (!mpeg_ || !seekable_ || frames_ < 2) return;
        const sf_count_t at = sf_seek(file_.get(), 0, SEEK_CUR);
        if (at < 0 || sf_seek(file_.get(), frames_ - 1, SEEK_SET) < 0) return;
        sf_seek(file_.get(), at, SEEK_SET);
    }

    bool read(std::vector<std::int16_t>& out, std::size_t frames) override {
        constexpr std::size_t kBlockFrames = 4096;
        while (frames > 0 && !ended_) {
            const std::size_t wanted = std::min(frames, kBlockFrames);
            block_.resize(wanted * std::size_t(source_channels_));
            const sf_count_t got = sf_readf_float(file_.get(), block_.data(), sf_count_t(wanted));
            append(std::size_t(std::max<sf_count_t>(got, 0)), out);
            frames -= std::size_t(std::max<sf_count_t>(got, 0));
            if (got < sf_count_t(wanted)) {
                ended_ = true;
                if (cut_short_ || sf_error(file_.get()) != SF_ERR_NO_ERROR) return false;
            }
        }
        return true;
    }

private:
    // The first `count` frames of block_, folded to at most two channels.
    void append(std::size_t count, std::vector<std::int16_t>& out) const {
        const std::size_t n = std::size_t(source_channels_);
        for (std::size_t i = 0; i < count; ++i) {
            const float* frame = block_.data() + i * n;
            if (n == 1) {
                out.push_back(to_s16(frame[0]));
                continue;
            }
            float left = frame[0], right = frame[1];
            if (n > 2) {
                float rest = 0.0f;
                for (std::size_t c = 2; c < n; ++c) rest += frame[c];
                rest /= float(n - 2);
                left = 0.7f * left + 0.3f * rest;
                right = 0.7f * right + 0.3f * rest;
            }
            out.push_back(to_s16(left));
            out.push_back(to_s16(right));
        }
    }

    std::unique_ptr<SNDFILE, SndfileCloser> file_;
    std::vector<float> block_;
    int source_channels_ = 0;
    int rate_ = 0;
    double duration_ = 0.0;
    bool cut_short_ = false;  // what comes before the cut still decodes
    bool seekable_ = false;
    bool mpeg_ = false;
    sf_count_t frames_ = 0;
    bool ended_ = false;
};

std::unique_ptr<AudioReaderBackend> open_sndfile_audio_reader(const std::string& file_path, std::string* error) {
    auto reader = std::make_unique<SndfileAudioReader>();
    const std::string failed = reader->open(file_path);
    if (failed.empty()) return reader;
    if (error) *error = failed;
    return nullptr;
}

}  // namespace

}  // namespace eng::audio

extern "C" __attribute__((visibility("default"))) const eng::audio::SoundReaderLibraryApi* eng_sound_reader_library_api() {
    static const eng::audio::SoundReaderLibraryApi api{eng::audio::SoundReaderLibraryApi::kVersion,
                                                       &eng::audio::open_sndfile_audio_reader};
    return &api;
}
