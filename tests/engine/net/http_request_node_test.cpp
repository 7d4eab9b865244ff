/*
 * Drives an HTTP request node inside a scene tree against a loopback server and checks what its
 * completion signal delivers. The fixture's signal handler appends every completion to one vector,
 * and the tests pump the platform before reading it. Where silence is expected, the pump runs for
 * longer than the server's delay and the vector must still be empty.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/net/http_request.h"
#include "engine/scene/scene_tree.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

using eng::HTTPRequest;
using eng::net::HttpResult;
using eng::net::RequestError;

struct Completed {
    int result = -1;
    int code = -1;
    eng::PackedStringArray headers;
    std::string body;
};

class HttpRequestNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        node = new HTTPRequest();
        tree.get_root()->add_child(node);
        node->connect("request_completed",
                      eng::Callable::from(nullptr, [this](int result, int code, eng::PackedStringArray headers,
                                                          std::string body) {
                          completed.push_back({result, code, std::move(headers), std::move(body)});
                      }));
    }

    eng::SceneTree tree;
    qbk_test::LoopbackServer server;
    HTTPRequest* node = nullptr;
    std::vector<Completed> completed;
};

TEST_F(HttpRequestNodeTest, CompletesWithResultCodeHeadersAndBody) {
    server.set_route("POST", "/dictionary/translate", {200, {{"Content-Type", "application/json"}}, "{\"ok\":true}"});
    int error = node->request(server.base_url() + "/dictionary/translate", {"Content-Type: application/json"},
                              HTTPRequest::METHOD_POST, "{\"word\":\"apple\"}");
    ASSERT_EQ(error, 0);
    EXPECT_EQ(node->get_http_client_status(), HTTPRequest::STATUS_REQUESTING);
    // Nothing has been pumped yet, so the first request is still open and a second is refused as
    // busy. The later size check of 1 shows that the refusal produces no completion of its own.
    EXPECT_EQ(node->request(server.base_url() + "/dictionary/translate"), int(RequestError::busy));
    ASSERT_TRUE(qbk_test::pump_until([&] { return !completed.empty(); }));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].result, int(HttpResult::success));
    EXPECT_EQ(completed[0].code, 200);
    EXPECT_EQ(completed[0].body, "{\"ok\":true}");
    EXPECT_TRUE(completed[0].headers.has("Content-Type: application/json"));
    EXPECT_EQ(node->get_http_client_status(), HTTPRequest::STATUS_DISCONNECTED);
    EXPECT_EQ(server.requests().at(0).body, "{\"word\":\"apple\"}");
}

TEST_F(HttpRequestNodeTest, TimeOutAndSizeCapSettingsApply) {
    server.set_route("GET", "/slow", {200, {}, "late", 2000});
    server.set_route("GET", "/big", {200, {}, std::string(5000, 'x')});
    // The 0.2 timeout runs out long before the route's 2000 delay. A timeout still emits the
    // signal, with code 0 because no response arrived.
    node->set_timeout(0.2);
    ASSERT_EQ(node->request(server.base_url() + "/slow"), 0);
    ASSERT_TRUE(qbk_test::pump_until([&] { return completed.size() == 1; }));
    EXPECT_EQ(completed[0].result, int(HttpResult::timeout));
    EXPECT_EQ(completed[0].code, 0);

    // The same node is reused after its timeout. The 5000 byte body passes the 4096 cap by 904,
    // and the handler gets an empty body rather than the first 4096 bytes.
    node->set_body_size_limit(4096);
    ASSERT_EQ(node->request(server.base_url() + "/big"), 0);
    ASSERT_TRUE(qbk_test::pump_until([&] { return completed.size() == 2; }));
    EXPECT_EQ(completed[1].result, int(HttpResult::body_size_limit_exceeded));
    EXPECT_TRUE(completed[1].body.empty());
}

TEST_F(HttpRequestNodeTest, RefusesPlainHttpOffLoopbackAndSurvivesBeingFreed) {
    // The refusal is the return value itself, and the status stays disconnected because no request
    // was opened.
    EXPECT_EQ(node->request("http://example.com/wp-json/quillbrook/v1/time"), int(RequestError::insecure_url));
    EXPECT_EQ(node->get_http_client_status(), HTTPRequest::STATUS_DISCONNECTED);
    server.set_route("GET", "/slow", {200, {}, "late", 300});
    ASSERT_EQ(node->request(server.base_url() + "/slow"), 0);
    node->free();
    // Pumping for 500 outlasts the 300 delay, so a completion sent on behalf of the freed node
    // would have time to show. The node pointer must not be used from here on.
    qbk_test::pump_for(500);
    EXPECT_TRUE(completed.empty());
}

TEST_F(HttpRequestNodeTest, CancelSilencesTheRequest) {
    server.set_route("GET", "/slow", {200, {}, "late", 200});
    ASSERT_EQ(node->request(server.base_url() + "/slow"), 0);
    node->cancel_request();
    EXPECT_EQ(node->get_http_client_status(), HTTPRequest::STATUS_DISCONNECTED);
    // Twice the route's delay of 200, so the cancelled reply would have had time to arrive.
    qbk_test::pump_for(400);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(node->has_signal("request_completed"));
    EXPECT_TRUE(node->has_method("request"));
}

}  // namespace
