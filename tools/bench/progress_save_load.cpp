// Load on the progress save: 50 simulated clients send 1,000 progress saves
// within 10 s of game time to the loopback game server. Once through the
// server client's save commander (coalescing, one save in flight per client)
// and once, as the baseline in the same run, with every save posted at once.
// Prints how many requests reached the server, their ratio to the baseline,
// and whether every client's last state arrived.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/net/fetch.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/platform/application.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_identity.h"
#include "game/server/qbk_client.h"
#include "game/server/server_secrets.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"

namespace {

constexpr int kClients = 50;
// 50 clients with 20 saves each make the 1,000 saves of one run.
constexpr int kSavesPerClient = 20;
constexpr double kSpanSec = 10.0;
// The server and both ways of saving share this key, so the direct posts are signed with the same
// key as the client's own.
constexpr const char* kKey = "load-test-key-for-the-loopback-server";

struct Figures {
    double requests = 0;
    double last_states_arrived = 0;
};
// Filled by run_load under "coalesced" and "direct", and read by main once the benchmarks are
// over. A run that was skipped leaves no entry, and main then reads zeros.
std::map<std::string, Figures> figures;

// Each client's save times: random within the span, in order.
std::vector<std::vector<double>> save_schedule() {
    // The fixed seed gives both runs the same save times, so their request counts can be compared.
    eng::Rng rng(7);
    std::vector<std::vector<double>> times(kClients);
    for (auto& client : times) {
        for (int i = 0; i < kSavesPerClient; ++i) client.push_back(rng.randf_range(0.0, kSpanSec));
        // run_load looks only at a client's next unsent time; out of order, a late time would hold
        // back the earlier ones behind it.
        std::sort(client.begin(), client.end());
    }
    return times;
}

eng::Dictionary save_payload(int client, int solved) {
    return eng::Dictionary{{"device_id", "client_" + std::to_string(client)}, {"puzzle_completed_total", solved}};
}

// A save posted at once, signed as the client signs, without any coalescing.
eng::Task post_directly(eng::Object* owner, std::string url, eng::Dictionary payload, std::int64_t ts,
                        std::shared_ptr<int> open) {
    payload.set("client_ts", ts);
    payload.set("client_time_authority", "server");
    // Serialised once, because the signature covers the hash of exactly the text that is sent as
    // the body.
    const std::string body = eng::json_stringify(payload, eng::JsonStyle::Sorted);
    const std::string nonce = game::server::secure_random_hex(16);
    const std::string text = "POST|/quillbrook/v1/progress/save|" + std::to_string(ts) + "|" +
                             eng::crypto::sha256_hex(body) + "|" + nonce;
    eng::net::HttpRequestParams params;
    params.url = url;
    params.method = eng::net::HttpMethod::post;
    params.headers = {"Content-Type: application/json", "X-qbk-ts: " + std::to_string(ts), "X-qbk-nonce: " + nonce,
                      "X-qbk-sig: " + eng::crypto::hmac_sha256_hex(kKey, text)};
    params.body = body;
    // Counted before the wait and taken off after it, so run_load can tell when direct posts are
    // still under way. The result of the fetch is not looked at.
    ++*open;
    co_await eng::net::fetch(owner, params);
    --*open;
}

void run_load(benchmark::State& state, bool coalesced) {
    for (auto _ : state) {
        qbk_test::LoopbackGameServer server;
        if (!server.start()) {
            state.SkipWithError("no loopback port");
            // Leaves the figures of this run unset, which makes main return 1.
            return;
        }
        server.set_signing_key(kKey);
        eng::SceneTree tree;
        eng::HeadlessLoop loop(tree);
        std::vector<game::server::QbkClient*> clients;
        for (int i = 0; i < kClients; ++i) {
            auto* client = new game::server::QbkClient();
            client->api_base = server.base_url();
            client->secret = kKey;
            tree.get_root()->add_child(client);
            clients.push_back(client);
        }
        // Shared with every posted task, so the counter still exists for a task that resumes after
        // this iteration has given up waiting.
        auto open = std::make_shared<int>(0);
        const auto schedule = save_schedule();
        // Both the number of saves a client has made and the index of its next time in the
        // schedule.
        std::vector<int> sent(kClients, 0);
        const std::string url = server.base_url() + "/wp-json/quillbrook/v1/progress/save";
        auto settle_step = [&] {
            loop.step();
            qbk_test::pump_for(1);
        };
        auto all_sent = [&] { return std::all_of(sent.begin(), sent.end(), [](int n) { return n == kSavesPerClient; }); };
        while (!all_sent()) {
            for (int c = 0; c < kClients; ++c) {
                // One step of the loop can make several saves due, so this repeats until the
                // client has caught up. The count is tested first, since index 20 would be past
                // the end of the client's times.
                while (sent[c] < kSavesPerClient && schedule[c][sent[c]] <= loop.elapsed()) {
                    // Raised before the payload is built, so the saves carry totals from 1 to 20
                    // and a stored 20 marks the last state.
                    ++sent[c];
                    const eng::Dictionary payload = save_payload(c, sent[c]);
                    if (coalesced) {
                        clients[c]->save_progress(payload);
                    } else {
                        post_directly(tree.get_root(), url, payload,
                                      static_cast<std::int64_t>(eng::clock::unix_time()), open);
                    }
                }
            }
            settle_step();
        }
        auto all_arrived = [&] {
            for (int c = 0; c < kClients; ++c) {
                const eng::Dictionary stored = server.stored_progress("device:client_" + std::to_string(c));
                // A client with nothing stored reads as 0 and so counts as not arrived.
                if (stored.get("puzzle_completed_total", 0).to_int() != kSavesPerClient) return false;
            }
            return true;
        };
        // Waits for the last states and also for open direct posts, so that late requests are in
        // the count below. In the coalesced run the counter stays 0 and only the states matter.
        // The step limit ends the wait if something never arrives.
        for (int i = 0; i < 20000 && (!all_arrived() || *open > 0); ++i) settle_step();
        Figures& f = figures[coalesced ? "coalesced" : "direct"];
        f.requests = static_cast<double>(server.accepted_count("/progress/save"));
        f.last_states_arrived = all_arrived() ? 1.0 : 0.0;
        state.counters["requests"] = f.requests;
        state.counters["last_states_arrived"] = f.last_states_arrived;
        server.stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    eng::platform::ensure_application(game::app::app_identity(), argc, argv);
    eng::log::Capture quiet;
    // One iteration each: a further one would replace the figures of the one before.
    benchmark::RegisterBenchmark("direct_posts", run_load, false)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("coalesced_saves", run_load, true)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Figures direct = figures["direct"];
    const Figures coalesced = figures["coalesced"];
    // The number of coalescing windows over all clients: a delay of 2 s would give 50 * 10 / 2 =
    // 250, and 250 requests would then print as 1.00 per window.
    const double windows = kClients * kSpanSec / game::server::QbkClient::kSaveCoalesceDelaySec;
    std::printf("saves sent: %d from %d clients in %.0f s\n", kClients * kSavesPerClient, kClients, kSpanSec);
    std::printf("requests reaching the server: coalesced %.0f, direct %.0f, ratio %.2f\n", coalesced.requests,
                direct.requests, direct.requests > 0 ? coalesced.requests / direct.requests : 0.0);
    std::printf("coalesced requests per client per %.2f s window: %.2f\n",
                game::server::QbkClient::kSaveCoalesceDelaySec, coalesced.requests / windows);
    std::printf("every client's last state arrived: coalesced %s, direct %s\n",
                coalesced.last_states_arrived > 0 ? "yes" : "no", direct.last_states_arrived > 0 ? "yes" : "no");
    // Succeeds only if the coalesced run delivered every last state with strictly fewer requests
    // than the direct one. Whether the direct run's states arrived is printed but does not decide.
    return coalesced.last_states_arrived > 0 && coalesced.requests < direct.requests ? 0 : 1;
}
