// A stand-in for the game server on 127.0.0.1: the time, signed progress,
// login, session, translation, ping, register and administrator routes with
// the server's own rules. Signed POSTs must carry an HMAC-SHA256 of
// "POST|route|ts|sha256(body)|nonce" under the test key, a timestamp within
// the window and a nonce never seen before. Login sends a one-time code to
// the e-mail (readable here) and answers the code with an opaque account id
// and a session token; progress loads need that token. Any route can be told
// to fail for its next requests (time-out, 5xx, garbage, a cut connection).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "tests/support/loopback_server.h"

namespace qbk_test {

inline constexpr const char* kRestPrefix = "/wp-json/quillbrook/v1";

class LoopbackGameServer {
public:
    LoopbackGameServer();
    // Stops serving first: the serving threads read the members below.
    ~LoopbackGameServer() { stop(); }
    bool start();
    void stop() { http_.stop(); }
    std::string base_url() const { return http_.base_url(); }
    LoopbackServer& http() { return http_; }

    // The key signed requests are checked with; empty: every signed route refuses.
    void set_signing_key(const std::string& key);
    // Seconds added to the clock the server reports and checks against.
    void set_clock_offset_sec(std::int64_t offset);
    // The next `count` requests to `route` (a path under the REST prefix, such
    // as "/progress/save") get `reply` instead of being served.
    void fail_next(const std::string& route, ScriptedReply reply, int count = 1);
    // At most `max_requests` accepted per route within any `window_ms`; more get 429.
    void set_rate_limit(int max_requests, int window_ms);

    // Route "/session/state": the state answered; "/session/start" sets game_started and bumps the version.
    void set_session_state(const eng::Dictionary& state);
    // When on, "/session/state" reads the account key and device id from its
    // query alone and answers 400 without them (a header does not count).
    void set_session_key_from_query_only(bool on);
    // Route "/dictionary/translate": the reply body for word|lang.
    void set_translation_reply(const std::string& word, const std::string& lang, const std::string& body);
    // Route "/admin/stats": the passcode its admin_pin must be (empty: none
    // is) for the stats to be shown.
    void set_admin_passcode(const std::string& passcode);
    // The server's stored progress per account id, and a payload every save answers with instead.
    void set_authoritative_override(const eng::Dictionary& payload);

    // The code sent to this e-mail by the last login request, or "".
    std::string login_code_for(const std::string& email) const;
    eng::Dictionary stored_progress(const std::string& account_id) const;
    std::string account_id_for(const std::string& email) const;
    // Accepted signed requests per route, and the refusals by reason code.
    int accepted_count(const std::string& route) const;
    int refused_count(const std::string& reason) const;
    std::vector<eng::Dictionary> accepted_bodies(const std::string& route) const;

private:
    struct RouteFault {
        ScriptedReply reply;
        int remaining = 0;
    };
    ScriptedReply serve(const RecordedRequest& request);
    ScriptedReply serve_signed(const std::string& route, const RecordedRequest& request);
    ScriptedReply refuse(int status, const std::string& reason);
    ScriptedReply login(const eng::Dictionary& body);
    ScriptedReply load(const eng::Dictionary& body);
    ScriptedReply save(const eng::Dictionary& body);
    ScriptedReply session_state(const RecordedRequest& request);
    ScriptedReply session_start(const RecordedRequest& request);
    ScriptedReply translate(const RecordedRequest& request);
    ScriptedReply admin_stats(const RecordedRequest& request);
    bool over_rate_limit(const std::string& route);
    std::int64_t now_sec() const;

    LoopbackServer http_;
    mutable std::mutex mutex_;
    std::string key_;
    std::int64_t clock_offset_ = 0;
    std::map<std::string, RouteFault> faults_;
    std::map<std::string, std::vector<std::uint64_t>> recent_ms_;
    int rate_max_ = 0;
    int rate_window_ms_ = 0;
    std::map<std::string, std::int64_t> seen_nonces_;
    std::map<std::string, std::string> login_codes_;      // e-mail -> pending code
    std::map<std::string, std::string> accounts_;         // e-mail -> account id
    std::map<std::string, std::string> sessions_;         // token -> account id
    std::map<std::string, eng::Dictionary> progress_;     // account id -> payload
    eng::Dictionary authoritative_override_;
    eng::Dictionary session_state_;
    bool session_query_only_ = false;
    std::map<std::string, std::string> translations_;
    std::string admin_passcode_;
    std::map<std::string, int> accepted_;
    std::map<std::string, int> refused_;
    std::map<std::string, std::vector<eng::Dictionary>> bodies_;
};

}  // namespace qbk_test
