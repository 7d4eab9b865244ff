// Stands in for the network sender: posts each JSON request to the loopback
// test server and reports the outcome (HTTP 200 is success) to the requester.
#pragma once

#include <memory>
#include <string>

#include "engine/core/json.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "game/server/server_contract.h"

// Turns a request_json call into an HTTP request against base_url and carries the answer back as a
// request_json_finished call on the requester. bind_members registers request_json under the
// contract's name, so callers can reach it by name. The returned bool only says whether the
// request started; the outcome travels through the response callback.
class LoopbackNetworkSender : public eng::Node {
    ENG_CLASS(LoopbackNetworkSender, eng::Node)

public:
    std::string base_url;
    int handed_over = 0;

    bool request_json(const std::string& operation, const std::string& method, const std::string& path,
                      const eng::Dictionary& body, eng::Object* reply_to) {
        eng::net::HttpRequestParams params;
        params.url = base_url + path;
        params.method = method == "POST" ? eng::net::HttpMethod::post : eng::net::HttpMethod::get;
        params.headers = {"Content-Type: application/json"};
        params.body = eng::json_stringify(body);
        params.timeout_sec = 5.0;
        auto client = std::make_shared<eng::net::HttpClient>();
        // The callback keeps an id instead of the pointer and looks the requester up again, so one
        // that is freed while the request runs is skipped. A null reply_to becomes id 0.
        const eng::ObjectId target = reply_to != nullptr ? reply_to->get_instance_id() : 0;
        const auto started = client->start(params, [operation, target](const eng::net::HttpResponse& r) {
            // Both conditions count: a completed transfer with status 404 still gives ok false,
            // and the reason becomes "http_404".
            const bool ok = r.result == eng::net::HttpResult::success && r.response_code == 200;
            eng::Dictionary response{{"status", r.response_code}};
            if (!ok) response.set(game::server::contract::reason, "http_" + std::to_string(r.response_code));
            if (eng::Object* requester = eng::object_from_id(target)) {
                requester->call(game::server::contract::request_json_finished, operation, ok, response);
            }
        });
        if (started != eng::net::RequestError::ok) return false;
        ++handed_over;
        // Holding the shared pointer keeps the client alive after this call returns; it is
        // released together with the node.
        clients_.push_back(client);
        return true;
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(game::server::contract::request_json, &LoopbackNetworkSender::request_json,
                 {"operation", "method", "path", "body", "reply_to"});
    }
    std::vector<std::shared_ptr<eng::net::HttpClient>> clients_;
};
