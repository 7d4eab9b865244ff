/*
 * Answers which voice hints and which clip belong to a locale, and brings the voice services up at
 * start. Each lookup normalises the locale and then tries the exact key, its language and English,
 * so callers can pass any locale and still get an answer. The router fills its table in the
 * constructor and is usable before the bootstrap node has run. That node waits for a deferred
 * call, checks that the four services it needs are present, and reports either completion or the
 * first one missing.
 */
#include "game/services/voice_router.h"

#include "game/i18n/locale_code.h"
#include "game/services/accessibility_settings.h"
#include "game/services/audio_manager.h"
#include "game/services/global_lookup.h"
#include "game/services/services_contract.h"

namespace game::services {

// ---- router ----

VoiceRouter::VoiceRouter() { register_default_voices(*this); }

void VoiceRouter::bind_members(eng::ClassInfo& c) {
    // The default is for fallback_audio: a voice without a clip is left to system speech.
    c.method(contract::register_voice, &VoiceRouter::register_voice, {"locale", "tts_hints", "fallback_audio"}, {""});
    c.method(contract::has_locale, &VoiceRouter::has_locale, {"locale"});
    c.method(contract::get_voice_config, &VoiceRouter::get_voice_config, {"locale"});
    c.method(contract::get_tts_hints, &VoiceRouter::get_tts_hints, {"locale"});
    c.method(contract::get_fallback_audio, &VoiceRouter::get_fallback_audio, {"locale"});
    c.method(contract::resolve_locale, &VoiceRouter::resolve_locale, {"locale"});
}

void VoiceRouter::register_default_voices(VoiceRouter& router) {
    // Hints go from the most to the least specific, because the speech director takes the first
    // one that matches: "en-us" is sought before any other English voice.
    router.register_voice("en", {"en-us", "en-gb", "en"});
    router.register_voice("fa", {"fa-ir", "fa"});
    router.register_voice("ar", {"ar-sa", "ar-eg", "ar"});
    router.register_voice("zh", {"zh-cn", "zh-tw", "zh"});
    router.register_voice("ru", {"ru-ru", "ru"});
    router.register_voice("tr", {"tr-tr", "tr"});
}

void VoiceRouter::register_voice(const std::string& locale, const eng::PackedStringArray& hints,
                                 const std::string& fallback_audio) {
    // Replaces the whole row for that key, clip included. Registering only new hints therefore
    // drops an earlier clip.
    voices_.set(i18n::locale_key(locale), eng::Dictionary{{"tts_hints", hints}, {"fallback_audio", fallback_audio}});
}

// Leaves out the English fallback: a locale with neither its own row nor one for its language
// gives false here, though get_voice_config still answers it with the English row.
bool VoiceRouter::has_locale(const std::string& locale) const {
    const std::string key = i18n::locale_key(locale);
    return voices_.has(key) || voices_.has(i18n::locale_language(key));
}

// With the built-in rows "fa-IR" gives "fa", and "de" gives "en".
std::string VoiceRouter::resolve_locale(const std::string& locale) const {
    const std::string key = i18n::locale_key(locale);
    if (voices_.has(key)) return key;
    if (voices_.has(i18n::locale_language(key))) return i18n::locale_language(key);
    return kDefaultLocale;
}

eng::Dictionary VoiceRouter::get_voice_config(const std::string& locale) const {
    const std::string key = i18n::locale_key(locale);
    // The default is wrapped in std::string because all items of a braced list in a range-for must
    // have the same type.
    for (const std::string& name : {key, i18n::locale_language(key), std::string(kDefaultLocale)}) {
        const eng::Variant* row = voices_.find(name);
        // A row that is not a dictionary is passed over, and the search goes on with the next
        // name.
        if (row != nullptr && row->is_dictionary()) return row->as_dictionary();
    }
    return eng::Dictionary{{"tts_hints", eng::PackedStringArray{"en"}}, {"fallback_audio", ""}};
}

// Takes a packed string array or a plain array of strings. One entry of another type discards the
// whole list in favour of "en". An empty list is returned as it is, and the speech director then
// looks for an English voice.
eng::PackedStringArray VoiceRouter::get_tts_hints(const std::string& locale) const {
    const eng::Variant hints = get_voice_config(locale).get("tts_hints");
    if (hints.type() == eng::Variant::Type::PackedStringArray) return hints.as_packed_strings();
    if (hints.is_array()) {
        eng::PackedStringArray out;
        for (const eng::Variant& hint : hints.as_array()) {
            if (!hint.is_string()) return eng::PackedStringArray{"en"};
            out.push_back(hint.as_string());
        }
        return out;
    }
    return eng::PackedStringArray{"en"};
}

// An empty result means "no clip", and so does a value that is not a string.
std::string VoiceRouter::get_fallback_audio(const std::string& locale) const {
    const eng::Variant clip = get_voice_config(locale).get("fallback_audio", "");
    return clip.is_string() ? clip.as_string() : std::string();
}

// ---- bootstrap ----

void VoiceBootstrap::bind_members(eng::ClassInfo& c) {
    // Bound because _enter_tree defers the call by name.
    c.method(contract::bootstrap, &VoiceBootstrap::bootstrap);
    c.method(contract::is_ready, &VoiceBootstrap::is_ready);
    c.signal(contract::voice_bootstrap_started);
    c.signal(contract::voice_bootstrap_completed);
    c.signal(contract::voice_bootstrap_failed, {"reason"});
}

void VoiceBootstrap::_enter_tree() {
    if (scheduled_) return;
    scheduled_ = true;
    // Deferred so that services entering the tree in the same pass can be found when bootstrap
    // runs. scheduled_ keeps a second entry from running it again.
    call_deferred(contract::bootstrap);
}

void VoiceBootstrap::bootstrap() {
    emit_signal(contract::voice_bootstrap_started);
    auto* accessibility = find_global<AccessibilitySettings>(*this, AccessibilitySettings::kGlobalName);
    auto* audio = find_global<AudioManager>(*this, AudioManager::kGlobalName);
    // Looked up as a plain node, since only its presence matters here.
    eng::Node* director = find_global_node(*this, "SpeechDirector");
    auto* router = find_global<VoiceRouter>(*this, VoiceRouter::kGlobalName);
    // Names the first missing service only: without an audio manager and a router the reason is
    // "audio_manager_missing". Nothing has been set up by then.
    const char* missing = accessibility == nullptr ? "accessibility_settings_missing"
                          : audio == nullptr       ? "audio_manager_missing"
                          : director == nullptr    ? "speech_director_missing"
                          : router == nullptr      ? "voice_router_missing"
                                                   : nullptr;
    if (missing != nullptr) {
        emit_signal(contract::voice_bootstrap_failed, missing);
        return;
    }
    audio->bootstrap_defaults();
    accessibility->apply_settings();
    // Writes the built-in rows again. Rows under other keys stay; one registered earlier under a
    // built-in key is replaced.
    VoiceRouter::register_default_voices(*router);
    // Set before the signal, so listeners already see is_ready() as true.
    bootstrap_done_ = true;
    emit_signal(contract::voice_bootstrap_completed);
}

}  // namespace game::services
