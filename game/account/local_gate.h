// The controller's own request queue to the two account routes: JSON POSTs
// sent one at a time in the order queued, each naming the user, the device,
// the time and a one-time nonce, and signed when a signing secret is set.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "engine/net/http_types.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::account {

inline constexpr std::string_view kDefaultApiPrefix = "/wp-json/quillbrook/v1";

// Base address, REST prefix and route joined with exactly one "/" between them.
std::string gate_url(std::string_view base, std::string_view prefix, std::string_view route);

struct GateSignature {
    std::string method, route, user_uuid, device_id, body, secret;
    std::int64_t now_ms = 0;
    std::string nonce;
};
// The header lines of one request; "X-QBK-Device" names the hashed device
// id, the one device value that leaves the machine. "X-QBK-Sign" only with a
// secret, an HMAC-SHA256 over method|route|user|device id|time|nonce|body.
std::vector<std::string> gate_headers(const GateSignature& request);
// Letters and digits from the secure random source.
std::string gate_nonce(std::size_t length = 12);

// The reply record handed to a request's handler: result, code, text,
// json_ok, json, headers.
eng::Dictionary gate_reply_record(const eng::net::HttpResponse& response, bool started);

class LocalGate : public eng::Node {
    ENG_CLASS(LocalGate, eng::Node)

public:
    static constexpr std::string_view kNodeName = "QBKGateLocal";
    using ReplyHandler = std::function<void(const eng::Dictionary&)>;
    // Turns a route and its body into the request to send.
    using RequestMaker = std::function<eng::net::HttpRequestParams(const std::string& route, const std::string& body)>;

    explicit LocalGate(RequestMaker make_request);
    void post_json(const std::string& route, const eng::Dictionary& payload, ReplyHandler on_done = {});
    bool busy() const { return busy_; }

private:
    struct Item {
        std::string route, body;
        ReplyHandler on_done;
    };
    eng::Task drain();

    RequestMaker make_request_;
    std::deque<Item> queue_;
    bool busy_ = false;
};

}  // namespace game::account
