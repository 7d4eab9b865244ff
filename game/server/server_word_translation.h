// The localized meaning of an English word for the review screen: a fixed
// chain of local sources, then a cache of translations the game server gave
// before; when all are silent it asks the server once per word and language
// and meanwhile answers with an interim text in the player's language. Each
// translation that arrives is kept for the run, written atomically to the
// per-user cache file, and, when it is for the word last shown, routes that
// word to the dictionary view again. Server texts are bounded plain strings.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::server {

// The local tables the chain reads, supplied by the controller's word help.
struct LocalMeaningSources {
    std::function<std::string(const std::string&)> normalize_word;  // the word key
    std::function<std::string(const std::string&)> base_key;        // "children" -> "child"
    std::function<eng::Dictionary(const std::string&)> hard_translation;   // language -> text
    std::function<eng::Dictionary(const std::string&)> localized_meaning;  // language -> text
    std::function<std::string(const std::string&)> english_synonyms;
};

class ServerWordTranslation : public eng::Node {
    ENG_CLASS(ServerWordTranslation, eng::Node)

public:
    static constexpr const char* kCacheFileName = "quillbrook_dictionary_server_cache.json";
    static constexpr std::size_t kMaxTranslationBytes = 512;

    ServerWordTranslation();

    bool dictionary_server_translate_enabled = true;
    std::string dictionary_server_translate_route = "/dictionary/translate";
    std::string dictionary_server_cache_file_path = kCacheFileName;  // inside the per-user folder
    double dictionary_server_request_timeout_sec = 8.0;
    std::string qbk_api_base_url;
    std::string qbk_api_prefix;
    std::string dictionary_locale;      // "es_mx"; the device's translation locale when empty
    std::string selected_country_code;  // the player's country
    bool debug_prints = false;

    void set_sources(LocalMeaningSources sources) { sources_ = std::move(sources); }
    void _ready() override { load_cache(); }

    std::string get_localized_dictionary_meaning(const std::string& word_key, const std::string& english_meaning);
    std::string get_cached_server_translation(const std::string& word_key, const std::string& locale,
                                              const std::string& short_locale) const;
    void request_server_translation(const std::string& word_key, const std::string& locale,
                                    const std::string& english_meaning);
    std::string translation_url() const;
    bool is_pending(const std::string& cache_key) const { return pending_.contains(cache_key); }
    void load_cache();

    static std::string cache_key(const std::string& word_key, const std::string& language);
    static bool is_placeholder(const std::string& candidate, const std::string& word_key);
    static std::string letter_label(const std::string& word_key, const std::string& short_locale);
    static std::string extract_translation(const eng::Variant& parsed, const std::string& locale);
    std::string english_synonym_hint(const std::string& word_key, const std::string& english_meaning) const;
    std::string interim_text(const std::string& word_key, const std::string& short_locale,
                             const std::string& english_meaning) const;

private:
    static void bind_members(eng::ClassInfo& c);
    std::string normalize(const std::string& word) const;
    std::string effective_locale() const;
    std::string cache_path() const;
    void save_cache() const;
    eng::Task run_request(std::string request_key, std::string word, std::string target, std::string body);
    void print(const std::string& line) const;

    LocalMeaningSources sources_;
    std::map<std::string, std::string> cache_;
    std::map<std::string, eng::Dictionary> runtime_;
    std::set<std::string> pending_;
};

}  // namespace game::server
