#include "engine/audio/audio_decoder.h"

#include "engine/platform/codec_library.h"

namespace eng::audio {

std::shared_ptr<const PcmBuffer> decode_audio_file(const std::string& file_path, std::string* error) {
    const codecs::CodecLibraryApi* codecs = platform::codec_library();
    if (!codecs) {
        if (error) *error = "no_codec_library";
        return nullptr;
    }
    return codecs->decode_audio_file(file_path, error);
}

std::unique_ptr<codecs::AudioReaderBackend> open_audio_reader(const std::string& file_path, std::string* error) {
    const codecs::CodecLibraryApi* codecs = platform::codec_library();
    if (!codecs) {
        if (error) *error = "no_codec_library";
        return nullptr;
    }
    return codecs->open_audio_reader(file_path, error);
}

}  // namespace eng::audio
