/*
 * Turns guidance keys into text for the player and passes that text to speech or subtitles. A key
 * goes through the rule table to a message key, then to the message engine, with a content
 * fallback when that yields nothing. The hint, retry and success calls are fixed keys and
 * priorities on top of this path, while free text skips the rules and the message engine. The
 * other services are looked up by name on each call and may be absent; signals report each stage.
 */
#include "game/services/guidance_manager.h"

#include "engine/core/string_utils.h"
#include "game/i18n/locale_code.h"
#include "game/services/accessibility_settings.h"
#include "game/services/ai_message_engine.h"
#include "game/services/global_lookup.h"
#include "game/services/message_fallback.h"
#include "game/services/services_contract.h"
#include "game/services/speech_director.h"
#include "game/services/subtitle_manager.h"

namespace game::services {

// Two guidance keys share "puzzle_hint", so the start of a puzzle and its corner hint ask for the
// same message while their signals keep separate keys.
GuidanceManager::GuidanceManager()
    : rules_{{"intro_start", "intro_welcome"},
             {"puzzle_start", "puzzle_hint"},
             {"puzzle_corner_hint", "puzzle_hint"},
             {"puzzle_success", "reward_great_job"},
             {"puzzle_retry", "warning_try_again"}} {}

void GuidanceManager::bind_members(eng::ClassInfo& c) {
    // The defaults belong to the last parameters: here "en" and an empty dictionary stand for
    // locale and context, and the guidance key must be given.
    c.method(contract::request_guidance, &GuidanceManager::request_guidance, {"guidance_key", "locale", "context"},
             {"en", eng::Dictionary()});
    c.method(contract::speak_guidance, &GuidanceManager::speak_guidance,
             {"guidance_key", "locale", "context", "priority"}, {"en", eng::Dictionary(), 20});
    c.method(contract::show_guidance, &GuidanceManager::show_guidance, {"key_or_text", "locale", "context"},
             {"en", eng::Dictionary()});
    c.method(contract::hint_for_puzzle, &GuidanceManager::hint_for_puzzle, {"locale", "context"});
    c.method(contract::speak_puzzle_hint, &GuidanceManager::speak_puzzle_hint, {"locale", "context"});
    c.method(contract::speak_retry, &GuidanceManager::speak_retry, {"locale", "context"});
    c.method(contract::speak_success, &GuidanceManager::speak_success, {"locale", "context"});
    c.method(contract::register_rule, &GuidanceManager::register_rule, {"guidance_key", "message_key"});
    c.method(contract::get_rules, &GuidanceManager::get_rules);
    c.signal(contract::guidance_requested, {"guidance_key", "locale"});
    c.signal(contract::guidance_resolved, {"guidance_key", "text", "locale"});
    c.signal(contract::guidance_spoken, {"guidance_key", "text", "locale"});
}

std::string GuidanceManager::request_guidance(const std::string& guidance_key, const std::string& locale,
                                              const eng::Dictionary& context) {
    const std::string key = i18n::locale_key(locale);
    emit_signal(contract::guidance_requested, guidance_key, key);
    // A key without a rule is used as the message key itself: "puzzle_retry" becomes
    // "warning_try_again", while an unregistered key passes unchanged.
    const std::string message_key = rules_.get(guidance_key, guidance_key).to_string();
    std::string text;
    if (auto* messages = find_global<AIMessageEngine>(*this, contract::ai_message_engine_global)) {
        text = messages->make_message(message_key, key, context);
    }
    // Covers both a missing message engine and one that answers with blank text. The result may
    // still be blank, and the resolved signal is sent even then.
    if (eng::trim(text).empty()) text = content_message_fallback(*this, message_key, key);
    emit_signal(contract::guidance_resolved, guidance_key, text, key);
    return text;
}

std::string GuidanceManager::speak_guidance(const std::string& guidance_key, const std::string& locale,
                                            const eng::Dictionary& context, std::int64_t priority) {
    const std::string text = request_guidance(guidance_key, locale, context);
    if (eng::trim(text).empty()) return "";
    const auto* settings = find_global<AccessibilitySettings>(*this, AccessibilitySettings::kGlobalName);
    // Only settings that are present and have voice off stop the speech; without a settings node
    // it goes ahead. The text is returned either way, so the caller can still display it.
    if (settings != nullptr && !settings->voice_enabled) return text;
    if (auto* speech = find_global<SpeechDirector>(*this, SpeechDirector::kGlobalName)) {
        const std::string key = i18n::locale_key(locale);
        speech->speak(text, key, "guidance_" + guidance_key, int(priority));
        // Sent only when a speech director took the text, so listeners hear nothing when voice is
        // off.
        emit_signal(contract::guidance_spoken, guidance_key, text, key);
    }
    return text;
}

std::string GuidanceManager::show_guidance(const std::string& key_or_text, const std::string& locale,
                                           const eng::Dictionary& context) {
    // The argument is compared as given, before trimming, so a registered key with spaces around
    // it is treated as free text.
    if (rules_.has(key_or_text)) return speak_guidance(key_or_text, locale, context);
    const std::string text = eng::trim(key_or_text);
    if (text.empty()) return "";
    const std::string key = i18n::locale_key(locale);
    const auto* settings = find_global<AccessibilitySettings>(*this, AccessibilitySettings::kGlobalName);
    // Unlike spoken guidance, free text needs the settings node to be present before it is voiced
    // or subtitled.
    if (settings != nullptr && settings->voice_enabled) {
        if (auto* speech = find_global<SpeechDirector>(*this, SpeechDirector::kGlobalName)) {
            speech->speak(text, key, "guidance_free_text", 15);
        }
    }
    if (settings != nullptr && settings->subtitles_enabled) {
        if (auto* subtitles = find_global<SubtitleManager>(*this, SubtitleManager::kGlobalName)) {
            subtitles->show_subtitle(text);
        }
    }
    // Sent for free text that was not blank even if neither speech nor subtitles used it, under
    // the fixed key "free_text" rather than a guidance key.
    emit_signal(contract::guidance_spoken, "free_text", text, key);
    return text;
}

std::string GuidanceManager::hint_for_puzzle(const std::string& locale, const eng::Dictionary& context) {
    return request_guidance("puzzle_corner_hint", locale, context);
}

// Hint, retry and success pass priorities 30, 35 and 40, against 15 for free text; the speech
// director decides what they mean.
std::string GuidanceManager::speak_puzzle_hint(const std::string& locale, const eng::Dictionary& context) {
    return speak_guidance("puzzle_corner_hint", locale, context, 30);
}

std::string GuidanceManager::speak_retry(const std::string& locale, const eng::Dictionary& context) {
    return speak_guidance("puzzle_retry", locale, context, 35);
}

std::string GuidanceManager::speak_success(const std::string& locale, const eng::Dictionary& context) {
    return speak_guidance("puzzle_success", locale, context, 40);
}

void GuidanceManager::register_rule(const std::string& guidance_key, const std::string& message_key) {
    if (eng::trim(guidance_key).empty()) return;
    // Replaces an existing rule, including the built-in ones. Only the message key is trimmed; the
    // guidance key is stored as given, so later requests must spell it exactly the same.
    rules_.set(guidance_key, eng::trim(message_key));
}

}  // namespace game::services
