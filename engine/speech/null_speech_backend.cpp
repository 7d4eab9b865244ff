/*
 * Answers each speech call at once without speaking; as it is neither ready nor available,
 * wait_until_ready gives up without sleeping.
 */
#include "engine/speech/speech_backend.h"

namespace eng::speech {

namespace {

class NullSpeechBackend final : public SpeechBackend {
public:
    bool is_available() const override { return false; }
    bool is_ready() const override { return false; }
    std::vector<Voice> voices() const override { return {}; }
    bool speak(const Utterance&) override { return false; }
    void stop() override {}
    bool is_speaking() const override { return false; }
    // Not 0, which is the default id of an Utterance.
    int current_utterance_id() const override { return -1; }
};

}  // namespace

std::unique_ptr<SpeechBackend> make_null_speech_backend() { return std::make_unique<NullSpeechBackend>(); }

}  // namespace eng::speech
