// The HTTP client node of the localisation service: one GET at a time, with
// a time-out and a cap on the reply body, answered on the main loop by the
// signal request_completed(result, response_code, headers, body).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/http_types.h"
#include "engine/scene/node.h"

namespace eng::net {
class HttpClient;
}

namespace game::i18n {

class RemoteTextRequest : public eng::Node {
    ENG_CLASS(RemoteTextRequest, eng::Node)

    RemoteTextRequest();
    ~RemoteTextRequest() override;

    double timeout_sec = 10.0;
    std::int64_t body_size_limit = std::int64_t(1) << 20;

    // RequestError::ok when the GET went out.
    eng::net::RequestError request_get(const std::string& url);
    bool is_busy() const;

private:
    static void bind_members(eng::ClassInfo& c);

    std::unique_ptr<eng::net::HttpClient> client_;
};

}  // namespace game::i18n
