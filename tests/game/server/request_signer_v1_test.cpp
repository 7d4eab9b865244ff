// The older request-signing service: its canonical JSON, nonces, header set,
// verification, and request_json against the loopback game server.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/settings.h"
#include "engine/scene/class_info.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/request_signer_v1.h"
#include "game/server/server_contract.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"

namespace {

using game::server::RequestSignerV1;

// Receives the outcome of request_json(), which finds the method by the name bound below. Replies
// are kept in order of arrival, so the tests address them by index. The operation name is ignored.
class ReplyCollector : public eng::Node {
    ENG_CLASS(ReplyCollector, eng::Node)
public:
    std::vector<std::pair<bool, eng::Dictionary>> replies;
    void request_json_finished(const std::string&, bool ok, const eng::Dictionary& response) {
        replies.emplace_back(ok, response);
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(game::server::contract::request_json_finished, &ReplyCollector::request_json_finished,
                 {"operation", "ok", "response"});
    }
};

class RequestSignerV1Test : public ::testing::Test {
protected:
    RequestSignerV1 signer;
    std::vector<std::string> failures;

    void SetUp() override {
        // The fake clock makes the stamps exact. It is a global switch, so TearDown() has to turn
        // it off or later tests would run at this fixed time.
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(1'800'000'000.0);
        signer.set_api_secret(" v1-secret ");
        // Keeps each refusal's reason, so a test can check why a payload was refused and not only
        // that it was.
        signer.connect("verification_failed", eng::Callable::from(&signer, [this](std::string reason) {
            failures.push_back(reason);
        }));
    }
    void TearDown() override { eng::clock::use_fake_clock(false); }
};

TEST_F(RequestSignerV1Test, WholeRealsKeepTheirPointAndNoncesAreAtLeastEightCharacters) {
    // The two sides must write a number the same way or their signatures differ, so the real 3.0
    // may not shrink to the integer 3.
    EXPECT_NE(signer.canonical_json(eng::Dictionary{{"n", 3.0}}), signer.canonical_json(eng::Dictionary{{"n", 3}}));
    EXPECT_EQ(signer.canonical_json(eng::Dictionary{{"n", 3.0}}), R"({"n":3.0})");
    // A request for 5 is raised to the minimum of 8; without an argument the length is 24.
    EXPECT_EQ(signer.generate_nonce(5).size(), 8u);
    const std::string nonce = signer.generate_nonce();
    EXPECT_EQ(nonce.size(), 24u);
    EXPECT_EQ(nonce.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              std::string::npos);
}

// The order of the checks matters. The wrong signature comes first and must not use up the nonce,
// since the same headers have to verify right after it. Only that success marks the nonce as used,
// and the repeat is then refused.
TEST_F(RequestSignerV1Test, HeadersNameTheCleanedMethodAndPathAndVerifyOnceOnly) {
    const eng::Dictionary payload{{"events", eng::Array{1, 2}}};
    const eng::PackedStringArray lines = signer.create_auth_headers(payload, "post", "  /analytics/events ");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7], "X-QBK-Method: POST");
    EXPECT_EQ(lines[8], "X-QBK-Path: /analytics/events");
    eng::Dictionary headers;
    for (const std::string& line : lines) {
        // Splits at the first ": " only, so a value may itself contain a colon.
        const auto colon = line.find(": ");
        headers.set(line.substr(0, colon), line.substr(colon + 2));
    }
    const std::string signature = headers.get("X-QBK-Signature").to_string();
    EXPECT_EQ(signature.size(), 64u);
    eng::Dictionary upper = headers;
    // The comparison is case-sensitive: the same hex digits in upper case are a mismatch.
    upper.set("X-QBK-Signature", eng::to_upper(signature));
    EXPECT_FALSE(signer.verify_headers_and_payload(payload, upper));
    EXPECT_EQ(failures.back(), "signature_mismatch");
    EXPECT_TRUE(signer.verify_headers_and_payload(payload, headers));
    EXPECT_FALSE(signer.verify_headers_and_payload(payload, headers));
    EXPECT_EQ(failures.back(), "replayed_nonce");
    eng::Dictionary mixed = headers;
    mixed.erase("X-QBK-Nonce");
    mixed.set("X-Qbk-Nonce", headers.get("X-QBK-Nonce"));
    EXPECT_FALSE(signer.verify_headers_and_payload(payload, mixed)) << "only the exact and lower-case names count";
}

TEST_F(RequestSignerV1Test, TheSkewWindowIsThreeHundredSeconds) {
    const eng::Dictionary payload{{"a", 1}};
    // The signer stamps with the current clock, so the clock is set ahead to sign and then back to
    // verify. The first record lies exactly 300 s in the future and passes; the second lies 601 -
    // 300 = 301 s ahead and is refused.
    eng::clock::set_fake_unix_time(1'800'000'300.0);
    const eng::Dictionary record = signer.sign_payload(payload, "POST", "/p");
    eng::clock::set_fake_unix_time(1'800'000'000.0);
    EXPECT_TRUE(signer.verify_server_payload(payload, record.get("signature").to_string(), 1'800'000'300,
                                             record.get("nonce").to_string(), "sha256", "post", "/p"));
    eng::clock::set_fake_unix_time(1'800'000'601.0);
    const eng::Dictionary late = signer.sign_payload(payload, "POST", "/p");
    eng::clock::set_fake_unix_time(1'800'000'300.0);
    EXPECT_FALSE(signer.verify_server_payload(payload, late.get("signature").to_string(), 1'800'000'601,
                                              late.get("nonce").to_string(), "SHA256", "POST", "/p"));
    EXPECT_EQ(failures.back(), "timestamp_out_of_range");
}

TEST_F(RequestSignerV1Test, AStampPastTheRangeOrWithTextAfterItIsRefused) {
    const eng::Dictionary payload{{"a", 1}};
    eng::clock::set_fake_unix_time(1'800'000'000.0);
    const eng::Dictionary record = signer.sign_payload(payload, "POST", "/p");
    const std::string signature = record.get("signature").to_string();
    // Values that a careless conversion would let through or overflow on. The difference between
    // now and INT64_MIN does not fit in 64 bits, and "1800000000abc" begins with the right time,
    // so reading only the leading digits would accept it.
    const eng::Variant stamps[] = {"99999999999999999999", "-9223372036854775809", "-9223372036854775808",
                                   INT64_MIN, INT64_MAX, "1800000000abc", ""};
    for (const eng::Variant& stamp : stamps) {
        EXPECT_FALSE(signer.verify_server_payload(payload, signature, stamp, record.get("nonce").to_string(), "SHA256",
                                                  "POST", "/p"))
            << stamp.to_string();
        EXPECT_EQ(failures.back(), "timestamp_out_of_range") << stamp.to_string();
    }
    // The same nonce as in the refused attempts still works, so a bad stamp does not use it up.
    // Blanks around the number and a plus sign are allowed.
    EXPECT_TRUE(signer.verify_server_payload(payload, signature, " +1800000000 ", record.get("nonce").to_string(),
                                             "SHA256", "POST", "/p"));
}

TEST_F(RequestSignerV1Test, RequestJsonSendsSignedAndReportsSuccessOnlyForA2xx) {
    qbk_test::LoopbackGameServer server;
    ASSERT_TRUE(server.start());
    // The server address reaches the signer through an environment override of the setting, so it
    // is put in place before the sender is created and removed at the end.
    const std::string variable = eng::settings::environment_name_for("quillbrook/server/base_url");
    ::setenv(variable.c_str(), server.base_url().c_str(), 1);
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    auto* sender = new RequestSignerV1();
    sender->set_api_secret("v1-secret");
    auto* collector = new ReplyCollector();
    tree.get_root()->add_child(sender);
    tree.get_root()->add_child(collector);
    auto settle = [&](std::size_t count) {
        for (int i = 0; i < 3000 && collector->replies.size() < count; ++i) {
            loop.step();
            qbk_test::pump_for(1);
        }
        return collector->replies.size() >= count;
    };

    // The loop has not run yet, so the return value cannot tell whether the server took the
    // request. The collector's reply does.
    EXPECT_TRUE(sender->request_json("analytics_flush", "POST", "/analytics/events",
                                     eng::Dictionary{{"events", eng::Array{"a"}}}, collector));
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(collector->replies[0].first);
    const qbk_test::RecordedRequest request = server.http().requests().back();
    EXPECT_EQ(request.header("X-QBK-Path"), "/analytics/events");
    eng::Dictionary headers;
    for (const auto& [name, value] : request.headers) headers.set(name, value);
    // A second signer with the same secret plays the receiving side, using only the recorded body
    // and headers. Both share the fixture's fake clock, so the stamp is within the window.
    RequestSignerV1 verifier;
    verifier.set_api_secret("v1-secret");
    EXPECT_TRUE(verifier.verify_headers_and_payload(eng::json_parse(request.body).value.as_dictionary(), headers));

    server.fail_next("/save/push", qbk_test::ScriptedReply{500, {}, "oops"});
    sender->request_json("cloud_sync_push", "POST", "/save/push", eng::Dictionary{{"client_time", 1}}, collector);
    ASSERT_TRUE(settle(2));
    EXPECT_FALSE(collector->replies[1].first) << "a 5xx is no success";

    // Without a secret the caller still gets a reply, but nothing goes out: the server's count
    // stays at 2 after three calls.
    sender->set_api_secret("");
    sender->request_json("cloud_sync_push", "POST", "/save/push", eng::Dictionary{}, collector);
    ASSERT_TRUE(settle(3));
    EXPECT_FALSE(collector->replies[2].first);
    EXPECT_EQ(collector->replies[2].second.get("error").to_string(), "not configured");
    EXPECT_EQ(server.http().request_count(), 2u);
    ::unsetenv(variable.c_str());
    server.stop();
}

}  // namespace
