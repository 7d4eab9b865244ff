#include "game/i18n/remote_text_request.h"

#include "engine/net/http_client.h"

namespace game::i18n {

RemoteTextRequest::RemoteTextRequest() : client_(std::make_unique<eng::net::HttpClient>()) {}

RemoteTextRequest::~RemoteTextRequest() = default;

void RemoteTextRequest::bind_members(eng::ClassInfo& c) {
    c.property("timeout", &RemoteTextRequest::timeout_sec);
    c.property("body_size_limit", &RemoteTextRequest::body_size_limit);
    c.signal("request_completed", {"result", "response_code", "headers", "body"});
}

eng::net::RequestError RemoteTextRequest::request_get(const std::string& url) {
    eng::net::HttpRequestParams params;
    params.url = url;
    params.method = eng::net::HttpMethod::get;
    params.timeout_sec = timeout_sec;
    params.body_size_limit = body_size_limit;
    eng::WeakRef<RemoteTextRequest> self(this);
    return client_->start(params, [self](const eng::net::HttpResponse& response) {
        RemoteTextRequest* node = self.get();
        if (node == nullptr) return;
        node->emit_signal("request_completed", int(response.result), response.response_code,
                          eng::PackedStringArray(response.headers), response.body);
    });
}

bool RemoteTextRequest::is_busy() const { return client_->is_busy(); }

}  // namespace game::i18n
