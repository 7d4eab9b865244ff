// A new player's whole road against the loopback game server: registers on
// the account screen, logs in with the one-time code, picks a language and
// country, solves a puzzle, and on a second start on another device gets the
// progress back from the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/input/input_injector.h"
#include "engine/os/settings.h"
#include "engine/os/system.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "game/account/account_contract.h"
#include "game/account/profile_file.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"
#include "game/server/server_secrets.h"
#include "game/services/game_server_address.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/temp_user_folder.h"

namespace {

namespace contract = game::account::contract;
using Controller = game::hub::StarlingmoorGameController;

constexpr const char* kKey = "test-key-for-the-loopback-server-only";
constexpr const char* kEmail = "mina@example.com";

// One start of the game in its own tree, up to the open home hub.
struct GameRun {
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
    bool log_in(qbk_test::LoopbackGameServer& server) {
        controller->call(contract::login_restore_from_email, kEmail);
        if (!settle([&] { return !server.login_code_for(kEmail).empty(); })) return false;
        controller->call(contract::confirm_login_code, server.login_code_for(kEmail));
        return settle([&] { return controller->status_text() == "Account restored."; });
    }
};

class NewPlayerRoad : public ::testing::Test {
protected:
    qbk_test::LoopbackGameServer server;
    const std::string base_variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);
    const std::string key_variable = eng::settings::environment_name_for(game::server::kSigningKeySetting);

    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.set_signing_key(kKey);
        ::setenv(base_variable.c_str(), server.base_url().c_str(), 1);
        ::setenv(key_variable.c_str(), kKey, 1);
        eng::system::set_translation_locale("en");
    }
    void TearDown() override {
        ::unsetenv(base_variable.c_str());
        ::unsetenv(key_variable.c_str());
        server.stop();
    }
};

TEST_F(NewPlayerRoad, RegistersPicksACountryPlaysAndGetsTheProgressBackOnTheNextStart) {
    {
        TempUserFolder first_device;
        GameRun run;
        ASSERT_TRUE(run.start());
        Controller& controller = *run.controller.get();

        controller.call(contract::show_account_panel);
        run.loop.step();
        auto* first_name = run.widget<eng::LineEdit>(contract::first_name_input);
        run.tap(first_name);
        run.input.type_text("Mina");
        run.widget<eng::LineEdit>(contract::email_input)->set_text(kEmail);
        run.loop.step();
        run.tap(run.button_on(game::hub::contract::account_panel, "SAVE"));
        ASSERT_TRUE(run.settle([&] { return !server.accepted_bodies("/account/register").empty(); }));
        EXPECT_EQ(server.accepted_bodies("/account/register").front().get("first_name").to_string(), "Mina");
        ASSERT_TRUE(run.settle([&] { return controller.status_text() == "Profile registered and synced."; }));

        ASSERT_TRUE(run.log_in(server));

        controller.call(contract::show_language_panel);
        run.loop.step();
        auto* search = run.widget<eng::LineEdit>(contract::language_search_input);
        search->grab_focus();
        search->select_all();  // the box shows the country the profile load selected
        run.input.type_text("france");
        run.loop.step();
        run.widget<eng::OptionButton>(contract::language_country_select)->emit_signal(eng::signals::item_selected, 0);
        run.loop.step();
        run.tap(run.button_on(game::hub::contract::language_panel, "SAVE"));
        EXPECT_EQ(controller._selected_locale_code, "fr");

        // One puzzle, solved: the completion counts it and the board pushes the progress.
        controller._qbk_return_to_home_from_anywhere_aaa();
        run.loop.step();
        run.tap(controller.home_buttons().front());
        run.tap(controller.world_cards().front());
        run.loop.advance_seconds(1.3);
        run.tap(controller.setup_button("next"));
        run.tap(controller.piece_count_chips().front());
        run.loop.advance_seconds(1.3);
        run.tap(controller.setup_button("start"));
        run.loop.step_frames(2);
        auto* board = dynamic_cast<game::board::PuzzleBoard*>(controller.active_board());
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(run.settle([&] { return !board->pieces.empty(); }));
        for (const auto& piece : board->pieces) {
            if (piece) piece->set_locked(true);
        }
        ASSERT_TRUE(run.settle([&] { return controller._puzzle_completed_total == 1; }));
        const std::string account = server.account_id_for(kEmail);
        ASSERT_FALSE(account.empty());
        ASSERT_TRUE(run.settle([&] {
            return server.stored_progress(account).get("puzzle_completed_total", 0).to_int() == 1;
        }, 20000));
        EXPECT_EQ(server.stored_progress(account).get("country_code").to_string(), "FR");
    }
    {
        TempUserFolder second_device;
        GameRun run;
        ASSERT_TRUE(run.start());
        Controller& controller = *run.controller.get();
        EXPECT_EQ(controller._puzzle_completed_total, 0);
        // On the account screen: the e-mail, LOG IN, then the code from the e-mail and Enter.
        controller.call(contract::show_account_panel);
        run.loop.step();
        run.widget<eng::LineEdit>(contract::email_input)->set_text(kEmail);
        run.tap(run.button_on(game::hub::contract::account_panel, "LOG IN"));
        ASSERT_TRUE(run.settle([&] { return !server.login_code_for(kEmail).empty(); }));
        // The server has sent the code; the game says so once its answer is in.
        const std::string sent = std::string("We sent a login code to ") + kEmail + ".";
        EXPECT_TRUE(run.settle([&] { return controller.status_text() == sent; })) << controller.status_text();
        run.input.type_text(server.login_code_for(kEmail));
        run.input.key_tap(eng::Key::Enter);
        ASSERT_TRUE(run.settle([&] { return controller.status_text() == "Account restored."; }));
        ASSERT_TRUE(run.settle([&] { return controller._puzzle_completed_total == 1; }));
        // The profile fields come back over the authenticated session, into the form too.
        const game::account::ProfileFile profile(controller.save_file_path);
        EXPECT_EQ(profile.value(game::account::kProfileSection, "country_code").to_string(), "FR");
        EXPECT_EQ(run.widget<eng::LineEdit>(contract::first_name_input)->get_text(), "Mina");
        EXPECT_EQ(run.widget<eng::LineEdit>(contract::email_input)->get_text(), kEmail);
    }
}

}  // namespace
