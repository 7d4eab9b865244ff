// A new player's whole road against the loopback game server: registers on
// the account screen, logs in with the one-time code, picks a language and
// country, solves a puzzle, and on a second start on another device gets the
// progress back from the server.
#include <gtest/gtest.h>

#include "engine/scene/engine_signals.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "game/account/profile_file.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/hub/hub_contract.h"
#include "tests/game/account/game_run_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

namespace contract = game::account::contract;
using Controller = game::hub::StarlingmoorGameController;
using account_test::GameRun;
class NewPlayerRoad : public account_test::LoopbackGameTest {};

constexpr const char* kEmail = "mina@example.com";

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

        ASSERT_TRUE(run.log_in(server, kEmail));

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
