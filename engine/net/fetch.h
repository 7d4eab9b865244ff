// An HTTP request awaited in a coroutine, so network code reads straight down:
//
//   eng::Task Service::refresh() {
//       eng::net::HttpResponse reply = co_await eng::net::fetch(this, params);
//       if (reply.result != eng::net::HttpResult::success) co_return;
//       ...
//   }
//
// fetch() starts the request at once (start_error() tells whether it went
// out) and each Fetch has its own client, so requests do not wait for each
// other. Awaiting gives the response; a request that could not start gives
// one with the result request_failed without waiting. When the owner is
// freed during the wait the awaiting coroutine ends there, like any other
// wait; dropping the Fetch before its answer aborts the request.
#pragma once

#include <memory>

#include "engine/net/http_types.h"
#include "engine/scene/coroutine.h"

namespace eng::net {

class Fetch : public eng::detail::AwaitsWithOwner<Fetch> {
public:
    struct State;
    explicit Fetch(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // ok when the request went out; else why it did not.
    RequestError start_error() const;
    bool started() const { return start_error() == RequestError::ok; }

    bool await_ready() const noexcept;
    void suspend_on(std::coroutine_handle<> h, ObjectId owner);
    HttpResponse await_resume() const;

private:
    std::shared_ptr<State> state_;
};

// Starts `params` for `owner` (which may be null: no guard besides the
// awaiting task's own owner).
Fetch fetch(Object* owner, const HttpRequestParams& params);

}  // namespace eng::net
