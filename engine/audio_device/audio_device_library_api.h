// What the audio device module hands the engine: the platform's audio
// output over Qt Multimedia. A module of its own (engine/platform/
// engine_module.h), opened when the first sound plays, so Qt Multimedia and
// the sound server's libraries are not loaded at start.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_output.h"

namespace eng::audio {

// What the device pulls from: the engine's mixer.
struct MixFeed {
    std::function<void(float* out, int frames, int out_rate)> mix;  // interleaved stereo
    std::function<void(bool active)> set_device_active;
};

struct AudioDeviceLibraryApi {
    static constexpr const char* kFile = "libengine_audio_device.so";  // the CMake target engine_audio_device
    static constexpr const char* kEntry = "eng_audio_device_library_api";
    static constexpr int kVersion = 1;

    int version = kVersion;
    // nullptr when there is no usable output device.
    std::unique_ptr<AudioOutput> (*open_audio_output)(MixFeed feed);
};

}  // namespace eng::audio

extern "C" const eng::audio::AudioDeviceLibraryApi* eng_audio_device_library_api();
