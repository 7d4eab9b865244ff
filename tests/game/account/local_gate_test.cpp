/*
 * Checks how account requests are addressed and signed, and how the game takes their answers. The
 * first tests call the address, header and nonce functions directly. The others run a controller
 * against a loopback server: a route is scripted, the controller is called, and the loop is
 * stepped until the status line or the recorded requests show the outcome. A route must be
 * scripted before the call that uses it.
 */
#include "game/account/local_gate.h"

#include <gtest/gtest.h>

#include "engine/os/crypto.h"
#include "game/account/account_contract.h"
#include "game/account/profile_file.h"
#include "tests/game/hub/loopback_controller_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::account;
using Controller = game::hub::StarlingmoorGameController;

TEST(LocalGateRequests, UrlJoinsBasePrefixAndRouteWithSingleSlashes) {
    // Outer spaces and doubled slashes go: the base ends in a slash and the prefix has one too,
    // yet each join has a single one.
    EXPECT_EQ(gate_url(" https://b.example/ ", "quillbrook/v1/", "account/load"),
              "https://b.example/quillbrook/v1/account/load");
    // A blank prefix, even one made of spaces, falls back to "wp-json/quillbrook/v1".
    EXPECT_EQ(gate_url("https://b.example", "  ", "/account/load"),
              "https://b.example/wp-json/quillbrook/v1/account/load");
}

TEST(LocalGateRequests, SignsTheExactBodyOnlyWithASecret) {
    // The empty sixth field is the secret, which decides whether a seventh header with the
    // signature is added.
    GateSignature request{"post", "/account/register", "u-1", "qbk_device_1", "{\"a\":1}", "", 1700, "n0nce"};
    const std::vector<std::string> unsigned_headers = gate_headers(request);
    ASSERT_EQ(unsigned_headers.size(), 6u);
    EXPECT_EQ(unsigned_headers[3], "X-QBK-Device: qbk_device_1");  // the hashed id, never the machine's own
    EXPECT_EQ(unsigned_headers[4], "X-QBK-Ts: 1700");
    request.secret = "k";
    const std::vector<std::string> signed_headers = gate_headers(request);
    ASSERT_EQ(signed_headers.size(), 7u);
    // The signed text joins method, route, user, device, time, nonce and body with "|", in that
    // order. The method is signed in upper case although "post" was given, and the body byte for
    // byte, so reordering or reformatting either breaks the match.
    EXPECT_EQ(signed_headers[6],
              "X-QBK-Sign: " + eng::crypto::hmac_sha256_hex("k", "POST|/account/register|u-1|qbk_device_1|1700|n0nce|{\"a\":1}"));
    const std::string nonce = gate_nonce();
    EXPECT_EQ(nonce.size(), 12u);
    EXPECT_EQ(nonce.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              std::string::npos);
}

class LocalGateRoad : public hub_test::LoopbackControllerTest {
protected:
    TempUserFolder folder;

    // The overlay must exist before a test runs, since the tests here wait on the status line it
    // holds.
    void SetUp() override {
        LoopbackControllerTest::SetUp();
        controller->_build_runtime_overlay();  // the status line
    }

    bool wait_for_status(const std::string& expected) {
        return step_until([&] { return controller->status_text() == expected; });
    }
    // The account routes' requests (the interface texts' own request aside).
    std::vector<qbk_test::RecordedRequest> account_requests() const {
        std::vector<qbk_test::RecordedRequest> sent;
        for (const qbk_test::RecordedRequest& request : server.requests()) {
            if (request.path.find("/account/") != std::string::npos) sent.push_back(request);
        }
        return sent;
    }
};

TEST_F(LocalGateRoad, RegistrationsGoOutInTurnAndTheirAnswersNeverReplaceIds) {
    const std::string route = "/wp-json/quillbrook/v1/account/register";
    server.set_route("POST", route, {500, {}, "{}"});
    controller->call(contract::register_profile, eng::Dictionary{{"email", " Kid@Example.com "}, {"age", 9}});
    // Called while the first is still unsent: it has to wait its turn and not replace the first,
    // so two requests arrive in the end.
    controller->call(contract::register_profile, eng::Dictionary{{"age", 10}});
    EXPECT_EQ(account_requests().size(), 0u);  // the first goes out on the next turn of the loop
    ASSERT_TRUE(wait_for_status("Profile saved locally. Server register returned 500"));
    ASSERT_TRUE(step_until([&] { return account_requests().size() == 2; }));
    const std::vector<qbk_test::RecordedRequest> sent = account_requests();
    EXPECT_NE(sent[0].body.find("\"email\":\"kid@example.com\""), std::string::npos);
    EXPECT_FALSE(sent[0].header("X-QBK-Nonce").empty());
    EXPECT_EQ(sent[0].header("X-QBK-User"), ProfileFile(controller->save_file_path)
                                                .value(kProfileSection, "user_uuid")
                                                .to_string());
    EXPECT_TRUE(sent[0].header("X-QBK-Sign").empty());  // no secret is set

    // Noted before the answer that carries another account_key: its count of 6 is taken over, its
    // key is not.
    const std::string own_key = controller->account_key;
    server.set_route("POST", route,
                     {200, {}, R"({"puzzle_completed_total":6,"account_key":"qbk_email_forged"})"});
    controller->call(contract::register_profile, eng::Dictionary{{"age", 9}});
    ASSERT_TRUE(wait_for_status("Profile registered and synced."));
    EXPECT_EQ(controller->_puzzle_completed_total, 6);
    EXPECT_EQ(controller->account_key, own_key);
}

TEST_F(LocalGateRoad, ARegistrationAnsweredCutShortIsNeverCalledSynced) {
    const std::string route = "/wp-json/quillbrook/v1/account/register";
    const std::string whole = R"({"puzzle_completed_total":6})";
    // The first 12 bytes break off inside the field's name, while the header promises 100, so the
    // body is neither complete nor readable JSON.
    const std::string part = whole.substr(0, 12);
    const struct {
        const char* what;
        qbk_test::ScriptedReply reply;
    } cases[] = {
        {"declared longer, closed", {200, {{"Content-Length", "100"}}, part}},
        {"declared longer, reset", {200, {{"Content-Length", "100"}}, part, 0, false, true}},
    };
    controller->_puzzle_completed_total = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases end in the same message; without clearing it the second wait would succeed at
        // once on the first one's text.
        controller->set_status("");
        server.set_route("POST", route, c.reply);
        controller->call(contract::register_profile, eng::Dictionary{{"age", 9}});
        // The reply's status line said 200, but a body cut short is reported as 0, the code for no
        // usable answer.
        ASSERT_TRUE(wait_for_status("Profile saved locally. Server register returned 0"));
        EXPECT_EQ(controller->_puzzle_completed_total, 3);
    }
}

TEST_F(LocalGateRoad, AnAccountLoadAnsweredWithAnErrorChangesNothing) {
    server.set_route("POST", "/wp-json/quillbrook/v1/account/load", {404, {}, "nope"});
    controller->_puzzle_completed_total = 3;
    controller->call(contract::pull_progress);
    ASSERT_TRUE(step_until([&] { return account_requests().size() == 1; }));
    // The request being recorded does not mean its answer is in; time passes and the tree steps
    // once so a wrongly applied answer would show.
    qbk_test::pump_for(50);
    tree.step(1.0 / 60);
    EXPECT_EQ(controller->_puzzle_completed_total, 3);
}

}  // namespace
