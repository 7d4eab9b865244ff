/*
 * Exposes an HttpClient as a node with bound methods, properties and a signal. request() copies
 * its arguments and the node's settings into a parameter record and starts the client, whose
 * callback emits the signal. The result of request() tells only whether the transfer started; how
 * it ended comes through the signal.
 */
#include "engine/net/http_request.h"

namespace eng {

namespace {

net::HttpMethod method_from(int method) {
    switch (method) {
        case HTTPRequest::METHOD_HEAD: return net::HttpMethod::head;
        case HTTPRequest::METHOD_POST: return net::HttpMethod::post;
        case HTTPRequest::METHOD_PUT: return net::HttpMethod::put;
        case HTTPRequest::METHOD_DELETE: return net::HttpMethod::del;
        case HTTPRequest::METHOD_OPTIONS: return net::HttpMethod::options;
        case HTTPRequest::METHOD_PATCH: return net::HttpMethod::patch;
        // METHOD_GET and numbers without a method of their own, such as 6 or 7, end up here.
        default: return net::HttpMethod::get;
    }
}

}  // namespace

void HTTPRequest::bind_members(ClassInfo& c) {
    // The three defaults belong to the last three arguments, so url must be given.
    c.method("request", &HTTPRequest::request, {"url", "custom_headers", "method", "request_data"},
             {PackedStringArray{}, int(METHOD_GET), std::string()});
    c.method("cancel_request", &HTTPRequest::cancel_request);
    c.method("get_http_client_status", &HTTPRequest::get_http_client_status);
    c.property("timeout", &HTTPRequest::get_timeout, &HTTPRequest::set_timeout);
    c.property("body_size_limit", &HTTPRequest::get_body_size_limit, &HTTPRequest::set_body_size_limit);
    c.signal("request_completed", {"result", "response_code", "headers", "body"});
}

HTTPRequest::HTTPRequest() = default;
HTTPRequest::~HTTPRequest() = default;

int HTTPRequest::request(const std::string& url, const PackedStringArray& custom_headers, int method,
                         const std::string& request_data) {
    net::HttpRequestParams params;
    params.url = url;
    params.method = method_from(method);
    params.headers = custom_headers.items;
    params.body = request_data;
    // Both limits are read at the start; changing them during a transfer affects the next request.
    params.timeout_sec = timeout_;
    params.body_size_limit = body_size_limit_;
    ObjectId self = get_instance_id();
    auto error = client_.start(params, [this, self](const net::HttpResponse& response) {
        // Looked up by id before the node is touched, since the raw pointer can't show whether it
        // still exists.
        if (!is_instance_valid(self)) return;
        emit_signal("request_completed", int(response.result), response.response_code,
                    PackedStringArray(response.headers), response.body);
    });
    return int(error);
}

void HTTPRequest::cancel_request() { client_.cancel(); }

}  // namespace eng
