/*
 * Forwards the game's speech calls to one process-wide backend, made on first use and kept until
 * it is replaced. When the system engine is switched off or missing, the null backend fills the
 * slot, so the calls always have something to talk to. The lock covers making and replacing the
 * backend, not the calls made on it, so a backend must not be replaced while another thread uses
 * it.
 */
#include "engine/speech/text_to_speech.h"

#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/os/app_info.h"
#include "engine/os/system.h"

namespace eng::speech {

namespace {

std::mutex& backend_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<SpeechBackend>& backend_slot() {
    static std::unique_ptr<SpeechBackend> slot;
    return slot;
}

SpeechBackend& backend() {
    std::lock_guard lock(backend_mutex());
    auto& slot = backend_slot();
    if (!slot) {
        if (!system::env_switched_off(env_name("SPEECH"))) slot = make_system_speech_backend();
        if (!slot) slot = make_null_speech_backend();
    }
    return *slot;
}

// Brings the spellings to one form: "en-US" and "en_US" both become "en_us".
std::string normalised_language(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool language_matches(std::string_view voice_language, std::string_view language) {
    std::string voice = normalised_language(voice_language);
    std::string wanted = normalised_language(language);
    if (wanted.empty()) return false;
    // The underscore check keeps a prefix to whole parts: "en" matches "en_us" but not "eng", and
    // "en_us" does not match a plain "en" voice.
    return voice == wanted || (voice.size() > wanted.size() && voice.compare(0, wanted.size(), wanted) == 0 &&
                               voice[wanted.size()] == '_');
}

bool is_available() { return backend().is_available(); }
bool is_ready() { return backend().is_ready(); }

bool wait_until_ready(int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    SpeechBackend& engine = backend();
    while (!engine.is_ready()) {
        // Readiness is tested before the deadline, so a zero timeout still reports a ready engine;
        // one that is unavailable ends the wait early.
        if (!engine.is_available() || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<Voice> get_voices() { return backend().voices(); }

std::vector<Voice> get_voices_for_language(std::string_view language) {
    std::vector<Voice> matching;
    for (auto& voice : backend().voices())
        if (language_matches(voice.language, language)) matching.push_back(std::move(voice));
    return matching;
}

bool speak(const Utterance& utterance) {
    if (utterance.text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    return backend().speak(utterance);
}

bool speak(std::string text, std::string voice_id, int volume, double pitch, double rate, int utterance_id,
           bool interrupt) {
    return speak(Utterance{std::move(text), std::move(voice_id), volume, pitch, rate, utterance_id, interrupt});
}

void stop() { backend().stop(); }
bool is_speaking() { return backend().is_speaking(); }
int current_utterance_id() { return backend().current_utterance_id(); }

void set_backend(std::unique_ptr<SpeechBackend> replacement) {
    std::lock_guard lock(backend_mutex());
    backend_slot() = std::move(replacement);
}

// The emptied slot makes the next call build a backend afresh, asking about the environment switch
// again.
void reset_backend() { set_backend(nullptr); }

}  // namespace eng::speech
