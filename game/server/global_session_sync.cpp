/*
 * Keeps the game in step with a session state held on the server, by polling on a timer and by
 * posting a start request. Polls and starts run on separate channels, each with at most one
 * request in flight, and both kinds of answer pass through handle_answer into apply_server_state.
 * That last step drops old or repeated states and emits signals for the rest. No request leaves
 * until configure_session has supplied an account key. A redirect is followed by hand with a
 * deferred resend, limited in number and to the server's own origin.
 */
#include "game/server/global_session_sync.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/net/percent_encode.h"
#include "engine/net/url_policy.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/store_file.h"
#include "engine/scene/class_info.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/timer.h"
#include "game/server/server_contract.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"

namespace game::server {

namespace {

namespace own {
constexpr eng::MethodName on_timer_tick{"_on_poll_timer_tick"};
}

constexpr const char* kTag = "[QBK_GlobalSessionSync] ";
// The factor 700 is 70 percent of the active period in milliseconds, so a period of 10 seconds
// would give a floor of 7000. A tick that comes a little early still polls, while ticks bunched
// together do not.
constexpr std::int64_t kTimerPollFloorMs = static_cast<std::int64_t>(GlobalSessionSync::kPollSecondsActive * 700);
// One MiB, applied to polls and start requests alike through poll_params.
constexpr std::int64_t kReplyBodyLimit = std::int64_t(1) << 20;

// The id made below ("qbk_" and 32 hex digits) is far shorter and plain: a
// longer one, or one with spaces, control bytes or bytes past ASCII, is no
// id of ours.
bool is_device_id(std::string_view id) {
    constexpr std::size_t kMaxDeviceIdBytes = 128;
    // The bytes are taken as unsigned so that those past ASCII compare above 0x7f instead of
    // turning negative; 0x7f itself, the delete character, is refused too.
    return !id.empty() && id.size() <= kMaxDeviceIdBytes &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

std::int64_t now_msec() { return static_cast<std::int64_t>(eng::clock::ticks_msec()); }

// Values are compared as JSON text, so the number 5 and the text "5" stay different. The fallback
// key is read only when the first key is absent; a null stored under the first key counts as
// present.
std::string value_text(const eng::Dictionary& object, const char* key, const char* fallback_key = nullptr) {
    const eng::Variant* value = object.find(key);
    if (value == nullptr && fallback_key != nullptr) value = object.find(fallback_key);
    return value == nullptr ? "" : eng::json_stringify(*value);
}

// The name must be passed in lower case, since only the header's side is lowered. Splitting at the
// first colon keeps later colons, such as those in a full address, inside the value. The first
// matching line wins.
std::string header_value(const std::vector<std::string>& headers, std::string_view name) {
    for (const std::string& line : headers) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (eng::to_lower(eng::trim(line.substr(0, colon))) == name) return eng::trim(line.substr(colon + 1));
    }
    return "";
}

// Works on the path alone and leaves the query as it was: "/session/state?a=1" becomes
// "/session/state/?a=1", and the other way round.
std::string toggled_trailing_slash(const std::string& url) {
    const auto query = url.find('?');
    std::string path = url.substr(0, query);
    const std::string rest = query == std::string::npos ? "" : url.substr(query);
    if (!path.empty() && path.back() == '/') {
        path.pop_back();
    } else {
        path += '/';
    }
    return path + rest;
}

}  // namespace

GlobalSessionSync::GlobalSessionSync() : session_base_url(services::game_server_rest_route("")) {}

void GlobalSessionSync::bind_members(eng::ClassInfo& c) {
    c.property(contract::device_id, &GlobalSessionSync::device_id);
    c.property(contract::account_key, &GlobalSessionSync::account_key);
    c.property("last_server_version", &GlobalSessionSync::last_server_version);
    c.property("game_started", &GlobalSessionSync::game_started);
    c.method(contract::configure_session, &GlobalSessionSync::configure_session, {"account_key"});
    c.method(contract::request_global_start, &GlobalSessionSync::request_global_start, {"extra"}, {eng::Dictionary()});
    c.method(contract::force_refresh, &GlobalSessionSync::force_refresh, {"reason"}, {std::string("manual")});
    c.method(contract::set_game_active, &GlobalSessionSync::set_game_active, {"active"});
    // Registered under the same constant that _ready uses to connect the timeout signal, so the
    // two names cannot drift apart.
    c.method(own::on_timer_tick, &GlobalSessionSync::on_timer_tick);
    c.signal(contract::global_state_updated, {"payload"});
    c.signal(contract::global_start_received, {"payload"});
}

// The device id is loaded before the timer starts because every request carries its hash. Ticks
// begin at once, but poll returns early while the account key is empty.
void GlobalSessionSync::_ready() {
    set_name(contract::global_session_sync_node);
    load_device_id();
    timer_ = new eng::Timer();
    timer_->set_name("QBK_GlobalSession_PollTimer");
    timer_->set_wait_time(kPollSecondsIdle);
    timer_->set_one_shot(false);
    add_child(timer_);
    timer_->connect(eng::signals::timeout, this, std::string(own::on_timer_tick));
    timer_->start();
    eng::log::print(std::string(kTag) + "READY device_id=" + hashed_device_id());
}

// The file object is shared so that it outlives this call: the deferred save holds it, together
// with its own copy of the id.
void GlobalSessionSync::load_device_id() {
    auto file = std::make_shared<eng::files::StoreFile>(eng::files::user_store_path(kDeviceIdFile),
                                                        "[QBK_GlobalSessionSync]");
    device_id = eng::trim(file->read().value_or(""));
    if (is_device_id(device_id)) return;
    // Not an id of ours: kept aside, never overwritten.
    if (!device_id.empty()) file->set_aside("it holds no device id");
    device_id = "qbk_" + secure_random_hex(16);
    // Saved at the end of the frame: the flush to disk does not hold up the
    // start of the game. A failed save is listed for the status line; the
    // id then holds for this run only.
    call_deferred_fn([file, id = device_id] { file->write(id); });
}

// The stored id itself is not sent; the server sees this hash. The first 32 of the 64 hex digits
// are kept, which makes 43 characters with the prefix, and the same stored id gives the same
// result in every run.
std::string GlobalSessionSync::hashed_device_id() const {
    return "qbk_device_" + eng::crypto::sha256_hex(device_id).substr(0, 32);
}

// Reports the wait the timer really has, which can differ from target_period_ until the next tick;
// before the timer exists the target is all there is.
double GlobalSessionSync::poll_period() const { return timer_ ? timer_->get_wait_time() : target_period_; }

// Cuts the base at "/wp-json", so "host/wp-json/game" gives "host". Redirect paths that begin with
// a slash are joined to this; a base without that part is used whole.
std::string GlobalSessionSync::server_origin_base() const {
    const auto cut = session_base_url.find("/wp-json");
    return cut == std::string::npos ? session_base_url : session_base_url.substr(0, cut);
}

// Both values are percent-encoded so that a "&" or "=" in the account key cannot split the query.
std::string GlobalSessionSync::poll_url() const {
    return session_base_url + "/session/state?account_key=" + eng::net::percent_encode(account_key) +
           "&device_id=" + eng::net::percent_encode(hashed_device_id());
}

// Also the starting point for POST requests, which keep the timeout and the body limit but replace
// the method, headers and body.
eng::net::HttpRequestParams GlobalSessionSync::poll_params(const std::string& url) const {
    eng::net::HttpRequestParams params;
    params.url = url;
    params.headers = {"X-QBK-Account-Key: " + account_key};
    params.timeout_sec = kRequestTimeoutSec;
    params.body_size_limit = kReplyBodyLimit;
    return params;
}

void GlobalSessionSync::configure_session(const std::string& key) {
    const std::string trimmed = eng::trim(key);
    if (trimmed.empty()) {
        eng::log::warning(std::string(kTag) + "Empty account_key.");
        return;
    }
    // Setting the same key again is free of traffic; only a changed key asks for the state at
    // once.
    if (trimmed == account_key) return;
    account_key = trimmed;
    poll(true);
}

// Forcing only lowers the required gap to kMinForcePollGapMs; a busy channel or an empty account
// key still stops the poll. The reason text has no effect.
void GlobalSessionSync::force_refresh(const std::string&) { poll(true); }

void GlobalSessionSync::on_timer_tick() {
    // Brings the timer back to the target period if it is waiting for another one. The tolerance
    // of 0.01 seconds keeps rounding differences from counting as a change.
    if (timer_ && std::abs(timer_->get_wait_time() - target_period_) > 0.01) timer_->set_wait_time(target_period_);
    poll(false);
}

// Before _ready there is no timer and only the target is stored; the first tick then applies it.
void GlobalSessionSync::set_game_active(bool active) {
    target_period_ = active ? kPollSecondsActive : kPollSecondsIdle;
    if (timer_ && std::abs(timer_->get_wait_time() - target_period_) > 0.01) {
        timer_->set_wait_time(target_period_);
        // Restarting makes the new period count from now instead of after the wait already under
        // way.
        timer_->start();
    }
}

// The one gate for timed and forced polls. A call that comes while a poll is in flight, or too
// soon after the last, is dropped and not queued.
void GlobalSessionSync::poll(bool forced) {
    if (poll_channel_.busy || account_key.empty()) return;
    const std::int64_t gap = now_msec() - last_poll_ms_;
    if (gap < (forced ? kMinForcePollGapMs : kTimerPollFloorMs)) return;
    // Stamped before sending, so an attempt that fails to start also uses up the gap and failures
    // cannot cause a rapid series of requests.
    last_poll_ms_ = now_msec();
    poll_channel_.last_url = poll_url();
    send(&poll_channel_, poll_params(poll_channel_.last_url), "Poll request failed: ");
}

void GlobalSessionSync::request_global_start(const eng::Dictionary& extra) {
    if (account_key.empty()) {
        eng::log::warning(std::string(kTag) + "Cannot start: account_key is empty.");
        return;
    }
    // A second start request during the first is dropped, so repeated calls do not pile up.
    if (post_channel_.busy) return;
    // The body is kept in a member because a redirected start must be sent again with the same
    // content, including its original client_time_ms.
    last_start_body_ = eng::json_stringify(eng::Dictionary{{"account_key", account_key},
                                                           {"device_id", hashed_device_id()},
                                                           {"client_time_ms", now_msec()},
                                                           {"action", "start_game"},
                                                           {"extra", extra}});
    post_channel_.last_url = session_base_url + "/session/start";
    eng::net::HttpRequestParams params = poll_params(post_channel_.last_url);
    params.method = eng::net::HttpMethod::post;
    // Replaces the poll's headers, the account key header among them; for a start the key travels
    // in the body.
    params.headers = {"Content-Type: application/json"};
    params.body = last_start_body_;
    send(&post_channel_, std::move(params), "POST failed: ");
}

// The parameters are taken by value because the coroutine may outlive its caller's variables while
// it waits. The channel and failure text are pointers, so they must last as long: callers pass a
// member channel and a string literal.
eng::Task GlobalSessionSync::send(Channel* channel, eng::net::HttpRequestParams params, const char* start_failure) {
    // Set before the fetch begins, so that another call during the wait finds the channel taken.
    channel->busy = true;
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    if (!fetch.started()) {
        // No answer will come to clear the flag, and without this line the channel would refuse
        // every later request.
        channel->busy = false;
        eng::log::warning(std::string(kTag) + start_failure + std::to_string(static_cast<int>(fetch.start_error())));
        co_return;
    }
    const eng::net::HttpResponse reply = co_await fetch;
    handle_answer(*channel, reply);
}

void GlobalSessionSync::handle_answer(Channel& channel, const eng::net::HttpResponse& reply) {
    // Cleared before any branch, so each outcome frees the channel; the deferred redirect resend
    // also depends on finding it free.
    channel.busy = false;
    const std::string source = channel.label;
    if (reply.result != eng::net::HttpResult::success) {
        eng::log::warning(std::string(kTag) + "HTTP failed source=" + source +
                          " result=" + std::to_string(static_cast<int>(reply.result)));
        return;
    }
    const int status = reply.response_code;
    if (status >= 300 && status <= 399) {
        handle_redirect(channel, status, reply);
        return;
    }
    if (status == 502 || status == 503 || status == 504) {
        eng::log::print(std::string(kTag) + "transient server response source=" + source +
                        " code=" + std::to_string(status) + " retry_later=true");
        // The next tick is set to come after the retry gap, and on_timer_tick then restores the
        // normal period. This tick only polls: a start request that met such a code is not sent
        // again here.
        if (timer_) timer_->start(kTransientRetryGapSec);
        return;
    }
    if (status < 200 || status > 299) {
        eng::log::warning(std::string(kTag) + "Bad response source=" + source + " code=" + std::to_string(status));
        return;
    }
    // Any 2xx status refills the redirect allowance, even if the body then proves unreadable, so
    // the count covers only redirects since the last success.
    channel.redirect_retries = 0;
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        eng::log::warning(std::string(kTag) + "Invalid JSON source=" + source);
        return;
    }
    apply_server_state(parsed.value.as_dictionary());
}

// Picks a target from the Location header, checks it, then schedules the resend. Without that
// header the last address is tried with its trailing slash added or removed.
void GlobalSessionSync::handle_redirect(Channel& channel, int status, const eng::net::HttpResponse& reply) {
    const std::string source = channel.label;
    const std::string location = header_value(reply.headers, "location");
    std::string target;
    if (location.empty()) {
        target = channel.last_url.empty() ? "" : toggled_trailing_slash(channel.last_url);
    } else if (location.front() == '/') {
        target = server_origin_base() + location;
    } else {
        target = location;
    }
    if (target.empty()) {
        eng::log::print(std::string(kTag) + "Redirect ignored source=" + source + " code=" + std::to_string(status) +
                        " reason=no_location");
        return;
    }
    // The resend carries the account key, in the query and header or in the body, so it must stay
    // on the origin of session_base_url.
    if (eng::net::url_origin(target) != eng::net::url_origin(session_base_url)) {
        eng::log::print(std::string(kTag) + "Redirect ignored source=" + source + " code=" + std::to_string(status) +
                        " reason=other_origin");
        return;
    }
    // With a limit of 2, the third redirect in a row would end here. The count is not reset at
    // this point; only a success does that.
    if (channel.redirect_retries >= kRedirectMaxRetries) {
        eng::log::print(std::string(kTag) + "Redirect retry stopped source=" + source + " code=" + std::to_string(status));
        return;
    }
    ++channel.redirect_retries;
    Channel* which = &channel;
    // The resend runs after the current answer has been fully handled. By then a new request may
    // hold the channel, and in that case the redirect is given up in its favour.
    call_deferred_fn([this, which, target] {
        if (which->busy) return;
        eng::net::HttpRequestParams params = poll_params(target);
        if (which == &poll_channel_) {
            if (account_key.empty()) return;
        } else {
            if (last_start_body_.empty()) return;
            params.method = eng::net::HttpMethod::post;
            params.headers = {"Content-Type: application/json"};
            params.body = last_start_body_;
        }
        // Recorded so that a further redirect without a Location header toggles the slash of this
        // target and not of the first address.
        which->last_url = target;
        send(which, std::move(params),
             which == &poll_channel_ ? "Poll redirect retry failed: " : "POST redirect retry failed: ");
    });
}

// Joins the watched fields in a fixed order, with absent ones as empty text so that the positions
// hold. Version 3, started, index 5 and total 12 without score, wallet or payload give
// "3|true|5|12||". A payload dictionary adds five more parts; a change in any other field goes
// unnoticed unless the version rises.
std::string GlobalSessionSync::state_signature(const eng::Dictionary& state) {
    std::vector<std::string> parts = {
        std::to_string(state.get("server_version", 0).to_int()),
        state.get("game_started", false).to_bool() ? "true" : "false",
        value_text(state, "current_puzzle_index", "question_index"),
        value_text(state, "puzzle_completed_total"),
        value_text(state, "score_amount"),
        value_text(state, "wallet_amount"),
    };
    if (const eng::Variant* payload = state.find("payload"); payload && payload->is_dictionary()) {
        const eng::Dictionary& p = payload->as_dictionary();
        for (std::string text : {value_text(p, "current_puzzle_index", "question_index"),
                                 value_text(p, "puzzle_completed_total"), value_text(p, "score_amount"),
                                 value_text(p, "wallet_amount"), value_text(p, "server_authoritative_rank")}) {
            parts.push_back(text);
        }
    }
    return eng::join(parts, "|");
}

// Lets a state through if its version is higher, or equal with a different signature. After
// version 7, a late reply with 6 is dropped, a repeat of 7 is dropped, and 7 with a new wallet
// amount is passed on.
void GlobalSessionSync::apply_server_state(const eng::Dictionary& state) {
    const std::int64_t version = state.get("server_version", 0).to_int();
    if (version < last_server_version) return;
    const std::string signature = state_signature(state);
    if (version == last_server_version && signature == last_signature_) return;
    // Both are stored before the signal goes out, so a listener that leads back here with the same
    // state is stopped by the check above.
    last_server_version = version;
    last_signature_ = signature;
    emit_signal(contract::global_state_updated, state);
    // Acts only on the change from not started to started, and after the general update, so
    // listeners to the start signal come second. The flag is set before the signal for the same
    // reason as the version.
    if (state.get("game_started", false).to_bool() && !game_started) {
        game_started = true;
        set_game_active(true);
        eng::log::print(std::string(kTag) + "GLOBAL START RECEIVED.");
        emit_signal(contract::global_start_received, state);
    }
}

}  // namespace game::server
