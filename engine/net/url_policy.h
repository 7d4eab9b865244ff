// Which URLs the HTTP client may fetch: https to any host, plain http only to
// loopback addresses (127.0.0.0/8, ::1, localhost), nothing else.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/http_types.h"

namespace eng::net {

bool is_loopback_host(std::string_view host);
// RequestError::ok when the URL may be fetched.
RequestError check_url(std::string_view url);
// "scheme://host[:port]" of an address in lower case; "" when it has none.
std::string url_origin(std::string_view url);

}  // namespace eng::net
