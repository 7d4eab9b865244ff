// The game server's routes as the loopback test server answers them.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "engine/core/variant.h"
#include "tests/support/loopback_server.h"

namespace qbk_test {

inline constexpr const char* kInterfaceTextRoute = "/wp-json/quillbrook/v1/i18n";

inline std::string interface_text_url(const LoopbackServer& server) { return server.base_url() + kInterfaceTextRoute; }

// The interface-text route answering every request with `reply`.
inline void serve_interface_texts(LoopbackServer& server, ScriptedReply reply) {
    reply.headers.push_back({"Content-Type", "application/json; charset=utf-8"});
    server.set_route("GET", kInterfaceTextRoute, std::move(reply));
}

// A 200 reply {"lang": lang, "data": data}.
inline ScriptedReply interface_text_reply(const std::string& lang, const eng::Dictionary& data) {
    ScriptedReply reply;
    reply.body = eng::json_stringify(eng::Dictionary{{"lang", lang}, {"data", data}});
    return reply;
}

}  // namespace qbk_test
