// The server-time lock and the signed POSTs against the loopback game server.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/net/fetch.h"
#include "engine/os/crypto.h"
#include "tests/game/server/server_client_fixture.h"

namespace {

using qbk_test::ScriptedReply;

// Checks how the client signs its posts and when it accepts the server's time, by comparing the
// requests the loopback server received with the signals the client emitted. A post needs a recent
// time lock, so the tests count the /time requests beside the posts themselves. The server, the
// client and the frame stepping come from ServerClientTest. The last test goes past the client and
// sends a recorded request again by hand, to show that the server refuses it.
class SignedRequestsTest : public ServerClientTest {};

TEST_F(SignedRequestsTest, UrlGetsOneSlashBeforeWpJsonAndBeforeTheRoute) {
    // The base has spaces and a slash at its end, and the route comes with and without a leading
    // slash; all of it must lead to the same address.
    client->api_base = " https://game.example/ ";
    EXPECT_EQ(client->make_wp_url("/quillbrook/v1/time"), "https://game.example/wp-json/quillbrook/v1/time");
    EXPECT_EQ(client->make_wp_url("quillbrook/v1/time"), "https://game.example/wp-json/quillbrook/v1/time");
}

TEST_F(SignedRequestsTest, SignedPostCarriesHmacOverTheExactCanonicalText) {
    // The keys are given out of order on purpose of the later check that the body was sent sorted.
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 3}, {"zeta", "z"}, {"alpha", 1}});
    ASSERT_TRUE(settle([&] { return !named("progress_saved").empty(); }));
    ASSERT_EQ(server.accepted_count("/progress/save"), 1);
    const auto saves = requests_to("/progress/save");
    ASSERT_EQ(saves.size(), 1u);
    const qbk_test::RecordedRequest& request = saves[0];
    ASSERT_EQ(request.headers.size() >= 4, true);
    const std::string ts = request.header("X-qbk-ts");
    const std::string nonce = request.header("X-qbk-nonce");
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The signed route leaves out /wp-json, and the hash is taken over the body's bytes as they
    // arrived. Encoding the body again after signing, even with equal content, could break the
    // match.
    const std::string expected_text = "POST|/quillbrook/v1/progress/save|" + ts + "|" +
                                      eng::crypto::sha256_hex(request.body) + "|" + nonce;
    EXPECT_EQ(request.header("X-qbk-sig"), eng::crypto::hmac_sha256_hex(kKey, expected_text));
    const eng::Dictionary body = eng::json_parse(request.body).value.as_dictionary();
    // The stamp inside the body and the one in the header must be the same, so the body can be
    // completed only once the server's time is known.
    EXPECT_EQ(std::to_string(body.get("client_ts").to_int()), ts);
    EXPECT_EQ(body.get("client_time_authority").to_string(), "server");
    EXPECT_EQ(eng::json_stringify(body, eng::JsonStyle::Sorted), request.body) << "compact, keys sorted";
    EXPECT_EQ(requests_to("/time").size(), 1u) << "the first signed post takes the lock first";
    const auto time = requests_to("/time")[0];
    // The extra query parameter and the header both keep a cache from answering with an old time.
    EXPECT_FALSE(time.query_param("qbk_nocache").empty());
    EXPECT_EQ(time.header("Cache-Control"), "no-cache, no-store, must-revalidate");
}

TEST_F(SignedRequestsTest, ServerTimeWithin600SecondsIsAcceptedBeyondIsRefusedAndRetried) {
    // Exactly 600 seconds is still accepted, and the signal's third argument reports that offset.
    server.set_clock_offset_sec(600);
    client->sync_time();
    ASSERT_TRUE(settle([&] { return client->is_time_ready(); }));
    ASSERT_EQ(named("time_synced").size(), 1u);
    EXPECT_EQ(named("time_synced")[0].args[2].to_int(), 600);

    // The answer crosses a real socket: wait for it in frames, however long
    // it takes, and measure the retry's wait in game time.
    server.set_clock_offset_sec(-601);
    client->sync_time();
    ASSERT_TRUE(settle([&] { return requests_to("/time").size() == 2; }));
    // Taken when the second request has reached the server, which is no later than the client's
    // refusal of the answer. The measured wait can thus be longer than the retry delay, and only a
    // lower bound is checked.
    const double refused_at = loop->elapsed();
    ASSERT_TRUE(settle([&] { return requests_to("/time").size() == 3; }));
    // Frame times are sums of floating steps: compare within a frame.
    EXPECT_GE(loop->elapsed() - refused_at, game::server::QbkClient::kTimeRetrySec - loop->delta())
        << "refused time is asked again 1.25 s later";
    // The refusal also takes away the lock gained by the first sync.
    EXPECT_FALSE(client->is_time_ready());
    EXPECT_EQ(named("time_synced").size(), 1u);
}

TEST_F(SignedRequestsTest, LockOlderThan240SecondsIsRenewedBeforeTheNextPost) {
    client->sync_time();
    ASSERT_TRUE(settle([&] { return client->is_time_ready(); }));
    // At 239 seconds the lock is still young enough, so the second /time request comes from the
    // explicit sync and not from its age.
    loop->advance_seconds(239.0);
    client->sync_time_and_auth_test();  // an explicit sync always takes a new lock
    ASSERT_TRUE(settle([&] { return !named("auth_test_finished").empty(); }));
    EXPECT_EQ(requests_to("/time").size(), 2u);
    loop->advance_seconds(240.5);
    client->load_progress("k", "e");
    ASSERT_TRUE(settle([&] { return !named("progress_loaded").empty(); }));
    EXPECT_EQ(requests_to("/time").size(), 3u) << "240 s old: a new lock before the post";
}

TEST_F(SignedRequestsTest, AuthTestReportsCodeAndBodyText) {
    // fail_next only scripts the next reply. A 204 with no body must count as success and pass on
    // its empty text.
    server.fail_next("/auth_test", ScriptedReply{204, {}, ""});
    client->sync_time_and_auth_test();
    ASSERT_TRUE(settle([&] { return !named("auth_test_finished").empty(); }));
    const auto finished = named("auth_test_finished");
    const auto& args = finished[0].args;
    EXPECT_TRUE(args[0].to_bool());
    EXPECT_EQ(args[1].to_int(), 204);
    EXPECT_EQ(args[2].to_string(), "");
}

TEST_F(SignedRequestsTest, APostWaitingForTheLockReplacesThePendingAuthTestMark) {
    client->sync_time_and_auth_test();
    // Called while the auth test still waits for the lock. When the time arrives, only this load
    // is posted.
    client->load_progress("k", "e");
    ASSERT_TRUE(settle([&] { return !named("progress_loaded").empty(); }));
    // One more second of game time, in which an auth test that was merely delayed would show
    // itself.
    run_for(1.0);
    EXPECT_TRUE(named("auth_test_finished").empty());
    EXPECT_EQ(requests_to("/time").size(), 1u) << "one time request serves both";
}

TEST_F(SignedRequestsTest, WithoutAKeyOrASafeAddressNothingIsSentAndEveryRouteSaysNotConfigured) {
    client->secret = "";
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 1}});
    client->load_progress("k", "e");
    // Both calls must still emit their signals, so that a caller waiting for an answer is not left
    // hanging.
    ASSERT_TRUE(settle([&] { return !named("progress_saved").empty() && !named("progress_loaded").empty(); }));
    EXPECT_FALSE(named("progress_saved")[0].args[0].to_bool());
    EXPECT_EQ(named("progress_saved")[0].args[2].as_dictionary().get("error").to_string(), "not configured");
    EXPECT_EQ(named("progress_loaded")[0].args[2].as_dictionary().get("error").to_string(), "not configured");
    // Five seconds is well past the 1.25-second time retry, so a repeated attempt would be seen.
    run_for(5.0);
    EXPECT_EQ(server.http().request_count(), 0u);
    EXPECT_EQ(named("progress_saved").size(), 1u) << "a missing key is not retried";

    // The key is back, which leaves the address as the only reason for the next refusal.
    client->secret = kKey;
    client->api_base = "http://game.example";  // plain http off the loopback
    client->save_progress(eng::Dictionary{{"puzzle_completed_total", 2}});
    ASSERT_TRUE(settle([&] { return named("progress_saved").size() == 2; }));
    EXPECT_EQ(named("progress_saved")[1].args[2].as_dictionary().get("error").to_string(), "not configured");
    EXPECT_EQ(server.http().request_count(), 0u);
}

TEST_F(SignedRequestsTest, StaleSignatureOnLoadIsResentNewlySignedAfterANewLock) {
    server.fail_next("/progress/load", ScriptedReply{401, {}, R"({"code":"qbk_stale_signature"})"});
    client->load_progress("acct", "Me@Example.com ");
    ASSERT_TRUE(settle([&] { return !named("progress_loaded").empty(); }));
    const auto loads = requests_to("/progress/load");
    ASSERT_EQ(loads.size(), 2u);
    // The resend needs a nonce of its own, as the server refuses one it has already seen.
    EXPECT_NE(loads[0].header("X-qbk-nonce"), loads[1].header("X-qbk-nonce"));
    EXPECT_EQ(named("progress_loaded").size(), 1u) << "the stale reply emits nothing";
    // One lock for the first post and a new one after the stale reply.
    EXPECT_EQ(requests_to("/time").size(), 2u);
    const eng::Dictionary body = eng::json_parse(loads[1].body).value.as_dictionary();
    // Spaces round the address are trimmed, but its capitals are kept.
    EXPECT_EQ(body.get("email").to_string(), "Me@Example.com");
}

TEST_F(SignedRequestsTest, ReplayedAndForgedRequestsAreRefusedByTheServer) {
    client->load_progress("acct", "e");
    ASSERT_TRUE(settle([&] { return !named("progress_loaded").empty(); }));
    const qbk_test::RecordedRequest original = requests_to("/progress/load")[0];
    // Sends the recorded request through fetch instead of the client, which would sign it anew.
    // Path, body and timestamp stay as they were; only the signature and nonce vary.
    auto resend = [&](const std::string& signature, const std::string& nonce) {
        eng::net::HttpRequestParams params;
        params.url = server.base_url() + original.path;
        params.method = eng::net::HttpMethod::post;
        params.headers = {"Content-Type: application/json", "X-qbk-ts: " + original.header("X-qbk-ts"),
                          "X-qbk-nonce: " + nonce, "X-qbk-sig: " + signature};
        params.body = original.body;
        auto reply = std::make_shared<eng::net::HttpResponse>();
        bool done = false;
        // The lambda captures nothing, because its closure is gone after this statement while the
        // coroutine may still be suspended. Parameters are kept in the coroutine's own frame, so
        // the request and the shared reply live on.
        [](eng::net::HttpRequestParams p, std::shared_ptr<eng::net::HttpResponse> out, bool* flag) -> eng::Task {
            *out = co_await eng::net::fetch(nullptr, p);
            *flag = true;
        }(params, reply, &done);
        EXPECT_TRUE(settle([&] { return done; }));
        return reply->response_code;
    };
    // Nothing is changed here, so the signature still fits and the used nonce alone causes the
    // refusal.
    EXPECT_EQ(resend(original.header("X-qbk-sig"), original.header("X-qbk-nonce")), 401);
    EXPECT_EQ(server.refused_count("qbk_replayed_nonce"), 1);
    // The nonce is new, so the replay check cannot answer first and the false signature is what
    // gets refused.
    EXPECT_EQ(resend(std::string(64, 'a'), "0123456789abcdef0123456789abcdef"), 401);
    EXPECT_EQ(server.refused_count("qbk_bad_signature"), 1);
}

}  // namespace
