/*
 * Sends JSON requests one at a time in the order they were queued. post_json and get_json add a
 * job and return its id; kick starts the front job if none is running, run_job sends it and builds
 * a result dictionary, and finish reports it and kicks the next. busy_ is the lock between these
 * steps, so every path through run_job has to end in finish or the queue stops.
 */
#include "game/server/request_queue_gate.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/os/crypto.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"

namespace game::server {

namespace {
namespace own {
constexpr eng::MethodName get_json{"get_json"};
constexpr eng::MethodName make_nonce{"make_nonce"};
}  // namespace own
constexpr std::int64_t kReplyBodyLimit = std::int64_t(1) << 20;
}  // namespace

RequestQueueGate::RequestQueueGate() : api_base_url(services::game_server_rest_route("")) {
    set_name(contract::qbk_gate_node);
}

void RequestQueueGate::bind_members(eng::ClassInfo& c) {
    c.property(contract::api_base_url, &RequestQueueGate::api_base_url);
    c.property("request_timeout_sec", &RequestQueueGate::request_timeout_sec);
    // The bound forms take no callback, so callers by name match the returned id against job_id in
    // gate_job_done.
    c.method(contract::post_json, [](RequestQueueGate& g, std::string route, eng::Dictionary payload) {
        return g.post_json(route, payload);
    }, {"route", "payload"});
    c.method(own::get_json, [](RequestQueueGate& g, std::string route) { return g.get_json(route); }, {"route"});
    c.method(own::make_nonce, &RequestQueueGate::make_nonce);
    c.signal(contract::gate_job_done, {"job_id", "ok", "result"});
}

// Address, key and timeout are read when a job starts, so a change also applies to jobs still
// waiting in the queue, but not to the one in flight.
void RequestQueueGate::set_config(const std::string& base_url, const std::string& secret, double timeout_sec) {
    api_base_url = base_url;
    hmac_secret = secret;
    request_timeout_sec = timeout_sec;
}

int RequestQueueGate::post_json(const std::string& route, const eng::Dictionary& payload, OnDone on_done) {
    return enqueue(Job{"POST", route, payload, std::move(on_done)});
}

int RequestQueueGate::get_json(const std::string& route, OnDone on_done) {
    return enqueue(Job{"GET", route, {}, std::move(on_done)});
}

int RequestQueueGate::enqueue(Job job) {
    job.id = ++job_id_seq_;
    // The id is copied out because job is moved into the queue before the return.
    const int id = job.id;
    queue_.push_back(std::move(job));
    kick();
    return id;
}

std::string RequestQueueGate::make_nonce() const { return secure_random_hex(16); }

std::string RequestQueueGate::sha256_hex(const std::string& text) const { return eng::crypto::sha256_hex(text); }

std::string RequestQueueGate::hmac_sha256_hex(const std::string& message, const std::string& secret) const {
    return eng::crypto::hmac_sha256_hex(eng::trim(secret), message);
}

// Trims both parts and drops one slash at the joint, so "base/" and "/save" give "base/save".
std::string RequestQueueGate::join_url(const std::string& route) const {
    std::string base = eng::trim(api_base_url);
    if (!base.empty() && base.back() == '/') base.pop_back();
    std::string path = eng::trim(route);
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return base + "/" + path;
}

// Signs method, route, time, nonce and payload as one JSON text. The route goes in as the caller
// gave it, not as the joined address. Without a key or a nonce, only the content type is returned
// and the request goes out unsigned.
eng::PackedStringArray RequestQueueGate::build_headers(const std::string& method, const std::string& route,
                                                       const eng::Dictionary& payload) const {
    eng::PackedStringArray headers{"Content-Type: application/json"};
    if (eng::trim(hmac_secret).empty()) return headers;
    const std::int64_t ts = wall_clock_unix_sec();
    const std::string nonce = make_nonce();
    if (nonce.empty()) return headers;
    // The body in run_job uses the same Sorted style, so the payload is written alike in the
    // signed text and in what is sent.
    const std::string canonical = eng::json_stringify(
        eng::Dictionary{{"m", method}, {"r", route}, {"t", ts}, {"n", nonce}, {"p", payload}}, eng::JsonStyle::Sorted);
    headers.push_back("X-QBK-Time: " + std::to_string(ts));
    headers.push_back("X-QBK-Nonce: " + nonce);
    headers.push_back("X-QBK-Signature: " + hmac_sha256_hex(canonical, hmac_secret));
    return headers;
}

void RequestQueueGate::kick() {
    if (busy_ || queue_.empty()) return;
    // Set before run_job, so a kick that arrives while the job runs returns at once.
    busy_ = true;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    run_job(std::move(job));
}

// Takes the job by value so that it lives in the coroutine across the waits.
eng::Task RequestQueueGate::run_job(Job job) {
    eng::net::HttpRequestParams params;
    params.url = join_url(job.route);
    params.method = job.method == "POST" ? eng::net::HttpMethod::post : eng::net::HttpMethod::get;
    for (const std::string& line : build_headers(job.method, job.route, job.payload)) params.headers.push_back(line);
    if (job.method == "POST") params.body = eng::json_stringify(job.payload, eng::JsonStyle::Sorted);
    params.timeout_sec = request_timeout_sec;
    params.body_size_limit = kReplyBodyLimit;
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    if (!fetch.started()) {
        // Waiting a frame lets post_json or get_json return the id before the failure is reported
        // under it.
        co_await eng::next_frame(this);
        finish(job, eng::Dictionary{{"code", 0}, {"ok", false}, {"json_ok", true},
                                    {"json", eng::Dictionary{{"error", "request_failed"}}}, {"text", ""},
                                    {"url", params.url}, {"job_id", job.id}});
        co_return;
    }
    const eng::net::HttpResponse reply = co_await fetch;
    // A transport failure becomes code 0, which also makes ok false. Otherwise ok follows the
    // status alone: 204 passes, 302 does not.
    const int code = reply.result == eng::net::HttpResult::success ? reply.response_code : 0;
    eng::Dictionary result{{"code", code}, {"ok", code >= 200 && code <= 299}, {"json_ok", false},
                           {"json", eng::Dictionary()}, {"text", reply.body}, {"url", params.url},
                           {"job_id", job.id}};
    // json is filled only from a JSON object. An empty body, a parse error or a top-level array
    // leaves json_ok false with an empty dictionary, while text still holds the raw body.
    if (!reply.body.empty()) {
        const eng::JsonParseResult parsed = eng::json_parse(reply.body);
        if (parsed.ok && parsed.value.is_dictionary()) {
            result.set("json_ok", true);
            result.set("json", parsed.value);
        }
    }
    finish(job, result);
}

// The callback runs before the signal, both with busy_ still set, so a request made from either is
// queued and starts at the kick below.
void RequestQueueGate::finish(const Job& job, const eng::Dictionary& result) {
    if (job.on_done) job.on_done(result);
    emit_signal(contract::gate_job_done, job.id, result.get("ok").to_bool(), result);
    busy_ = false;
    kick();
}

}  // namespace game::server
