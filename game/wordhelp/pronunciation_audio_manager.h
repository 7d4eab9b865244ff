// PronunciationAudioManager: lets the learner hear an English word. A
// packaged recording of the word comes first; without one, system speech
// says a short teaching line around it. Also speaks texts, plays the reward
// lines and stops speaking. Results: true when a clip or speech started (or
// a repeat was swallowed by the debounce), false when nothing could be said.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace eng {
class AudioStream;
class AudioStreamPlayer;
}  // namespace eng

namespace game::wordhelp {

class PronunciationAudioManager : public eng::Node {
    ENG_CLASS(PronunciationAudioManager, eng::Node)

public:
    static constexpr std::int64_t SPEAK_DEBOUNCE_MS = 650;

    bool debug_prints = true;
    std::string english_voice_root_path = "assets/audio/voice/en/";
    std::string kids_voice_root_path = "assets/audio/voice/kids/";
    std::string ui_voice_root_path = "assets/audio/voice/ui/";
    std::string rewards_root_path = "assets/audio/rewards/";
    bool enable_os_tts_fallback = true;
    std::string tts_language = "en";
    int tts_volume = 100;
    double tts_pitch = 1.0;
    double tts_rate = 0.62;
    double recorded_audio_volume_db = 4.0;
    bool prefer_female_tts_voice = true;
    std::vector<std::string> tts_voice_keywords{"female", "zira", "samantha", "victoria", "karen",
                                                "hazel",  "aria", "jenny",    "eva",      "susan"};

    bool speak_payload(const eng::Dictionary& payload);
    bool speak_word(const std::string& word, const std::string& locale_code = "en");
    bool speak_text(const std::string& text, const std::string& locale_code = "en");
    bool speak_sentence(const std::string& sentence) { return speak_text(sentence, "en"); }
    bool speak_repeat_for_word(const std::string& word);
    bool play_reward(const std::string& reward_name);
    bool play_great_job() { return play_reward("great_job"); }
    bool play_excellent() { return play_reward("excellent"); }
    bool play_amazing() { return play_reward("amazing"); }
    bool play_alphabet_master() { return play_reward("alphabet_master"); }
    void stop_speaking();

    std::string _best_tts_voice_id(const std::string& locale_code) const;
    eng::AudioStreamPlayer* player() const;
    std::size_t clip_cache_size() const { return _clip_cache.size(); }

protected:
    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void log_line(const std::string& line) const;
    bool _allow_speak(const std::string& signature);
    std::shared_ptr<eng::AudioStream> _load_word_stream(const std::string& clip_key, const std::string& locale_code);
    std::shared_ptr<eng::AudioStream> _load_stream_from_roots(const std::string& clip_key,
                                                              const std::vector<std::string>& roots);
    void _play_stream(const std::shared_ptr<eng::AudioStream>& stream);
    bool _speak_tts(const std::string& text, const std::string& locale_code = "en");
    eng::AudioStreamPlayer* _ensure_player();

    std::unordered_map<std::string, std::shared_ptr<eng::AudioStream>> _clip_cache;
    std::string _last_signature;
    std::int64_t _last_accepted_ms = 0;
};

}  // namespace game::wordhelp
