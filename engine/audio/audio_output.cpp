/*
 * Links the mixer to the audio device module through two callbacks, one pulling frames and one
 * reporting activity. Both hold the mixer by reference, so it must outlive their use.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio_device/audio_device_library_api.h"
#include "engine/platform/engine_module.h"

namespace eng::audio {

std::unique_ptr<AudioOutput> open_audio_output(AudioMixer& mixer) {
    const auto* device = platform::module_table<AudioDeviceLibraryApi>("[Audio] No sound output");
    if (!device) return nullptr;
    return device->open_audio_output(
        {[&mixer](float* out, int frames, int out_rate) { mixer.mix(out, frames, out_rate); },
         [&mixer](bool active) { mixer.set_device_active(active); }});
}

}  // namespace eng::audio
