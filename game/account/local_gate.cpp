/*
 * Queues JSON POSTs and sends them one after another, handing each handler a record with the same
 * six keys whether or not the transfer started. Queuing an item starts the drain coroutine unless
 * one is already running, and the coroutine awaits each reply before taking the next item. The
 * URL, header and nonce helpers keep no state; the request maker given to the constructor builds
 * the request when its turn comes.
 */
#include "game/account/local_gate.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/os/crypto.h"

namespace game::account {

namespace {

constexpr std::string_view kNonceAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// This is 1,048,576 bytes. It is set after the request maker has run, so it replaces any limit the
// maker chose.
constexpr std::int64_t kReplyLimitBytes = std::int64_t(1) << 20;

std::string without_trailing_slashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

std::string with_leading_slash(std::string text) { return text.empty() || text[0] != '/' ? "/" + text : text; }

}  // namespace

// For example, "host/", "api/" and "login" become "host", "/api" and "/login", giving
// "host/api/login". A blank prefix takes the default one.
std::string gate_url(std::string_view base, std::string_view prefix, std::string_view route) {
    std::string prefix_part = eng::trim(prefix);
    if (prefix_part.empty()) prefix_part = kDefaultApiPrefix;
    prefix_part = with_leading_slash(prefix_part);
    if (prefix_part.size() > 1 && prefix_part.back() == '/') prefix_part.pop_back();
    return without_trailing_slashes(eng::trim(base)) + prefix_part + with_leading_slash(eng::trim(route));
}

std::vector<std::string> gate_headers(const GateSignature& request) {
    const std::string ts = std::to_string(request.now_ms);
    std::vector<std::string> headers{"Content-Type: application/json", "Accept: application/json",
                                     "X-QBK-User: " + request.user_uuid,
                                     "X-QBK-Device: " + request.device_id, "X-QBK-Ts: " + ts,
                                     "X-QBK-Nonce: " + request.nonce};
    if (!request.secret.empty()) {
        // The field order, the "|" separators and the upper-cased method all shape the signature,
        // so changing one here breaks agreement with whoever verifies it. The time is the same
        // string as in its header.
        const std::string signed_text = eng::join(std::vector<std::string>{eng::to_upper(request.method), request.route,
                                                                           request.user_uuid, request.device_id, ts,
                                                                           request.nonce, request.body},
                                                  "|");
        headers.push_back("X-QBK-Sign: " + eng::crypto::hmac_sha256_hex(request.secret, signed_text));
    }
    return headers;
}

std::string gate_nonce(std::size_t length) {
    const std::string bytes = eng::crypto::random_bytes(length).value_or(std::string());
    std::string nonce;
    for (const char byte : bytes) nonce.push_back(kNonceAlphabet[std::uint8_t(byte) % kNonceAlphabet.size()]);
    return nonce;
}

eng::Dictionary gate_reply_record(const eng::net::HttpResponse& response, bool started) {
    if (!started) {
        return {{"result", int(eng::net::HttpResult::request_failed)}, {"code", 0}, {"text", "request_start_failed"},
                {"json_ok", false}, {"json", eng::Variant()}, {"headers", eng::Array{}}};
    }
    const eng::JsonParseResult parsed =
        response.body.empty() ? eng::JsonParseResult{} : eng::json_parse(response.body);
    eng::Array headers;
    for (const std::string& line : response.headers) headers.push_back(line);
    // A transfer that broke off (cut short, reset, timed out) has no status to trust.
    const int code = response.result == eng::net::HttpResult::success ? response.response_code : 0;
    // Code and json_ok are independent: an error status with a JSON body still has json_ok true,
    // and a transfer that broke off has code 0 while text keeps what arrived.
    return {{"result", int(response.result)}, {"code", code}, {"text", response.body},
            {"json_ok", parsed.ok}, {"json", parsed.ok ? parsed.value : eng::Variant()}, {"headers", headers}};
}

LocalGate::LocalGate(RequestMaker make_request) : make_request_(std::move(make_request)) {
    set_name(std::string(kNodeName));
}

void LocalGate::post_json(const std::string& route, const eng::Dictionary& payload, ReplyHandler on_done) {
    // The payload becomes text now, so later changes to the caller's dictionary do not reach the
    // queued request.
    queue_.push_back({route, eng::json_stringify(payload), std::move(on_done)});
    if (!busy_) drain();
}

eng::Task LocalGate::drain() {
    busy_ = true;
    while (!queue_.empty()) {
        Item item = std::move(queue_.front());
        // The item is taken off before the await, because post_json may add to the queue while
        // this coroutine is suspended.
        queue_.pop_front();
        eng::net::HttpRequestParams params = make_request_(item.route, item.body);
        params.body_size_limit = kReplyLimitBytes;
        eng::net::Fetch request = eng::net::fetch(this, params);
        eng::net::HttpResponse reply;
        if (request.started()) reply = co_await request;
        // busy_ is still true here, so a handler that calls post_json only appends, and this same
        // loop sends the new item after those already waiting.
        if (item.on_done) item.on_done(gate_reply_record(reply, request.started()));
    }
    busy_ = false;
}

}  // namespace game::account
