/*
 * Signs payloads with an HMAC over a canonical JSON envelope and checks incoming ones by
 * rebuilding the same envelope. Outgoing data runs from sign_payload through signature_base to
 * sign_message, and create_auth_headers turns the resulting record into request headers. Incoming
 * data enters at verify_headers_and_payload or directly at verify_server_payload, and a failed
 * check leaves through fail with a reason. Both directions share api_secret, app_id and
 * client_version, so a change to one of them between signing and verifying makes the signatures
 * differ. _ready fills the secret from its sources and empties the nonce cache.
 */
#include "game/server/security_manager.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"
#include "game/server/server_secrets.h"
#include "game/server/signed_headers.h"
#include "game/server/signed_stamp.h"
#include "game/server/signing_canonical_json.h"
#include "game/server/signing_signals.h"

namespace game::server {

namespace {

// An HMAC-SHA256 is 32 bytes, hence 64 hex digits. Capitals are refused here, so
// verify_server_payload lowers the signature first.
bool is_hex64(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Keeps the full nonce out of the debug log; a shorter or empty nonce comes back whole.
std::string prefix12(const std::string& nonce) { return nonce.substr(0, 12); }

}  // namespace

// The secret is bound only through its setter, so these bindings let a caller by name replace it
// but not read it.
void SecurityManager::bind_members(eng::ClassInfo& c) {
    c.property(contract::client_version, &SecurityManager::client_version);
    c.property("app_id", &SecurityManager::app_id);
    c.property("debug_print", &SecurityManager::debug_print);
    c.method(contract::generate_nonce, &SecurityManager::generate_nonce, {"length"}, {kDefaultNonceBytes});
    c.method(contract::set_api_secret, &SecurityManager::set_api_secret, {"value"});
    c.method(contract::sign_payload, &SecurityManager::sign_payload, {"payload"});
    c.method(contract::create_auth_headers, &SecurityManager::create_auth_headers, {"payload"});
    c.method(contract::verify_server_payload, &SecurityManager::verify_server_payload,
             {"payload", "received_signature", "timestamp", "nonce", "algorithm"}, {std::string(kAlgorithm)});
    c.method(contract::verify_headers_and_payload, &SecurityManager::verify_headers_and_payload, {"payload", "headers"});
    declare_signing_signals(c);
}

void SecurityManager::_ready() {
    api_secret = secret_from_sources(api_secret, secret_environment_name, secret_project_setting_key);
    replay_cache_.clear(generate_timestamp());
    // A missing secret is reported but does not stop the service, which stays passive until
    // set_api_secret gets a non-blank value. When both flags are set, only the error is logged.
    if (api_secret.empty() && require_api_secret) {
        eng::log::error("[SecurityManager] Required API secret is missing. Set environment variable " +
                        secret_environment_name + " or application setting " + secret_project_setting_key + ".");
    } else if (api_secret.empty() && warn_when_secret_missing) {
        eng::log::warning("[SecurityManager] Passive mode: API secret is not configured.");
    }
    eng::log::print_if(debug_print, "[SecurityManager] ready app_id=" + app_id + " version=" + client_version +
                                        " mode=" + (is_active() ? "active" : "passive"));
}

// A blank value trims to empty and turns the service passive again.
void SecurityManager::set_api_secret(const std::string& value) { api_secret = eng::trim(value); }

void SecurityManager::set_client_version(const std::string& value) {
    client_version = eng::trim(value);
    // The version is part of the signature base, so blank input restores the default instead of
    // leaving it empty.
    if (client_version.empty()) client_version = kDefaultClientVersion;
}

void SecurityManager::set_app_id(const std::string& value) {
    app_id = eng::trim(value);
    if (app_id.empty()) app_id = kDefaultAppId;
}

std::string SecurityManager::generate_nonce(int length) const {
    // The lower bound is applied before the cast, since a negative int would become a huge size_t.
    // A length of 4 or -1 asks for 16 bytes and gives 32 hex digits.
    return secure_random_hex(static_cast<std::size_t>(std::max(length, kMinNonceBytes)));
}

std::int64_t SecurityManager::generate_timestamp() const { return wall_clock_unix_sec(); }

// Signing and verifying must both use this one form: writing real numbers another way would change
// the bytes and with them the HMAC.
std::string SecurityManager::canonical_json(const eng::Variant& value) const {
    return signing_canonical_json(value, RealForm::fixed_point);
}

std::string SecurityManager::hash_text(const std::string& text) const { return eng::crypto::sha256_hex(text); }

std::string SecurityManager::sign_message(const std::string& message) {
    if (!is_active()) {
        // A passive service signals only when a secret is required; otherwise it returns the empty
        // signature quietly.
        if (require_api_secret) emit_signal(contract::verification_failed, "missing_api_secret");
        return "";
    }
    return eng::crypto::hmac_sha256_hex(api_secret, message);
}

// `body` is JSON text already, so it enters the envelope as a string value and not as a nested
// object. The other side must build the same six fields in the same canonical form to reach the
// same HMAC.
std::string SecurityManager::signature_base(std::int64_t timestamp, const std::string& nonce,
                                            const std::string& body) const {
    return canonical_json(eng::Dictionary{{"app_id", app_id},
                                          {"client_version", client_version},
                                          {"timestamp", timestamp},
                                          {"nonce", nonce},
                                          {"algorithm", kAlgorithm},
                                          {"body", body}});
}

eng::Dictionary SecurityManager::sign_payload(const eng::Dictionary& payload) {
    const std::int64_t timestamp = generate_timestamp();
    const std::string nonce = generate_nonce();
    const std::string body = canonical_json(payload);
    // Without a nonce nothing is signed, so a failing random source gives an empty signature. The
    // record is still emitted and returned, and callers must look at `signature` to learn whether
    // signing worked.
    const std::string signature = nonce.empty() ? std::string() : sign_message(signature_base(timestamp, nonce, body));
    const eng::Dictionary record{{"timestamp", timestamp}, {"nonce", nonce}, {"algorithm", kAlgorithm},
                                 {"signature", signature}, {"body", body}};
    emit_signal(contract::signature_created, signature, record);
    eng::log::print_if(debug_print, std::string("[SecurityManager] sign_payload ") +
                                        (signature.empty() ? "failed" : "ok") + " ts=" + std::to_string(timestamp) +
                                        " nonce_prefix=" + prefix12(nonce));
    return record;
}

eng::PackedStringArray SecurityManager::create_auth_headers(const eng::Dictionary& payload) {
    const eng::Dictionary record = sign_payload(payload);
    const eng::PackedStringArray headers = signed_request_headers(app_id, client_version, record);
    emit_signal(contract::headers_created, headers);
    eng::log::print_if(debug_print, "[SecurityManager] create_auth_headers ok count=" + std::to_string(headers.size()));
    return headers;
}

std::size_t SecurityManager::max_entries() const {
    // A negative limit becomes 0; casting -1 directly would give the largest size_t.
    return static_cast<std::size_t>(std::max(replay_cache_max_entries, 0));
}

// Returns false so that a check can report its reason and leave in one statement.
bool SecurityManager::fail(const std::string& reason) {
    emit_signal(contract::verification_failed, reason);
    eng::log::print_if(debug_print, "[SecurityManager] verification failed reason=" + reason);
    return false;
}

bool SecurityManager::verify_server_payload(const eng::Dictionary& payload, const std::string& received_signature,
                                            const eng::Variant& timestamp, const std::string& nonce_in,
                                            const std::string& algorithm_in) {
    const std::string algorithm = eng::to_upper(eng::trim(algorithm_in));
    const std::string signature = eng::to_lower(eng::trim(received_signature));
    const std::string nonce = eng::trim(nonce_in);
    if (!is_active()) return fail("missing_api_secret");
    if (algorithm != kAlgorithm) return fail("unsupported_algorithm");
    if (!is_hex64(signature)) return fail("invalid_signature_format");
    if (nonce.size() < static_cast<std::size_t>(kMinNonceBytes)) return fail("invalid_nonce");
    const std::optional<std::int64_t> stamp = signed_stamp_seconds(timestamp);
    if (!stamp) return fail("invalid_timestamp");
    const std::int64_t ts = *stamp;
    // This one clock reading serves the skew check, the cache cleanup and the new cache entry, so
    // they agree on the time.
    const std::int64_t now = generate_timestamp();
    const std::int64_t skew = std::max(clock_skew_tolerance_sec, 0);
    if (!stamp_within(ts, now, skew)) return fail("timestamp_out_of_range");
    replay_cache_.cleanup(now, max_entries(), false);
    if (replay_cache_.contains(nonce)) return fail("replayed_nonce");
    const std::string expected = sign_message(signature_base(ts, nonce, canonical_json(payload)));
    // An empty HMAC is refused before it is compared, and the constant-time comparison does not
    // show by its duration how many digits agree.
    if (expected.empty() || !eng::crypto::constant_time_equals(expected, signature)) return fail("signature_mismatch");
    // The nonce is stored only after the signature matched, so a rejected message does not use it
    // up. The longest lifetime wins: 600 and 300 give 600, while a cache lifetime of 0 with a skew
    // of 300 gives 300.
    replay_cache_.remember(nonce, now, std::max<std::int64_t>({replay_cache_ttl_sec, skew, 1}), max_entries());
    emit_signal(contract::verification_passed, payload);
    eng::log::print_if(debug_print, "[SecurityManager] verification passed ts=" + std::to_string(ts) +
                                        " nonce_prefix=" + prefix12(nonce));
    return true;
}

bool SecurityManager::verify_headers_and_payload(const eng::Dictionary& payload, const eng::Dictionary& headers) {
    eng::Dictionary lower;
    // HTTP header names are case-insensitive, so they are lowered once here and the lookups below
    // use lower case only.
    for (const auto& [name, value] : headers) lower.set(eng::to_lower(eng::trim(name)), value);
    // The app and version checks run before the secret is looked at, so a passive service may
    // report app_id_mismatch instead of missing_api_secret. Values are trimmed but compared
    // case-sensitively.
    if (require_server_app_id_header && eng::trim(lower.get("x-qbk-app", "").to_string()) != app_id) {
        return fail("app_id_mismatch");
    }
    if (require_server_version_header && eng::trim(lower.get("x-qbk-version", "").to_string()) != client_version) {
        return fail("client_version_mismatch");
    }
    // Absent headers become values for the next method to judge: an empty signature fails the
    // format check, while a missing algorithm counts as kAlgorithm.
    return verify_server_payload(payload, lower.get("x-qbk-signature", "").to_string(),
                                 lower.get("x-qbk-timestamp", "0"), lower.get("x-qbk-nonce", "").to_string(),
                                 lower.get("x-qbk-algorithm", kAlgorithm).to_string());
}

void SecurityManager::clear_replay_cache() { replay_cache_.clear(generate_timestamp()); }

}  // namespace game::server
