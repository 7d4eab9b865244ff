// A node that makes one HTTP request at a time and reports it with
// "request_completed"(result, response_code, headers, body) on the main loop.
// request() answers at once: 0 when the request started, else the reason it
// could not (busy, a bad or insecure URL, a bad header line).
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"

namespace eng {

class HTTPRequest : public Node {
    ENG_CLASS(HTTPRequest, Node)

    enum Method { METHOD_GET = 0, METHOD_HEAD = 1, METHOD_POST = 2, METHOD_PUT = 3, METHOD_DELETE = 4,
                  METHOD_OPTIONS = 5, METHOD_PATCH = 8 };
    enum Status { STATUS_DISCONNECTED = 0, STATUS_REQUESTING = 6 };

    HTTPRequest();
    ~HTTPRequest() override;

    // Returns a net::RequestError as a whole number (0: started).
    int request(const std::string& url, const PackedStringArray& custom_headers = {}, int method = METHOD_GET,
                const std::string& request_data = {});
    // Aborts the request in flight; no "request_completed" follows for it.
    void cancel_request();
    int get_http_client_status() const { return client_.is_busy() ? STATUS_REQUESTING : STATUS_DISCONNECTED; }

    // Seconds for the whole transfer; 0 or less: no limit.
    void set_timeout(double seconds) { timeout_ = seconds; }
    double get_timeout() const { return timeout_; }
    // Bytes of response body accepted; -1: no limit. A larger answer ends
    // with the result body_size_limit_exceeded and an empty body.
    void set_body_size_limit(int bytes) { body_size_limit_ = bytes; }
    int get_body_size_limit() const { return body_size_limit_; }

private:
    static void bind_members(ClassInfo& c);
    net::HttpClient client_;
    double timeout_ = 0.0;
    int body_size_limit_ = -1;
};

}  // namespace eng
