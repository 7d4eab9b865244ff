/*
 * Runs a queue of texts through one speaking slot. speak queues an item, start_next takes the
 * front one and tries a clip and then system speech, and end_item closes it and calls start_next
 * again. A clip ends through the player's finished signal, system speech through a timed wait.
 * speaking_ marks the slot as taken, and item_run_ numbers the items so that a wait left over from
 * an older one is recognised. Listeners may call back in while a signal goes out, so the code
 * checks its state again after some of them.
 */
#include "game/services/speech_director.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/math_types.h"
#include "engine/core/string_utils.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/speech/text_to_speech.h"
#include "game/i18n/locale_code.h"
#include "game/services/audio_manager.h"
#include "game/services/global_lookup.h"
#include "game/services/services_contract.h"
#include "game/services/subtitle_manager.h"
#include "game/services/voice_router.h"

namespace game::services {

namespace {

// Callbacks this component binds and reaches only itself.
namespace own {
constexpr eng::MethodName on_player_finished{"_on_player_finished"};
}  // namespace own

}  // namespace

void SpeechDirector::bind_members(eng::ClassInfo& c) {
    // The last braces give defaults for the trailing parameters: here locale, message_id and
    // priority. They repeat the defaults in the header, so change both together.
    c.method(contract::speak, &SpeechDirector::speak, {"text", "locale", "message_id", "priority"}, {"en", "", 0});
    c.method(contract::speak_intro, &SpeechDirector::speak_intro, {"text", "locale", "message_id"}, {"intro"});
    c.method(contract::speak_hint, &SpeechDirector::speak_hint, {"text", "locale", "message_id"}, {"hint"});
    c.method(contract::repeat_last, &SpeechDirector::repeat_last);
    c.method(contract::stop_all, &SpeechDirector::stop_all);
    c.method(contract::is_busy, &SpeechDirector::is_busy);
    c.method(contract::queue_size, &SpeechDirector::queue_size);
    // Bound because _enter_tree connects the player's finished signal to it by name.
    c.method(own::on_player_finished, &SpeechDirector::on_player_finished);
    c.signal(contract::speech_started, {"message_id", "text", "locale"});
    c.signal(contract::speech_finished, {"message_id"});
    c.signal(contract::speech_stopped);
    c.signal(contract::queue_changed, {"size"});
}

// Two words give 0.9 s and are raised to 1, ten give 4.5 s, and 32 give 14.4 s, cut to 14.
double SpeechDirector::speaking_seconds(const std::string& text) {
    return eng::clamp_value(SubtitleManager::word_count(text) * 0.45, 1.0, 14.0);
}

// The order of the hints outranks the order of the voices: each hint is tried on every voice
// before the next hint. With hints "fa-ir", "fa" and voices "en_US", "fa_IR", the first hint finds
// the second voice. A hint matches anywhere in the tag and is only lower-cased, so it must be
// written with hyphens.
std::string SpeechDirector::choose_voice(const eng::PackedStringArray& hints) {
    const std::vector<eng::speech::Voice> voices = eng::speech::get_voices();
    if (voices.empty()) return {};
    // A voice is known by its language tag in lower case with hyphens ("en-us").
    auto identifier = [](const eng::speech::Voice& voice) {
        std::string id = eng::to_lower(voice.language);
        std::replace(id.begin(), id.end(), '_', '-');
        return id;
    };
    for (const std::string& hint : hints) {
        const std::string wanted = eng::to_lower(hint);
        for (const eng::speech::Voice& voice : voices) {
            if (eng::contains(identifier(voice), wanted)) return voice.id;
        }
    }
    // No hint matched: any English voice is preferred to the first one installed.
    for (const eng::speech::Voice& voice : voices) {
        if (eng::contains(identifier(voice), "en")) return voice.id;
    }
    return voices.front().id;
}

void SpeechDirector::_enter_tree() {
    // A node can enter the tree more than once; without this guard each entry would add another
    // player and another connection.
    if (started_) return;
    started_ = true;
    player_ = new eng::AudioStreamPlayer();
    player_->set_name("SpeechDirectorPlayer");
    player_->set_bus("Master");
    add_child(player_);
    player_->connect(eng::signals::finished, this, own::on_player_finished);
}

// Blank text is dropped without a signal. The item is queued even when the director is idle, so
// start_next is the one place that begins speech.
void SpeechDirector::speak(const std::string& text, const std::string& locale, const std::string& message_id,
                           int priority) {
    const std::string trimmed = eng::trim(text);
    if (trimmed.empty()) return;
    eng::Dictionary item{{"text", trimmed},
                         {"locale", i18n::locale_key(locale)},
                         {"id", message_id},
                         {"priority", priority}};
    // Only the sign of the priority counts. Of two positive items that wait, the one added later
    // is spoken first, whatever their numbers; the item being spoken is not interrupted.
    if (priority > 0) {
        queue_.push_front(item);
    } else {
        queue_.push_back(item);
    }
    // On an idle director, listeners get size 1 here and then 0 once start_next has taken the
    // item.
    emit_signal(contract::queue_changed, queue_size());
    if (!speaking_) start_next();
}

void SpeechDirector::speak_intro(const std::string& text, const std::string& locale, const std::string& message_id) {
    speak(text, locale, message_id, 100);
}

void SpeechDirector::speak_hint(const std::string& text, const std::string& locale, const std::string& message_id) {
    speak(text, locale, message_id, 50);
}

// Queues the item that was started last, even if it is still being spoken. stop_all leaves the
// last_ fields alone, so a repeat also works after a stop.
void SpeechDirector::repeat_last() {
    if (last_text_.empty()) return;
    speak(last_text_, last_locale_, last_id_, 200);
}

// Must be called only when no item is being spoken, since it overwrites current_. An empty queue
// leaves the director idle.
void SpeechDirector::start_next() {
    if (queue_.empty()) {
        speaking_ = false;
        current_ = eng::Dictionary();
        emit_signal(contract::queue_changed, 0);
        return;
    }
    speaking_ = true;
    current_ = queue_.front();
    queue_.pop_front();
    // A new number makes the waits of all earlier items stale. It is kept in a local to compare
    // after the signals.
    const std::uint64_t run = item_run_.begin();
    emit_signal(contract::queue_changed, queue_size());
    // Copied to locals because a listener may replace or clear current_ before these values are
    // used for the last time.
    const std::string text = current_.get("text").to_string();
    const std::string locale = current_.get("locale").to_string();
    const std::string id = current_.get("id").to_string();
    last_text_ = text;
    last_locale_ = locale;
    last_id_ = id;
    if (auto* subtitles = find_global<SubtitleManager>(*this, SubtitleManager::kGlobalName)) {
        subtitles->show_subtitle(text);
    }
    emit_signal(contract::speech_started, id, text, locale);
    // A listener that called stop_all has ended this item already.
    if (!item_run_.is_current(run)) return;
    if (play_clip(locale)) return;
    if (speak_with_system(text, locale)) return;
    // Neither way could start, so the item ends in this same call. end_item calls start_next, so
    // several such items can run through the queue as nested calls.
    end_item();
}

// False means that nothing is playing and system speech should be tried. That is the usual path
// for the router's built-in rows, which name no clip.
bool SpeechDirector::play_clip(const std::string& locale) {
    auto* router = find_global<VoiceRouter>(*this, VoiceRouter::kGlobalName);
    if (router == nullptr || player_ == nullptr) return false;
    const std::string path = router->get_fallback_audio(locale);
    if (path.empty()) return false;
    std::shared_ptr<eng::AudioStream> clip = load_packaged_audio(path);
    if (!clip) return false;
    player_->set_stream(clip);
    player_->play();
    // Asked of the player rather than assumed: an item counted as playing without a running clip
    // would wait for a finished signal that may not come.
    return player_->is_playing();
}

bool SpeechDirector::speak_with_system(const std::string& text, const std::string& locale) {
    if (!eng::speech::is_available() || get_tree() == nullptr) return false;
    auto* router = find_global<VoiceRouter>(*this, VoiceRouter::kGlobalName);
    // Without a router the locale is ignored and an English voice is sought.
    const eng::PackedStringArray hints = router != nullptr ? router->get_tts_hints(locale) : eng::PackedStringArray{"en"};
    const std::string voice = choose_voice(hints);
    if (voice.empty()) return false;
    // Silences an earlier utterance that has outlasted its estimated time, so that it does not
    // hold up or overlap this one.
    eng::speech::stop();
    eng::speech::speak(text, voice, 100, 1.0, 1.0, 0);
    // The wait runs on its own and this call returns at once. The number passed is the one
    // start_next has just begun.
    end_item_after(speaking_seconds(text), item_run_.current());
    return true;
}

eng::Task SpeechDirector::end_item_after(double seconds, std::uint64_t run) {
    co_await eng::seconds(this, seconds);
    // Both checks are needed: after end_item with an empty queue the number is still current but
    // speaking_ is false, and after a newer item has begun speaking_ is true but the number
    // differs.
    if (speaking_ && item_run_.is_current(run)) end_item();
}

void SpeechDirector::on_player_finished() {
    if (speaking_) end_item();
}

void SpeechDirector::end_item() {
    if (auto* subtitles = find_global<SubtitleManager>(*this, SubtitleManager::kGlobalName)) {
        subtitles->clear_subtitle();
    }
    // The id is read before current_ is reset, and the slot is freed before the signal, so a
    // listener sees is_busy() as false and its speak() can start at once.
    const std::string id = current_.get("id", "").to_string();
    speaking_ = false;
    current_ = eng::Dictionary();
    emit_signal(contract::speech_finished, id);
    // A listener may already have started an item of its own with speak().
    if (!speaking_) start_next();
}

// Drops the current item and all waiting ones. Listeners get speech_stopped and no speech_finished
// for the item cut off.
void SpeechDirector::stop_all() {
    queue_.clear();
    current_ = eng::Dictionary();
    // Cleared before the player is stopped, so a finished signal sent while stopping finds nothing
    // to end and cannot start another item.
    speaking_ = false;
    item_run_.end_all();
    if (player_ != nullptr && player_->is_playing()) player_->stop();
    if (eng::speech::is_available() && eng::speech::is_speaking()) eng::speech::stop();
    if (auto* subtitles = find_global<SubtitleManager>(*this, SubtitleManager::kGlobalName)) {
        subtitles->clear_subtitle();
    }
    emit_signal(contract::queue_changed, 0);
    emit_signal(contract::speech_stopped);
}

}  // namespace game::services
