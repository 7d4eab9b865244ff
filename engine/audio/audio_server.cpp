#include "engine/audio/audio_server.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_output.h"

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

bool output_switched_off_by_environment() {
    const char* value = std::getenv("QBK_AUDIO");
    if (!value) return false;
    std::string text = value;
    return text == "off" || text == "null" || text == "0";
}

}  // namespace

AudioBuses& buses() {
    static AudioBuses instance;
    return instance;
}

AudioMixer& mixer() {
    static AudioMixer instance(buses());
    return instance;
}

bool ensure_output() {
    OutputState& state = output_state();
    std::lock_guard lock(state.mutex);
    if (!state.tried && state.enabled && !output_switched_off_by_environment()) {
        state.tried = true;
        state.output = open_audio_output(mixer());
    }
    bool running = state.output && state.output->is_running();
    mixer().set_device_active(running);
    return running;
}

bool has_output() {
    OutputState& state = output_state();
    std::lock_guard lock(state.mutex);
    return state.output && state.output->is_running();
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
