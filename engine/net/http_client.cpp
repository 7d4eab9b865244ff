/*
 * Checks each request and passes it to a backend made on first use and kept for later ones.
 * start() refuses a busy client first, then a URL that check_url rejects, then a network module
 * that can't be opened. Until a backend exists the client counts as idle and cancel does nothing.
 */
#include "engine/net/http_client.h"

#include "engine/net/http_backend.h"
#include "engine/net/url_policy.h"
#include "engine/network_device/network_device_library_api.h"
#include "engine/platform/engine_module.h"

namespace eng::net {

const char* method_name(HttpMethod method) {
    switch (method) {
        case HttpMethod::get: return "GET";
        case HttpMethod::head: return "HEAD";
        case HttpMethod::post: return "POST";
        case HttpMethod::put: return "PUT";
        case HttpMethod::patch: return "PATCH";
        case HttpMethod::del: return "DELETE";
        case HttpMethod::options: return "OPTIONS";
    }
    // Reached only by a value outside the enum.
    return "GET";
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { cancel(); }

bool HttpClient::is_busy() const { return backend_ && backend_->is_busy(); }

void HttpClient::cancel() {
    if (backend_) backend_->cancel();
}

RequestError HttpClient::start(const HttpRequestParams& params, Callback on_done) {
    if (is_busy()) return RequestError::busy;
    // Checked before the module is opened, so a rejected URL doesn't load it.
    if (RequestError url_error = check_url(params.url); url_error != RequestError::ok) return url_error;
    if (!backend_) {
        const auto* device = platform::module_table<NetworkDeviceLibraryApi>("[Net] No network");
        if (!device) return RequestError::no_network;
        backend_ = device->make_http_backend();
    }
    return backend_->start(params, method_name(params.method), std::move(on_done));
}

}  // namespace eng::net
