// System text-to-speech for the game: voices, speak, stop. Main thread only;
// calls return at once and speech goes on in the background. Without a
// speech engine the voice list is empty and speak reports false. The
// environment variable SPEECH=off under the program's prefix (eng::app_info)
// selects the silent backend.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/speech/speech_backend.h"

namespace eng::speech {

bool is_available();
bool is_ready();
// Waits up to timeout_ms for the voice list (the engine starts in the
// background); true when it is known.
bool wait_until_ready(int timeout_ms);

std::vector<Voice> get_voices();
// Voices whose language is `language` ("en" matches en, en_US, en-GB; case
// and "-" or "_" do not matter), in the engine's order.
std::vector<Voice> get_voices_for_language(std::string_view language);

bool speak(const Utterance& utterance);
bool speak(std::string text, std::string voice_id = {}, int volume = 100, double pitch = 1.0, double rate = 1.0,
           int utterance_id = 0, bool interrupt = false);
void stop();
bool is_speaking();
int current_utterance_id();

// Replaces the backend (tests, or a setting that turns speech off).
void set_backend(std::unique_ptr<SpeechBackend> backend);
// Back to the platform's engine (or the null one), created on next use.
void reset_backend();

// Whether a voice's language is the asked language ("en" for "en_US").
bool language_matches(std::string_view voice_language, std::string_view language);

}  // namespace eng::speech
