// What a signed route's answer body becomes, and the parts of it the client reads.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game::server {

// The body's JSON object unchanged; an empty or blank body, or one that is not
// an object, gives {"ok": false, "raw": ..., "error": ...} with the parser's error.
eng::Dictionary parse_server_reply(const std::string& body);
// The first of "authoritative_payload", "payload" and "data"."payload" that holds an object; else empty.
eng::Dictionary authoritative_payload_of(const eng::Dictionary& reply);
// A 401 whose "code" is "qbk_stale_signature".
bool is_stale_signature_reply(int code, const eng::Dictionary& reply);
// The code lies in 200..299 and the reply's "ok" is true (true when absent).
bool is_ok_reply(int code, const eng::Dictionary& reply);

}  // namespace game::server
