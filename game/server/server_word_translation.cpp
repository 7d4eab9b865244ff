/*
 * Turns an English word into text for the player's locale and fills gaps from the game server.
 * get_localized_dictionary_meaning returns the first source that is not empty; on a full miss it
 * starts request_server_translation and returns an interim text at once. The run_request coroutine
 * later puts an accepted reply in cache_, which save_cache writes to disk, and in runtime_, which
 * lives in memory and is read first by the next lookup. pending_ holds the keys in flight, so a
 * repeated lookup sends nothing new. Cache and pending keys are built by cache_key from normalized
 * words, so a raw word would miss its entry.
 */
#include "game/server/server_word_translation.h"

#include <array>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/net/fetch.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/store_file.h"
#include "engine/os/system.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"
#include "game/services/game_server_address.h"
#include "game/wordhelp/builtin_word_tables.h"
#include "game/wordhelp/word_key_rules.h"

namespace game::server {

namespace {

// is_placeholder looks for these anywhere inside a text, with both sides in lower case, so a short
// phrase added here can reject longer, genuine translations that contain it.
constexpr std::array<const char*, 9> kPlaceholderPhrases = {
    "a useful english word", "appears in this lesson", "translation not available", "not available yet",
    "live translation",      "temporary translation",  "ترجمه زنده",               "هنوز ثبت",
    "معنی آموزشی انگلیسی"};

// Keyed by short language code. The trailing space belongs to the prefix, because letter_label
// appends the letter directly.
const std::map<std::string, std::string>& letter_prefixes() {
    static const std::map<std::string, std::string> table = {
        {"fa", "حرف انگلیسی "},         {"ar", "الحرف الإنجليزي "},  {"fr", "la lettre anglaise "},
        {"es", "la letra inglesa "},     {"de", "der englische Buchstabe "}, {"tr", "İngilizce harf "},
        {"ru", "английская буква "},     {"uk", "англійська літера "}, {"zh", "英文字母 "},
        {"ja", "英語の文字 "},           {"hi", "अंग्रेज़ी अक्षर "},    {"ko", "영어 글자 "}};
    return table;
}

// Keyed by short language code, and joined to the hint with nothing in between, so each notice
// carries its own closing colon and spacing. English has no entry and gets the bare hint.
const std::map<std::string, std::string>& interim_notices() {
    static const std::map<std::string, std::string> table = {
        {"fa", "در حال دریافت ترجمه دقیق آنلاین. راهنمای آموزشی موقت: "},
        {"ar", "جارٍ جلب ترجمة دقيقة عبر الإنترنت. دليل تعليمي مؤقت: "},
        {"fr", "Traduction précise en ligne en cours. Aide éducative temporaire : "},
        {"es", "Obteniendo traducción precisa en línea. Ayuda educativa temporal: "},
        {"de", "Genaue Online-Übersetzung wird geladen. Vorläufige Lernhilfe: "},
        {"tr", "Doğru çevrimiçi çeviri alınıyor. Geçici eğitim ipucu: "},
        {"ru", "Получаю точный онлайн-перевод. Временная учебная подсказка: "},
        {"uk", "Отримую точний онлайн-переклад. Тимчасова навчальна підказка: "},
        {"zh", "正在获取准确的在线翻译。临时学习提示："},
        {"ja", "正確なオンライン翻訳を取得中です。一時的な学習ヒント: "},
        {"hi", "सटीक ऑनलाइन अनुवाद लिया जा रहा है। अस्थायी सीखने की मदद: "},
        {"ko", "정확한 온라인 번역을 가져오는 중입니다. 임시 학습 도움말: "}};
    return table;
}

// In lower case this contains the first placeholder phrase, so a server that merely echoes the
// hint sent to it has its answer rejected.
constexpr const char* kDefaultSynonymHint = "a useful English word connected to this lesson and daily communication";
// The order is the precedence: the first key that holds text wins, so "translation" beats "text"
// when a reply has both.
constexpr std::array<const char*, 10> kDirectKeys = {"translation",    "translated",         "translated_text",
                                                     "target_text",    "localized_text",     "localized_meaning",
                                                     "meaning",        "text",               "value",
                                                     "result"};
// Members that may hold a dictionary from language code to text; they are read only when no direct
// key had text.
constexpr std::array<const char*, 4> kMapKeys = {"translations", "localized", "locales", "meanings"};

// "es_mx" gives "es". Without an underscore find returns npos and the whole string is kept, so
// "fr" stays "fr".
std::string short_of(const std::string& locale) { return locale.substr(0, locale.find('_')); }

// The controller's word key: lower case, only a-z, the apostrophe and the hyphen.
std::string default_word_key(const std::string& word) {
    // Other characters are dropped, not replaced: "Ice cream!" becomes "icecream", while "Don't"
    // becomes "don't".
    std::string key;
    for (char c : eng::to_lower(eng::trim(word))) {
        if ((c >= 'a' && c <= 'z') || c == '\'' || c == '-') key += c;
    }
    return key;
}

// Tries the full locale, then the short one, then English, and skips blank values. For "es_mx" the
// order is es_mx, es, en, so a row that holds only English text still gives an answer and ends the
// caller's search.
std::string pick(const eng::Dictionary& item, const std::string& locale, const std::string& short_locale) {
    for (const std::string& code : {locale, short_locale, std::string("en")}) {
        const std::string value = eng::trim(item.get(code, "").to_string());
        if (!value.empty()) return value;
    }
    return "";
}

// One line of plain text: control characters dropped, at most kMaxTranslationBytes of whole characters.
std::string bounded_plain_text(const std::string& text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // next moves pos past the character it reads, so the continue below cannot stall the loop.
        // A dropped line break leaves no space behind: "a", newline, "b" becomes "ab".
        const char32_t c = eng::utf8::next(text, pos);
        if (c < 0x20 || c == 0x7f) continue;
        std::string piece;
        eng::utf8::append(piece, c);
        // The limit is in bytes but the cut falls between characters: with 511 bytes kept, a
        // two-byte character ends the text at 511 instead of being split.
        if (out.size() + piece.size() > ServerWordTranslation::kMaxTranslationBytes) break;
        out += piece;
    }
    return eng::trim(out);
}

// Reads one level of a reply. decided tells the caller that a rule matched, which is not the same
// as having text: a language member that is present but blank sets decided and returns an empty
// string.
std::string read_map_rule(const eng::Dictionary& object, const std::string& locale, const std::string& short_locale,
                          bool& decided) {
    decided = false;
    for (const char* key : kDirectKeys) {
        const std::string value = eng::trim(object.get(key, "").to_string());
        if (object.has(key) && !value.empty()) {
            decided = true;
            return value;
        }
    }
    for (const char* key : kMapKeys) {
        const eng::Variant* map = object.find(key);
        if (map == nullptr || !map->is_dictionary()) continue;
        const eng::Dictionary& members = map->as_dictionary();
        // Both codes are tried in one map before the next map is looked at, so a short-code hit in
        // "translations" beats a full-locale hit in "localized".
        for (const std::string& code : {locale, short_locale}) {
            if (members.has(code)) {
                decided = true;
                return eng::trim(members.get(code).to_string());
            }
        }
    }
    return "";
}

}  // namespace

ServerWordTranslation::ServerWordTranslation()
    : qbk_api_base_url(services::game_server_base_url()), qbk_api_prefix(services::game_server_rest_prefix()) {
    set_name("DictionaryServerTranslation");
    // The home controller's word keys and constant tables; the base key is
    // the controller's own, asked by name, as it knows its runtime tables.
    sources_.normalize_word = [](const std::string& word) { return wordhelp::normalize_dictionary_word(word); };
    // The parent is looked up at each call, not kept, so the node may be given its parent after
    // construction. With no parent, or one without the method, the key is its own base.
    sources_.base_key = [this](const std::string& key) {
        eng::Node* owner = get_parent();
        if (owner == nullptr || !owner->has_method(contract::dictionary_lookup_base_key)) return key;
        return owner->call(contract::dictionary_lookup_base_key, key).to_string();
    };
    sources_.hard_translation = [](const std::string& key) { return wordhelp::hard_translation_row(key); };
    sources_.localized_meaning = [](const std::string& key) { return wordhelp::localized_meaning_row(key); };
    sources_.english_synonyms = [](const std::string& key) { return wordhelp::english_synonym_hint(key); };
}

void ServerWordTranslation::bind_members(eng::ClassInfo& c) {
    c.property("dictionary_server_translate_enabled", &ServerWordTranslation::dictionary_server_translate_enabled);
    c.property("dictionary_server_translate_route", &ServerWordTranslation::dictionary_server_translate_route);
    c.property("dictionary_server_request_timeout_sec", &ServerWordTranslation::dictionary_server_request_timeout_sec);
    c.property("dictionary_locale", &ServerWordTranslation::dictionary_locale);
    c.property("selected_country_code", &ServerWordTranslation::selected_country_code);
    c.property("dictionary_server_cache_file_path", &ServerWordTranslation::dictionary_server_cache_file_path);
    c.property("debug_prints", &ServerWordTranslation::debug_prints);
    c.method(contract::load_server_translation_cache, &ServerWordTranslation::load_cache);
    c.method(contract::get_localized_dictionary_meaning, &ServerWordTranslation::get_localized_dictionary_meaning,
             {"word_key", "fallback_english_meaning"});
    c.method(contract::request_server_translation, &ServerWordTranslation::request_server_translation,
             {"word_key", "locale_code", "fallback_english_meaning"});
    c.method(contract::get_cached_server_translation, &ServerWordTranslation::get_cached_server_translation,
             {"word_key", "locale_code", "short_locale"});
    c.signal(contract::server_translation_cached, {"word_key", "language", "translation"});
}

void ServerWordTranslation::print(const std::string& line) const {
    eng::log::print_if(debug_prints, "[StarlingmoorDictionary] " + line);
}

std::string ServerWordTranslation::normalize(const std::string& word) const {
    // Sources given through set_sources may leave a function empty, and calling an empty
    // std::function throws, so each one is tested before use.
    return sources_.normalize_word ? sources_.normalize_word(word) : default_word_key(word);
}

// Brings both spellings to one form, so "es-MX" and "es_mx" give "es_mx", which short_of can then
// split at the underscore.
std::string ServerWordTranslation::effective_locale() const {
    const std::string locale = dictionary_locale.empty() ? eng::system::translation_locale() : dictionary_locale;
    return eng::replace(eng::to_lower(eng::trim(locale)), "-", "_");
}

// The word "child" with the language "ES" gives "child|es". Only the language is lowered here; the
// word must already be normalized. The saved file uses the same keys, so a changed format would
// orphan its entries.
std::string ServerWordTranslation::cache_key(const std::string& word_key, const std::string& language) {
    return word_key + "|" + eng::to_lower(language);
}

// Rejects a text that is blank, repeats the word itself or contains a stock phrase. The candidate
// is lowered before it is compared, so word_key has to be in lower case already.
bool ServerWordTranslation::is_placeholder(const std::string& candidate, const std::string& word_key) {
    const std::string text = eng::to_lower(eng::trim(candidate));
    if (text.empty() || text == word_key) return true;
    for (const char* phrase : kPlaceholderPhrases) {
        if (eng::contains(text, eng::to_lower(phrase))) return true;
    }
    return false;
}

// Answers for a key of exactly one character and is empty otherwise. "b" with "fr" gives "la
// lettre anglaise B"; a language without a prefix gives "English letter B".
std::string ServerWordTranslation::letter_label(const std::string& word_key, const std::string& short_locale) {
    if (eng::char_count(word_key) != 1) return "";
    const auto it = letter_prefixes().find(short_locale);
    return (it == letter_prefixes().end() ? std::string("English letter ") : it->second) + eng::to_upper(word_key);
}

std::string ServerWordTranslation::english_synonym_hint(const std::string& word_key,
                                                        const std::string& english_meaning) const {
    const std::string key = normalize(word_key);
    if (sources_.english_synonyms) {
        // The word's own key is asked before its base form, the reverse of the order in
        // get_localized_dictionary_meaning, so a line written for "children" wins over the one for
        // "child".
        for (const std::string& candidate : {key, sources_.base_key ? sources_.base_key(key) : key}) {
            const std::string line = sources_.english_synonyms(candidate);
            if (!line.empty()) return line;
        }
    }
    const std::string meaning = eng::trim(english_meaning);
    // A meaning that only repeats the word explains nothing, so it gives way to the default hint.
    if (!meaning.empty() && eng::to_lower(meaning) != key) return meaning;
    return kDefaultSynonymHint;
}

std::string ServerWordTranslation::interim_text(const std::string& word_key, const std::string& short_locale,
                                                const std::string& english_meaning) const {
    // Without a usable word there is nothing to look up or announce, so the caller's English text
    // comes back unchanged, even when it is empty.
    if (normalize(word_key).empty()) return english_meaning;
    const auto it = interim_notices().find(short_locale);
    const std::string hint = english_synonym_hint(word_key, english_meaning);
    return it == interim_notices().end() ? hint : it->second + hint;
}

std::string ServerWordTranslation::get_cached_server_translation(const std::string& word_key,
                                                                 const std::string& locale,
                                                                 const std::string& short_locale) const {
    const std::string key = normalize(word_key);
    if (key.empty()) return "";
    // Requests store under the short code, so the second pass is the one that finds them: "es_mx"
    // misses and "es" hits. Stored texts are tested for placeholders again, because the cache file
    // may hold some.
    for (const std::string& code : {locale, short_locale}) {
        const auto it = cache_.find(cache_key(key, code));
        if (it == cache_.end()) continue;
        const std::string value = eng::trim(it->second);
        if (!value.empty() && !is_placeholder(value, key)) return value;
    }
    return "";
}

// Starts a request on a full miss but never waits for it. The caller gets text at once and learns
// of the better one through the signal or the parent's show_dictionary_entry.
std::string ServerWordTranslation::get_localized_dictionary_meaning(const std::string& word_key,
                                                                    const std::string& english_meaning) {
    const std::string requested = normalize(word_key);
    const std::string base = sources_.base_key ? sources_.base_key(requested) : requested;
    const std::string locale = effective_locale();
    const std::string short_locale = short_of(locale);
    // Holds what run_request received in this run. An empty result, here as in hard_pick, means
    // "go on to the next source".
    auto runtime_pick = [&](const std::string& key) {
        const auto it = runtime_.find(key);
        if (key.empty() || it == runtime_.end()) return std::string();
        const std::string candidate = pick(it->second, locale, short_locale);
        return is_placeholder(candidate, key) ? std::string() : candidate;
    };
    auto hard_pick = [&](const std::string& key) {
        return sources_.hard_translation && !key.empty() ? pick(sources_.hard_translation(key), locale, short_locale)
                                                         : std::string();
    };
    // The base form goes first, and both sources are tried for it before the requested form: for
    // "children" the order is child in memory, child in the table, then children in each. Equal
    // keys are tried once.
    for (const std::string& key : requested == base ? std::vector<std::string>{base}
                                                    : std::vector<std::string>{base, requested}) {
        if (std::string found = runtime_pick(key); !found.empty()) return found;
        if (std::string found = hard_pick(key); !found.empty()) return found;
    }
    if (sources_.localized_meaning && !base.empty()) {
        if (std::string found = pick(sources_.localized_meaning(base), locale, short_locale); !found.empty()) {
            return found;
        }
    }
    // Letters are settled here, ahead of the cache and the server, so a single letter never causes
    // a request from this method.
    if (std::string label = letter_label(base, short_locale); !label.empty()) return label;
    if (std::string cached = get_cached_server_translation(base, locale, short_locale); !cached.empty()) return cached;
    // The short code is passed, so an "en_us" player reaches the request as "en" and nothing is
    // sent. While a request is pending, repeated lookups fall through to the same interim text.
    request_server_translation(base, short_locale, english_meaning);
    return interim_text(base, short_locale, english_meaning);
}

std::string ServerWordTranslation::translation_url() const {
    std::string route = eng::trim(dictionary_server_translate_route);
    if (route.empty()) route = "/dictionary/translate";
    // A full address in the route is used as it stands; the base address and the prefix are then
    // ignored.
    if (eng::begins_with(route, "http://") || eng::begins_with(route, "https://")) return route;
    // front is valid here because an empty route has been replaced by the default above.
    if (route.front() != '/') route = "/" + route;
    std::string base = eng::trim(qbk_api_base_url);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return "";
    // A route that already starts at /wp-json/ brings its own prefix, and adding qbk_api_prefix
    // would double it. Other routes become base, prefix and route, in that order.
    return eng::begins_with(route, "/wp-json/") ? base + route : base + qbk_api_prefix + route;
}

void ServerWordTranslation::request_server_translation(const std::string& word_key, const std::string& locale,
                                                       const std::string& english_meaning) {
    if (!dictionary_server_translate_enabled) return;
    const std::string word = normalize(word_key);
    std::string target = eng::replace(eng::to_lower(eng::trim(locale)), "-", "_");
    if (word.empty() || target.empty() || target == "en" || target == "auto") return;
    // Regional variants share one request and one entry: "pt_br" and "pt" both become "pt". The
    // body below sends this short code as the locale too, and the device's full one separately.
    target = short_of(target);
    const std::string request_key = cache_key(word, target);
    // One request per word and language: a key that is cached or in flight sends nothing.
    if (cache_.contains(request_key) || pending_.contains(request_key)) return;
    const eng::Dictionary body{{"word", word},
                               {"source_lang", "en"},
                               {"target_lang", target},
                               {"locale", target},
                               {"country_code", eng::to_upper(eng::trim(selected_country_code))},
                               {"device_locale", eng::trim(eng::system::translation_locale())},
                               {"english_meaning", english_meaning},
                               {"english_synonyms", english_synonym_hint(word, english_meaning)},
                               {"client", "vexel_quillbrook_dictionary"},
                               {"mode", "educational_word_translation"}};
    // Marked before the coroutine starts, because run_request erases the key itself when the
    // request cannot start; inserted afterwards, the key could stay pending and block the word for
    // the rest of the run.
    pending_.insert(request_key);
    run_request(request_key, word, target, eng::json_stringify(body));
}

// The strings are taken by value because the coroutine goes on after its caller has returned, and
// references to the caller's locals would dangle by then.
eng::Task ServerWordTranslation::run_request(std::string request_key, std::string word, std::string target,
                                             std::string body) {
    eng::net::HttpRequestParams params;
    params.url = translation_url();
    params.method = eng::net::HttpMethod::post;
    params.headers = {"Content-Type: application/json"};
    params.body = body;
    params.timeout_sec = dictionary_server_request_timeout_sec;
    params.body_size_limit = 64 * 1024;
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    if (!fetch.started()) {
        pending_.erase(request_key);
        print("server translation request failed to start -> word=" + word + " locale=" + target +
              " err=" + std::to_string(static_cast<int>(fetch.start_error())));
        co_return;
    }
    print("server translation requested -> word=" + word + " locale=" + target);
    const eng::net::HttpResponse reply = co_await fetch;
    // Released ahead of the exits below, so a failed, blank or rejected reply leaves the word free
    // to be asked for again at the next lookup.
    pending_.erase(request_key);
    const int code = reply.result == eng::net::HttpResult::success ? reply.response_code : 0;
    if (code < 200 || code > 299 || reply.body.empty()) {
        print("server translation unavailable -> word=" + word + " locale=" + target + " code=" + std::to_string(code));
        co_return;
    }
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    // A reply that is not a dictionary yields an empty text and ends at the next test. The body
    // may reach 65536 bytes, but at most 512 bytes of the text are kept.
    const std::string translation = bounded_plain_text(extract_translation(parsed.value, target));
    if (translation.empty() || is_placeholder(translation, word)) co_return;
    cache_[request_key] = translation;
    save_cache();
    // Stored before the signal and the call to the parent, so that a listener who looks the word
    // up again finds the new text and not the interim one.
    runtime_[word].set(target, translation);
    emit_signal(contract::server_translation_cached, word, target, translation);
    if (eng::Node* owner = get_parent()) {
        // The player may have moved on during the wait, so the parent's current word decides. A
        // parent without the property gives an empty string, which cannot match, since word is
        // never empty here.
        const std::string last = normalize(owner->has_property(contract::last_word_key)
                                               ? owner->get(contract::last_word_key).to_string()
                                               : std::string());
        if (last == word && owner->has_method(contract::show_dictionary_entry)) {
            owner->call(contract::show_dictionary_entry, word);
        }
    }
    print("server translation cached -> word=" + word + " locale=" + target);
}

// Looks at the top level, then in "entry", then in "data". The top level is final as soon as a
// rule decides, even with blank text, while a blank answer in "entry" still lets "data" be tried.
std::string ServerWordTranslation::extract_translation(const eng::Variant& parsed, const std::string& locale) {
    if (!parsed.is_dictionary()) return "";
    const std::string lower = eng::to_lower(locale);
    const std::string short_locale = short_of(lower);
    const eng::Dictionary& object = parsed.as_dictionary();
    bool decided = false;
    std::string answer = read_map_rule(object, lower, short_locale, decided);
    if (decided) return answer;
    if (const eng::Variant* entry = object.find("entry"); entry && entry->is_dictionary()) {
        answer = read_map_rule(entry->as_dictionary(), lower, short_locale, decided);
        if (!answer.empty()) return answer;
    }
    if (const eng::Variant* data = object.find("data"); data && data->is_dictionary()) {
        return read_map_rule(data->as_dictionary(), lower, short_locale, decided);
    }
    return "";
}

std::string ServerWordTranslation::cache_path() const {
    return eng::files::user_store_path(dictionary_server_cache_file_path);
}

// Replaces cache_ as a whole, so entries that were not saved are lost; runtime_ and pending_ stay.
// With no path or no readable file the cache is simply empty.
void ServerWordTranslation::load_cache() {
    cache_.clear();
    const std::string path = cache_path();
    if (path.empty()) return;
    // Opening the cache clears what killed saves left and sets a damaged one aside.
    eng::files::StoreFile file(path, "[ServerWordTranslation]");
    const std::optional<eng::Dictionary> saved = eng::read_json_object_store(file);
    if (!saved) return;
    for (const auto& [key, value] : *saved) {
        // The file's texts pass the same bounds as a server reply, and values that are not strings
        // are skipped, so one odd entry does not cost the others.
        if (value.is_string()) cache_[key] = bounded_plain_text(value.as_string());
    }
}

// Writes the whole map each time. A failed write is only logged: the new translation still serves
// this run from memory, and the next accepted one writes everything again.
void ServerWordTranslation::save_cache() const {
    const std::string path = cache_path();
    if (path.empty()) return;
    eng::Dictionary object;
    for (const auto& [key, value] : cache_) object.set(key, value);
    if (!eng::files::StoreFile(path, "[ServerWordTranslation]").write(eng::json_stringify(object))) {
        eng::log::error("[ServerWordTranslation] could not write the translation cache " + path);
    }
}

}  // namespace game::server
