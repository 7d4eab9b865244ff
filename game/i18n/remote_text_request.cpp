/*
 * Turns a URL into an awaitable GET, reading the node's time-out and size limit at each call, so a
 * changed property takes effect with the next get.
 */
#include "game/i18n/remote_text_request.h"

namespace game::i18n {

void RemoteTextRequest::bind_members(eng::ClassInfo& c) {
    c.property("timeout", &RemoteTextRequest::timeout_sec);
    c.property("body_size_limit", &RemoteTextRequest::body_size_limit);
}

eng::net::Fetch RemoteTextRequest::get(const std::string& url) {
    eng::net::HttpRequestParams params;
    params.url = url;
    params.method = eng::net::HttpMethod::get;
    params.timeout_sec = timeout_sec;
    params.body_size_limit = body_size_limit;
    return eng::net::fetch(this, params);
}

}  // namespace game::i18n
