/*
 * Turns the text of a server answer into a dictionary and reads the verdict and the payload from
 * it. A body that cannot be used becomes a dictionary with "ok" false, so is_ok_reply rejects it
 * even when the HTTP code is 200.
 */
#include "game/server/server_reply.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"

namespace game::server {

namespace {
// Bounds what a reply may hand to the game as text.
constexpr std::size_t kMaxRawText = 4096;
}

eng::Dictionary parse_server_reply(const std::string& body) {
    const std::string trimmed = eng::trim(body);
    if (trimmed.empty()) return eng::Dictionary{{"ok", false}, {"raw", ""}, {"error", "empty_response"}};
    const eng::JsonParseResult parsed = eng::json_parse(trimmed);
    if (parsed.ok && parsed.value.is_dictionary()) return parsed.value.as_dictionary();
    // "parse_error" tells the two failures apart: valid JSON that is not an object, such as [1],
    // gives 0, and text that does not parse gives 1.
    return eng::Dictionary{{"ok", false},
                           {"raw", trimmed.substr(0, kMaxRawText)},
                           {"error", "invalid_json_response"},
                           {"parse_error", parsed.ok ? 0 : 1},
                           {"parse_error_line", parsed.error_line},
                           {"parse_error_message", parsed.error_message}};
}

eng::Dictionary authoritative_payload_of(const eng::Dictionary& reply) {
    for (const char* key : {"authoritative_payload", "payload"}) {
        // A key that holds null or a scalar is passed over, so the search goes on to the next
        // place.
        if (const eng::Variant* value = reply.find(key); value && value->is_dictionary()) return value->as_dictionary();
    }
    if (const eng::Variant* data = reply.find("data"); data && data->is_dictionary()) {
        if (const eng::Variant* value = data->as_dictionary().find("payload"); value && value->is_dictionary()) {
            return value->as_dictionary();
        }
    }
    return {};
}

bool is_stale_signature_reply(int code, const eng::Dictionary& reply) {
    return code == 401 && reply.get("code", "").to_string() == "qbk_stale_signature";
}

bool is_ok_reply(int code, const eng::Dictionary& reply) {
    if (code < 200 || code > 299) return false;
    // A missing "ok" counts as true, leaving the decision to the HTTP code; an explicit null
    // counts as failure.
    const eng::Variant ok = reply.get("ok", true);
    return ok.is_bool() ? ok.to_bool() : !ok.is_nil();
}

}  // namespace game::server
