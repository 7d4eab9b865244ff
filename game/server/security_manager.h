// The security service "SecurityManager": signs outgoing JSON payloads with
// HMAC-SHA256 under a shared secret and verifies payloads the server signs,
// with a bound on clock skew and a cache of accepted nonces. It holds no
// built-in secret: without one it is passive, signs with an empty signature
// and fails every verification. A key inside a shipped client is public, so a
// signature proves that a message is intact and fresh, never who sent it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"
#include "game/server/replay_cache.h"

namespace game::server {

class SecurityManager : public eng::Node {
    ENG_CLASS(SecurityManager, eng::Node)

public:
    static constexpr const char* kAlgorithm = "HMAC-SHA256";
    static constexpr const char* kDefaultAppId = "Quillbrook";
    static constexpr const char* kDefaultClientVersion = "1.0.0";
    static constexpr const char* kDefaultSecretEnvName = "QBK_API_SECRET";
    static constexpr const char* kDefaultProjectSecretKey = "quillbrook/security/api_secret";
    static constexpr int kMinNonceBytes = 16;
    static constexpr int kDefaultNonceBytes = 24;

    std::string app_id = kDefaultAppId;
    std::string client_version = kDefaultClientVersion;
    std::string api_secret;
    std::string secret_environment_name = kDefaultSecretEnvName;
    std::string secret_project_setting_key = kDefaultProjectSecretKey;
    int clock_skew_tolerance_sec = 300;
    int replay_cache_ttl_sec = 600;
    int replay_cache_max_entries = 2048;
    bool require_server_app_id_header = false;
    bool require_server_version_header = false;
    bool debug_print = false;
    bool require_api_secret = false;
    bool warn_when_secret_missing = false;

    void _ready() override;

    void set_api_secret(const std::string& value);
    void set_client_version(const std::string& value);
    void set_app_id(const std::string& value);
    bool is_active() const { return !api_secret.empty(); }
    // 2 x max(length, 16) hex digits from the secure source; "" if it fails.
    std::string generate_nonce(int length = kDefaultNonceBytes) const;
    std::int64_t generate_timestamp() const;
    std::string canonical_json(const eng::Variant& value) const;
    std::string hash_text(const std::string& text) const;
    std::string sign_message(const std::string& message);
    eng::Dictionary sign_payload(const eng::Dictionary& payload);
    eng::PackedStringArray create_auth_headers(const eng::Dictionary& payload);
    bool verify_server_payload(const eng::Dictionary& payload, const std::string& received_signature,
                               const eng::Variant& timestamp, const std::string& nonce,
                               const std::string& algorithm = kAlgorithm);
    bool verify_headers_and_payload(const eng::Dictionary& payload, const eng::Dictionary& headers);
    void clear_replay_cache();
    std::size_t remembered_nonce_count() const { return replay_cache_.size(); }

private:
    static void bind_members(eng::ClassInfo& c);
    std::string signature_base(std::int64_t timestamp, const std::string& nonce, const std::string& body) const;
    bool fail(const std::string& reason);
    std::size_t max_entries() const;

    ReplayCache replay_cache_;
};

}  // namespace game::server
