// What carries the HTTP client's requests: the network device module's
// backend over Qt Network (engine/network_device). One request at a time; the
// URL is checked by the client before it gets here.
#pragma once

#include <functional>

#include "engine/net/http_types.h"

namespace eng::net {

class HttpBackend {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpBackend() = default;
    // Starts the request with the method named `method` ("GET", ...).
    virtual RequestError start(const HttpRequestParams& params, const char* method, Callback on_done) = 0;
    virtual void cancel() = 0;
    virtual bool is_busy() const = 0;
};

}  // namespace eng::net
