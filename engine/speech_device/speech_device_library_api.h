// What the speech device module hands the engine: the system's voices over
// Qt TextToSpeech. A module of its own (engine/platform/engine_module.h),
// opened when the game first asks for a voice, so Qt TextToSpeech is not
// loaded at start.
#pragma once

#include <memory>

#include "engine/speech/speech_backend.h"

namespace eng::speech {

struct SpeechDeviceLibraryApi {
    static constexpr const char* kFile = "libengine_speech_device.so";  // the CMake target engine_speech_device
    static constexpr const char* kEntry = "eng_speech_device_library_api";
    static constexpr int kVersion = 1;

    int version = kVersion;
    // nullptr when the platform has no speech engine.
    std::unique_ptr<SpeechBackend> (*make_system_speech_backend)();
};

}  // namespace eng::speech

extern "C" const eng::speech::SpeechDeviceLibraryApi* eng_speech_device_library_api();
