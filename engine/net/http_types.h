// Plain records of one HTTP exchange, shared by the client and the request node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng::net {

enum class HttpMethod { get, head, post, put, patch, del, options };

// Outcome of a transfer. A transfer that reached the server and got any HTTP
// status (404 and 500 included) with its whole body is a success; the status
// says the rest.
enum class HttpResult {
    success = 0,
    incomplete_body = 1,  // a status arrived but not the whole body: cut short, reset, a chunked body ended early
    cant_connect = 2,
    cant_resolve = 3,
    connection_error = 4,
    tls_handshake_error = 5,
    no_response = 6,
    body_size_limit_exceeded = 7,
    request_failed = 9,
    timeout = 13,
};

// Why a request could not start. ok (0) means it started.
enum class RequestError {
    ok = 0,
    busy = 1,            // this client already has a request in flight
    invalid_url = 2,     // unparsable, no host, or a scheme other than http/https
    insecure_url = 3,    // plain http to a host that is not a loopback address
    invalid_header = 4,  // a header line without "Name: value" or with a line break
    no_network = 5,      // the network module could not be opened
};

struct HttpRequestParams {
    std::string url;
    HttpMethod method = HttpMethod::get;
    std::vector<std::string> headers;  // "Name: value" lines, sent in this order
    std::string body;                  // raw bytes
    double timeout_sec = 0.0;          // whole transfer; 0 or less: no limit
    std::int64_t body_size_limit = -1; // response body bytes; negative: no limit
};

struct HttpResponse {
    HttpResult result = HttpResult::request_failed;
    int response_code = 0;             // HTTP status, 0 when none arrived
    std::vector<std::string> headers;  // "Name: value" lines in the order received
    std::string body;                  // raw bytes; empty unless result is success
};

const char* method_name(HttpMethod method);

}  // namespace eng::net
