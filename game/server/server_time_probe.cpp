/*
 * Asks the game server for its time and keeps the difference to the device clock in offset_sec_.
 * request_time builds the address from api_base and hands it to the run_request coroutine, which
 * stores the offset only after the HTTP code and the JSON have passed their checks. A failed step
 * logs an error and leaves the earlier offset as it was.
 */
#include "game/server/server_time_probe.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"

namespace game::server {

namespace {
// Lines name the route only, never the server's address.
constexpr const char* kTimeRoute = "/wp-json/quillbrook/v1/time";
}  // namespace

ServerTimeProbe::ServerTimeProbe() : api_base(services::game_server_base_url()) {}

void ServerTimeProbe::bind_members(eng::ClassInfo& c) { c.property(contract::api_base, &ServerTimeProbe::api_base); }

// Before the first good reply the offset is 0, so this is the plain device clock. With server time
// 1000 and local time 990 the offset is 10, and a device clock of 995 then gives 1005.
std::int64_t ServerTimeProbe::synced_unix_time() const { return wall_clock_unix_sec() + offset_sec_; }

void ServerTimeProbe::request_time() {
    // The route starts with a slash, so trailing slashes go first to avoid a doubled one.
    std::string base = api_base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    run_request(base + kTimeRoute);
}

eng::Task ServerTimeProbe::run_request(std::string url) {
    eng::net::HttpRequestParams params;
    params.url = url;
    params.body_size_limit = 4096;
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    if (!fetch.started()) {
        eng::log::error("TIME request failed: " + std::to_string(static_cast<int>(fetch.start_error())));
        co_return;
    }
    eng::log::print(std::string("TIME request sent -> ") + kTimeRoute);
    const eng::net::HttpResponse reply = co_await fetch;
    // A transport failure counts as code 0, so one test covers it and bad statuses.
    const int code = reply.result == eng::net::HttpResult::success ? reply.response_code : 0;
    if (code != 200) {
        eng::log::error("TIME HTTP error: " + std::to_string(code));
        co_return;
    }
    const eng::JsonParseResult parsed = eng::json_parse(reply.body);
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        eng::log::error("Invalid TIME JSON (not a Dictionary)");
        co_return;
    }
    if (!parsed.value.as_dictionary().has("ts")) {
        eng::log::error("Invalid TIME JSON (missing 'ts')");
        co_return;
    }
    server_ts_ = parsed.value.as_dictionary().get("ts").to_int();
    // Read after the reply arrives, so the offset includes the reply's travel time.
    const std::int64_t local = wall_clock_unix_sec();
    offset_sec_ = server_ts_ - local;
    eng::log::print("TIME OK");
    eng::log::print("Server TS:" + std::to_string(server_ts_));
    eng::log::print("Local  TS:" + std::to_string(local));
    eng::log::print("Offset  :" + std::to_string(offset_sec_) + "sec");
}

}  // namespace game::server
