/*
 * Answers the game's HTTP requests from state held in memory, so a test can set up replies, let
 * the game talk to them and then read what arrived. Every registered path enters through serve(),
 * which applies scripted faults first, then the rate limit, then the route's own handler; paths
 * without a branch there go through the signature checks. Login creates the account id and session
 * token that load and save look up later. One mutex guards all this state: serve() holds it for
 * the whole request, so the private handlers must not call the public setters and getters, which
 * lock it again.
 */
#include "tests/support/loopback_game_server.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"

namespace qbk_test {

namespace {

constexpr std::int64_t kSignatureWindowSec = 300;

ScriptedReply json_reply(int status, const eng::Dictionary& body) {
    ScriptedReply reply;
    reply.status = status;
    reply.headers.push_back({"Content-Type", "application/json"});
    reply.body = eng::json_stringify(body);
    return reply;
}

// Malformed text and JSON that is not an object both become an empty dictionary, so the handlers
// only have to deal with missing fields.
eng::Dictionary parse_object(const std::string& text) {
    const eng::JsonParseResult parsed = eng::json_parse(text);
    return parsed.ok && parsed.value.is_dictionary() ? parsed.value.as_dictionary() : eng::Dictionary();
}

// Gives two hex digits per byte: random_hex(16) is 32 characters long.
std::string random_hex(std::size_t bytes) {
    return eng::crypto::hex_encode(eng::crypto::random_bytes(bytes).value_or(std::string(bytes, '\0')));
}

// Each byte gives one digit, its remainder by 10: a byte of 237 becomes '7'.
std::string random_digits(int count) {
    const std::string bytes = eng::crypto::random_bytes(static_cast<std::size_t>(count)).value_or("");
    std::string digits;
    for (unsigned char b : bytes) digits += static_cast<char>('0' + b % 10);
    return digits;
}

}  // namespace

// The handlers capture this object, so it must stay in place while http_ serves. A path needs both
// a registration here and a branch in serve(); a POST path added only here would be treated as a
// signed one.
LoopbackGameServer::LoopbackGameServer() {
    const std::string p = kRestPrefix;
    http_.set_route_handler("GET", p + "/time", [this](const RecordedRequest& r) { return serve(r); });
    // These four are the signed routes: serve() has no branch for them and passes them to
    // serve_signed().
    for (const char* route : {"/auth_test", "/progress/save", "/account/login", "/progress/load"}) {
        http_.set_route_handler("POST", p + route, [this](const RecordedRequest& r) { return serve(r); });
    }
    http_.set_route_handler("GET", p + "/session/state", [this](const RecordedRequest& r) { return serve(r); });
    http_.set_route_handler("POST", p + "/session/start", [this](const RecordedRequest& r) { return serve(r); });
    http_.set_route_handler("POST", p + "/dictionary/translate", [this](const RecordedRequest& r) { return serve(r); });
    http_.set_route_handler("GET", p + "/ping", [this](const RecordedRequest& r) { return serve(r); });
    http_.set_route_handler("POST", p + "/register", [this](const RecordedRequest& r) { return serve(r); });
    for (const char* route : {"/account/register", "/account/load"}) {
        http_.set_route_handler("POST", p + route, [this](const RecordedRequest& r) { return serve(r); });
    }
    http_.set_route_handler("POST", p + "/admin/stats", [this](const RecordedRequest& r) { return serve(r); });
    for (const char* route : {"/analytics/events", "/save/push"}) {
        http_.set_route_handler("POST", p + route, [this](const RecordedRequest& r) { return serve(r); });
    }
}

bool LoopbackGameServer::start() { return http_.start(); }

void LoopbackGameServer::set_signing_key(const std::string& key) {
    std::lock_guard lock(mutex_);
    key_ = key;
}

void LoopbackGameServer::set_clock_offset_sec(std::int64_t offset) {
    std::lock_guard lock(mutex_);
    clock_offset_ = offset;
}

// Replaces a fault still pending on the route instead of adding to it: a count of 3 followed by a
// count of 1 leaves one failure.
void LoopbackGameServer::fail_next(const std::string& route, ScriptedReply reply, int count) {
    std::lock_guard lock(mutex_);
    faults_[route] = RouteFault{std::move(reply), count};
}

// A maximum of zero or less turns the limit off, which is also the starting state.
void LoopbackGameServer::set_rate_limit(int max_requests, int window_ms) {
    std::lock_guard lock(mutex_);
    rate_max_ = max_requests;
    rate_window_ms_ = window_ms;
}

void LoopbackGameServer::set_session_state(const eng::Dictionary& state) {
    std::lock_guard lock(mutex_);
    session_state_ = state;
}

void LoopbackGameServer::set_session_key_from_query_only(bool on) {
    std::lock_guard lock(mutex_);
    session_query_only_ = on;
}

void LoopbackGameServer::set_translation_reply(const std::string& word, const std::string& lang,
                                               const std::string& body) {
    std::lock_guard lock(mutex_);
    translations_[word + "|" + lang] = body;
}

void LoopbackGameServer::set_admin_passcode(const std::string& passcode) {
    std::lock_guard lock(mutex_);
    admin_passcode_ = passcode;
}

void LoopbackGameServer::set_authoritative_override(const eng::Dictionary& payload) {
    std::lock_guard lock(mutex_);
    authoritative_override_ = payload;
}

// login() files codes under the trimmed, lower-case e-mail, and this lookup does not normalise its
// argument, so pass it in that form.
std::string LoopbackGameServer::login_code_for(const std::string& email) const {
    std::lock_guard lock(mutex_);
    const auto it = login_codes_.find(email);
    return it == login_codes_.end() ? "" : it->second;
}

// Progress saved without a known session is found under "device:" followed by the device id.
eng::Dictionary LoopbackGameServer::stored_progress(const std::string& account_id) const {
    std::lock_guard lock(mutex_);
    const auto it = progress_.find(account_id);
    return it == progress_.end() ? eng::Dictionary() : it->second;
}

std::string LoopbackGameServer::account_id_for(const std::string& email) const {
    std::lock_guard lock(mutex_);
    const auto it = accounts_.find(email);
    return it == accounts_.end() ? "" : it->second;
}

int LoopbackGameServer::accepted_count(const std::string& route) const {
    std::lock_guard lock(mutex_);
    const auto it = accepted_.find(route);
    return it == accepted_.end() ? 0 : it->second;
}

// Counts only what went through refuse(); replies scripted with fail_next() are not included.
int LoopbackGameServer::refused_count(const std::string& reason) const {
    std::lock_guard lock(mutex_);
    const auto it = refused_.find(reason);
    return it == refused_.end() ? 0 : it->second;
}

// Bodies posted to "/account/register" are kept here too, although that route does not raise
// accepted_count().
std::vector<eng::Dictionary> LoopbackGameServer::accepted_bodies(const std::string& route) const {
    std::lock_guard lock(mutex_);
    const auto it = bodies_.find(route);
    return it == bodies_.end() ? std::vector<eng::Dictionary>() : it->second;
}

// Reads clock_offset_ without locking, so the caller must hold mutex_.
std::int64_t LoopbackGameServer::now_sec() const {
    return static_cast<std::int64_t>(std::floor(eng::clock::unix_time())) + clock_offset_;
}

ScriptedReply LoopbackGameServer::refuse(int status, const std::string& reason) {
    ++refused_[reason];
    return json_reply(status, eng::Dictionary{{"ok", false}, {"code", reason}});
}

// A sliding window per route. With a maximum of 2 in 1000 ms, requests at 0 and 400 pass and one
// at 900 is refused; at 1000 the first has aged out, so the next one passes.
bool LoopbackGameServer::over_rate_limit(const std::string& route) {
    if (rate_max_ <= 0) return false;
    const std::uint64_t now = eng::clock::ticks_msec();
    std::vector<std::uint64_t>& times = recent_ms_[route];
    std::erase_if(times, [&](std::uint64_t t) { return now - t >= static_cast<std::uint64_t>(rate_window_ms_); });
    // A refused request is not recorded, so repeated attempts do not prolong the wait.
    if (static_cast<int>(times.size()) >= rate_max_) return true;
    times.push_back(now);
    return false;
}

ScriptedReply LoopbackGameServer::serve(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    // Registered paths all start with the prefix, so "/wp-json/quillbrook/v1/time" becomes
    // "/time", the form used as key for faults, limits and counts.
    const std::string route = request.path.substr(std::string(kRestPrefix).size());
    // Faults come before the rate limit, so a scripted failure uses up none of the route's
    // allowance and changes no other state.
    if (auto it = faults_.find(route); it != faults_.end() && it->second.remaining > 0) {
        --it->second.remaining;
        return it->second.reply;
    }
    if (over_rate_limit(route)) return refuse(429, "qbk_rate_limited");
    if (route == "/time") return json_reply(200, eng::Dictionary{{"ts", now_sec()}});
    if (route == "/session/state") return session_state(request);
    if (route == "/session/start") return session_start(request);
    if (route == "/dictionary/translate") return translate(request);
    if (route == "/ping") return ScriptedReply{200, {}, "pong"};
    if (route == "/register") return json_reply(200, eng::Dictionary{{"status", "register_ok"}});
    if (route == "/admin/stats") return admin_stats(request);
    // The controller's own account routes: a registration is noted; they never hand out progress.
    if (route == "/account/register") {
        bodies_[route].push_back(parse_object(request.body));
        return json_reply(200, eng::Dictionary{{"status", "register_ok"}});
    }
    if (route == "/account/load") return json_reply(200, eng::Dictionary{{"ok", true}});
    // The older signing scheme's routes: the tests check their headers themselves.
    if (route == "/analytics/events" || route == "/save/push") return json_reply(200, eng::Dictionary{{"ok", true}});
    return serve_signed(route, request);
}

// The checks run from the signature to the time to the nonce, and the nonce is stored only after
// all three pass. A request with a bad signature or a stale time therefore does not use up its
// nonce.
ScriptedReply LoopbackGameServer::serve_signed(const std::string& route, const RecordedRequest& request) {
    if (key_.empty()) return refuse(503, "qbk_signing_not_configured");
    const std::string ts_text = request.header("X-qbk-ts");
    const std::string nonce = request.header("X-qbk-nonce");
    const std::string sig = request.header("X-qbk-sig");
    // A SHA-256 HMAC is 32 bytes, so its hex form has exactly 64 characters. The timestamp is
    // checked here because std::stoll below throws on text without a number.
    if (!eng::is_valid_int(ts_text) || nonce.size() < 16 || sig.size() != 64) {
        return refuse(401, "qbk_bad_signature");
    }
    const std::int64_t ts = std::stoll(ts_text);
    // The signed route leaves out the "/wp-json" of the URL: a save is signed as
    // "/quillbrook/v1/progress/save".
    const std::string signed_route = "/quillbrook/v1" + route;
    // The header text and the raw body go in exactly as received; formatting the timestamp or the
    // JSON anew could change the bytes and break the match.
    const std::string text = "POST|" + signed_route + "|" + ts_text + "|" + eng::crypto::sha256_hex(request.body) +
                             "|" + nonce;
    if (!eng::crypto::constant_time_equals(eng::crypto::hmac_sha256_hex(key_, text), sig)) {
        return refuse(401, "qbk_bad_signature");
    }
    // The window is open both ways and includes its ends: 300 seconds early or late passes, 301
    // does not.
    if (std::llabs(ts - now_sec()) > kSignatureWindowSec) return refuse(401, "qbk_stale_signature");
    std::erase_if(seen_nonces_, [&](const auto& entry) { return entry.second < now_sec(); });
    if (seen_nonces_.contains(nonce)) return refuse(401, "qbk_replayed_nonce");
    // A timestamp may lie 300 seconds ahead, so the nonce must be remembered for twice the window.
    // At clock 1000, a request stamped 1300 stays acceptable until 1600, which is just when its
    // nonce may start to be forgotten.
    seen_nonces_[nonce] = now_sec() + 2 * kSignatureWindowSec;

    const eng::Dictionary body = parse_object(request.body);
    // The body must repeat the header's timestamp. A mismatch gives the same code as a bad
    // signature, but by now the nonce is spent.
    if (body.get("client_ts", eng::Variant()).to_int() != ts) return refuse(401, "qbk_bad_signature");
    // Counted before the route's handler runs, so a login with a wrong code, or a load without a
    // session, shows up as accepted and as refused.
    ++accepted_[route];
    bodies_[route].push_back(body);
    if (route == "/auth_test") return json_reply(200, eng::Dictionary{{"ok", true}, {"pong", true}});
    if (route == "/account/login") return login(body);
    if (route == "/progress/load") return load(body);
    return save(body);
}

// Takes two calls: one without a code creates it, a second with the code opens the session.
ScriptedReply LoopbackGameServer::login(const eng::Dictionary& body) {
    const std::string email = eng::to_lower(eng::trim(body.get("email", "").to_string()));
    if (email.empty()) return refuse(400, "qbk_email_required");
    const std::string code = body.get("login_code", "").to_string();
    if (code.empty()) {
        // Asking again replaces the pending code, so only the latest one works.
        login_codes_[email] = random_digits(6);
        // The status is 200 although ok is false; a client has to read the code field to tell this
        // step from a finished login.
        return json_reply(200, eng::Dictionary{{"ok", false}, {"code", "qbk_login_code_sent"}, {"code_sent", true}});
    }
    const auto pending = login_codes_.find(email);
    // A wrong code leaves the pending one in place, so the right one can still be sent afterwards.
    if (pending == login_codes_.end() || !eng::crypto::constant_time_equals(pending->second, code)) {
        return refuse(401, "qbk_login_code_invalid");
    }
    // A code works once; the next login has to ask for a new one.
    login_codes_.erase(pending);
    // The lookup creates an empty entry for a new e-mail, and empty means no id was given yet.
    // Later logins keep the same account id but get a new token, while earlier tokens stay valid.
    std::string& account = accounts_[email];
    if (account.empty()) account = "acct_" + random_hex(16);
    const std::string token = random_hex(32);
    sessions_[token] = account;
    eng::Dictionary reply{{"ok", true}, {"account_id", account}, {"session_token", token}};
    if (const auto it = progress_.find(account); it != progress_.end()) reply.set("payload", it->second);
    return json_reply(200, reply);
}

ScriptedReply LoopbackGameServer::load(const eng::Dictionary& body) {
    const auto session = sessions_.find(body.get("session_token", "").to_string());
    if (session == sessions_.end()) return refuse(401, "qbk_session_required");
    eng::Dictionary reply{{"ok", true}, {"account_id", session->second}};
    // An account that has saved nothing still gets ok, just without a payload field.
    if (const auto it = progress_.find(session->second); it != progress_.end()) {
        reply.set("payload", it->second);
    }
    return json_reply(200, reply);
}

ScriptedReply LoopbackGameServer::save(const eng::Dictionary& body) {
    // A missing or unknown session token does not refuse the save; it is filed under the device
    // instead. Logging in later does not move that progress to the account.
    std::string owner = "device:" + body.get("device_id", "").to_string();
    if (const auto session = sessions_.find(body.get("session_token", "").to_string()); session != sessions_.end()) {
        owner = session->second;
    }
    eng::Dictionary stored = body;
    // The token is dropped so that it is neither stored nor sent back in payloads.
    stored.erase("session_token");
    progress_[owner] = stored;
    eng::Dictionary reply{{"ok", true}, {"server_authoritative", true}, {"accepted_new_save", true}};
    // The override changes only the answer; stored_progress() still shows what the client sent.
    reply.set("payload", authoritative_override_.empty() ? stored : authoritative_override_);
    return json_reply(200, reply);
}

ScriptedReply LoopbackGameServer::session_state(const RecordedRequest& request) {
    // Query-only mode needs both values; otherwise an account key in the query or the header is
    // enough and the device id is not looked at.
    if (session_query_only_) {
        if (request.query_param("account_key").empty() || request.query_param("device_id").empty()) {
            return refuse(400, "qbk_account_key_required");
        }
    } else if (request.query_param("account_key").empty() && request.header("X-QBK-Account-Key").empty()) {
        return refuse(400, "qbk_account_key_required");
    }
    return json_reply(200, session_state_);
}

ScriptedReply LoopbackGameServer::session_start(const RecordedRequest& request) {
    const eng::Dictionary body = parse_object(request.body);
    if (body.get("account_key", "").to_string().empty()) return refuse(400, "qbk_account_key_required");
    session_state_.set("game_started", true);
    // A state without a version counts as 0, so the first start answers 1, and each further start
    // adds one more.
    session_state_.set("server_version", session_state_.get("server_version", 0).to_int() + 1);
    return json_reply(200, session_state_);
}

ScriptedReply LoopbackGameServer::translate(const RecordedRequest& request) {
    const eng::Dictionary body = parse_object(request.body);
    // The key must match the one set_translation_reply() built, letter for letter, as "word|lang".
    const auto it = translations_.find(body.get("word", "").to_string() + "|" + body.get("target_lang", "").to_string());
    if (it == translations_.end()) return refuse(404, "qbk_no_translation");
    // The body goes out exactly as the test set it, without being parsed, so it need not be valid
    // JSON.
    ScriptedReply reply{200, {{"Content-Type", "application/json"}}, it->second};
    return reply;
}

// The stats request carries the typed passcode as admin_pin with the e-mail
// and the ids; the server alone decides, against its own passcode.
ScriptedReply LoopbackGameServer::admin_stats(const RecordedRequest& request) {
    const std::string typed = parse_object(request.body).get("admin_pin", "").to_string();
    // The empty check comes first because a request without admin_pin yields an empty string,
    // which would otherwise equal an unset passcode.
    if (admin_passcode_.empty() || !eng::crypto::constant_time_equals(typed, admin_passcode_)) {
        return refuse(403, "qbk_admin_denied");
    }
    return json_reply(200, eng::Dictionary{{"downloads_total", 3}, {"updated_at", "today"}});
}

}  // namespace qbk_test
