// "QBKGate": sends JSON requests to the game server one after another, first
// in first out, and answers each job exactly once, to its callback and on
// "gate_job_done". With a key set, each request carries a wall-clock time,
// a nonce and an HMAC-SHA256 over both, the method, route and payload.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::server {

class RequestQueueGate : public eng::Node {
    ENG_CLASS(RequestQueueGate, eng::Node)

public:
    using OnDone = std::function<void(const eng::Dictionary& result)>;

    RequestQueueGate();

    std::string api_base_url;  // the server's base address and "/wp-json/quillbrook/v1"
    std::string hmac_secret;   // blank: no signature headers
    double request_timeout_sec = 20.0;

    void set_config(const std::string& base_url, const std::string& secret, double timeout_sec);
    // Queue a job; the result is its id (1, 2, 3 ...).
    int post_json(const std::string& route, const eng::Dictionary& payload, OnDone on_done = {});
    int get_json(const std::string& route, OnDone on_done = {});
    // 32 lower-case hex digits from the secure source.
    std::string make_nonce() const;
    std::string sha256_hex(const std::string& text) const;
    std::string hmac_sha256_hex(const std::string& message, const std::string& secret) const;
    std::string join_url(const std::string& route) const;
    // The header lines of a job, signature headers included when a key is set.
    eng::PackedStringArray build_headers(const std::string& method, const std::string& route,
                                         const eng::Dictionary& payload) const;
    bool is_busy() const { return busy_; }

private:
    struct Job {
        std::string method;
        std::string route;
        eng::Dictionary payload;
        OnDone on_done;
        int id = 0;
    };
    static void bind_members(eng::ClassInfo& c);
    int enqueue(Job job);
    void kick();
    eng::Task run_job(Job job);
    void finish(const Job& job, const eng::Dictionary& result);

    std::deque<Job> queue_;
    bool busy_ = false;
    int job_id_seq_ = 0;
};

}  // namespace game::server
