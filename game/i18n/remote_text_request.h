// The HTTP client node of the localisation service: its GETs carry the
// node's time-out and reply cap, and the reply is awaited (eng::net::fetch),
// so freeing the node aborts a request in flight.
#pragma once

#include <cstdint>
#include <string>

#include "engine/net/fetch.h"
#include "engine/scene/node.h"

namespace game::i18n {

class RemoteTextRequest : public eng::Node {
    ENG_CLASS(RemoteTextRequest, eng::Node)

    double timeout_sec = 10.0;
    std::int64_t body_size_limit = std::int64_t(1) << 20;

    // Starts the GET; start_error() of the result tells whether it went out.
    eng::net::Fetch get(const std::string& url);

private:
    static void bind_members(eng::ClassInfo& c);
};

}  // namespace game::i18n
