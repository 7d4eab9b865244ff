/*
 * Holds the process-wide buses, mixer and output device, each created on first use. A mutex guards
 * the device state, and both functions that change it also tell the mixer whether a device now
 * moves the voices.
 */
#include "engine/audio/audio_server.h"

#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/os/app_info.h"
#include "engine/os/system.h"

namespace eng::audio {

namespace {

struct OutputState {
    std::mutex mutex;
    std::unique_ptr<AudioOutput> output;
    bool tried = false;
    bool enabled = true;
};

OutputState& output_state() {
    static OutputState state;
    return state;
}

}  // namespace

AudioBuses& buses() {
    static AudioBuses instance;
    return instance;
}

AudioMixer& mixer() {
    // Calling buses() here completes the buses first, so they are destroyed after the mixer that
    // refers to them.
    static AudioMixer instance(buses());
    return instance;
}

bool ensure_output() {
    OutputState& state = output_state();
    std::lock_guard lock(state.mutex);
    // A failed open is not repeated on later calls, but being switched off leaves `tried` unset.
    if (!state.tried && state.enabled && !system::env_switched_off(env_name("AUDIO"))) {
        state.tried = true;
        state.output = open_audio_output(mixer());
    }
    // Checked on each call, so voices return to game time once a stopped device is noticed.
    bool running = state.output && state.output->is_running();
    mixer().set_device_active(running);
    return running;
}

void set_output_enabled(bool enabled) {
    OutputState& state = output_state();
    std::lock_guard lock(state.mutex);
    state.enabled = enabled;
    if (!enabled) {
        state.output.reset();
        mixer().set_device_active(false);
    } else {
        state.tried = false;
    }
}

}  // namespace eng::audio
