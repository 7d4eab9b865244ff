// I18nService: the process-wide localisation service, reached by the fixed
// name QbkI18nService. It holds the current locale (kept across launches in
// "quillbrook_locale.save"), interface texts per locale in text buckets
// filled from the built-in texts, the per-locale cache, the game server and
// an optional packaged text table, answers lookups with the fallback order
// locale, language, default, and announces every change by signals.
//
// The server side (fetch, reply, cache) is in i18n_remote_texts.cpp.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/variant.h"
#include "engine/os/store_file.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/i18n/remote_reply.h"

namespace eng::net {
class Fetch;
struct HttpResponse;
}  // namespace eng::net

namespace game::i18n {

class RemoteTextRequest;

class I18nService : public eng::Node {
    ENG_CLASS(I18nService, eng::Node)

    static constexpr const char* kGlobalName = "QbkI18nService";
    static constexpr const char* kSaveFileName = "quillbrook_locale.save";
    static constexpr const char* kRemoteCacheDir = "quillbrook_i18n_cache/";
    static constexpr const char* kRemoteRequestNodeName = "I18nRemoteRequest";

    I18nService();

    // ---- settings ----
    std::string default_locale = "en";
    bool auto_load_on_ready = true;
    bool auto_save_on_change = true;
    bool use_device_locale_on_first_run = true;
    bool debug_log_enabled = true;
    bool use_remote_i18n = true;
    std::string remote_i18n_endpoint;  // the game server's text route; empty offline
    double remote_request_timeout_sec = 10.0;
    bool auto_fetch_remote_on_ready = true;
    bool use_manifest_file = false;
    std::string manifest_file_path;
    bool use_ui_csv_file = false;
    std::string ui_csv_file_path;

    // ---- locale ----
    std::string get_current_locale() const { return current_locale_; }
    virtual bool set_locale(const std::string& locale, bool save = true);
    void reset_to_default_locale();
    std::string get_device_locale() const;
    bool load_locale();
    bool save_locale();
    bool is_rtl_locale(const std::string& locale = "") const;
    bool is_current_locale_rtl() const { return is_rtl_locale(current_locale_); }
    std::string get_language_part(const std::string& locale = "") const;
    std::string get_region_part(const std::string& locale = "") const;
    std::string get_voice_locale() const { return current_locale_; }

    // ---- texts ----
    std::string translate_key(const std::string& key, const std::string& locale = "",
                              const std::string& fallback = "") const;
    bool has_translation(const std::string& key, const std::string& locale = "") const;
    virtual void set_translation(const std::string& locale, const std::string& key, const std::string& value);
    int get_loaded_translation_count(const std::string& locale = "") const;
    // The bucket of a normalised code, empty when there is none.
    eng::Dictionary get_bucket(const std::string& locale) const;

    // ---- packaged files ----
    virtual bool load_manifest_from_file(const std::string& path = "");
    eng::Dictionary get_manifest() const;
    void set_manifest_data(const eng::Dictionary& data);
    virtual bool load_ui_csv_from_file(const std::string& path = "");

    // ---- flags and countries ----
    void set_flag_mapping(const std::string& country_code, const std::string& flag_value);
    std::string get_flag_for_country(const std::string& country_code) const;
    void set_locale_country_mapping(const std::string& locale, const std::string& country_code);
    std::string get_country_for_locale(const std::string& locale = "") const;
    std::string get_locale_for_country(const std::string& country_code) const;

    // ---- server texts (i18n_remote_texts.cpp) ----
    bool fetch_remote_translations(const std::string& locale = "");
    bool is_remote_fetch_in_progress() const { return remote_fetch_in_progress_; }
    // The cache file of a normalised code; empty when the code is empty.
    std::string cache_file_path(const std::string& locale) const;

    void request_ui_refresh();
    void request_puzzle_refresh();

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);

protected:
    void log_line(const std::string& message) const;
    // The normalised code of a locale argument: blank stands for the current locale.
    std::string target_locale(const std::string& locale) const;
    std::string normalized_default() const;
    // The text of `key` in the locale, else in its language, else in the default locale.
    const eng::Variant* find_translation(const std::string& key, const std::string& locale) const;
    void install_builtin_texts(const std::string& locale);
    void merge_into_bucket(const std::string& locale, const eng::Dictionary& incoming);
    void apply_manifest(const eng::Dictionary& manifest);
    void emit_refresh_pair();
    // Fills the buckets from the interface text table file; false (with its log line) when it cannot.
    bool merge_ui_csv_file(const std::string& file);

    // server side
    RemoteTextRequest* ensure_remote_client();
    void merge_cache_file(const std::string& locale);
    void write_cache_file(const std::string& locale);
    // The texts of the cache file at path; nothing when it is missing, or
    // damaged and now kept aside.
    std::optional<eng::Dictionary> read_cache(const std::string& path);
    // The store of the locale file or a cache file, made when first used.
    eng::files::StoreFile& store_file(const std::string& path);
    // Awaits the reply of a started request and hands it to the reply handler.
    eng::Task receive_remote_reply(eng::net::Fetch reply);
    // Ends the request in flight; the reply of a 200 transfer that reads well, else nothing after its log line.
    std::optional<RemoteReply> take_remote_reply(const eng::net::HttpResponse& response);
    virtual void handle_remote_reply(const eng::net::HttpResponse& response);

    std::string current_locale_ = "en";
    bool initialized_ = false;
    eng::Dictionary manifest_data_;
    eng::Dictionary translations_by_locale_;
    eng::Dictionary flags_by_country_;
    eng::Dictionary locale_to_country_;
    eng::Dictionary country_to_locale_;
    bool remote_fetch_in_progress_ = false;
    std::string remote_request_locale_;
    std::map<std::string, eng::files::StoreFile> store_files_;  // by path
};

}  // namespace game::i18n
