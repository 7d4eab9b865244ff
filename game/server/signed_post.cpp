// Signed POSTs of the server client: HMAC-SHA256 over
// "POST|route|ts|sha256(body)|nonce" with the locked server time, the queue
// that holds them while the lock is not valid, and their retries.
#include "engine/core/json.h"
#include "engine/net/fetch.h"
#include "engine/os/crypto.h"
#include "game/server/qbk_client.h"
#include "game/server/server_contract.h"
#include "game/server/server_reply.h"
#include "game/server/server_secrets.h"

namespace game::server {

namespace {
constexpr const char* kSaveRoute = "/quillbrook/v1/progress/save";
constexpr const char* kAuthTestRoute = "/quillbrook/v1/auth_test";
bool is_progress_save_route(const std::string& route) { return route == kSaveRoute; }
}  // namespace

// Queue entries name their channel, and this turns the name back into the member. An unknown name
// gives null, which flush_pending_signed skips, dropping that entry.
QbkClient::Channel* QbkClient::channel_by_name(const std::string& name) {
    for (Channel* channel : {&auth_channel_, &save_channel_, &load_channel_}) {
        if (channel->name == name) return channel;
    }
    return nullptr;
}

int QbkClient::pending_save_count() const {
    int count = 0;
    for (const PendingSigned& item : pending_signed_) {
        if (is_progress_save_route(item.route) && item.channel == save_channel_.name) ++count;
    }
    return count;
}

// Passes a row of gates before anything is sent: signing setup, time lock, lock age, nonce and a
// free channel. A post stopped by the time lock is queued, one without a nonce or a free channel
// is deferred, and one without signing setup gets a failure reply. The caller is told nothing
// directly.
void QbkClient::signed_post(const std::string& route, const eng::Dictionary& payload, Channel* channel) {
    if (channel == nullptr) {
        print("SIGNED POST -> channel missing route=" + route);
        return;
    }
    if (!signing_configured()) {
        report_not_configured(*channel);
        return;
    }
    if (!time_ready_ || get_synced_ts_sec() == 0) {
        enqueue_signed(route, payload, channel->name);
        request_time(false);
        print("SERVER TIME LOCK -> signed post waiting for server time route=" + route);
        return;
    }
    if (server_time_age_sec() >= kResyncAfterSec) {
        // Cleared so that later posts stop at the gate above until the time is fetched again. An
        // age equal to kResyncAfterSec already counts as too old.
        time_ready_ = false;
        enqueue_signed(route, payload, channel->name);
        request_time(false);
        print("SERVER TIME LOCK -> resync required before signed post route=" + route);
        return;
    }
    // Read once, because the same value has to appear in the body, the signed string and the
    // header; a second read could fall in the next second and break the match.
    const std::int64_t ts = get_synced_ts_sec();
    // The stamps go into a copy. The queue and last_payload keep the plain payload, so each retry
    // is stamped and signed afresh.
    eng::Dictionary body_object = payload;
    body_object.set("client_ts", ts);
    body_object.set("client_time_authority", "server");
    // This exact string is both hashed and sent. Serializing again after the hash, or changing the
    // body in between, would make the signature fail.
    const std::string body = eng::json_stringify(body_object, eng::JsonStyle::Sorted);
    const std::string nonce = secure_random_hex(16);
    if (nonce.empty()) {
        print("SIGNED POST -> no secure nonce; defer route=" + route);
        defer_signed_post(route, payload, channel->name);
        return;
    }
    const std::string body_hash = eng::crypto::sha256_hex(body);
    // The order and the separators are part of the signature, and the bare route is signed, not
    // the full address from make_wp_url.
    const std::string to_sign = "POST|" + route + "|" + std::to_string(ts) + "|" + body_hash + "|" + nonce;
    const std::string sig = eng::crypto::hmac_sha256_hex(secret, to_sign);
    print("SIGNED POST route=" + route + " ts=" + std::to_string(ts) + " size=" + std::to_string(body.size()) +
          " scheme=HMAC-SHA256(POST|route|ts|sha256(body)|nonce)");
    if (channel->busy) {
        print("SIGNED POST deferred -> HTTP busy route=" + route);
        defer_signed_post(route, payload, channel->name);
        return;
    }
    // Set only once the channel is known to be free; any earlier, and a deferred post would
    // overwrite the record of the request still in flight, which retry_last_signed_post_after_time
    // depends on.
    channel->last_route = route;
    channel->last_payload = payload;
    eng::net::HttpRequestParams params = request_params(make_wp_url(route));
    params.method = eng::net::HttpMethod::post;
    params.headers = {"Content-Type: application/json", "X-qbk-ts: " + std::to_string(ts), "X-qbk-nonce: " + nonce,
                      "X-qbk-sig: " + sig};
    params.body = body;
    run_signed_post(channel, std::move(params));
}

eng::Task QbkClient::run_signed_post(Channel* channel, eng::net::HttpRequestParams params) {
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    if (!fetch.started()) {
        print("SIGNED POST failed to start -> err=" + std::to_string(static_cast<int>(fetch.start_error())) +
              " route=" + channel->last_route);
        if (channel->kind == ChannelKind::save) {
            // A save that cannot go out is a failed save: the commander is released and retries it.
            on_save_done(0, "");
        } else {
            defer_signed_post(channel->last_route, channel->last_payload.value_or(eng::Dictionary()), channel->name);
        }
        co_return;
    }
    channel->busy = true;
    const eng::net::HttpResponse reply = co_await fetch;
    // Cleared before the reply is handled, so that a post which the handler sends on this channel
    // is not deferred as busy.
    channel->busy = false;
    const bool answered = reply.result == eng::net::HttpResult::success;
    // A transport failure reaches the handlers as code 0 with an empty body.
    handle_channel_reply(*channel, answered ? reply.response_code : 0, answered ? reply.body : std::string());
}

void QbkClient::handle_channel_reply(Channel& channel, int code, const std::string& body) {
    print("REPLY channel=" + channel.name + " route=" + channel.last_route + " code=" + std::to_string(code) +
          " size=" + std::to_string(body.size()));
    switch (channel.kind) {
        case ChannelKind::auth: on_auth_done(code, body); break;
        case ChannelKind::save: on_save_done(code, body); break;
        case ChannelKind::load: on_load_done(code, body); break;
        case ChannelKind::time: break;
    }
}

void QbkClient::report_not_configured(Channel& channel) {
    print("SIGNED POST -> signing key or server address not configured; nothing sent");
    const std::string body = eng::json_stringify(eng::Dictionary{{"ok", false}, {"error", kNotConfigured}});
    Channel* target = &channel;
    // Deferred, so signed_post returns before its caller's handler runs. The handler sees code 0
    // and a body that names the reason, in the same path as a real reply.
    call_deferred_fn([this, target, body] { handle_channel_reply(*target, 0, body); });
}

void QbkClient::enqueue_signed(const std::string& route, const eng::Dictionary& payload, const std::string& channel) {
    if (is_progress_save_route(route) && channel == save_channel_.name) {
        // A new save replaces the queued one, so after two saves and an auth test the queue holds
        // the second save and the auth test. Other posts are kept, repeats included.
        std::erase_if(pending_signed_, [&](const PendingSigned& item) {
            return is_progress_save_route(item.route) && item.channel == channel;
        });
    }
    pending_signed_.push_back(PendingSigned{route, payload, channel});
}

void QbkClient::defer_signed_post(const std::string& route, const eng::Dictionary& payload,
                                  const std::string& channel) {
    if (is_progress_save_route(route) && channel == save_channel_.name) {
        const SaveSequence sequence = save_sequence(payload);
        // Saves skip the queue and go to the staged slot, but only when no newer one is known.
        // With pending and latest both at 7, a save at 6 is dropped, while 7 itself passes, so the
        // same save can be tried again.
        if (sequence >= save_pending_seq_ && sequence >= save_latest_seq_) {
            stage_pending(payload, sequence);
            save_latest_seq_ = sequence;
            print("FINAL SAVE QUEUE LOCK -> defer newest only seq=" + save_sequence_text(sequence));
        } else {
            print("FINAL SAVE QUEUE LOCK -> defer stale discarded seq=" + save_sequence_text(sequence) +
                  " pending=" + save_sequence_text(save_pending_seq_) + " latest=" + save_sequence_text(save_latest_seq_));
        }
        return;
    }
    enqueue_signed(route, payload, channel);
    schedule_signed_retry(true);
}

// With set_flag, calls made while a retry is waiting fold into that one. Without it a retry always
// starts, and the flag is neither read nor changed.
void QbkClient::schedule_signed_retry(bool set_flag) {
    if (set_flag) {
        if (signed_retry_waiting_) return;
        signed_retry_waiting_ = true;
    }
    run_signed_retry(set_flag);
}

eng::Task QbkClient::run_signed_retry(bool flagged) {
    co_await eng::next_frame(this);
    co_await eng::seconds(this, kSignedRetrySec);
    // Cleared before the flush, because posts deferred during the flush ask for the next retry;
    // with the flag still set they would be queued with nothing to wake them.
    if (flagged) signed_retry_waiting_ = false;
    if (pending_signed_.empty()) co_return;
    if (!time_ready_) {
        request_time(false);
    } else {
        flush_pending_signed();
    }
}

void QbkClient::flush_pending_signed() {
    if (pending_signed_.empty()) return;
    std::vector<PendingSigned> items;
    // The queue is emptied first, since signed_post and defer_signed_post may add to it during the
    // loop, which would invalidate iterators over the live vector.
    items.swap(pending_signed_);
    std::vector<std::string> used;
    for (const PendingSigned& item : items) {
        Channel* channel = channel_by_name(item.channel);
        if (channel == nullptr) continue;
        // One post per channel and flush: of two queued auth posts the first is sent and the
        // second is deferred to a later retry.
        if (std::find(used.begin(), used.end(), item.channel) != used.end()) {
            print("FLUSH merged later item -> defer route=" + item.route);
            defer_signed_post(item.route, item.payload, item.channel);
        } else if (!channel->busy) {
            used.push_back(item.channel);
            signed_post(item.route, item.payload, channel);
        } else {
            defer_signed_post(item.route, item.payload, item.channel);
        }
    }
}

void QbkClient::flush_pending_after_http_done() {
    if (pending_signed_.empty()) return;
    if (!time_ready_) {
        request_time(false);
    } else {
        schedule_signed_retry(false);
    }
}

// Queues the channel's last post again under a new time lock and does not send it here. False
// means that the channel has no earlier post to repeat, and then the lock is left alone.
bool QbkClient::retry_last_signed_post_after_time(Channel& channel, const std::string& reason) {
    if (channel.last_route.empty() || !channel.last_payload) return false;
    invalidate_server_time_lock(reason);
    enqueue_signed(channel.last_route, *channel.last_payload, channel.name);
    print("STARTUP TIME AUTHORITY LOCK -> queued retry route=" + channel.last_route + " reason=" + reason);
    return true;
}

void QbkClient::send_auth_test() {
    signed_post(kAuthTestRoute,
                eng::Dictionary{{"ping", "hello"}, {"client", "vexel"}, {"ts_client", payload_client_ts()}},
                &auth_channel_);
}

void QbkClient::on_auth_done(int code, const std::string& body) {
    print("AUTH_TEST RESULT code=" + std::to_string(code) + " size=" + std::to_string(body.size()));
    // Any code from 200 to 299 counts as success. Listeners are told first, so a post they queue
    // is already there when the flush below checks the queue.
    emit_signal(contract::auth_test_finished, code >= 200 && code <= 299, code, body);
    flush_pending_after_http_done();
}

}  // namespace game::server
