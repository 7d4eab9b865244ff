/*
 * Shows intro lines by key in a subtitle and a speaker label, and times each played line from its
 * word count. Entering the tree finds the labels, voice nodes and localisation service, fills a
 * built-in table and settles the language; later service signals feed the same set_locale. Text
 * comes from the service first and the table second, and show_line writes it for both the plain
 * and the timed path. The language_ field is shared state: it picks the table column and the text
 * direction.
 */
#include "game/intro/dialogue_system.h"

#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/scene/callable.h"
#include "game/i18n/i18n_contract.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_dialogue_table.h"
#include "game/intro/intro_node_search.h"

namespace game::intro {

namespace {

namespace own {
inline constexpr eng::KeyName actor{"actor"};
inline constexpr eng::KeyName text{"text"};
}  // namespace own

constexpr std::string_view kOpeningKey = "squirrel_opening";
constexpr std::array<std::string_view, 3> kTableLanguages{"en", "fa", "ar"};
// Compared with the reduced language, so entries must be lower case without a region. The list is
// separate from game::i18n::is_rtl_language; a language added there does not change the layout
// here.
constexpr std::array<std::string_view, 6> kRtlLanguages{"fa", "ar", "ur", "he", "ps", "sd"};
constexpr std::array<std::string_view, 6> kCleanedPrefixes{"Level", "level", "LEVEL", "Girl", "girl", "GIRL"};
constexpr double kSecondsPerWord = 0.38;
constexpr double kShortestLine = 1.6;

eng::Dictionary same_in_every_language(std::string_view value) {
    eng::Dictionary columns;
    for (std::string_view language : kTableLanguages) columns.set(language, std::string(value));
    return columns;
}

eng::Label* plain_label(eng::Node* node) { return dynamic_cast<eng::Label*>(node); }

}  // namespace

void DialogueSystem::bind_members(eng::ClassInfo& c) {
    c.property("subtitle_label_path", &DialogueSystem::subtitle_label_path);
    c.property("actor_name_label_path", &DialogueSystem::actor_name_label_path);
    c.property("voice_squirrel_path", &DialogueSystem::voice_squirrel_path);
    c.property("voice_farmer_path", &DialogueSystem::voice_farmer_path);
    c.property("i18n_service_path", &DialogueSystem::i18n_service_path);
    c.property("default_language", &DialogueSystem::default_language);
    c.property("fallback_language", &DialogueSystem::fallback_language);
    c.property("debug_prints", &DialogueSystem::debug_prints);
    c.property("voice_playback_enabled", &DialogueSystem::voice_playback_enabled);
    c.method(contract::play_dialogue, &DialogueSystem::play_dialogue, {"dialogue_key"});
    c.method(contract::show_dialogue_text, &DialogueSystem::show_dialogue_text, {"dialogue_key"});
    c.method(contract::play_line, &DialogueSystem::play_line, {"dialogue_key"}, {std::string()});
    c.method(contract::play_intro_dialogue, &DialogueSystem::play_line, {"dialogue_key"}, {std::string()});
    c.method(contract::set_locale, &DialogueSystem::set_locale, {"locale_code"});
    c.method(contract::get_locale, &DialogueSystem::get_locale);
    c.method(contract::get_current_locale, &DialogueSystem::get_locale);
    c.method(contract::is_voice_playing, &DialogueSystem::is_voice_playing, {"dialogue_key"});
    c.signal(contract::dialogue_started, {"dialogue_key"});
    c.signal(contract::dialogue_finished, {"dialogue_key"});
    c.signal(contract::locale_changed, {"new_locale"});
}

// The order matters: connect_i18n and detect_language both read the service that
// bind_collaborators finds, and detect_language already writes to the labels through set_locale.
void DialogueSystem::_enter_tree() {
    if (!table_.empty()) return;  // binds once, on the first entry
    bind_collaborators();
    build_table();
    connect_i18n();
    detect_language();
    apply_text_direction();
}

void DialogueSystem::bind_collaborators() {
    // A node found under a label's name that is not a plain label leaves the label unbound.
    subtitle_label_ = plain_label(find_collaborator(*this, subtitle_label_path, {"Subtitle", "IntroSubtitle", "SubtitleLabel"}));
    actor_name_label_ = plain_label(find_collaborator(*this, actor_name_label_path, {"ActorName"}));
    voice_squirrel_ = find_collaborator(*this, voice_squirrel_path, {"Voice_Squirrel"});
    voice_farmer_ = find_collaborator(*this, voice_farmer_path, {"Voice_Farmer"});
    i18n_service_ = find_collaborator(*this, i18n_service_path,
                                      {"QbkI18nService", "QBK_I18nService", "I18nService", "IntroLocaleService", "I18NCore"});
}

void DialogueSystem::build_table() {
    for (const IntroDialogueLine& line : intro_dialogue_lines()) {
        table_.set(line.key, eng::Dictionary{{own::actor, same_in_every_language(line.speaker)},
                                             {own::text, same_in_every_language(line.text)}});
    }
}

// Both signals are optional, so a service that has only one, or neither, still works. The lambdas
// drop the second argument and pass on the locale.
void DialogueSystem::connect_i18n() {
    eng::Node* service = i18n_service_.get();
    if (service == nullptr) return;
    if (service->has_signal(i18n::contract::locale_changed)) {
        service->connect(i18n::contract::locale_changed,
                         eng::Callable::from(this, [this](const std::string& locale, bool) { set_locale(locale); }));
    }
    if (service->has_signal(i18n::contract::translations_loaded)) {
        service->connect(i18n::contract::translations_loaded,
                         eng::Callable::from(this, [this](const std::string& locale, int) { set_locale(locale); }));
    }
}

// Asks the service under two method names, then the engine's translation locale, then the device
// language. A blank answer moves on to the next source, and if all are blank set_locale applies
// its own fallback.
void DialogueSystem::detect_language() {
    std::string locale;
    if (eng::Node* service = i18n_service_.get()) {
        for (eng::MethodName method : {i18n::contract::get_current_locale, contract::get_locale}) {
            if (!service->has_method(method)) continue;
            locale = eng::trim(service->call(method).to_string());
            if (!locale.empty()) break;
        }
    }
    if (locale.empty()) locale = eng::trim(eng::system::translation_locale());
    if (locale.empty()) locale = eng::system::device_language();
    set_locale(locale);
}

// Cuts at the first underscore, then at the first hyphen, so fa_IR gives fa and zh-Hans_CN goes
// through zh-hans to zh. Without a separator find returns npos and substr keeps the whole text.
std::string DialogueSystem::reduce_locale(const std::string& code) {
    std::string language = eng::to_lower(eng::trim(code));
    for (std::string_view separator : {"_", "-"}) {
        language = language.substr(0, language.find(separator));
    }
    return language;
}

bool DialogueSystem::is_rtl_language(const std::string& language) {
    return std::find(kRtlLanguages.begin(), kRtlLanguages.end(), language) != kRtlLanguages.end();
}

// Does not compare with the old language, so a repeated call signals again. Listeners get the
// reduced code: ar-EG arrives as ar. language_ must be set before apply_text_direction, which
// reads it.
void DialogueSystem::set_locale(const std::string& locale_code) {
    std::string language = reduce_locale(locale_code);
    if (language.empty()) language = reduce_locale(fallback_language);
    if (language.empty()) language = "en";
    language_ = language;
    apply_text_direction();
    emit_signal(contract::locale_changed, language_);
    log("Locale set to: " + language_);
}

void DialogueSystem::apply_text_direction() {
    const bool rtl = is_rtl_language(language_);
    const auto direction = rtl ? eng::Control::LAYOUT_DIRECTION_RTL : eng::Control::LAYOUT_DIRECTION_LTR;
    if (eng::Label* subtitle = subtitle_label()) {
        subtitle->set_layout_direction(direction);
        subtitle->set_horizontal_alignment(rtl ? eng::Control::HORIZONTAL_ALIGNMENT_RIGHT
                                               : eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    }
    if (eng::Label* name = actor_name_label()) {
        name->set_layout_direction(direction);
        name->set_horizontal_alignment(rtl ? eng::Control::HORIZONTAL_ALIGNMENT_RIGHT
                                           : eng::Control::HORIZONTAL_ALIGNMENT_LEFT);
    }
}

eng::Label* DialogueSystem::subtitle_label() const { return subtitle_label_.get(); }
eng::Label* DialogueSystem::actor_name_label() const { return actor_name_label_.get(); }

std::string DialogueSystem::i18n_text(const eng::MethodName& method, const std::string& key) const {
    eng::Node* service = i18n_service_.get();
    if (service == nullptr || !service->has_method(method)) return {};
    std::string text = service->call(method, key, std::string(), std::string()).to_string();
    // An answer equal to the key counts as a miss, so the caller can try the next source instead
    // of showing a raw key.
    return text == key ? std::string() : text;
}

std::string DialogueSystem::column(const eng::Dictionary& row, std::string_view field) const {
    const eng::Variant columns = row.get(field);
    if (!columns.is_dictionary()) return {};
    const eng::Dictionary& by_language = columns.as_dictionary();
    // Presence decides, not content: an empty value in the first column found is returned as it
    // is. With language_ de, which has no column, the fallback language is tried and then the
    // default.
    for (const std::string& language : {language_, fallback_language, default_language}) {
        if (const eng::Variant* value = by_language.find(language)) return value->to_string();
    }
    return {};
}

std::string DialogueSystem::lookup_text(const std::string& key) const {
    for (eng::MethodName method : {i18n::contract::translate_key, contract::tr_key}) {
        if (std::string text = i18n_text(method, key); !text.empty()) return text;
    }
    const eng::Variant row = table_.get(key);
    return row.is_dictionary() ? column(row.as_dictionary(), own::text) : std::string();
}

// The service is not asked for speakers. A key with a table row takes its name there even if that
// is empty; the prefix guess covers keys whose text comes from the service alone.
std::string DialogueSystem::lookup_speaker(const std::string& key) const {
    const eng::Variant row = table_.get(key);
    if (row.is_dictionary()) return column(row.as_dictionary(), own::actor);
    if (eng::begins_with(key, "squirrel")) return "Squirrel";
    if (eng::begins_with(key, "farmer")) return "Farmer";
    return {};
}

// Strips leading markers, each prefix at most once and in list order: "Level: Girl : Hi" becomes
// "Girl : Hi", then "Hi". The colon must follow the word directly or after one space, so "Level 3:
// go" stays as it is.
std::string DialogueSystem::clean_line(const std::string& text) {
    std::string line = eng::trim(text);
    for (std::string_view prefix : kCleanedPrefixes) {
        for (std::string marker : {std::string(prefix) + ":", std::string(prefix) + " :"}) {
            if (eng::begins_with(line, marker)) {
                line = eng::trim(line.substr(marker.size()));
                break;
            }
        }
    }
    return eng::trim(line);
}

// The name girl, in whatever case, becomes empty, which blanks the speaker label.
std::string DialogueSystem::clean_speaker(const std::string& name) {
    std::string speaker = eng::trim(name);
    return eng::to_lower(speaker) == "girl" ? std::string() : speaker;
}

// Ten words give 3.8 seconds; four would give 1.52 and are raised to the 1.6 minimum.
double DialogueSystem::line_duration(const std::string& text) {
    const auto words = eng::split(text, " ", false);
    return std::max(double(words.size()) * kSecondsPerWord, kShortestLine);
}

bool DialogueSystem::show_line(const std::string& key, bool log_empty_key) {
    if (key.empty()) {
        if (log_empty_key) log("Empty dialogue key ignored.");
        return false;
    }
    // Looked up before either label is touched, so a missing key leaves the previous line and
    // speaker on screen.
    const std::string text = lookup_text(key);
    if (text.empty()) {
        log("Missing dialogue key: " + key);
        return false;
    }
    if (eng::Label* name = actor_name_label()) name->set_text(clean_speaker(lookup_speaker(key)));
    const std::string cleaned = clean_line(text);
    if (eng::Label* subtitle = subtitle_label()) {
        subtitle->set_text(cleaned);
    } else {
        eng::log::print("[SUBTITLE] " + cleaned);
    }
    return true;
}

void DialogueSystem::show_dialogue_text(const std::string& dialogue_key) { show_line(eng::trim(dialogue_key), false); }

// The key is taken by value so that the coroutine frame owns its copy. When show_line fails,
// neither signal is sent, so a caller must not wait for dialogue_finished after an empty or
// unknown key.
eng::Task DialogueSystem::play_dialogue(std::string dialogue_key) {
    const std::string key = eng::trim(dialogue_key);
    if (!show_line(key, true)) co_return;
    emit_signal(contract::dialogue_started, key);
    if (voice_playback_enabled) log("Voice playback is disabled by architecture. IntroPieceLayer owns intro audio.");
    co_await eng::seconds(this, line_duration(lookup_text(key)));
    emit_signal(contract::dialogue_finished, key);
}

// Not a coroutine itself: it picks the key and returns the task of play_dialogue, which therefore
// never gets an empty key from here.
eng::Task DialogueSystem::play_line(std::string dialogue_key) {
    const std::string key = eng::trim(dialogue_key);
    return play_dialogue(key.empty() ? std::string(kOpeningKey) : key);
}

// The key's prefix chooses the voice node, so squirrel_opening asks the squirrel one. Another
// prefix, an unbound node, or a playing property that is absent or not a bool gives false.
bool DialogueSystem::is_voice_playing(const std::string& dialogue_key) const {
    eng::Node* player = nullptr;
    if (eng::begins_with(dialogue_key, "squirrel")) player = voice_squirrel_.get();
    if (eng::begins_with(dialogue_key, "farmer")) player = voice_farmer_.get();
    if (player == nullptr || !player->has_property("playing")) return false;
    const eng::Variant playing = player->get("playing");
    return playing.is_bool() && playing.to_bool();
}

void DialogueSystem::log(const std::string& line) const { eng::log::print_if(debug_prints, "DialogueSystem: " + line); }

}  // namespace game::intro
