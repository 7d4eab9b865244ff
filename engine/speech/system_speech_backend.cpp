// The system's voices come from the speech device module, opened on the first
// call, so a start that says nothing does not load Qt TextToSpeech.
#include "engine/platform/engine_module.h"
#include "engine/speech/speech_backend.h"
#include "engine/speech_device/speech_device_library_api.h"

namespace eng::speech {

std::unique_ptr<SpeechBackend> make_system_speech_backend() {
    const auto* device = platform::module_table<SpeechDeviceLibraryApi>("[Speech] No system voices");
    return device ? device->make_system_speech_backend() : nullptr;
}

}  // namespace eng::speech
