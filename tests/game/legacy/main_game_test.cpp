/*
 * Drives the whole legacy game screen through its public handlers, without a window, and checks
 * the state, the widgets and the save that result. The fixture gives every test its own user
 * folder and scene tree; a test may write a save first, then starts the game, presses buttons or
 * drops pieces, and reads back what changed. A saved state has to be on disk before the game
 * enters the tree. Frames and time advance only when a test steps the loop.
 */
#include <gtest/gtest.h>

#include "engine/input/pointer_events.h"
#include "engine/os/files.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/line_edit.h"
#include "game/legacy/legacy_save_file.h"
#include "game/legacy/main_game.h"
#include "tests/support/temp_user_folder.h"

namespace game::legacy {
namespace {

// Members are built in the order written, and the loop is bound to the tree, so the tree must stay
// above it.
class MainGameTest : public ::testing::Test {
protected:
    TempUserFolder user_folder;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    MainGame* game = nullptr;

    MainGameTest() {
        // The frame sizes and positions checked below are worked out from this viewport size.
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1280, 720});
    }

    // With no state given nothing is written, so the game meets an empty folder and starts
    // unregistered. The seed is set before the game joins the tree, so that whatever it draws from
    // then on repeats from run to run.
    void start_game(const LegacyState* saved = nullptr) {
        if (saved) {
            ASSERT_TRUE(write_legacy_save(default_legacy_save_path(), *saved));
        }
        game = new MainGame();
        game->set_rng_seed(11);
        tree.get_root()->add_child(game);
        loop.step();
    }

    // The name entries make the state count as registered, whatever the group. An empty group is
    // treated like an adult's: it gets 25 pieces, where a kid gets 20.
    static LegacyState registered(const char* group) {
        LegacyState state;
        state.user_group = group;
        state.user_data = eng::Dictionary{{"name", "Sam"}, {"family", "Lee"}};
        return state;
    }

    // Plays a drag that ends where it began: the piece is placed first, then pressed and released
    // at one point 5 pixels inside its corner. The release therefore judges the piece at exactly
    // the position passed in.
    void drop(eng::TextureButton* piece, eng::Vector2 where) {
        piece->set_position(where);
        game->on_piece_gui_input(eng::InputEventMouseButton::make(where + eng::Vector2(5, 5), eng::MouseButton::Left, true),
                                 piece);
        game->on_piece_gui_input(
            eng::InputEventMouseButton::make(where + eng::Vector2(5, 5), eng::MouseButton::Left, false), piece);
    }

    // A piece's home_pos is relative to the puzzle frame, while its own position is not, so the
    // frame's position is added.
    eng::Vector2 target_of(eng::TextureButton* piece) const {
        return game->puzzle_frame()->get_position() + piece->get_meta("home_pos").as_vector2();
    }
};

TEST_F(MainGameTest, WaitsForAVisibleIntroUntilReleased) {
    auto* intro = new eng::ColorRect();
    // The node is named and added before the game starts, since the game decides at its start
    // whether there is an intro to wait for.
    intro->set_name("IntroBG");
    tree.get_root()->add_child(intro);
    start_game();
    EXPECT_FALSE(game->ui_layer()->is_visible());
    EXPECT_FALSE(game->welcome_background()->is_visible());
    intro->set_visible(false);
    loop.step_frames(3);
    EXPECT_FALSE(game->ui_layer()->is_visible());  // hiding the intro does not release it
    game->release_after_intro_handoff();
    EXPECT_TRUE(game->ui_layer()->is_visible());
    EXPECT_TRUE(game->welcome_background()->is_visible());
}

TEST_F(MainGameTest, ScreenStartsOnTheWelcomeViewWithItsLists) {
    start_game();
    EXPECT_TRUE(game->ui_layer()->is_visible());
    EXPECT_EQ(game->status_value("STATUS")->get_text(), "READY");
    EXPECT_EQ(game->status_value("WALLET")->get_text(), "$0");
    EXPECT_EQ(game->status_value("PUZZLE %")->get_text(), "0 cents");
    eng::OptionButton* list = game->language_list();
    ASSERT_EQ(list->get_item_count(), 120);
    // Item indices start at 0 but the numbers in the names at 1, so index 11 reads 12.
    EXPECT_EQ(list->get_item_text(11), "Other Language 12");
    EXPECT_EQ(list->get_item_text(119), "Other Language 120");
    game->on_language_selected(10);
    EXPECT_EQ(game->flag_button()->get_text(), "Mexican Spanish");
    // Log lines open with an eleven-character prefix, which is skipped here and in the other log
    // checks.
    EXPECT_EQ(game->state().history_log.back().substr(11), "Language selected: Mexican Spanish");
    const eng::Rect2 frame(game->puzzle_frame()->get_position(), game->puzzle_frame()->get_size());
    // The frame takes 0.7 of the width and 0.62 of the height: 1280 * 0.7 = 896 and 720 * 0.62 =
    // 446.4. It is centred across, (1280 - 896) / 2 = 192, and sits 28 below the middle position.
    EXPECT_NEAR(frame.size.x, 896, 1e-9);
    EXPECT_NEAR(frame.size.y, 446.4, 1e-9);
    EXPECT_NEAR(frame.position.x, 192, 1e-9);
    EXPECT_NEAR(frame.position.y, (720 - 446.4) / 2 + 28, 1e-9);
}

TEST_F(MainGameTest, UnregisteredStartOpensRegistrationAndSubmitRegistersAKid) {
    start_game();
    game->on_start_pressed();
    EXPECT_TRUE(game->register_dialog()->is_open());
    EXPECT_FALSE(game->state().is_playing);
    game->on_register_submit();  // every field blank, the first age choice
    EXPECT_TRUE(game->state().is_registered());
    EXPECT_EQ(game->state().user_group, "kid");
    // Blank fields are stored too, so the entry count does not depend on what was typed.
    EXPECT_EQ(game->state().user_data.size(), 8u);
    ASSERT_EQ(game->open_notices().size(), 1u);
    EXPECT_EQ(game->open_notices()[0]->get_title(), "Welcome");
    const std::optional<LegacyState> saved = read_legacy_save(default_legacy_save_path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->user_group, "kid");
    // Registering does not resume the start that opened the dialog; the player has to press start
    // again.
    EXPECT_FALSE(game->state().is_playing);
    game->on_start_pressed();
    EXPECT_TRUE(game->state().is_playing);
    EXPECT_EQ(game->pieces().size(), 20u);
}

TEST_F(MainGameTest, LockingEveryPieceCompletesAndBuildsTheNextPuzzle) {
    const LegacyState adult = registered("");
    start_game(&adult);
    game->on_start_pressed();
    ASSERT_EQ(game->pieces().size(), 25u);
    EXPECT_EQ(game->status_value("STATUS")->get_text().rfind("Q 1: ", 0), 0u);
    // This has to be a copy, because locking the last piece replaces the game's own list while the
    // loop below is still running.
    const std::vector<eng::TextureButton*> first = game->pieces();
    // 34.01 away is refused, while the drops below, off by (20, 27), are sqrt(400 + 729) = 33.6
    // away and lock. The two pin the snap distance from both sides.
    drop(first[0], target_of(first[0]) + eng::Vector2(34.01, 0));
    EXPECT_FALSE(first[0]->get_meta("locked").to_bool());
    EXPECT_EQ(game->state().history_log.back().substr(11), "Wrong drop");
    EXPECT_EQ(game->state().wallet_millicents, 0);
    for (eng::TextureButton* piece : first) drop(piece, target_of(piece) + eng::Vector2(20, 27));
    // One coin for each of the 25 pieces, but a single correct answer for the whole puzzle.
    EXPECT_EQ(game->state().coin_stack, 25);
    EXPECT_EQ(game->state().total_correct_answers, 1);
    EXPECT_EQ(game->state().current_question_index, 1);
    ASSERT_EQ(game->pieces().size(), 25u);
    EXPECT_NE(game->pieces()[0], first[0]);
    EXPECT_EQ(game->status_value("STATUS")->get_text().rfind("Q 2: ", 0), 0u);
    EXPECT_EQ(read_legacy_save(default_legacy_save_path())->total_correct_answers, 1);
    drop(game->pieces()[0], target_of(game->pieces()[0]));
    game->on_piece_gui_input(eng::InputEventMouseButton::make({0, 0}, eng::MouseButton::Left, true), game->pieces()[0]);
    loop.step();  // a locked piece starts no drag
    EXPECT_EQ(game->pieces()[0]->get_position(), target_of(game->pieces()[0]));
}

TEST_F(MainGameTest, HardZoneDropCostsAndTheOfferPaysOutThroughItsButtons) {
    LegacyState rich = registered("adult");
    // At this question number a wrong drop costs 10, taking 299990 to 299980; in the test above,
    // at question 0, it cost nothing.
    rich.current_question_index = 500000;
    rich.total_correct_answers = 9;
    rich.wallet_millicents = 299990;
    start_game(&rich);
    game->on_start_pressed();
    eng::TextureButton* piece = game->pieces()[0];
    drop(piece, target_of(piece) + eng::Vector2(300, 0));
    EXPECT_EQ(game->state().wallet_millicents, 299980);
    EXPECT_EQ(game->open_notices().back()->get_title(), "Penalty");
    // Undoes the penalty, so that the 10 earned by solving this puzzle lands exactly on 300000,
    // the amount at which the offer opens.
    game->state_for_tests().wallet_millicents = 299990;
    for (eng::TextureButton* p : game->pieces()) drop(p, target_of(p));
    EXPECT_EQ(game->state().wallet_millicents, 300000);
    ASSERT_TRUE(game->offer_dialog()->is_open());
    EXPECT_EQ(game->offer_dialog()->get_meta("claim_amount").to_int(), 300000);
    EXPECT_EQ(game->offer_dialog()->get_meta("payment_due").to_int(), 5);
    game->offer_choose(OfferChoice::Cash);
    EXPECT_FALSE(game->offer_dialog()->is_open());
    EXPECT_EQ(game->state().wallet_millicents, 0);
    // The same 300000 reads as $30, so 10000 units make one dollar on screen.
    EXPECT_EQ(game->status_value("BANK")->get_text(), "$30");
    const std::optional<LegacyState> saved = read_legacy_save(default_legacy_save_path());
    EXPECT_TRUE(saved->claim_enabled);
    EXPECT_EQ(saved->claimed_cash_millicents, 300000);
}

TEST_F(MainGameTest, AccountListsTheTwentyNewestLogLines) {
    LegacyState state = registered("adult");
    for (int i = 0; i < 25; ++i) state.history_log.push_back("line " + std::to_string(i));
    start_game(&state);
    game->on_account_pressed();
    const std::string text = game->account_dialog()->get_text();
    EXPECT_EQ(text.rfind("Welcome Sam Lee\n\nStage: 0 / 1000000\nCorrect Solves: 0\nUnclaimed Wallet: $0\n"
                         "Prize in cents: 0\n\nHistory (latest 20):\n - line 5\n",
                         0),
              0u);
    EXPECT_NE(text.find(" - line 24\n"), std::string::npos);
    EXPECT_EQ(text.find(" - line 4\n"), std::string::npos);
}

TEST_F(MainGameTest, DailyLimitStopsPlayOnTheTick) {
    LegacyState state = registered("adult");
    state.claim_enabled = true;
    state.current_question_index = 100000;
    // Half a second short of the 10800 second limit, so the 0.6 seconds below cross it. The sum
    // would be 10800.1, yet exactly 10800 is saved: the time is capped at the limit.
    state.daily_play_seconds = 10800 - 0.5;
    // Today's date lets the stored seconds count towards this run.
    state.daily_stamp = date_text(eng::clock::local_datetime());
    start_game(&state);
    game->on_continue_pressed();
    EXPECT_TRUE(game->state().is_playing);
    loop.advance_seconds(0.6);
    EXPECT_FALSE(game->state().is_playing);
    EXPECT_EQ(game->open_notices().back()->get_title(), "Daily Limit");
    EXPECT_EQ(read_legacy_save(default_legacy_save_path())->daily_play_seconds, 10800.0);
}

}  // namespace
}  // namespace game::legacy
