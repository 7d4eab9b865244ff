// The controller's server texts against the loopback game server: one
// request per base language, server texts first, bounded untrusted texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json.h"
#include "tests/game/hub/loopback_controller_fixture.h"
#include "tests/support/game_server_routes.h"

namespace {

class ServerTexts : public hub_test::LoopbackControllerTest {
protected:
    bool wait_for_text(const std::string& key, const std::string& locale, const std::string& expected) {
        return step_until([&] { return controller->_qbk_ui_text(key, locale) == expected; });
    }
};

TEST_F(ServerTexts, OneRequestPerLanguageAndTheServerTextWins) {
    qbk_test::serve_interface_texts(server, qbk_test::interface_text_reply("fr", {{"start", "GO!"}}));
    EXPECT_EQ(controller->_qbk_ui_text("start", "fr_CA"), "DÉMARRER");  // built-in until the reply
    EXPECT_EQ(controller->_qbk_ui_text("stop", "fr"), "ARRÊTER");
    ASSERT_TRUE(wait_for_text("start", "fr", "GO!"));
    EXPECT_EQ(controller->_qbk_ui_text("stop", "fr"), "ARRÊTER");  // keys the server lacks stay built-in
    ASSERT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.requests()[0].query_param("lang"), "fr");
}

TEST_F(ServerTexts, ABareObjectIsAcceptedAndOverlongTextsAreDropped) {
    qbk_test::ScriptedReply reply;
    reply.body = eng::json_stringify(eng::Dictionary{{"start", "LOS"}, {"stop", std::string(5000, 'x')}});
    qbk_test::serve_interface_texts(server, reply);
    controller->_qbk_ui_text("start", "de");
    ASSERT_TRUE(wait_for_text("start", "de", "LOS"));
    EXPECT_EQ(controller->_qbk_ui_text("stop", "de"), "STOPP");
}

TEST_F(ServerTexts, AFailedReplyIsHeldAndNotRetriedInTheRun) {
    qbk_test::ScriptedReply reply;
    reply.status = 500;
    reply.body = "server trouble";
    qbk_test::serve_interface_texts(server, reply);
    controller->_qbk_ui_text("start", "es");
    ASSERT_TRUE(step_until([&] { return server.request_count() == 1; }));
    qbk_test::pump_for(200);
    for (int i = 0; i < 5; ++i) {
        tree.step(1.0 / 60);
        EXPECT_EQ(controller->_qbk_ui_text("start", "es_MX"), "INICIAR");
    }
    // One request for the language (the platform may resend once on a closed connection).
    EXPECT_LE(server.request_count(), 2u);
}

}  // namespace
