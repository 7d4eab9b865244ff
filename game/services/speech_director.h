// SpeechDirector: speaks short texts one after another from a queue. Each
// item shows its subtitle, then plays the recorded clip the voice router
// names for its locale, else speaks with the system's text-to-speech and
// ends after the estimated speaking time (words x 0.45 s, 1 to 14 s), else
// ends at once. Items with a positive priority go to the front.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace eng {
class AudioStreamPlayer;
}

namespace game::services {

class SpeechDirector : public eng::Node {
    ENG_CLASS(SpeechDirector, eng::Node)

    static constexpr const char* kGlobalName = "SpeechDirector";

    void speak(const std::string& text, const std::string& locale = "en", const std::string& message_id = "",
               int priority = 0);
    void speak_intro(const std::string& text, const std::string& locale, const std::string& message_id = "intro");
    void speak_hint(const std::string& text, const std::string& locale, const std::string& message_id = "hint");
    void repeat_last();
    void stop_all();
    bool is_busy() const { return speaking_; }
    int queue_size() const { return int(queue_.size()); }
    eng::Dictionary get_current_item() const { return current_; }

    static double speaking_seconds(const std::string& text);
    // The voice id chosen for the hints among the installed voices; empty when none.
    static std::string choose_voice(const eng::PackedStringArray& hints);

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void start_next();
    bool play_clip(const std::string& locale);
    bool speak_with_system(const std::string& text, const std::string& locale);
    void end_item();
    // Ends the item of `run` once its spoken time has passed, unless a newer item took over.
    eng::Task end_item_after(double seconds, std::uint64_t run);
    void on_player_finished();

    bool started_ = false;
    std::deque<eng::Dictionary> queue_;
    eng::Dictionary current_;
    bool speaking_ = false;
    eng::RunToken item_run_;  // ends the wait of an item that is no longer current
    std::string last_text_, last_locale_, last_id_;
    eng::AudioStreamPlayer* player_ = nullptr;
};

}  // namespace game::services
