// The server side of the localisation service: one GET of the interface
// texts of a locale at a time, the reply merged into the text buckets, and
// each locale's whole bucket cached as a tab-indented JSON file in
// "quillbrook_i18n_cache/". Codes that could steer a path are refused before
// any file name is formed. A damaged cache file is kept aside as
// "<file>.corrupt-<unix seconds>", like the other per-user files.
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/net/percent_encode.h"
#include "engine/os/files.h"
#include "game/i18n/i18n_contract.h"
#include "game/i18n/i18n_service.h"
#include "game/i18n/locale_code.h"
#include "game/i18n/remote_reply.h"
#include "game/i18n/remote_text_request.h"

namespace game::i18n {

namespace {

// Interface texts of one locale are a few kilobytes; anything near this is no reply of ours.
constexpr std::int64_t kMaxReplyBytes = std::int64_t(1) << 20;
// This is 1,048,576 bytes, the limit that read_cache gives to the store reader for a cache file.
constexpr std::size_t kMaxCacheFileBytes = std::size_t(1) << 20;

}  // namespace

RemoteTextRequest* I18nService::ensure_remote_client() {
    // The client is found again by its node name, so one child serves all requests. The timeout is
    // set only when the client is made, and a later change of remote_request_timeout_sec does not
    // reach an existing one.
    if (auto* existing = dynamic_cast<RemoteTextRequest*>(get_node_or_null(kRemoteRequestNodeName))) return existing;
    auto* client = new RemoteTextRequest();
    client->set_name(kRemoteRequestNodeName);
    client->timeout_sec = remote_request_timeout_sec;
    client->body_size_limit = kMaxReplyBytes;
    if (!add_child(client)) {
        // A refused child has no parent to free it, so it is freed here. The null result makes
        // fetch_remote_translations give up.
        client->free();
        return nullptr;
    }
    return client;
}

std::string I18nService::cache_file_path(const std::string& locale) const {
    // The file name comes from the normalised code, so different spellings of one locale share a
    // file. An empty result means that there is no cache for this locale, and both callers test
    // for it.
    std::string name = normalize_locale(locale);
    if (name.empty()) name = normalized_default();
    if (name.empty()) return {};
    return eng::files::user_store_path(std::string(kRemoteCacheDir) + name + ".json");
}

// True means only that a request has been started. The texts arrive later through
// handle_remote_reply and are announced by translations_loaded.
bool I18nService::fetch_remote_translations(const std::string& locale) {
    if (!use_remote_i18n) return false;
    std::string target = target_locale(locale);
    if (target.empty()) target = normalized_default();
    RemoteTextRequest* client = ensure_remote_client();
    if (client == nullptr) {
        log_line("Remote i18n HTTP client could not be made.");
        return false;
    }
    // A second request is refused, not queued, because there is a single flag and a single
    // remembered locale for the reply to be read against.
    if (remote_fetch_in_progress_) {
        log_line("Remote fetch already in progress.");
        return false;
    }
    const std::string endpoint = eng::trim(remote_i18n_endpoint);
    if (endpoint.empty()) {
        log_line("Remote i18n endpoint is empty.");
        return false;
    }
    // The endpoint is expected without a query of its own: an endpoint ending in "/i18n" and the
    // target "fa" give "/i18n?lang=fa".
    const std::string url = endpoint + "?lang=" + eng::net::percent_encode(target);
    remote_fetch_in_progress_ = true;
    // The requested locale is kept because current_locale_ may change while the reply is on its
    // way.
    remote_request_locale_ = target;
    eng::net::Fetch reply = client->get(url);
    if (!reply.started()) {
        // No reply will come to clear the flag, and leaving it set would block later fetches.
        remote_fetch_in_progress_ = false;
        log_line(eng::format("Remote i18n request start failed: %s (err=%d)", url, int(reply.start_error())));
        return false;
    }
    receive_remote_reply(std::move(reply));
    log_line(eng::format("Remote i18n request started: %s", url));
    return true;
}

// The Fetch is taken by value so that it lives in the coroutine's frame across the wait. A
// reference would point to the caller's local, which is gone by then.
eng::Task I18nService::receive_remote_reply(eng::net::Fetch reply) {
    const eng::net::HttpResponse response = co_await reply;
    // The call is virtual, so I18NCore receives the reply in its own override.
    handle_remote_reply(response);
}

std::optional<RemoteReply> I18nService::take_remote_reply(const eng::net::HttpResponse& response) {
    // The flag is cleared before any check, so a failed or unreadable reply also leaves the
    // service ready for the next fetch.
    remote_fetch_in_progress_ = false;
    const bool transferred = response.result == eng::net::HttpResult::success;
    // Only status 200 is accepted, and another success code such as 204 counts as a failure.
    // Without a finished transfer there is no status worth reporting, so the log shows 0.
    if (!transferred || response.response_code != 200) {
        log_line(eng::format("Remote i18n request failed -> %s code=%d", current_locale_,
                             transferred ? response.response_code : 0));
        return std::nullopt;
    }
    std::string failure;
    std::optional<RemoteReply> reply =
        read_remote_reply(response.body, remote_request_locale_, current_locale_, failure);
    if (!reply) log_line(failure);
    return reply;
}

void I18nService::handle_remote_reply(const eng::net::HttpResponse& response) {
    const std::optional<RemoteReply> reply = take_remote_reply(response);
    if (!reply) return;
    const std::string& reply_locale = reply->locale;
    const eng::Dictionary& texts = reply->texts;
    merge_into_bucket(reply_locale, texts);
    // The cache is written after the merge because write_cache_file stores the whole bucket, not
    // just the reply. Only the bucket of the reply's own locale is cached, and the language bucket
    // below is filled in memory alone.
    write_cache_file(reply_locale);
    const std::string language = locale_language(reply_locale);
    if (language != reply_locale) merge_into_bucket(language, texts);
    // This is the size of the whole bucket, built-in and CSV texts included.
    const int entries = get_loaded_translation_count(reply_locale);
    emit_signal(contract::translations_loaded, reply_locale, entries);
    emit_refresh_pair();
    log_line(eng::format("Remote i18n loaded: %s entries=%d", reply_locale, entries));
}

std::optional<eng::Dictionary> I18nService::read_cache(const std::string& path) {
    return eng::read_json_object_store(store_file(path), kMaxCacheFileBytes);
}

void I18nService::write_cache_file(const std::string& locale) {
    const std::string name = normalize_locale(locale);
    // A locale without a bucket has nothing to store, and an existing cache file is left as it is.
    if (name.empty() || !translations_by_locale_.has(name)) return;
    const std::string path = cache_file_path(name);
    const std::string text = eng::json_stringify(translations_by_locale_.get(name), eng::JsonStyle::Tabs);
    // A file nobody read yet in this run may be a damaged one: judged first.
    if (!path.empty() && !store_file(path).opened()) read_cache(path);
    // An empty path and a failed write end in the same log line. The texts in memory stay usable
    // either way.
    if (path.empty() || !store_file(path).write(text)) {
        log_line(eng::format("Remote cache save failed for locale: %s", name));
    }
}

void I18nService::merge_cache_file(const std::string& locale) {
    const std::string path = cache_file_path(locale);
    if (path.empty()) return;
    // A missing or unusable cache file is no error here: the bucket simply keeps the texts it has.
    const std::optional<eng::Dictionary> texts = read_cache(path);
    if (!texts) return;
    std::string name = normalize_locale(locale);
    // The fallback must match the one in cache_file_path, otherwise texts read from the default
    // locale's file would land in another bucket.
    if (name.empty()) name = normalized_default();
    merge_into_bucket(name, *texts);
}

}  // namespace game::i18n
