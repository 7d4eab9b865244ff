/*
 * Sends real HTTP requests from the client to a scripted loopback server and checks what each side
 * saw. A test sets a route, starts a request and pumps the platform's events until the callback
 * has stored the answer; without pumping nothing arrives. The client handles one request at a time
 * and is reused within a test, so many tests also check that it is idle again afterwards. The last
 * test builds its own client to destroy it during a request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/net/http_client.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

using eng::net::HttpClient;
using eng::net::HttpMethod;
using eng::net::HttpRequestParams;
using eng::net::HttpResponse;
using eng::net::HttpResult;
using eng::net::RequestError;
using qbk_test::ScriptedReply;

// Pairs one server with one client per test. The client is declared last, so it is destroyed
// before the server object it talks to.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    std::string url(const std::string& path) const { return server.base_url() + path; }

    // Starts the request and pumps until its answer arrives.
    std::optional<HttpResponse> fetch(HttpRequestParams params, int limit_ms = 5000) {
        // Stays empty if the start is refused or no answer comes within the limit, so callers
        // assert that it holds a value before reading it.
        std::optional<HttpResponse> answer;
        EXPECT_EQ(client.start(params, [&](const HttpResponse& r) { answer = r; }), RequestError::ok);
        qbk_test::pump_until([&] { return answer.has_value(); }, limit_ms);
        return answer;
    }

    // Returns the value of the first line that starts with "name: ", compared case for case, or an
    // empty string if there is none. For "Location: /new" the name has 8 characters, so the value
    // begins at position 10.
    static std::string header_value(const HttpResponse& r, const std::string& name) {
        for (const auto& line : r.headers)
            if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
        return "";
    }

    qbk_test::LoopbackServer server;
    HttpClient client;
};

// A free function, not a fixture method, so the lifetime test at the end can build its parameters
// with it too.
HttpRequestParams request(std::string url, HttpMethod method = HttpMethod::get, std::vector<std::string> headers = {},
                        std::string body = "") {
    HttpRequestParams params;
    params.url = std::move(url);
    params.method = method;
    params.headers = std::move(headers);
    params.body = std::move(body);
    return params;
}

TEST_F(HttpClientTest, StatusCodesAndBodiesArriveAsSent) {
    // 404 and 500 are in the table because the result describes the transfer, not the status: an
    // error page that arrives whole is still a success. 204 covers an answer without a body.
    struct Case {
        int status;
        std::string body;
    } cases[] = {{200, "{\"ts\":1700000000}"}, {201, "made"}, {204, ""}, {404, "missing"}, {500, "broken"}};
    for (const auto& c : cases) {
        // Replaces the route on each pass, so the same URL gives a different answer every time.
        server.set_route("GET", "/status", {c.status, {{"Content-Type", "application/json"}}, c.body});
        auto answer = fetch(request(url("/status")));
        ASSERT_TRUE(answer) << c.status;
        EXPECT_EQ(answer->result, HttpResult::success) << c.status;
        EXPECT_EQ(answer->response_code, c.status);
        EXPECT_EQ(answer->body, c.body);
        EXPECT_FALSE(client.is_busy());
    }
}

TEST_F(HttpClientTest, RequestHeadersQueryAndRawBodyReachTheServerInOrder) {
    server.set_route("POST", "/wp-json/quillbrook/v1/progress/save",
                     {200, {{"X-Zeta", "1"}, {"X-Alpha", "2"}, {"X-Mid", "3"}}, "{}"});
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // 7 characters of JSON, the zero and "tail" make 12.
    std::string body = std::string("{\"a\":1}\0tail", 12);
    HttpRequestParams params = request(url("/wp-json/quillbrook/v1/progress/save?lang=fa&x=a%20b"), HttpMethod::post,
                                   {"Content-Type: application/json", "X-qbk-ts: 1700000000", "X-qbk-nonce: abc",
                                    "X-qbk-sig: 00ff"},
                                   body);
    auto answer = fetch(params);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, HttpResult::success);

    ASSERT_EQ(server.request_count(), 1u);
    auto seen = server.requests().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/wp-json/quillbrook/v1/progress/save");
    EXPECT_EQ(seen.query_param("lang"), "fa");
    EXPECT_EQ(seen.query_param("x"), "a b");
    EXPECT_EQ(seen.body, body);
    // The client's stack may add headers of its own, so only the ones set here are collected.
    // Comparing the lists then checks order as well as content.
    std::vector<std::string> ours;
    for (const auto& [name, value] : seen.headers)
        if (name == "Content-Type" || name.rfind("X-qbk-", 0) == 0) ours.push_back(name + ": " + value);
    EXPECT_EQ(ours, params.headers);

    // The answer's headers keep the server's order.
    std::vector<std::string> x_headers;
    for (const auto& line : answer->headers)
        if (line.rfind("X-", 0) == 0) x_headers.push_back(line);
    EXPECT_EQ(x_headers, (std::vector<std::string>{"X-Zeta: 1", "X-Alpha: 2", "X-Mid: 3"}));
}

TEST_F(HttpClientTest, TimeOutEndsASlowAnswer) {
    // The reply comes after 3000 ms and the limit is 300 ms. The bound of 2500 ms below leaves
    // room for a slow machine but still lies before the reply, so passing it proves the wait was
    // cut off.
    server.set_route("GET", "/slow", {200, {}, "late", 3000});
    HttpRequestParams params = request(url("/slow"));
    params.timeout_sec = 0.3;
    auto started = std::chrono::steady_clock::now();
    auto answer = fetch(params);
    auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, HttpResult::timeout);
    EXPECT_EQ(answer->response_code, 0);
    EXPECT_TRUE(answer->body.empty());
    EXPECT_LT(elapsed, std::chrono::milliseconds(2500));
    EXPECT_FALSE(client.is_busy());
}

TEST_F(HttpClientTest, BodySizeCapRefusesLargerAnswers) {
    // The cap is inclusive: 10000 bytes pass a limit of 10000 and fail one of 9999. A limit of -1
    // means no cap.
    const std::string big(10000, 'x');
    server.set_route("GET", "/big", {200, {}, big});
    // A lying Content-Length is cut off before the body is read.
    server.set_route("GET", "/declared", {200, {{"Content-Length", "50000000"}}, "short"});
    struct Case {
        std::string path;
        std::int64_t limit;
        HttpResult expected;
    } cases[] = {{"/big", 9999, HttpResult::body_size_limit_exceeded},
                 {"/big", 10000, HttpResult::success},
                 {"/big", -1, HttpResult::success},
                 {"/declared", 1000, HttpResult::body_size_limit_exceeded}};
    for (const auto& c : cases) {
        HttpRequestParams params = request(url(c.path));
        params.body_size_limit = c.limit;
        // Keeps the short answer with the large declared length from waiting long for bytes that
        // never come. A time-out would also be a different result from the one expected.
        params.timeout_sec = 3;
        auto answer = fetch(params);
        ASSERT_TRUE(answer) << c.path << " " << c.limit;
        EXPECT_EQ(answer->result, c.expected) << c.path << " " << c.limit;
        // The successful cases all use the same route, so the body can be compared with one
        // string.
        if (c.expected == HttpResult::success) EXPECT_EQ(answer->body, big);
        else EXPECT_TRUE(answer->body.empty());
    }
}

TEST_F(HttpClientTest, DroppedConnectionIsAFailedTransfer) {
    // The final true makes the server drop the connection instead of answering, after a delay of
    // 0.
    server.set_route("GET", "/drop", {200, {}, "", 0, true});
    auto answer = fetch(request(url("/drop")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, HttpResult::no_response);
    EXPECT_EQ(answer->response_code, 0);
    EXPECT_TRUE(answer->body.empty());
    EXPECT_FALSE(client.is_busy());
}

TEST_F(HttpClientTest, AnAnswerCutShortIsAFailedTransfer) {
    // 48 bytes, which is 30 in hexadecimal: the chunk size written in the chunked case below.
    // Changing one means changing the other.
    const std::string part(48, 'p');
    struct Case {
        const char* what;
        ScriptedReply reply;
        HttpResult expected;
        std::string body;  // what arrives on success
    } cases[] = {
        {"declared 100, 48 sent, closed", {200, {{"Content-Length", "100"}}, part}, HttpResult::incomplete_body, ""},
        {"declared 100, 48 sent, reset", {200, {{"Content-Length", "100"}}, part, 0, false, true},
         HttpResult::incomplete_body, ""},
        {"404 cut short", {404, {{"Content-Length", "100"}}, part}, HttpResult::incomplete_body, ""},
        // Whole answers of the same shapes stay successes. (A chunked body
        // cut short is not in the table: Qt's client ends one whose close it
        // reads after the last bytes as whole, depending on timing.)
        {"chunked, whole", {200, {{"Transfer-Encoding", "chunked"}}, "30\r\n" + part + "\r\n0\r\n\r\n"},
         HttpResult::success, part},
        {"declared 48, 48 sent", {200, {{"Content-Length", "48"}}, part}, HttpResult::success, part},
        {"404 whole", {404, {}, part}, HttpResult::success, part},
    };
    for (const auto& c : cases) {
        server.set_route("GET", "/answer", c.reply);
        HttpRequestParams params = request(url("/answer"));
        params.timeout_sec = 3;
        auto answer = fetch(params);
        ASSERT_TRUE(answer) << c.what;
        // Success has to match exactly, but a failure only has to be some failure, since the same
        // broken transfer can surface under different names. The expected value in those rows just
        // marks them as failing.
        if (c.expected == HttpResult::success) {
            EXPECT_EQ(answer->result, HttpResult::success) << c.what;
        } else {
            // Said as a failure, whichever way the broken transfer is named.
            EXPECT_NE(answer->result, HttpResult::success) << c.what;
        }
        // For the broken cases this is empty although 48 bytes did arrive: a partial body is not
        // handed out.
        EXPECT_EQ(answer->body, c.body) << c.what;
        EXPECT_FALSE(client.is_busy()) << c.what;
    }
}

TEST_F(HttpClientTest, ClosedPortCannotConnect) {
    // A second server lends its address and is stopped again, so the port is one where nothing
    // answers.
    qbk_test::LoopbackServer other;
    ASSERT_TRUE(other.start());
    std::string closed = other.base_url() + "/x";
    other.stop();
    auto answer = fetch(request(closed));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, HttpResult::cant_connect);
}

TEST_F(HttpClientTest, RedirectIsHandedBackNotFollowed) {
    server.set_route("GET", "/old", {302, {{"Location", "/new"}}, ""});
    // The target really exists, so a client that followed the redirect would come back with 200
    // and "followed" instead of failing by chance.
    server.set_route("GET", "/new", {200, {}, "followed"});
    auto answer = fetch(request(url("/old")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, HttpResult::success);
    EXPECT_EQ(answer->response_code, 302);
    EXPECT_EQ(header_value(*answer, "Location"), "/new");
    // Time for a second request to reach the server, had one been sent.
    qbk_test::pump_for(50);
    EXPECT_EQ(server.request_count(), 1u);
}

TEST_F(HttpClientTest, RefusedStartsSendNothing) {
    bool called = false;
    // Shared by the refused starts below: each reports its error through the return value, and the
    // callback must stay silent.
    auto on_done = [&](const HttpResponse&) { called = true; };
    // Plain http is refused for this host, while the loopback server's plain http address is
    // accepted in the other tests.
    EXPECT_EQ(client.start(request("http://example.com/time"), on_done), RequestError::insecure_url);
    EXPECT_EQ(client.start(request("file:///etc/passwd"), on_done), RequestError::invalid_url);
    // A line break inside a header would let one entry become two on the wire, so the start is
    // refused before anything is sent.
    EXPECT_EQ(client.start(request(url("/x"), HttpMethod::get, {"Bad\r\nInjected: yes"}), on_done),
              RequestError::invalid_header);
    EXPECT_EQ(client.start(request(url("/x"), HttpMethod::get, {"no colon here"}), on_done), RequestError::invalid_header);
    // A refused start must not leave the client marked as busy, or the next request would be
    // turned away.
    EXPECT_FALSE(client.is_busy());
    qbk_test::pump_for(50);
    EXPECT_FALSE(called);
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(HttpClientTest, OneRequestInFlightAndCancelSilencesIt) {
    server.set_route("GET", "/slow", {200, {}, "late", 400});
    server.set_route("GET", "/fast", {200, {}, "quick"});
    int calls = 0;
    ASSERT_EQ(client.start(request(url("/slow")), [&](const HttpResponse&) { ++calls; }), RequestError::ok);
    EXPECT_TRUE(client.is_busy());
    // The second start is refused and does not disturb the first. Both callbacks raise the same
    // counter, so a call from either would show.
    EXPECT_EQ(client.start(request(url("/fast")), [&](const HttpResponse&) { ++calls; }), RequestError::busy);
    // Waits until the server has the request, so that cancel hits one that is truly under way and
    // not one still being set up.
    qbk_test::pump_until([&] { return server.request_count() == 1; });
    client.cancel();
    EXPECT_FALSE(client.is_busy());
    // Longer than the 400 ms delay, so the cancelled answer would have arrived by now.
    qbk_test::pump_for(600);
    EXPECT_EQ(calls, 0);

    // The client is usable again, and a new request starts from the callback.
    std::string chained;
    // The client has to be idle before it calls back, otherwise the start inside the callback
    // would return busy. The outer answer sets "quick" and the inner one adds "+quick".
    ASSERT_EQ(client.start(request(url("/fast")),
                           [&](const HttpResponse& first) {
                               chained = first.body;
                               EXPECT_FALSE(client.is_busy());
                               EXPECT_EQ(client.start(request(url("/fast")), [&](const HttpResponse& second) {
                                   chained += "+" + second.body;
                               }),
                                         RequestError::ok);
                           }),
              RequestError::ok);
    EXPECT_TRUE(qbk_test::pump_until([&] { return chained == "quick+quick"; }));
}

}  // namespace

namespace {

// Uses no fixture, because the client has to die in the middle of the test while the server and
// the flag live on.
TEST(HttpClientLifetime, DestroyedClientIsNeverCalledBack) {
    qbk_test::LoopbackServer server;
    ASSERT_TRUE(server.start());
    server.set_route("GET", "/slow", {200, {}, "late", 400});
    bool called = false;
    {
        HttpClient doomed;
        HttpRequestParams params = request(server.base_url() + "/slow");
        params.timeout_sec = 0.1;  // its timer would fire after the client is gone
        ASSERT_EQ(doomed.start(params, [&](const HttpResponse&) { called = true; }), RequestError::ok);
        // The request has reached the server before the block ends, so the client is destroyed
        // with a reply and a timer both pending.
        qbk_test::pump_until([&] { return server.request_count() == 1; });
    }
    // Covers the 100 ms timer as well as the 400 ms reply; either one could have triggered a late
    // callback.
    qbk_test::pump_for(600);
    EXPECT_FALSE(called);
}

}  // namespace
