/*
 * Signs JSON payloads under a shared secret, checks payloads signed the same way, and sends signed
 * requests from a coroutine. Signing and checking meet in signature_base: both rebuild one
 * canonical JSON text from the stamp, nonce, method, path and body plus this object's own app_id
 * and client_version, then run HMAC over it. Both sides must therefore hold the same secret,
 * app_id and client_version. Sending goes through create_auth_headers, which calls sign_payload,
 * so each request sent gets a fresh nonce. Verification alone touches the replay cache, and
 * results leave as signals as well as return values.
 */
#include "game/server/request_signer_v1.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "game/server/security_manager.h"
#include "game/server/server_contract.h"
#include "game/server/server_reply.h"
#include "game/server/server_secrets.h"
#include "game/server/signed_headers.h"
#include "game/server/signed_stamp.h"
#include "game/server/signing_canonical_json.h"
#include "game/server/signing_signals.h"
#include "game/services/game_server_address.h"

namespace game::server {

namespace {

// The 62 characters tie in with the limit 248 in generate_nonce; if the length changes, that limit
// must become the largest multiple of it that fits in 256.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// How long an accepted nonce is remembered beyond the skew window.
constexpr std::int64_t kReplayMemorySec = 600;
constexpr std::size_t kReplayMaxEntries = 2048;

// The exact spelling wins over the all-lower-case one. Other spellings, such as "X-Qbk-Nonce" for
// "X-QBK-Nonce", are not found and give the fallback.
eng::Variant header_value(const eng::Dictionary& headers, std::string_view name, const eng::Variant& fallback) {
    if (const eng::Variant* exact = headers.find(name)) return *exact;
    if (const eng::Variant* lower = headers.find(eng::to_lower(name))) return *lower;
    return fallback;
}

}  // namespace

RequestSignerV1::RequestSignerV1() {
    api_secret = secret_from_sources("", SecurityManager::kDefaultSecretEnvName,
                                     SecurityManager::kDefaultProjectSecretKey);
}

void RequestSignerV1::bind_members(eng::ClassInfo& c) {
    c.property("app_id", &RequestSignerV1::app_id);
    c.property(contract::client_version, &RequestSignerV1::client_version);
    c.property("debug_print", &RequestSignerV1::debug_print);
    c.method(contract::request_json, &RequestSignerV1::request_json, {"operation", "method", "path", "body", "reply_to"});
    // The two empty strings are defaults for the last parameters, method and path, as in the C++
    // declaration.
    c.method(contract::sign_payload, &RequestSignerV1::sign_payload, {"payload", "method", "path"},
             {std::string(), std::string()});
    c.method(contract::create_auth_headers, &RequestSignerV1::create_auth_headers, {"payload", "method", "path"},
             {std::string(), std::string()});
    c.method(contract::verify_headers_and_payload, &RequestSignerV1::verify_headers_and_payload, {"payload", "headers"});
    declare_signing_signals(c);
}

void RequestSignerV1::_ready() {
    eng::log::print_if(debug_print, "[SecurityManager] ready app_id=" + app_id + " version=" + client_version);
}

// Trimming matters because a stray newline in any of these three values would change every
// signature. Writing the public fields directly skips it.
void RequestSignerV1::set_api_secret(const std::string& value) { api_secret = eng::trim(value); }
void RequestSignerV1::set_client_version(const std::string& value) { client_version = eng::trim(value); }
void RequestSignerV1::set_app_id(const std::string& value) { app_id = eng::trim(value); }

// A length below kMinNonceLength, negative ones included, is raised to it before the cast to an
// unsigned size. Each pass draws a whole batch and the loop draws again if skipped bytes left the
// nonce short. Byte 61 gives '9', 62 wraps to 'a', and 250 is skipped.
std::string RequestSignerV1::generate_nonce(int length) const {
    const std::size_t wanted = static_cast<std::size_t>(std::max(length, kMinNonceLength));
    std::string nonce;
    while (nonce.size() < wanted) {
        const auto bytes = eng::crypto::random_bytes(wanted);
        if (!bytes) return "";
        for (unsigned char b : *bytes) {
            // 248 = 4 x 62: larger bytes are skipped so every character is equally likely.
            if (b < 248 && nonce.size() < wanted) nonce += kAlphabet[b % kAlphabet.size()];
        }
    }
    return nonce;
}

std::int64_t RequestSignerV1::generate_timestamp() const { return wall_clock_unix_sec(); }

// The real-number form must stay the same here and in send_json, or the body that is sent would
// differ from the body that was signed.
std::string RequestSignerV1::canonical_json(const eng::Variant& value) const {
    return signing_canonical_json(value, RealForm::ordinary);
}

std::string RequestSignerV1::hash_text(const std::string& text) const { return eng::crypto::sha256_hex(text); }

std::string RequestSignerV1::sign_message(const std::string& message) const {
    // An empty result means "cannot sign". verify_server_payload relies on it and refuses when the
    // expected signature is empty, so a missing secret never matches a missing signature.
    if (api_secret.empty()) return "";
    return eng::crypto::hmac_sha256_hex(api_secret, message);
}

std::string RequestSignerV1::signature_base(std::int64_t timestamp, const std::string& nonce,
                                            const std::string& method, const std::string& path,
                                            const std::string& body) const {
    // The body goes in as a string, already canonical, not as a nested object. Method and path are
    // normalised here too because verification passes them as received: " post " and "POST" give
    // the same base, while the path keeps its case.
    return canonical_json(eng::Dictionary{{"app_id", app_id}, {"client_version", client_version},
                                          {"timestamp", timestamp}, {"nonce", nonce}, {"algorithm", kAlgorithm},
                                          {"method", eng::to_upper(eng::trim(method))}, {"path", eng::trim(path)},
                                          {"body", body}});
}

eng::Dictionary RequestSignerV1::sign_payload(const eng::Dictionary& payload, const std::string& method,
                                              const std::string& path) {
    const std::int64_t timestamp = generate_timestamp();
    const std::string nonce = generate_nonce();
    const std::string body = canonical_json(payload);
    const std::string clean_method = eng::to_upper(eng::trim(method));
    const std::string clean_path = eng::trim(path);
    // If the secure source gave no nonce, nothing is signed: the record is still returned and
    // signalled, with an empty signature.
    const std::string signature =
        nonce.empty() ? std::string() : sign_message(signature_base(timestamp, nonce, clean_method, clean_path, body));
    const eng::Dictionary record{{"timestamp", timestamp}, {"nonce", nonce},   {"algorithm", kAlgorithm},
                                 {"method", clean_method}, {"path", clean_path}, {"body", body},
                                 {"signature", signature}};
    emit_signal(contract::signature_created, signature, record);
    eng::log::print_if(debug_print, "[SecurityManager] sign_payload ok method=" + clean_method + " path=" + clean_path);
    return record;
}

eng::PackedStringArray RequestSignerV1::create_auth_headers(const eng::Dictionary& payload, const std::string& method,
                                                            const std::string& path) {
    const eng::Dictionary record = sign_payload(payload, method, path);
    // The method and path lines are taken from the record, not from the arguments, so the headers
    // carry the trimmed, upper-cased values that were signed.
    eng::PackedStringArray headers = signed_request_headers(app_id, client_version, record);
    headers.push_back("X-QBK-Method: " + record.get("method").to_string());
    headers.push_back("X-QBK-Path: " + record.get("path").to_string());
    emit_signal(contract::headers_created, headers);
    eng::log::print_if(debug_print, "[SecurityManager] create_auth_headers ok count=" + std::to_string(headers.size()));
    return headers;
}

bool RequestSignerV1::fail(const std::string& reason) {
    emit_signal(contract::verification_failed, reason);
    return false;
}

// Checks run in a fixed order and the first failure ends the call with its reason: algorithm,
// time, replay, signature. Nothing is remembered until all have passed.
bool RequestSignerV1::verify_server_payload(const eng::Dictionary& payload, const std::string& received_signature,
                                            const eng::Variant& timestamp, const std::string& nonce,
                                            const std::string& algorithm, const std::string& method,
                                            const std::string& path) {
    if (eng::to_upper(eng::trim(algorithm)) != kAlgorithm) return fail("unsupported_algorithm");
    // Header values arrive as text and go through the strict-or-nothing optional; any other
    // variant is read as an integer directly.
    const std::optional<std::int64_t> stamp =
        timestamp.is_string() ? signed_stamp_seconds(timestamp) : std::optional<std::int64_t>(timestamp.to_int());
    const std::int64_t now = generate_timestamp();
    if (!stamp || !stamp_within(*stamp, now, clock_skew_tolerance_sec)) return fail("timestamp_out_of_range");
    const std::int64_t ts = *stamp;
    // Cleaning comes before the lookup, so the lookup works on a cache already pruned for the
    // current time.
    replay_cache_.cleanup(now, kReplayMaxEntries, false);
    if (replay_cache_.contains(nonce)) return fail("replayed_nonce");
    const std::string expected = sign_message(signature_base(ts, nonce, method, path, canonical_json(payload)));
    if (expected.empty() || !eng::crypto::constant_time_equals(expected, received_signature)) {
        return fail("signature_mismatch");
    }
    // Only a nonce with a matching signature is stored; otherwise a bad payload could use up a
    // nonce that a genuine one still needs. The time passed is the longer of the two, not their
    // sum: 600 at the default tolerance of 300, and 900 for a tolerance of 900.
    replay_cache_.remember(nonce, now, std::max<std::int64_t>(kReplayMemorySec, clock_skew_tolerance_sec),
                           kReplayMaxEntries);
    emit_signal(contract::verification_passed, payload);
    return true;
}

bool RequestSignerV1::verify_headers_and_payload(const eng::Dictionary& payload, const eng::Dictionary& headers) {
    // Missing headers turn into values the checks can judge: no signature is a mismatch, no
    // algorithm means the default one, and no method or path matches a payload signed without
    // them.
    return verify_server_payload(payload, header_value(headers, "X-QBK-Signature", "").to_string(),
                                 header_value(headers, "X-QBK-Timestamp", "0"),
                                 header_value(headers, "X-QBK-Nonce", "").to_string(),
                                 header_value(headers, "X-QBK-Algorithm", kAlgorithm).to_string(),
                                 header_value(headers, "X-QBK-Method", "").to_string(),
                                 header_value(headers, "X-QBK-Path", "").to_string());
}

bool RequestSignerV1::request_json(const std::string& operation, const std::string& method, const std::string& path,
                                   const eng::Dictionary& body, eng::Object* reply_to) {
    const std::string url = services::game_server_rest_route(path);
    // The receiver is handed on as an id, 0 for none, because it may be freed while the request is
    // under way. The result is true even when nothing can be sent; the outcome comes through the
    // callback.
    send_json(operation, url, method, path, body, reply_to ? reply_to->get_instance_id() : 0);
    return true;
}

// Arguments are taken by value so that they outlive the caller's own strings across the waits.
eng::Task RequestSignerV1::send_json(std::string operation, std::string url, std::string method, std::string path,
                                     eng::Dictionary body, eng::ObjectId reply_to) {
    bool ok = false;
    eng::Dictionary response{{"ok", false}, {"error", std::string(kNotConfigured)}};
    if (!api_secret.empty() && !url.empty()) {
        eng::net::HttpRequestParams params;
        params.url = url;
        params.method = eng::to_upper(eng::trim(method)) == "GET" ? eng::net::HttpMethod::get : eng::net::HttpMethod::post;
        for (const std::string& line : create_auth_headers(body, method, path)) params.headers.push_back(line);
        // The same canonical text that sign_payload signed, so the signature matches the bytes
        // sent.
        params.body = signing_canonical_json(body, RealForm::ordinary);
        params.timeout_sec = kRequestTimeoutSec;
        params.body_size_limit = std::int64_t(1) << 20;
        const eng::net::HttpResponse reply = co_await eng::net::fetch(this, params);
        // A transport failure counts as code 0, which keeps ok false whatever the response code
        // field holds.
        const int code = reply.result == eng::net::HttpResult::success ? reply.response_code : 0;
        response = parse_server_reply(reply.body);
        response.set("http_code", code);
        ok = code >= 200 && code <= 299;
        eng::log::print_if(debug_print, "[NetworkManager] " + operation + " code=" + std::to_string(code) +
                                            " size=" + std::to_string(reply.body.size()));
    } else {
        // Waiting one frame means the "not configured" answer also arrives after request_json has
        // returned, never inside the call.
        co_await eng::next_frame(this);
    }
    // The id is looked up only after the wait; a receiver that is gone or lacks the method is
    // skipped silently.
    eng::Object* target = eng::object_from_id(reply_to);
    if (target != nullptr && target->has_method(contract::request_json_finished)) {
        target->call(contract::request_json_finished, operation, ok, response);
    }
}

}  // namespace game::server
