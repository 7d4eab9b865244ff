/*
 * Turns the callback of an HttpClient into a value that a coroutine can await. The Fetch and the
 * callback meet in one shared State: the callback stores the response there, then resumes the
 * waiter if there is one. An answer that comes before the await is found by await_ready, so the
 * coroutine goes on without suspending.
 */
#include "engine/net/fetch.h"

#include <optional>

#include "engine/core/object_registry.h"
#include "engine/net/http_client.h"

namespace eng::net {

struct Fetch::State {
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
    RequestError start_error = RequestError::ok;
    ObjectId owner = 0;
    std::optional<HttpResponse> response;
    std::shared_ptr<eng::detail::Suspension> waiter;
};

Fetch fetch(Object* owner, const HttpRequestParams& params) {
    auto state = std::make_shared<Fetch::State>();
    state->owner = owner ? owner->get_instance_id() : 0;
    // Weak, because the state owns the client that holds this callback while the request runs; a
    // shared pointer would make a cycle.
    std::weak_ptr<Fetch::State> weak = state;
    state->start_error = state->client->start(params, [weak](const HttpResponse& response) {
        auto answered = weak.lock();
        if (!answered) return;
        answered->response = response;
        auto waiting = std::move(answered->waiter);
        eng::detail::resume(waiting);
    });
    return Fetch(std::move(state));
}

RequestError Fetch::start_error() const { return state_->start_error; }

bool Fetch::await_ready() const noexcept { return !started() || state_->response.has_value(); }

void Fetch::suspend_on(std::coroutine_handle<> h, ObjectId owner) {
    Object* guard = state_->owner ? object_registry::lookup(state_->owner) : nullptr;
    // Id 0 means no owner was given; a nonzero id that finds nothing means the owner was freed.
    if (state_->owner && guard == nullptr) {
        h.destroy();  // the request's owner is already gone
        return;
    }
    auto waiter = eng::detail::suspend(h, owner, {guard});
    if (!waiter) return;
    std::weak_ptr<State> weak = state_;
    waiter->on_cancel = [weak] {
        if (auto abandoned = weak.lock()) abandoned->client->cancel();
    };
    state_->waiter = std::move(waiter);
}

HttpResponse Fetch::await_resume() const {
    if (state_->response) return *state_->response;
    return HttpResponse{};  // never went out: request_failed, no status
}

}  // namespace eng::net
