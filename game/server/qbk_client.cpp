/*
 * Sets the client node up and builds the pieces its requests share. The constructor takes the base
 * address and signing key from configuration, bind_members exposes settings, calls and signals by
 * name, and _ready can start the time sync. make_wp_url turns a route into a full address from the
 * current api_base, and signing_configured tests an address built the same way, so the check and
 * the requests cannot disagree on its form.
 */
#include "game/server/qbk_client.h"

#include "engine/core/string_utils.h"
#include "engine/net/url_policy.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"

namespace game::server {

QbkClient::QbkClient() : api_base(services::game_server_base_url()), secret(configured_signing_key()) {
    set_name(contract::qbk_client_node);
}

// The signing key in secret is left out of the properties, so it cannot be read or set by name
// through this table.
void QbkClient::bind_members(eng::ClassInfo& c) {
    c.property("api_base", &QbkClient::api_base);
    c.property("auto_run_on_ready", &QbkClient::auto_run_on_ready);
    c.property("request_timeout_sec", &QbkClient::request_timeout_sec);
    c.property("debug_prints", &QbkClient::debug_prints);
    c.property("economy_rules_start_puzzle", &QbkClient::economy_rules_start_puzzle);
    c.property("max_daily_seconds_after_gate", &QbkClient::max_daily_seconds_after_gate);
    c.property("final_jackpot_goal_puzzle", &QbkClient::final_jackpot_goal_puzzle);
    c.method(contract::sync_time_and_auth_test, &QbkClient::sync_time_and_auth_test);
    c.method(contract::sync_time, &QbkClient::sync_time);
    c.method(contract::is_time_ready, &QbkClient::is_time_ready);
    c.method(contract::get_synced_ts_sec, &QbkClient::get_synced_ts_sec);
    c.method(contract::save_progress, &QbkClient::save_progress, {"payload"});
    c.method(contract::save_progress_from_controller, &QbkClient::save_progress_from_controller, {"controller"});
    c.method(contract::save_progress_from_game_tree, &QbkClient::save_progress_from_game_tree);
    c.method(contract::login_restore, &QbkClient::login_restore, {"email", "device_id", "global_user_id"},
             {std::string(), std::string()});
    c.method(contract::confirm_login_code, &QbkClient::confirm_login_code, {"email", "code"});
    // Both arguments default to empty strings, so a call by name may leave them out.
    c.method(contract::load_progress, &QbkClient::load_progress, {"account_key", "email"},
             {std::string(), std::string()});
    c.method(contract::has_session, &QbkClient::has_session);
    c.method(contract::reply_in_session, &QbkClient::reply_in_session);
    c.signal(contract::time_synced, {"server_ts", "local_ts", "offset_sec"});
    c.signal(contract::auth_test_finished, {"ok", "code", "body_text"});
    c.signal(contract::progress_saved, {"ok", "code", "data"});
    c.signal(contract::server_authoritative_save, {"ok", "code", "data"});
    c.signal(contract::progress_loaded, {"ok", "code", "data"});
    c.signal(contract::login_restored, {"ok", "code", "data"});
}

// auto_run_on_ready is false by default, so entering the tree sends nothing unless the setting was
// turned on beforehand.
void QbkClient::_ready() {
    if (auto_run_on_ready) sync_time_and_auth_test();
}

void QbkClient::print(const std::string& line) const { eng::log::print_if(debug_prints, "[QbkClient] " + line); }

// A key and a base address the HTTP layer accepts (https, or plain http to loopback only).
bool QbkClient::signing_configured() const {
    // The base is tested for blankness first because make_wp_url would still turn a blank one into
    // "/wp-json/".
    return !secret.empty() && !eng::trim(api_base).empty() &&
           eng::net::check_url(make_wp_url("/")) == eng::net::RequestError::ok;
}

std::string QbkClient::sha256_hex(const std::string& text) const { return eng::crypto::sha256_hex(text); }

// Joins base and route with exactly one slash: base "host/" with route "time" or "/time" gives
// "host/wp-json/time". An empty route gives "host/wp-json/".
std::string QbkClient::make_wp_url(const std::string& route) const {
    std::string base = eng::trim(api_base);
    // Removes a single trailing slash, so a base ending in two keeps one.
    if (!base.empty() && base.back() == '/') base.pop_back();
    const std::string path = !route.empty() && route.front() == '/' ? route : "/" + route;
    return base + "/wp-json" + path;
}

// Sets address, timeout and reply limit; method, headers and body keep their defaults for the
// caller to fill in. The limit is 1 << 20, or 1,048,576 bytes.
eng::net::HttpRequestParams QbkClient::request_params(const std::string& url) const {
    eng::net::HttpRequestParams params;
    params.url = url;
    params.timeout_sec = request_timeout_sec;
    params.body_size_limit = kReplyBodyLimit;
    return params;
}

}  // namespace game::server
