#include "engine/audio/audio_decoder.h"

#include <algorithm>

#include "engine/platform/engine_module.h"
#include "engine/sound_reader/sound_reader_library_api.h"

namespace eng::audio {

namespace {

// Sounds longer than this are refused rather than decoded into memory.
constexpr double kMaxSeconds = 30.0 * 60.0;

std::shared_ptr<const PcmBuffer> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::unique_ptr<AudioReaderBackend> open_audio_reader(const std::string& file_path, std::string* error) {
    const auto* reader = platform::module_table<SoundReaderLibraryApi>("[Audio] Sounds cannot be decoded");
    if (!reader) {
        if (error) *error = "no_sound_reader";
        return nullptr;
    }
    return reader->open_audio_reader(file_path, error);
}

std::shared_ptr<const PcmBuffer> decode_audio(AudioReaderBackend& reader, std::string* error) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->mix_rate = reader.mix_rate();
    pcm->channels = reader.channels();
    const std::size_t max_frames = std::size_t(kMaxSeconds * pcm->mix_rate);
    // Room for the whole sound at once, as long as the file says it is, so
    // the samples are not copied over and over and hold no spare room.
    if (reader.duration() > 0) {
        pcm->samples.reserve(std::min(max_frames, std::size_t(reader.duration() * 1.01 * pcm->mix_rate)) *
                             std::size_t(pcm->channels));
    }
    constexpr std::size_t kBlockFrames = 16384;
    while (!reader.at_end()) {
        if (!reader.read(pcm->samples, kBlockFrames)) return fail(error, "bad_audio_data");
        if (pcm->frame_count() > max_frames) return fail(error, "too_long");
    }
    if (pcm->samples.empty()) return fail(error, "no_samples");
    if (pcm->samples.capacity() > pcm->samples.size() + pcm->samples.size() / 32) pcm->samples.shrink_to_fit();
    return pcm;
}

std::shared_ptr<const PcmBuffer> decode_audio_file(const std::string& file_path, std::string* error) {
    std::unique_ptr<AudioReaderBackend> reader = open_audio_reader(file_path, error);
    return reader ? decode_audio(*reader, error) : nullptr;
}

}  // namespace eng::audio
