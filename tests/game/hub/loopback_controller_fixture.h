// A bare home controller in a tree, with the game server address pointed at
// a loopback server for the test's own routes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/os/settings.h"
#include "engine/scene/scene_tree.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/services/game_server_address.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"

namespace hub_test {

class LoopbackControllerTest : public ::testing::Test {
protected:
    qbk_test::LoopbackServer server;
    eng::SceneTree tree;
    game::hub::StarlingmoorGameController* controller = nullptr;
    const std::string variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);

    void SetUp() override {
        ASSERT_TRUE(server.start());
        ::setenv(variable.c_str(), server.base_url().c_str(), 1);
        controller = new game::hub::StarlingmoorGameController();
        controller->debug_prints = false;
        tree.get_root()->add_child(controller);
    }
    void TearDown() override { ::unsetenv(variable.c_str()); }

    // Steps the tree while waiting, so replies and deferred work run.
    bool step_until(const std::function<bool()>& done) {
        return qbk_test::pump_until([&] {
            tree.step(1.0 / 60);
            return done();
        });
    }
};

}  // namespace hub_test
