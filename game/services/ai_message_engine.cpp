/*
 * Turns a message key, a locale and a context into finished text, and on request into speech.
 * Requests meet in make_message, which normalises the locale, takes a variant list from
 * variants_for, picks one entry at random and fills its placeholders. The guidance, reward and
 * warning calls only fix the key, and speak_message adds the hand-over to the speech director.
 * They share templates_, a two-level dictionary that the constructor seeds with English rows and
 * register_template extends at run time.
 */
#include "game/services/ai_message_engine.h"

#include "engine/core/random.h"
#include "engine/core/string_utils.h"
#include "game/i18n/locale_code.h"
#include "game/services/accessibility_settings.h"
#include "game/services/global_lookup.h"
#include "game/services/message_fallback.h"
#include "game/services/services_contract.h"
#include "game/services/speech_director.h"
#include "game/services/user_profile_manager.h"

namespace game::services {

namespace {

// The list does not own its strings' array, it only refers to it. Rows brace-initialised in a
// static table keep that array for the whole run; a row built inside a function and copied out
// would be left dangling.
struct BuiltinTemplate {
    const char* key;
    std::initializer_list<const char*> english;
};

const BuiltinTemplate kBuiltin[] = {
    {"intro_welcome", {"Welcome to Quillbrook. Let us learn and grow together."}},
    {"puzzle_hint",
     {"Start with the corner pieces first.", "Look for matching edges and colors.",
      "Try grouping similar shapes together."}},
    {"reward_great_job",
     {"Great job. You solved it very well.", "Excellent work. Keep going.", "Well done. Your progress is strong."}},
    {"warning_try_again",
     {"Do not give up. Try again.", "Take a breath and try one more time.", "You are learning. Keep moving forward."}},
    {"daily_motivation",
     {"Every small step builds a stronger future.", "Practice and patience create success.",
      "Learning with hope creates real growth."}},
};

}  // namespace

// Writes templates_ directly, so no message_template_registered signal goes out for the built-in
// rows. The "en" key matters: it is the last one variants_for tries.
AIMessageEngine::AIMessageEngine() {
    for (const BuiltinTemplate& row : kBuiltin) {
        eng::Array variants;
        for (const char* text : row.english) variants.push_back(text);
        templates_.set(row.key, eng::Dictionary{{"en", variants}});
    }
}

// The second pair of braces holds defaults for the trailing arguments. They repeat the defaults in
// the class declaration, so change both together or calls by name and calls from C++ will differ.
void AIMessageEngine::bind_members(eng::ClassInfo& c) {
    c.method(contract::register_template, &AIMessageEngine::register_template, {"message_key", "locale", "variants"});
    c.method(contract::has_template, &AIMessageEngine::has_template, {"message_key", "locale"}, {"en"});
    c.method(contract::make_message, &AIMessageEngine::make_message, {"message_key", "locale", "context"},
             {"en", eng::Dictionary()});
    c.method(contract::make_guidance_message, &AIMessageEngine::make_guidance_message, {"locale", "puzzle_context"});
    c.method(contract::make_reward_message, &AIMessageEngine::make_reward_message, {"locale", "context"});
    c.method(contract::make_warning_message, &AIMessageEngine::make_warning_message, {"locale", "context"});
    c.method(contract::speak_message, &AIMessageEngine::speak_message, {"message_key", "locale", "context"},
             {"en", eng::Dictionary()});
    c.method(contract::get_registered_keys, &AIMessageEngine::get_registered_keys);
    c.signal(contract::message_generated, {"message_key", "locale", "text"});
    c.signal(contract::message_template_registered, {"message_key"});
    c.signal(contract::message_request_failed, {"message_key", "locale"});
}

// Replaces the whole variant list of one locale and leaves the key's other locales alone. For a
// new key the inner dictionary starts out as the empty default, which is not yet part of
// templates_, hence the write-back at the end.
void AIMessageEngine::register_template(const std::string& message_key, const std::string& locale,
                                        const eng::Array& variants) {
    if (eng::trim(message_key).empty()) return;
    eng::Dictionary by_locale = templates_.get(message_key, eng::Dictionary()).as_dictionary();
    by_locale.set(i18n::locale_key(locale), variants);
    templates_.set(message_key, by_locale);
    emit_signal(contract::message_template_registered, message_key);
}

eng::Array AIMessageEngine::variants_for(const std::string& message_key, const std::string& locale_key) const {
    const eng::Variant entry = templates_.get(message_key);
    if (!entry.is_dictionary()) return {};
    const eng::Dictionary& by_locale = entry.as_dictionary();
    // The first array found wins and lists are never merged: the exact locale, then its language,
    // then English. A key that has only "en" therefore serves every locale at the third step. An
    // empty array also counts as found and ends the search.
    for (const std::string& key : {locale_key, i18n::locale_language(locale_key), std::string("en")}) {
        if (const eng::Variant* variants = by_locale.find(key); variants != nullptr && variants->is_array()) {
            return variants->as_array();
        }
    }
    return {};
}

bool AIMessageEngine::has_template(const std::string& message_key, const std::string& locale) const {
    const eng::Variant entry = templates_.get(message_key);
    if (!entry.is_dictionary()) return false;
    const std::string key = i18n::locale_key(locale);
    const eng::Dictionary& by_locale = entry.as_dictionary();
    // Tries the same keys as variants_for but tests only for presence. The content fallback is not
    // asked, so make_message may still find a text after a false here.
    return by_locale.has(key) || by_locale.has(i18n::locale_language(key)) || by_locale.has("en");
}

std::string AIMessageEngine::make_message(const std::string& message_key, const std::string& locale,
                                          const eng::Dictionary& context) {
    const std::string key = i18n::locale_key(locale);
    const eng::Array variants = variants_for(message_key, key);
    std::string text;
    if (!variants.empty()) {
        // The upper bound is the size minus one: three puzzle hints give 0 to 2. The emptiness
        // test above must stay, since an empty list would ask for 0 to -1.
        text = variants[std::size_t(eng::global_rng().randi_range(0, std::int64_t(variants.size()) - 1))].to_string();
    } else {
        text = content_message_fallback(*this, message_key, key);
        if (text.empty()) {
            emit_signal(contract::message_request_failed, message_key, key);
            return message_key;
        }
    }
    // Template and content texts both pass through here. The signal then carries the filled text
    // and the normalised locale key, not the locale as the caller wrote it.
    text = fill_placeholders(text, context);
    emit_signal(contract::message_generated, message_key, key, text);
    return text;
}

std::string AIMessageEngine::make_guidance_message(const std::string& locale, const eng::Dictionary& puzzle_context) {
    eng::Dictionary context = puzzle_context;
    // A player_name given by the caller wins. The profile is asked only when there is none, and an
    // empty display name is left out instead of being set.
    if (!context.has("player_name")) {
        if (auto* profile = find_global<UserProfileManager>(*this, UserProfileManager::kGlobalName)) {
            const std::string name = profile->get_profile_value("display_name", "").to_string();
            if (!name.empty()) context.set("player_name", name);
        }
    }
    return make_message("puzzle_hint", locale, context);
}

std::string AIMessageEngine::make_reward_message(const std::string& locale, const eng::Dictionary& context) {
    return make_message("reward_great_job", locale, context);
}

std::string AIMessageEngine::make_warning_message(const std::string& locale, const eng::Dictionary& context) {
    return make_message("warning_try_again", locale, context);
}

std::string AIMessageEngine::speak_message(const std::string& message_key, const std::string& locale,
                                           const eng::Dictionary& context) {
    const std::string text = make_message(message_key, locale, context);
    auto* speech = find_global<SpeechDirector>(*this, SpeechDirector::kGlobalName);
    const auto* settings = find_global<AccessibilitySettings>(*this, AccessibilitySettings::kGlobalName);
    // Without a settings node the voice counts as on. The text is made before this test, so
    // message_generated is emitted and the text returned even when nothing is spoken.
    const bool voice_on = settings == nullptr || settings->voice_enabled;
    if (!text.empty() && speech != nullptr && voice_on) speech->speak(text, locale, "ai_" + message_key, 25);
    return text;
}

eng::Array AIMessageEngine::get_registered_keys() const {
    eng::Array keys;
    for (const auto& [key, value] : templates_) keys.push_back(key);
    return keys;
}

}  // namespace game::services
