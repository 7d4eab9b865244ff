// HTTP client: one request at a time, answered on the main loop while the
// platform's events are processed. TLS certificates and host names are always
// verified; plain http goes only to loopback addresses; redirects are handed
// back to the caller (3xx with its Location header), never followed here.
// The network module (and Qt Network with it) is opened by the first request.
#pragma once

#include <functional>
#include <memory>

#include "engine/net/http_types.h"

namespace eng::net {

class HttpBackend;

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();  // aborts a request in flight without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request. The callback runs once, on the main thread, unless
    // the request is cancelled first. The client is idle again when it runs.
    RequestError start(const HttpRequestParams& params, Callback on_done);
    // Aborts the request in flight; its callback never runs.
    void cancel();
    bool is_busy() const;

private:
    std::unique_ptr<HttpBackend> backend_;  // made by the first request
};

}  // namespace eng::net
