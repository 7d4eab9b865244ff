// A server client in a fresh tree on the fake clock, pointed at the loopback
// game server with a test key, its signals recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/os/clock.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/qbk_client.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"

// Runs a QbkClient in its own scene tree against a loopback server that holds the same signing
// key, and records the client's signals for the tests to read. SetUp starts the server, points the
// client at it, connects the signals and only then adds the client to the tree. Tests step frames
// with settle or run_for, which also let network replies arrive, and then compare what named and
// requests_to return.
struct RecordedSignal {
    std::string name;
    eng::VariantList args;
};

class ServerClientTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "test-key-for-the-loopback-server-only";

    qbk_test::LoopbackGameServer server;
    std::unique_ptr<eng::SceneTree> tree = std::make_unique<eng::SceneTree>();
    std::unique_ptr<eng::HeadlessLoop> loop;
    game::server::QbkClient* client = nullptr;
    std::vector<RecordedSignal> signals;

    void SetUp() override {
        eng::clock::set_fake_unix_time(1'800'000'000.0);
        loop = std::make_unique<eng::HeadlessLoop>(*tree);
        ASSERT_TRUE(server.start());
        server.set_signing_key(kKey);
        client = new game::server::QbkClient();
        // The base ends in a slash, while requests_to compares with paths that have no doubled
        // one, so the client has to join the parts itself.
        client->api_base = server.base_url() + "/";
        client->secret = kKey;
        for (const char* name : {"time_synced", "auth_test_finished", "progress_saved", "server_authoritative_save",
                                 "progress_loaded", "login_restored"}) {
            // Capturing name by value is enough: it points to a string literal, which outlives the
            // loop and the client.
            client->connect(name, eng::Callable::from_vararg(nullptr, [this, name](const eng::VariantList& args) {
                signals.push_back({name, args});
                return eng::Variant();
            }));
        }
        // Added last, so that signals emitted from the moment the client enters the tree are
        // already recorded.
        ASSERT_TRUE(tree->add_global("QbkClient", client));
    }
    void TearDown() override {
        server.stop();
        tree.reset();
        eng::clock::use_fake_clock(false);
    }

    // Steps frames (with a little real time for the network) until `done` holds.
    bool settle(const std::function<bool()>& done, int max_frames = 3000) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // test after the loop catches a condition met by the very last step.
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            loop->step();
            qbk_test::pump_for(1);
        }
        return done();
    }
    // Steps frames for `seconds` of game time, with the network served meanwhile.
    void run_for(double seconds) {
        const double until = loop->elapsed() + seconds;
        for (int frame = 0; loop->elapsed() < until; ++frame) {
            loop->step();
            // Pumping on every eighth frame, starting with the first, keeps long stretches of game
            // time short in real time.
            if (frame % 8 == 0) qbk_test::pump_for(1);
        }
    }

    std::vector<RecordedSignal> named(const std::string& name) const {
        std::vector<RecordedSignal> out;
        for (const RecordedSignal& s : signals) {
            if (s.name == name) out.push_back(s);
        }
        return out;
    }
    // Takes the route without the REST prefix, for example "/time", and returns copies that stay
    // valid while the server records more requests.
    std::vector<qbk_test::RecordedRequest> requests_to(const std::string& route) {
        std::vector<qbk_test::RecordedRequest> out;
        for (const qbk_test::RecordedRequest& r : server.http().requests()) {
            if (r.path == std::string(qbk_test::kRestPrefix) + route) out.push_back(r);
        }
        return out;
    }
};
