// The server client's clock: locked to the server's Unix time by one GET and
// kept by local monotonic ticks; refused beyond 600 s of drift.
#include <cmath>
#include <cstdlib>

#include "engine/core/json.h"
#include "engine/net/fetch.h"
#include "engine/os/clock.h"
#include "game/server/qbk_client.h"
#include "game/server/server_contract.h"

namespace game::server {

namespace {
std::int64_t now_msec() { return static_cast<std::int64_t>(eng::clock::ticks_msec()); }
std::int64_t device_unix_sec() { return static_cast<std::int64_t>(std::floor(eng::clock::unix_time())); }
}  // namespace

// Dropping time_ready_ first makes get_synced_ts_sec return 0 until a fresh answer arrives, though
// the old anchors stay in place.
void QbkClient::sync_time_and_auth_test() {
    time_ready_ = false;
    request_time(true);
}

void QbkClient::sync_time() {
    time_ready_ = false;
    request_time(false);
}

std::int64_t QbkClient::get_synced_ts_sec() const {
    // 0 means "no server time", which is why both anchors must be positive to count as set.
    if (!time_ready_ || server_ts_anchor_ <= 0 || server_ticks_anchor_msec_ <= 0) return 0;
    const std::int64_t elapsed = now_msec() - server_ticks_anchor_msec_;
    // Adds whole elapsed seconds to the anchor: an anchor of 1000 taken at tick 5000 and read at
    // tick 7999 gives 1000 + 2 = 1002. Ticks that seem to run backwards add nothing.
    return server_ts_anchor_ + (elapsed > 0 ? elapsed / 1000 : 0);
}

std::int64_t QbkClient::server_time_age_sec() const {
    // The large age stands for "no usable lock", so a caller that compares ages sees it as very
    // old and not as fresh.
    if (!time_ready_ || server_ticks_anchor_msec_ <= 0) return 999999;
    const std::int64_t elapsed = now_msec() - server_ticks_anchor_msec_;
    return elapsed < 0 ? 999999 : elapsed / 1000;
}

std::int64_t QbkClient::payload_client_ts() const {
    const std::int64_t synced = get_synced_ts_sec();
    return synced > 0 ? synced : now_msec() / 1000;
}

// Clears the lock but keeps offset_sec_, which invalidate_server_time_lock resets itself.
void QbkClient::reset_time_lock() {
    time_ready_ = false;
    server_ts_anchor_ = 0;
    server_ticks_anchor_msec_ = 0;
}

void QbkClient::request_time(bool run_auth_after) {
    // The changing tick value makes the address differ between requests, so a cache is less likely
    // to answer with an old time.
    const std::string url = make_wp_url("/quillbrook/v1/time") + "?qbk_nocache=" + std::to_string(now_msec());
    // Set before the check for a running request, so a call made meanwhile decides whether that
    // request's answer starts the auth test.
    time_run_auth_after_ = run_auth_after;
    print("TIME SYNC route=/quillbrook/v1/time");
    if (time_request_running_ || time_channel_.busy) {
        print("TIME request already running -> keep pending queue");
        return;
    }
    time_request_running_ = true;
    run_time_request(url);
}

// The address is taken by value so that the coroutine owns its text after request_time has
// returned.
eng::Task QbkClient::run_time_request(std::string url) {
    eng::net::HttpRequestParams params = request_params(url);
    params.headers = {"Cache-Control: no-cache, no-store, must-revalidate", "Pragma: no-cache", "Expires: 0"};
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    if (!fetch.started()) {
        // handle_time_reply is not reached on this path, so the running flag must be released here
        // or no later time request could start.
        time_request_running_ = false;
        reset_time_lock();
        print("SERVER TIME LOCK -> time request failed; signed posts will wait err=" +
              std::to_string(static_cast<int>(fetch.start_error())));
        schedule_time_retry();
        co_return;
    }
    time_channel_.busy = true;
    const eng::net::HttpResponse reply = co_await fetch;
    time_channel_.busy = false;
    handle_time_reply(reply);
}

void QbkClient::handle_time_reply(const eng::net::HttpResponse& reply) {
    // Released before any of the exits below, since the retry they schedule would otherwise be
    // turned away by request_time.
    time_request_running_ = false;
    // A transport failure is mapped to code 0 and so shares the path of a wrong HTTP status.
    const int code = reply.result == eng::net::HttpResult::success ? reply.response_code : 0;
    if (code != 200) {
        reset_time_lock();
        print("SERVER TIME LOCK -> TIME HTTP code != 200; signed posts will wait code=" + std::to_string(code) +
              " size=" + std::to_string(reply.body.size()));
        schedule_time_retry();
        return;
    }
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        reset_time_lock();
        print("SERVER TIME LOCK -> TIME response not JSON; signed posts will wait");
        schedule_time_retry();
        return;
    }
    const eng::Dictionary& object = parsed.value.as_dictionary();
    // A "ts" sent as text is refused, even if it holds digits.
    if (!object.has("ts") || !object.get("ts").is_number()) {
        reset_time_lock();
        print("SERVER TIME LOCK -> TIME JSON missing ts; signed posts will wait");
        schedule_time_retry();
        return;
    }
    const std::int64_t server_ts = object.get("ts").to_int();
    const std::int64_t local_ts = device_unix_sec();
    const std::int64_t offset = server_ts - local_ts;
    // The offset is positive when the server is ahead. With the 600 s limit, a server time of
    // 10700 against a device time of 10000 is rejected, while an offset of exactly 600 passes.
    if (std::llabs(offset) > kMaxAcceptedDriftSec) {
        reset_time_lock();
        print("STARTUP TIME AUTHORITY LOCK -> rejected stale/cached server time offset=" + std::to_string(offset) +
              " sec");
        print("SERVER TIME LOCK -> signed posts remain queued until fresh server time");
        schedule_time_retry();
        return;
    }
    server_ts_anchor_ = server_ts;
    // Raised to at least 1 because get_synced_ts_sec reads a tick anchor of 0 as not set.
    server_ticks_anchor_msec_ = std::max<std::int64_t>(now_msec(), 1);
    offset_sec_ = offset;
    // The lock is complete before time_synced is emitted, so a listener can already ask for the
    // synced time. The auth test, if wanted, is started before the waiting signed requests are
    // flushed.
    time_ready_ = true;
    print("TIME OK offset=" + std::to_string(offset) + " sec");
    emit_signal(contract::time_synced, server_ts, local_ts, offset);
    if (time_run_auth_after_) {
        time_run_auth_after_ = false;
        send_auth_test();
    }
    flush_pending_signed();
}

void QbkClient::schedule_time_retry() {
    // Several failures share one waiting retry instead of each starting its own.
    if (time_retry_waiting_) return;
    time_retry_waiting_ = true;
    run_time_retry();
}

eng::Task QbkClient::run_time_retry() {
    co_await eng::next_frame(this);
    co_await eng::seconds(this, kTimeRetrySec);
    // Cleared before the new request, so that a failure of that request can schedule the next
    // retry. If another sync has succeeded during the wait, nothing is sent.
    time_retry_waiting_ = false;
    if (!time_ready_) request_time(false);
}

// The old lock is dropped before asking again, so no timestamp is derived from it while the answer
// is pending.
void QbkClient::invalidate_server_time_lock(const std::string& reason) {
    reset_time_lock();
    offset_sec_ = 0;
    print("STARTUP TIME AUTHORITY LOCK -> server time invalidated reason=" + reason);
    request_time(false);
}

}  // namespace game::server
