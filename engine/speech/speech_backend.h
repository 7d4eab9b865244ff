// What a text-to-speech engine offers the speech service. The system backend
// talks to the platform's speech engine on a thread of its own; the null
// backend stands in where there is none.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng::speech {

struct Voice {
    std::string id;        // pass back to speak
    std::string name;      // the engine's own name
    std::string language;  // locale code, "en_US"
};

struct Utterance {
    std::string text;
    std::string voice_id;  // empty: the engine's default voice
    int volume = 100;      // 0..100
    double pitch = 1.0;    // 0..2, 1 is the voice's own
    double rate = 1.0;     // 0.1..10, 1 is normal speed
    int utterance_id = 0;
    bool interrupt = false;  // stop what is being said; otherwise queue after it
};

class SpeechBackend {
public:
    virtual ~SpeechBackend() = default;
    virtual bool is_available() const = 0;  // an engine exists (it may still be starting)
    virtual bool is_ready() const = 0;      // voices are known
    virtual std::vector<Voice> voices() const = 0;
    virtual bool speak(const Utterance& utterance) = 0;  // false when nothing will be said
    virtual void stop() = 0;                             // also drops queued utterances
    virtual bool is_speaking() const = 0;
    virtual int current_utterance_id() const = 0;        // -1 when silent
};

std::unique_ptr<SpeechBackend> make_null_speech_backend();
// nullptr when the platform has no speech engine.
std::unique_ptr<SpeechBackend> make_system_speech_backend();

}  // namespace eng::speech
