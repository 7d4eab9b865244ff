// The platform's audio device, feeding from the mixer on a thread of its own.
#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"

namespace eng::audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool is_running() const = 0;
};

// nullptr when there is no usable output device, or no audio device module
// (engine/audio_device, opened here on the first call).
std::unique_ptr<AudioOutput> open_audio_output(AudioMixer& mixer);

}  // namespace eng::audio
