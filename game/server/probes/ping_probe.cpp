/*
 * Works out a base address, cuts its trailing slashes and requests "/ping" below it in a coroutine
 * that logs the outcome. Becoming ready starts this when auto_run_on_ready is set. Without an
 * address no request is made and the setup line is logged instead.
 */
#include "game/server/probes/ping_probe.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include "engine/core/string_utils.h"
#include "engine/net/fetch.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"

namespace game::server {

const PingProbeTexts PingProbe::kAuthTest = {
    "[QBK Auth Test]", "[QBK Auth Test] api_base is empty. Set QBKGate API Base URL in Inspector."};
const PingProbeTexts PingProbe::kProgressTest = {
    "[QBK Progress Test]", "[QBK Progress Test] Setup needed: set QBKGate API Base URL in Inspector."};

void PingProbe::bind_members(eng::ClassInfo& c) {
    c.property("gate_path", &PingProbe::gate_path);
    c.property("api_base_override", &PingProbe::api_base_override);
    c.property("auto_run_on_ready", &PingProbe::auto_run_on_ready);
}

void PingProbe::_ready() {
    // Deferred, so the gate lookup does not run inside this node's own ready call.
    if (auto_run_on_ready) call_deferred_fn([this] { ping(); });
}

std::string PingProbe::base_address() const {
    if (!api_base_override.empty()) return eng::trim(api_base_override);
    const eng::Node* gate = get_node_or_null(eng::NodePath(gate_path));
    if (gate == nullptr) return "";
    // The first property that holds non-blank text wins, api_base before api_base_url. A missing,
    // blank or non-text one falls through to the next.
    for (eng::KeyName key : {contract::api_base, contract::api_base_url}) {
        if (!gate->has_property(key)) continue;
        const eng::Variant value = gate->get(key);
        if (value.is_string() && !eng::trim(value.as_string()).empty()) return eng::trim(value.as_string());
    }
    return "";
}

void PingProbe::ping() {
    std::string base = base_address();
    if (base.empty()) {
        eng::log::print(texts_.setup_line);
        return;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The slashes are gone by now, so a base ending in "api//" gives "api/ping" and not
    // "api///ping".
    run_ping(base + "/ping");
}

// The address is taken by value: the argument is a temporary in ping(), and a reference to it
// would dangle once the coroutine had suspended.
eng::Task PingProbe::run_ping(std::string url) {
    eng::net::HttpRequestParams params;
    params.url = url;
    params.body_size_limit = 64 * 1024;
    eng::net::Fetch fetch = eng::net::fetch(this, params);
    // A request that never started has no response to wait for, so the coroutine ends here with
    // the start error.
    if (!fetch.started()) {
        eng::log::error(std::string(texts_.tag) + " ping request failed err=" +
                        std::to_string(static_cast<int>(fetch.start_error())));
        co_return;
    }
    const eng::net::HttpResponse reply = co_await fetch;
    // Only the route, status and size: answers are never written to the log.
    eng::log::print(std::string(texts_.tag) + " ping response: route=/ping status=" +
                    std::to_string(reply.response_code) + " size=" + std::to_string(reply.body.size()));
}

}  // namespace game::server

#endif
