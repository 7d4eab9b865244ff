// The controller's server texts against the loopback game server: one
// request per base language, server texts first, bounded untrusted texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/json.h"
#include "engine/os/settings.h"
#include "engine/scene/scene_tree.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/services/game_server_address.h"
#include "tests/support/game_server_routes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

class ServerTexts : public ::testing::Test {
protected:
    qbk_test::LoopbackServer server;
    eng::SceneTree tree;
    Controller* controller = nullptr;
    const std::string variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);

    void SetUp() override {
        ASSERT_TRUE(server.start());
        ::setenv(variable.c_str(), server.base_url().c_str(), 1);
        controller = new Controller();
        controller->debug_prints = false;
        tree.get_root()->add_child(controller);
    }
    void TearDown() override { ::unsetenv(variable.c_str()); }

    // Steps the tree while waiting, so replies and the deferred relabel run.
    bool wait_for_text(const std::string& key, const std::string& locale, const std::string& expected) {
        return qbk_test::pump_until([&] {
            tree.step(1.0 / 60);
            return controller->_qbk_ui_text(key, locale) == expected;
        });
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
    ASSERT_TRUE(qbk_test::pump_until([&] {
        tree.step(1.0 / 60);
        return server.request_count() == 1;
    }));
    qbk_test::pump_for(200);
    for (int i = 0; i < 5; ++i) {
        tree.step(1.0 / 60);
        EXPECT_EQ(controller->_qbk_ui_text("start", "es_MX"), "INICIAR");
    }
    // One request for the language (the platform may resend once on a closed connection).
    EXPECT_LE(server.request_count(), 2u);
}

}  // namespace
