// HTTP client: one request at a time, answered on the main loop while the
// platform's events are processed. TLS certificates and host names are always
// verified; plain http goes only to loopback addresses; redirects are handed
// back to the caller (3xx with its Location header), never followed here.
#pragma once

#include <functional>
#include <memory>

#include "engine/net/http_types.h"

namespace eng::net {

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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::net
