// The older signing service "NetworkManager": signs a JSON payload together
// with its HTTP method and path, builds the nine-line header set, verifies
// server payloads signed the same way, and sends the core services' JSON
// requests (request_json) to the game server with those headers. The
// signature is HMAC-SHA256 under the shared secret (which is never built in),
// compared in constant time, and an accepted nonce is never accepted again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/server/replay_cache.h"

namespace game::server {

class RequestSignerV1 : public eng::Node {
    ENG_CLASS(RequestSignerV1, eng::Node)

public:
    static constexpr const char* kAlgorithm = "SHA256";
    static constexpr const char* kDefaultAppId = "Quillbrook";
    static constexpr const char* kDefaultClientVersion = "1.0.0";
    static constexpr int kMinNonceLength = 8;
    static constexpr int kDefaultNonceLength = 24;
    static constexpr double kRequestTimeoutSec = 15.0;

    std::string app_id = kDefaultAppId;
    std::string client_version = kDefaultClientVersion;
    std::string api_secret;
    int clock_skew_tolerance_sec = 300;
    bool debug_print = false;

    RequestSignerV1();
    void _ready() override;

    void set_api_secret(const std::string& value);
    void set_client_version(const std::string& value);
    void set_app_id(const std::string& value);
    // Letters and digits from the secure source; "" if it fails.
    std::string generate_nonce(int length = kDefaultNonceLength) const;
    std::int64_t generate_timestamp() const;
    std::string canonical_json(const eng::Variant& value) const;
    std::string hash_text(const std::string& text) const;
    std::string sign_message(const std::string& message) const;
    eng::Dictionary sign_payload(const eng::Dictionary& payload, const std::string& method = "",
                                 const std::string& path = "");
    eng::PackedStringArray create_auth_headers(const eng::Dictionary& payload, const std::string& method = "",
                                               const std::string& path = "");
    bool verify_server_payload(const eng::Dictionary& payload, const std::string& received_signature,
                               const eng::Variant& timestamp, const std::string& nonce,
                               const std::string& algorithm = kAlgorithm, const std::string& method = "",
                               const std::string& path = "");
    bool verify_headers_and_payload(const eng::Dictionary& payload, const eng::Dictionary& headers);

    // Sends `body` as a signed JSON request to the REST route `path`; calls
    // reply_to.request_json_finished(operation, ok, response) once, with ok
    // only for a 2xx answer. Without a secret or server address the answer is
    // {"error": "not configured"} and nothing is sent.
    bool request_json(const std::string& operation, const std::string& method, const std::string& path,
                      const eng::Dictionary& body, eng::Object* reply_to);

private:
    static void bind_members(eng::ClassInfo& c);
    std::string signature_base(std::int64_t timestamp, const std::string& nonce, const std::string& method,
                               const std::string& path, const std::string& body) const;
    bool fail(const std::string& reason);
    eng::Task send_json(std::string operation, std::string url, std::string method, std::string path,
                        eng::Dictionary body, eng::ObjectId reply_to);

    ReplayCache replay_cache_;
};

}  // namespace game::server
