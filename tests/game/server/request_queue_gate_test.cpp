// The request queue gate and the time probe against the loopback server.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/request_queue_gate.h"
#include "game/server/server_time_probe.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"

namespace {

using game::server::RequestQueueGate;

// Member order matters: the loop refers to the tree and so comes after it, and the server comes
// first so that it is destroyed last. The gate is a plain pointer because the tree takes it over
// in SetUp().
class RequestQueueGateTest : public ::testing::Test {
protected:
    qbk_test::LoopbackGameServer server;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    RequestQueueGate* gate = new RequestQueueGate();
    std::vector<eng::Dictionary> results;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        gate->set_config(server.base_url() + qbk_test::kRestPrefix + "/", "", 5.0);
        tree.get_root()->add_child(gate);
    }
    // Gives up after 3000 passes and returns the condition's final state, so callers wrap it in
    // ASSERT_TRUE.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            loop.step();
            qbk_test::pump_for(1);
        }
        return done();
    }
    // Appends each answer as it arrives, so the order of results is the order in which jobs were
    // answered.
    RequestQueueGate::OnDone collect() {
        return [this](const eng::Dictionary& r) { results.push_back(r); };
    }
};

TEST_F(RequestQueueGateTest, RoutesJoinWithOneSlash) {
    gate->api_base_url = " https://game.example/wp-json/quillbrook/v1/ ";
    EXPECT_EQ(gate->join_url("/account/register"), "https://game.example/wp-json/quillbrook/v1/account/register");
    EXPECT_EQ(gate->join_url("account/register"), "https://game.example/wp-json/quillbrook/v1/account/register");
}

TEST_F(RequestQueueGateTest, JobsGoOutOneAtATimeInOrderEachAnsweredOnce) {
    // The first answer is delayed, so a gate that sent jobs side by side would have the quick ping
    // answered before it.
    server.fail_next("/register", qbk_test::ScriptedReply{200, {}, R"([1,2])", 100}, 1);
    EXPECT_EQ(gate->post_json("/register", eng::Dictionary{{"username", "a"}}, collect()), 1);
    EXPECT_EQ(gate->get_json("ping", collect()), 2);
    EXPECT_EQ(gate->post_json("/register", eng::Dictionary{}, collect()), 3);
    ASSERT_TRUE(settle([&] { return results.size() == 3; }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(results[i].get("job_id").to_int(), i + 1);
    EXPECT_FALSE(results[0].get("json_ok").to_bool()) << "a JSON list is not an object";
    EXPECT_TRUE(results[0].get("json").as_dictionary().empty());
    EXPECT_EQ(results[1].get("text").to_string(), "pong");
    EXPECT_EQ(results[2].get("json").as_dictionary().get("status").to_string(), "register_ok");
    EXPECT_EQ(server.http().request_count(), 3u);
}

TEST_F(RequestQueueGateTest, AJobThatCannotStartIsAnsweredAsRequestFailed) {
    gate->api_base_url = "http://192.0.2.1/api";  // plain http off the loopback is refused
    // The refusal still reaches the callback, with code 0 because there was no HTTP status to
    // report.
    gate->post_json("/x", {}, collect());
    ASSERT_TRUE(settle([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0].get("code").to_int(), 0);
    EXPECT_EQ(results[0].get("json").as_dictionary().get("error").to_string(), "request_failed");
}

TEST_F(RequestQueueGateTest, SignatureHeadersOnlyWithAKeyAndAnHmacOverTimeNonceAndPayload) {
    // A secret of blanks only counts as none and leaves a single header. With a key, the time,
    // nonce and signature lines make four.
    gate->hmac_secret = "   ";
    EXPECT_EQ(gate->build_headers("POST", "/r", {}).size(), 1u);
    gate->hmac_secret = " key ";
    const eng::PackedStringArray headers = gate->build_headers("POST", "/r", eng::Dictionary{{"a", 1}});
    ASSERT_EQ(headers.size(), 4u);
    const std::string ts = headers[1].substr(std::string("X-QBK-Time: ").size());
    const std::string nonce = headers[2].substr(std::string("X-QBK-Nonce: ").size());
    EXPECT_EQ(nonce.size(), 32u);
    // The signed text has its keys in alphabetical order, no blanks, and the time as a bare
    // number. Any change to this layout changes the signature. The key is used trimmed, hence
    // "key" below.
    const std::string canonical = R"({"m":"POST","n":")" + nonce + R"(","p":{"a":1},"r":"/r","t":)" + ts + "}";
    EXPECT_EQ(headers[3], "X-QBK-Signature: " + eng::crypto::hmac_sha256_hex("key", canonical));
}

TEST_F(RequestQueueGateTest, TheTimeProbeLogsTheOffset) {
    // Has to exist before the probe joins the tree, or its first log lines could be missed.
    eng::log::Capture capture;
    server.set_clock_offset_sec(42);
    auto* probe = new game::server::ServerTimeProbe();
    probe->api_base = server.base_url() + "//";
    tree.get_root()->add_child(probe);
    ASSERT_TRUE(settle([&] { return capture.contains("Offset"); }));
    EXPECT_TRUE(capture.contains("TIME request sent -> /wp-json/quillbrook/v1/time"));
    EXPECT_EQ(server.http().requests().back().path, "/wp-json/quillbrook/v1/time") << "all trailing slashes go";
    // Both clocks count in seconds, so a boundary passed between the two readings can shift the
    // offset by one.
    EXPECT_NEAR(static_cast<double>(probe->offset_sec()), 42.0, 1.0);
}

}  // namespace
