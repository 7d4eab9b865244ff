// What the sound reader module hands the engine: a reader of Ogg Vorbis, WAV
// and MP3 files over libsndfile. A module of its own (engine/platform/
// engine_module.h), opened by the first sound decoded, so libsndfile and its
// codec libraries are not loaded at start.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_reader.h"

namespace eng::audio {

struct SoundReaderLibraryApi {
    static constexpr const char* kFile = "libengine_sound_reader.so";  // the CMake target engine_sound_reader
    static constexpr const char* kEntry = "eng_sound_reader_library_api";
    static constexpr int kVersion = 2;

    int version = kVersion;
    // See eng::audio::open_audio_reader.
    std::unique_ptr<AudioReaderBackend> (*open_audio_reader)(const std::string& file_path, std::string* error);
};

}  // namespace eng::audio

extern "C" const eng::audio::SoundReaderLibraryApi* eng_sound_reader_library_api();
