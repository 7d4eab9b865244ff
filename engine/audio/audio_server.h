// The process's audio: its buses, its mixer and the output device. The device
// is opened on the first play; where there is none (a server, CI) players run
// on in game time and nothing waits for sound.
#pragma once

#include "engine/audio/audio_buses.h"
#include "engine/audio/audio_mixer.h"

namespace eng::audio {

AudioBuses& buses();
AudioMixer& mixer();

// Opens the default output device once; false when there is none, when it
// failed, or when output is switched off (the variable AUDIO=off under the
// program's environment prefix, see eng::app_info; or set_output_enabled).
bool ensure_output();
// Switching off closes the device; players go on in game time.
void set_output_enabled(bool enabled);

}  // namespace eng::audio
