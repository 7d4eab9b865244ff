/*
 * Speaks words and rewards by playing a recorded clip when one is found on disk and falling back
 * to the operating system's speech voice otherwise. A request is reduced to a clip key, passed
 * through a repeat filter, looked up under an ordered list of folders, and then played or
 * synthesised. Free text skips the folder search and goes straight to synthesis. The requests
 * share one child player, one clip cache and one record of the last accepted request. A true
 * result can also mean that a quick repeat was swallowed, so it doesn't prove that sound started.
 */
#include "game/wordhelp/pronunciation_audio_manager.h"

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/speech/text_to_speech.h"
#include "game/wordhelp/pronunciation_rules.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

namespace keys = contract::keys;

constexpr std::string_view kLog = "[PronunciationAudioManager] ";
constexpr std::string_view kPlayerName = "PronunciationAudioPlayer";
// Tried in this order inside one folder; an .mp3 in an earlier folder still wins over an .ogg in a
// later one.
constexpr std::array<std::string_view, 3> kSupportedExtensions{".ogg", ".wav", ".mp3"};

// Callers append the clip key directly, so the result must end in a slash. A blank root of any
// kind, rewards included, becomes the English voice folder, which also keeps back() off an empty
// string.
std::string normalize_root_path(const std::string& root) {
    std::string folder = eng::trim(root);
    if (folder.empty()) folder = "assets/audio/voice/en/";
    if (folder.back() != '/') folder.push_back('/');
    return folder;
}

// "fa_IR", "fa-ir" and "fa" all give "fa".
std::string short_locale(std::string locale) {
    locale = eng::to_lower(eng::trim(locale));
    if (locale.empty()) return "en";
    for (char cut : {'_', '-'}) {
        const std::size_t at = locale.find(cut);
        if (at != std::string::npos) locale = locale.substr(0, at);
    }
    return locale;
}

}  // namespace

// Method names come from the contract constants, while property names are literals here, so
// renaming one of those strings changes the name outside callers must use.
void PronunciationAudioManager::bind_members(eng::ClassInfo& c) {
    using Self = PronunciationAudioManager;
    c.property("debug_prints", &Self::debug_prints);
    c.property("english_voice_root_path", &Self::english_voice_root_path);
    c.property("kids_voice_root_path", &Self::kids_voice_root_path);
    c.property("ui_voice_root_path", &Self::ui_voice_root_path);
    c.property("rewards_root_path", &Self::rewards_root_path);
    c.property("enable_os_tts_fallback", &Self::enable_os_tts_fallback);
    c.property("tts_language", &Self::tts_language);
    c.property("tts_rate", &Self::tts_rate);
    c.property("recorded_audio_volume_db", &Self::recorded_audio_volume_db);
    c.property("prefer_female_tts_voice", &Self::prefer_female_tts_voice);
    c.method(contract::speak_payload, &Self::speak_payload, {"payload"});
    c.method(contract::speak_word, &Self::speak_word, {"word", "locale_code"}, {std::string("en")});
    c.method(contract::speak_text, &Self::speak_text, {"text", "locale_code"}, {std::string("en")});
    c.method(contract::speak_sentence, &Self::speak_sentence, {"sentence"});
    c.method(contract::speak_repeat_for_word, &Self::speak_repeat_for_word, {"word"});
    c.method(contract::play_reward, &Self::play_reward, {"reward_name"});
    c.method(contract::play_great_job, &Self::play_great_job);
    c.method(contract::play_excellent, &Self::play_excellent);
    c.method(contract::play_amazing, &Self::play_amazing);
    c.method(contract::play_alphabet_master, &Self::play_alphabet_master);
    c.method(contract::stop_speaking, &Self::stop_speaking);
}

void PronunciationAudioManager::log_line(const std::string& line) const {
    eng::log::print_if(debug_prints, std::string(kLog) + line);
}

void PronunciationAudioManager::_ready() {
    _ensure_player();
    log_line("READY GLOBAL VOICE AAA -> en=" + english_voice_root_path + " kids=" + kids_voice_root_path +
             " rewards=" + rewards_root_path);
}

// Looks the player up by name each time, so no pointer is kept that could go stale. Gives null
// when there is no such child or it is of another type.
eng::AudioStreamPlayer* PronunciationAudioManager::player() const {
    return dynamic_cast<eng::AudioStreamPlayer*>(find_child(kPlayerName, false));
}

eng::AudioStreamPlayer* PronunciationAudioManager::_ensure_player() {
    if (eng::AudioStreamPlayer* existing = player()) return existing;
    auto* created = new eng::AudioStreamPlayer();
    // player() finds the node by this name; without it, each later call would create another
    // player.
    created->set_name(std::string(kPlayerName));
    add_child(created);
    return created;
}

// Refuses a request only if it equals the last accepted one and falls inside the window. With a
// 300 ms window, a request accepted at 1000 is refused at 1299 and accepted at 1300. A refusal
// leaves the stored time alone, so steady tapping can't block a word forever. A, B, A in quick
// succession all pass.
bool PronunciationAudioManager::_allow_speak(const std::string& signature) {
    const auto now = static_cast<std::int64_t>(eng::clock::ticks_msec());
    if (signature == _last_signature && now - _last_accepted_ms < SPEAK_DEBOUNCE_MS) return false;
    _last_signature = signature;
    _last_accepted_ms = now;
    return true;
}

std::shared_ptr<eng::AudioStream> PronunciationAudioManager::_load_word_stream(const std::string& clip_key,
                                                                              const std::string& locale_code) {
    // Only "kids" changes the search, by putting the kids folder before the English one; "fa"
    // searches exactly as "en" does.
    const bool kids = eng::to_lower(eng::trim(locale_code)) == "kids";
    return _load_stream_from_roots(clip_key, {kids ? kids_voice_root_path : english_voice_root_path,
                                              kids ? english_voice_root_path : kids_voice_root_path,
                                              ui_voice_root_path});
}

std::shared_ptr<eng::AudioStream> PronunciationAudioManager::_load_stream_from_roots(
    const std::string& clip_key, const std::vector<std::string>& roots) {
    // The roots are part of the key in order, so kids and English lookups of one clip are cached
    // apart, and a changed root path starts a fresh lookup.
    const std::string cache_key = eng::join(roots, "|") + "|" + clip_key;
    const auto cached = _clip_cache.find(cache_key);
    if (cached != _clip_cache.end()) return cached->second;
    std::shared_ptr<eng::AudioStream> found;
    for (const std::string& root : roots) {
        for (std::string_view extension : kSupportedExtensions) {
            const auto path = eng::files::resolve_resource_path(normalize_root_path(root) + clip_key + std::string(extension));
            if (!path || !eng::files::is_file(*path)) continue;
            // A file that fails to decode leaves this null, and the search moves on to the next
            // extension or folder.
            found = eng::audio::decode_audio_stream(*path);
            if (found) break;
        }
        if (found) break;
    }
    // Misses are stored as null too, which spares the disk on later requests; a clip file added
    // afterwards stays unnoticed while that entry remains.
    _clip_cache[cache_key] = found;
    return found;
}

void PronunciationAudioManager::_play_stream(const std::shared_ptr<eng::AudioStream>& stream) {
    eng::AudioStreamPlayer* audio = _ensure_player();
    // Silence both outputs before starting, so the clip doesn't sound over earlier speech. The
    // volume is set on each play, so a changed property applies from the next clip.
    eng::speech::stop();
    audio->stop();
    audio->set_volume_db(recorded_audio_volume_db);
    audio->set_stream(stream);
    audio->play();
}

std::string PronunciationAudioManager::_best_tts_voice_id(const std::string& locale_code) const {
    std::string language = eng::to_lower(eng::trim(locale_code));
    // "kids" is a folder choice rather than a language, so it can't be used to look up a voice.
    if (language.empty() || language == "kids") language = tts_language;
    auto listed = eng::speech::get_voices_for_language(language);
    // With no voice for the language, an English one is better than none; choose_voice may still
    // receive an empty list.
    if (listed.empty() && language != "en") listed = eng::speech::get_voices_for_language("en");
    std::vector<eng::Variant> voices;
    for (const eng::speech::Voice& voice : listed) {
        voices.emplace_back(eng::Dictionary{{"id", voice.id}, {"name", voice.name}, {"language", voice.language}});
    }
    return choose_voice(voices, prefer_female_tts_voice, tts_voice_keywords);
}

bool PronunciationAudioManager::_speak_tts(const std::string& raw_text, const std::string& locale_code) {
    // This switch governs all synthesis here, so with it off speak_text returns false for any
    // request the repeat filter lets through.
    if (!enable_os_tts_fallback) return false;
    const std::string text = eng::trim(raw_text);
    if (text.empty() || !eng::speech::is_available()) return false;
    eng::speech::speak(text, _best_tts_voice_id(locale_code), tts_volume, tts_pitch, tts_rate, 0, true);
    return true;
}

bool PronunciationAudioManager::speak_payload(const eng::Dictionary& payload) {
    if (payload.empty()) return false;
    const std::string locale = short_locale(first_present_text(payload, {keys::locale, keys::language}, "en"));
    std::string canonical = canonical_pronunciation_word(
        first_present_text(payload, {keys::word, keys::display_word, keys::pronunciation_word}));
    // Reached when the first text found reduces to nothing, for example a word field holding
    // unusable text. The other two fields get a second chance, pronunciation first.
    if (canonical.empty()) {
        canonical = canonical_pronunciation_word(first_present_text(payload, {keys::pronunciation_word, keys::display_word}));
    }
    const std::string clip_key = clean_audio_key(canonical);
    // A repeat counts as handled, so the caller doesn't treat a double tap as a failure. Without a
    // canonical word there is nothing to compare, and the filter is skipped.
    if (!canonical.empty() && !_allow_speak("payload|" + locale + "|" + clip_key)) return true;
    if (!clip_key.empty()) {
        if (auto stream = _load_word_stream(clip_key, locale)) {
            _play_stream(stream);
            log_line("SPEAK PAYLOAD AUDIO AAA -> " + clip_key);
            return true;
        }
    }
    const std::string line = clear_word_tts_text(canonical);
    if (eng::trim(line).empty()) return false;
    const bool ok = _speak_tts(line, locale);
    log_line(std::string("SPEAK PAYLOAD TTS AAA -> ok=") + (ok ? "true" : "false") + " word=" + canonical);
    return ok;
}

bool PronunciationAudioManager::speak_word(const std::string& word, const std::string& locale_code) {
    const std::string canonical = canonical_pronunciation_word(word);
    const std::string clip_key = clean_audio_key(canonical);
    if (clip_key.empty()) return false;
    // The prefix keeps this route apart from speak_payload, so the same word sent through both is
    // not taken as a repeat. The locale is used as given, which makes "fa" and "fa_IR" different
    // requests here.
    if (!_allow_speak("word|" + locale_code + "|" + clip_key)) return true;
    if (auto stream = _load_word_stream(clip_key, locale_code)) {
        _play_stream(stream);
        log_line("SPEAK WORD AUDIO AAA -> " + clip_key);
        return true;
    }
    const bool ok = _speak_tts(clear_word_tts_text(canonical), locale_code);
    log_line(ok ? "SPEAK WORD TTS AAA -> " + canonical : "MISSING WORD AUDIO AAA -> " + clip_key);
    return ok;
}

bool PronunciationAudioManager::speak_text(const std::string& text, const std::string& locale_code) {
    const std::string trimmed = eng::trim(text);
    if (trimmed.empty()) return false;
    if (!_allow_speak("text|" + locale_code + "|" + trimmed)) return true;
    return _speak_tts(trimmed, locale_code);
}

// The canonical form serves only as a check that the word is usable; the speech text is built from
// the word as given. Going through speak_text means no recorded clip is tried and the repeat
// filter is shared with plain text.
bool PronunciationAudioManager::speak_repeat_for_word(const std::string& word) {
    if (canonical_pronunciation_word(word).empty()) return false;
    return speak_text(clear_word_tts_text(word), "en");
}

bool PronunciationAudioManager::play_reward(const std::string& reward_name) {
    const std::string clip_key = clean_audio_key(reward_name);
    if (clip_key.empty()) return false;
    if (!_allow_speak("reward|" + clip_key)) return true;
    if (auto stream = _load_stream_from_roots(clip_key, {rewards_root_path})) {
        _play_stream(stream);
        log_line("PLAY REWARD AUDIO AAA -> " + clip_key);
        return true;
    }
    // Underscores in the key become spaces so the voice reads words: "great_job" is spoken as
    // "great job".
    return _speak_tts(eng::replace(clip_key, "_", " "), "en");
}

void PronunciationAudioManager::stop_speaking() {
    // Uses player() so that stopping never creates a player. The repeat filter is not reset, so
    // the same request straight after a stop is still swallowed until its window ends.
    if (eng::AudioStreamPlayer* audio = player()) audio->stop();
    eng::speech::stop();
}

}  // namespace game::wordhelp
