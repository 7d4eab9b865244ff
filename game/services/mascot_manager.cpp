/*
 * Keeps a table of lines by message key and locale key, and plays the mascot's reactions from it.
 * Each reaction sets the state first and then speaks its line, so listeners hear of the new state
 * before the message; success and failure add a sound at the end. Speaking picks a text for the
 * locale, announces it by signals and passes it to the speech and analytics services. Those
 * services are looked up at each use and skipped when absent.
 */
#include "game/services/mascot_manager.h"

#include "engine/core/string_utils.h"
#include "game/i18n/locale_code.h"
#include "game/services/analytics_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/global_lookup.h"
#include "game/services/services_contract.h"
#include "game/services/speech_director.h"
#include "game/services/user_profile_manager.h"

namespace game::services {

// Only English texts are seeded, so other locales fall back to "en" until register_message adds a
// line. The four keys are the ones the reactions below speak by name; renaming one here alone
// would leave its reaction silent.
MascotManager::MascotManager()
    : lines_{{"welcome", eng::Dictionary{{"en", "Welcome to Quillbrook. Let us learn and grow together."}}},
             {"hint_corner", eng::Dictionary{{"en", "Start with the corner pieces."}}},
             {"great_job", eng::Dictionary{{"en", "Great job. You solved it well."}}},
             {"try_again", eng::Dictionary{{"en", "Do not give up. Try one more time."}}}} {}

void MascotManager::bind_members(eng::ClassInfo& c) {
    c.property("mascot_name", &MascotManager::mascot_name);
    c.property("current_state", &MascotManager::current_state);
    c.property("default_locale", &MascotManager::default_locale);
    c.method(contract::set_state, &MascotManager::set_state, {"state_name"});
    c.method(contract::register_message, &MascotManager::register_message, {"message_key", "locale", "text"});
    c.method(contract::speak_message, &MascotManager::speak_message, {"message_key", "locale"}, {""});
    c.method(contract::welcome, &MascotManager::welcome, {"locale"}, {""});
    c.method(contract::hint_corner, &MascotManager::hint_corner, {"locale"}, {""});
    c.method(contract::celebrate, &MascotManager::celebrate, {"locale"}, {""});
    c.method(contract::warn_try_again, &MascotManager::warn_try_again, {"locale"}, {""});
    c.method(contract::idle, &MascotManager::idle);
    c.method(contract::get_available_message_keys, &MascotManager::get_available_message_keys);
    c.signal(contract::mascot_message_requested, {"message_key", "locale"});
    c.signal(contract::mascot_message_spoken, {"message_key", "text", "locale"});
    c.signal(contract::mascot_state_changed, {"state_name"});
}

// Accepts any text, not just the kState constants, and emits the signal even when the state stays
// the same.
void MascotManager::set_state(const std::string& state_name) {
    current_state = state_name;
    emit_signal(contract::mascot_state_changed, state_name);
}

void MascotManager::register_message(const std::string& message_key, const std::string& locale,
                                     const std::string& text) {
    // A new message key starts from an empty dictionary, which becomes part of the table only
    // through the last set. For a known key the text of this locale is replaced and those of other
    // locales are kept.
    eng::Dictionary by_locale = lines_.get(message_key, eng::Dictionary()).as_dictionary();
    by_locale.set(i18n::locale_key(locale), text);
    lines_.set(message_key, by_locale);
}

// A locale that is not blank wins; otherwise the profile's locale is used, and "en" when there is
// no profile service. Both ways pass through locale_key, so the result has the form under which
// register_message files its texts.
std::string MascotManager::resolve_locale(const std::string& locale) const {
    if (!eng::trim(locale).empty()) return i18n::locale_key(locale);
    std::string profile_locale = "en";
    if (const auto* profile = find_global<UserProfileManager>(*this, UserProfileManager::kGlobalName)) {
        profile_locale = profile->get_profile_value("locale", "en").to_string();
    }
    return i18n::locale_key(profile_locale);
}

void MascotManager::speak_message(const std::string& message_key, const std::string& locale) {
    const std::string key = resolve_locale(locale);
    std::string line;
    if (const eng::Variant entry = lines_.get(message_key); entry.is_dictionary()) {
        // The search goes from the exact locale to its language and then to English, and stops at
        // the first entry present, even one with an empty text. An empty entry therefore silences
        // that locale instead of falling back to English.
        for (const std::string& candidate : {key, i18n::locale_language(key), std::string("en")}) {
            if (const eng::Variant* text = entry.as_dictionary().find(candidate)) {
                line = text->to_string();
                break;
            }
        }
    }
    // Sent before the check for an empty line, so listeners also learn of requests for unknown
    // keys; the spoken signal follows only when there is a text.
    emit_signal(contract::mascot_message_requested, message_key, key);
    if (line.empty()) return;
    if (auto* speech = find_global<SpeechDirector>(*this, SpeechDirector::kGlobalName)) {
        speech->speak(line, key, "mascot_" + message_key, 10);
    }
    // The locale sent is the one resolved for the request, not the one the text was found under: a
    // request for "fa" that falls back to English still carries the key for "fa".
    emit_signal(contract::mascot_message_spoken, message_key, line, key);
    if (auto* analytics = find_global<AnalyticsManager>(*this, contract::analytics_manager_global)) {
        analytics->track_event("mascot_message", eng::Dictionary{{"message_key", message_key}, {"locale", key}});
    }
}

void MascotManager::play_effect(const char* sfx_id) {
    if (auto* audio = find_global<AudioManager>(*this, AudioManager::kGlobalName)) audio->play_sfx(sfx_id);
}

void MascotManager::welcome(const std::string& locale) {
    set_state(kStateWelcome);
    speak_message("welcome", locale);
}

void MascotManager::hint_corner(const std::string& locale) {
    set_state(kStateHint);
    speak_message("hint_corner", locale);
}

// The sound does not depend on the line: without a text for "great_job" the state still changes
// and the applause is still asked for.
void MascotManager::celebrate(const std::string& locale) {
    set_state(kStateReward);
    speak_message("great_job", locale);
    play_effect("applause");
}

void MascotManager::warn_try_again(const std::string& locale) {
    set_state(kStateWarning);
    speak_message("try_again", locale);
    play_effect("wrong");
}

eng::Array MascotManager::get_available_message_keys() const {
    eng::Array keys;
    for (const auto& [key, value] : lines_) keys.push_back(key);
    return keys;
}

}  // namespace game::services
