// The controller's lock on the puzzle in play, the global start news, the
// review export and the hover dictionary, on the real game.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/account/account_contract.h"
#include "game/account/review_save_extras.h"
#include "game/hub/hub_contract.h"
#include "game/review/review_contract.h"
#include "tests/game/hub/play_road_fixture.h"

namespace {

namespace contract = game::account::contract;
using hub_test::PlayRoad;

// The lock is looked at three times: in play, just after the solve and once home again. An index
// of 0 or more means a puzzle is held, and -1 means none.
TEST_F(PlayRoad, ThePuzzleInPlayIsLockedUntilSolvedAndTheResetEmptiesTheLock) {
    start_on_hub_and_play();
    const int locked = controller->_qbk_active_puzzle_index_lock_aaa;
    ASSERT_GE(locked, 0);
    EXPECT_FALSE(controller->_qbk_active_puzzle_is_completed_aaa);
    EXPECT_FALSE(controller->_qbk_active_puzzle_payload_lock_aaa.empty());
    EXPECT_FALSE(controller->_get_current_sentence_text().empty());
    EXPECT_EQ(controller->call(contract::get_resume_puzzle_index, 40).to_int(), locked);
    // The payload asks for index 40 while another puzzle is unfinished, so it comes back marked as
    // locked and one guard line is logged. The resume index above is answered with the locked
    // puzzle instead of 40.
    const eng::Dictionary guarded =
        controller->call(contract::build_progress_payload_guard, eng::Dictionary{{"current_puzzle_index", 40}})
            .as_dictionary();
    EXPECT_TRUE(guarded.get("qbk_resume_locked").to_bool());
    EXPECT_EQ(count_lines("SAVE PROGRESSION GUARD AAA -> unfinished index locked="), 1);

    solve_by_mouse();
    // Short enough that the reset on the way home has not run yet, so the completed flag can still
    // be read. From here the same question about index 40 gets 40 back.
    wait_ms(200);
    EXPECT_TRUE(controller->_qbk_active_puzzle_is_completed_aaa);
    EXPECT_EQ(controller->call(contract::get_resume_puzzle_index, 40).to_int(), 40);

    // The solved puzzle's export carries its words and a game picture path, never the picture.
    const eng::Array exported = controller->call(game::review::contract::export_review_snapshots).as_array();
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(exported.size(), 1u);
    const eng::Dictionary saved = exported[0].as_dictionary();
    EXPECT_FALSE(saved.has("texture"));
    EXPECT_TRUE(game::account::names_game_file(saved.get("image_path").to_string()));
    EXPECT_EQ(controller->call(contract::export_review_memory_tail).as_array(), exported);

    wait_ms(3600);  // home again: the reset between worlds empties the lock
    EXPECT_EQ(controller->_qbk_active_puzzle_index_lock_aaa, -1);
    EXPECT_TRUE(controller->_qbk_active_puzzle_payload_lock_aaa.empty());
}

TEST_F(PlayRoad, TheServersStartNewsOnlyRevealsAHiddenLiveBoard) {
    start_on_hub();
    // The news arrives while START's puzzle is being made, before its pieces show.
    bool running = false;
    // The handler runs inside the signal, so the news lands in the middle of the activation. It
    // writes to a local of this test, which stays false if the signal never comes, and the check
    // after the start then fails.
    controller->connect(game::hub::contract::start_requested, eng::Callable::from(controller.get(), [&] {
        running = controller->activation_running();
        controller->call(contract::on_global_start_received, eng::Dictionary());
    }));
    start_world();
    EXPECT_TRUE(running);
    EXPECT_EQ(count_lines("GLOBAL SESSION START HOLD -> activation already started age_ms=0"), 1);
    ASSERT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());

    controller->call(contract::on_global_start_received, eng::Dictionary());  // pieces show: nothing to do
    // Still 1 from the first news: with pieces showing, the second adds neither a hold line nor a
    // guard line.
    EXPECT_EQ(count_lines("GLOBAL SESSION START HOLD"), 1);
    EXPECT_EQ(count_lines("reason=global_start_received:guard"), 0);

    // Only the board's visibility changes between the two calls, so the reveal and its guard line
    // come from that.
    board()->hide();
    controller->call(contract::on_global_start_received, eng::Dictionary());
    EXPECT_TRUE(board()->is_visible());
    EXPECT_EQ(count_lines("WINDOWS FAST VISIBILITY GUARD AAA -> reason=global_start_received:guard board="), 1);
}

TEST_F(PlayRoad, AHoveredWordShowsItsCardAfterAThirdOfASecond) {
    start_on_hub();
    auto* panel = new eng::Control();
    panel->set_name("DictionaryPanel");
    for (const char* name : {"Word", "Meaning", "Example1"}) {  // no Example2: it is skipped
        auto* label = new eng::Label();
        label->set_name(name);
        panel->add_child(label);
    }
    controller->add_child(panel);
    // Labels are found by path, so the names given above must match the ones asked for here.
    const auto text = [&](const char* path) {
        return controller->get_node_as<eng::Label>(std::string("DictionaryPanel/") + path)->get_text();
    };
    controller->call(contract::build_live_examples);

    controller->call(contract::live_hover_word, "river");
    // Longer than the 400 ms in which the next word gets its card, so the empty text is not a
    // matter of waiting too little.
    wait_ms(500);
    EXPECT_EQ(text("Word"), "");
    controller->call(contract::live_hover_word, "  Peace ");
    // The two waits bracket the delay: no card at 200 ms, a card at 400 ms. The spaces around the
    // word are dropped and its capital is kept on the card, while the log has it in lower case.
    wait_ms(200);
    EXPECT_EQ(text("Word"), "");
    wait_ms(200);
    EXPECT_EQ(text("Word"), "Word: Peace");
    EXPECT_EQ(text("Meaning"), "a calm and safe feeling");
    EXPECT_EQ(text("Example1"), "Peace helps people talk kindly.");
    EXPECT_EQ(count_lines("[StarlingmoorDictionary] LIVE WORD AAA -> peace"), 1);
}

}  // namespace
