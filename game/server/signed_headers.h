// The headers both signing services send with a signed request: the body's
// type, the client's name and version, and the signature record's stamp,
// nonce, signature and algorithm.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game::server {

inline eng::PackedStringArray signed_request_headers(const std::string& app_id, const std::string& client_version,
                                                     const eng::Dictionary& record) {
    return {"Content-Type: application/json",
            "X-QBK-App: " + app_id,
            "X-QBK-Version: " + client_version,
            "X-QBK-Timestamp: " + std::to_string(record.get("timestamp").to_int()),
            "X-QBK-Nonce: " + record.get("nonce").to_string(),
            "X-QBK-Signature: " + record.get("signature").to_string(),
            "X-QBK-Algorithm: " + record.get("algorithm").to_string()};
}

}  // namespace game::server
