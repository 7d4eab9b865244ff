// Login restore and progress load on the load channel. A login by e-mail
// alone proves nothing, so it only asks the server to send a one-time code
// to the e-mail; the code's confirmation answers with an opaque account id
// and a session token, which later loads and saves carry. Profile values are
// taken only from replies within that session: a token in any other answer
// (a guest's restore, say) is dropped, never trusted.
#include "engine/core/string_utils.h"
#include "game/server/qbk_client.h"
#include "game/server/server_contract.h"
#include "game/server/server_reply.h"

namespace game::server {

namespace {
constexpr const char* kLoginRoute = "/quillbrook/v1/account/login";
constexpr const char* kLoadRoute = "/quillbrook/v1/progress/load";
// Identity texts from the server are bounded before the game keeps them.
constexpr std::size_t kMaxIdentityText = 256;

std::string bounded_text(const eng::Variant& value) {
    if (!value.is_string()) return "";
    const std::string text = eng::trim(value.as_string());
    return text.size() <= kMaxIdentityText ? text : "";
}
}  // namespace

void QbkClient::login_restore(const std::string& email, const std::string& device_id,
                              const std::string& global_user_id) {
    signed_post(kLoginRoute,
                eng::Dictionary{{"email", eng::to_lower(eng::trim(email))},
                                {"device_id", eng::trim(device_id)},
                                {"global_user_id", eng::trim(global_user_id)},
                                {"client", "vexel"},
                                {"client_ts", payload_client_ts()}},
                &load_channel_);
}

void QbkClient::confirm_login_code(const std::string& email, const std::string& code) {
    signed_post(kLoginRoute,
                eng::Dictionary{{"email", eng::to_lower(eng::trim(email))},
                                {"login_code", eng::trim(code)},
                                {"client", "vexel"},
                                {"client_ts", payload_client_ts()}},
                &load_channel_);
}

void QbkClient::load_progress(const std::string& account_key, const std::string& email) {
    eng::Dictionary body{{"account_key", eng::trim(account_key)}, {"email", eng::trim(email)}};
    if (!session_token_.empty()) body.set("session_token", session_token_);
    signed_post(kLoadRoute, body, &load_channel_);
}

void QbkClient::on_load_done(int code, const std::string& body) {
    eng::Dictionary reply = parse_server_reply(body);
    if (is_stale_signature_reply(code, reply) &&
        retry_last_signed_post_after_time(load_channel_, "load/login stale signature")) {
        return;
    }
    const bool ok = is_ok_reply(code, reply);
    // What the answered request was: a session opens only from the answer to
    // the code the player typed, and an answer counts as within the session
    // only when its request carried that session's token when it was sent.
    const eng::Dictionary sent = load_channel_.last_payload.value_or(eng::Dictionary());
    const bool confirmation = load_channel_.last_route == kLoginRoute && !bounded_text(sent.get("login_code")).empty();
    const std::string sent_token = sent.get("session_token", "").to_string();
    bool in_session = ok && !session_token_.empty() && sent_token == session_token_;
    if (ok && confirmation) {
        const std::string token = bounded_text(reply.get("session_token"));
        const std::string account = bounded_text(reply.get("account_id"));
        if (!token.empty() && !account.empty()) {
            session_token_ = token;
            account_id_ = account;
            in_session = true;
        }
    }
    // The token is the game's own secret: listeners get the account id, never the token.
    reply.erase("session_token");
    if (ok && in_session) {
        const eng::Dictionary payload = authoritative_payload_of(reply);
        if (!payload.empty()) cache_profile_fields(payload, "load_authoritative");
    }
    print("LOAD RESULT code=" + std::to_string(code) + " size=" + std::to_string(body.size()) +
          " in_session=" + (in_session ? "true" : "false"));
    reply_in_session_ = in_session;
    emit_signal(contract::progress_loaded, ok, code, reply);
    emit_signal(contract::login_restored, ok, code, reply);
    reply_in_session_ = false;
    flush_pending_after_http_done();
}

}  // namespace game::server
