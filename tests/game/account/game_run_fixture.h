// The whole game in its own tree against the loopback game server: one start
// up to the open home hub, taps on the real controls, and the login with the
// one-time code the server sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/os/settings.h"
#include "engine/os/system.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/account/account_contract.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"
#include "tests/support/game_points_at_server.h"
#include "tests/support/platform_pump.h"

namespace account_test {

inline constexpr const char* kSigningKey = qbk_test::GamePointsAtServer::kSigningKey;

struct GameRun {
    using Controller = game::hub::StarlingmoorGameController;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::InputInjector input{tree};
    eng::WeakRef<Controller> controller;

    bool start() {
        if (!game::app::create_game(tree)) return false;
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        if (launcher == nullptr || game::intro::skip_intro(launcher->intro_instance()) == nullptr) return false;
        loop.step();
        controller = launcher->runtime_instance()->get_node_as<Controller>("MainGame/StarlingmoorRoot");
        loop.step_frames(14);
        loop.advance_seconds(1.3);
        return controller && controller->deferred_boot_complete();
    }
    // Steps frames, with the network served, until `done` holds.
    bool settle(const std::function<bool()>& done, int max_frames = 4000) {
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            loop.step();
            qbk_test::pump_for(1);
        }
        return done();
    }
    void tap(const eng::Control* control) {
        const eng::Rect2 rect = control->get_global_rect();
        input.tap(rect.position + rect.size * 0.5);
        loop.step();
    }
    template <class T>
    T* widget(const eng::KeyName& name) const {
        return controller->get(name).as<T>();
    }
    eng::Button* button_on(const eng::KeyName& panel, const std::string& text) const {
        for (eng::Node* node : widget<eng::Control>(panel)->find_children("*", "Button", true)) {
            if (auto* found = dynamic_cast<eng::Button*>(node); found != nullptr && found->get_text() == text) {
                return found;
            }
        }
        return nullptr;
    }
    // The one-time code the server sent is typed in, and the session opens.
    bool log_in(qbk_test::LoopbackGameServer& server, const std::string& email) {
        controller->call(game::account::contract::login_restore_from_email, email);
        if (!settle([&] { return !server.login_code_for(email).empty(); })) return false;
        controller->call(game::account::contract::confirm_login_code, server.login_code_for(email));
        return settle([&] { return controller->status_text() == "Account restored."; });
    }
};

// The game's server address and signing key point at a running loopback server.
class LoopbackGameTest : public ::testing::Test {
protected:
    qbk_test::LoopbackGameServer server;
    qbk_test::GamePointsAtServer pointed;

    void SetUp() override {
        ASSERT_TRUE(pointed.start(server));
        eng::system::set_translation_locale("en");
    }
};

}  // namespace account_test
