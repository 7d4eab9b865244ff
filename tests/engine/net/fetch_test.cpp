// An HTTP request awaited in a coroutine against the loopback server: the
// answer, a time-out, a refused connection, a request that cannot start, and
// the owner freed while waiting.
#include <gtest/gtest.h>

#include <optional>

#include "engine/net/fetch.h"
#include "engine/scene/node.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

using eng::net::HttpResponse;
using eng::net::HttpResult;
using eng::net::RequestError;

// The 3 second default is shorter than a test run would tolerate hanging, so an unanswered request
// ends with a time-out result.
eng::net::HttpRequestParams get(std::string url, double timeout_sec = 3.0) {
    eng::net::HttpRequestParams params;
    params.url = std::move(url);
    params.timeout_sec = timeout_sec;
    return params;
}

// Awaits the request and keeps what came back.
eng::Task await_into(eng::Node* owner, eng::net::HttpRequestParams params, std::optional<HttpResponse>* out) {
    *out = co_await eng::net::fetch(owner, params);
}

class FetchTest : public ::testing::Test {
protected:
    // The server must be up before a test asks for base_url. The owner is the node whose lifetime
    // bounds the awaits.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        owner = new eng::Node();
    }
    void TearDown() override {
        // Null when a test has already freed the owner itself; freeing it twice would be an error.
        if (owner != nullptr) owner->free();
        server.stop();
    }

    qbk_test::LoopbackServer server;
    eng::Node* owner = nullptr;
};

TEST_F(FetchTest, TheAnswerIsTheValueOfTheAwait) {
    server.set_route("GET", "/texts", {200, {{"Content-Type", "application/json"}}, "{\"lang\":\"fa\"}"});
    std::optional<HttpResponse> answer;
    // The request starts inside this call, and the coroutine hands control back at its first wait.
    eng::Task task = await_into(owner, get(server.base_url() + "/texts?lang=fa"), &answer);
    EXPECT_FALSE(answer);  // nothing arrives before the platform's events run
    ASSERT_TRUE(qbk_test::pump_until([&] { return answer.has_value(); }));
    EXPECT_TRUE(task.is_done());
    EXPECT_EQ(answer->result, HttpResult::success);
    EXPECT_EQ(answer->response_code, 200);
    EXPECT_EQ(answer->body, "{\"lang\":\"fa\"}");
    ASSERT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.requests().front().query, "lang=fa");
}

TEST_F(FetchTest, TimeOutAndRefusedConnectionEndTheWaitWithTheirResult) {
    // The reply is delayed 3000 ms against a 0.2 second limit, so the time-out comes first by a
    // wide margin.
    server.set_route("GET", "/slow", {200, {}, "late", 3000});
    // Started and stopped to get the address of a port that nothing listens on any more. The URL
    // is copied before the stop.
    qbk_test::LoopbackServer closed;
    ASSERT_TRUE(closed.start());
    const std::string refused_url = closed.base_url() + "/x";
    closed.stop();
    struct Case {
        std::string url;
        double timeout_sec;
        HttpResult expected;
    } cases[] = {{server.base_url() + "/slow", 0.2, HttpResult::timeout}, {refused_url, 3.0, HttpResult::cant_connect}};
    for (const Case& c : cases) {
        std::optional<HttpResponse> answer;
        // The returned task is discarded, yet the answer still arrives: letting go of the task
        // does not cancel the wait.
        await_into(owner, get(c.url, c.timeout_sec), &answer);
        ASSERT_TRUE(qbk_test::pump_until([&] { return answer.has_value(); })) << c.url;
        EXPECT_EQ(answer->result, c.expected) << c.url;
        EXPECT_EQ(answer->response_code, 0) << c.url;
        EXPECT_TRUE(answer->body.empty()) << c.url;
    }
}

TEST_F(FetchTest, ARequestThatCannotStartAnswersAtOnce) {
    // Not awaited, so the reason for the refusal can be read from the object itself.
    eng::net::Fetch insecure = eng::net::fetch(owner, get("http://example.com/texts"));
    EXPECT_EQ(insecure.start_error(), RequestError::insecure_url);
    std::optional<HttpResponse> answer;
    // No events are pumped between this call and the check, so the coroutine must have run to its
    // end inside the call.
    await_into(owner, get("not a url"), &answer);
    ASSERT_TRUE(answer);  // no wait at all
    EXPECT_EQ(answer->result, HttpResult::request_failed);
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(FetchTest, FreeingTheOwnerWhileWaitingEndsTheSequenceWithoutResuming) {
    server.set_route("GET", "/slow", {200, {}, "late", 300});
    std::optional<HttpResponse> answer;
    eng::Task task = await_into(owner, get(server.base_url() + "/slow"), &answer);
    owner->free();
    // Keeps TearDown from freeing the node again.
    owner = nullptr;
    EXPECT_TRUE(task.is_cancelled());
    // Longer than the 300 ms delay, so a reply that still resumed the coroutine would fill the
    // answer.
    qbk_test::pump_for(500);
    EXPECT_FALSE(answer);
}

}  // namespace
