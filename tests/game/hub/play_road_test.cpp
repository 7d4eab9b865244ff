// The main road on the real game: START builds a board in the live host,
// the loop polls its locks, completion rewards and goes home; STOP, RESUME
// and RESET; the way home and the world reset.
#include "engine/ui/label.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

TEST_F(PlayRoad, StartPlaySolveAndReturnHome) {
    start_on_hub_and_play();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->get_parent(), controller->live_puzzle_host());
    EXPECT_EQ(pieces().size(), 12u);
    EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->puzzle_select_panel()->is_visible());
    EXPECT_TRUE(controller->back_home_button()->is_visible());
    EXPECT_FALSE(controller->page_lock_held());
    EXPECT_FALSE(controller->activation_running());
    EXPECT_EQ(count_lines("START PRESSED AAA -> request=1 mode=language"), 1);
    EXPECT_EQ(count_lines("START VISIBLE AAA -> pass=0"), 1);
    // The language route starts at its first puzzle.
    EXPECT_EQ(controller->_current_question_index, 1);

    std::vector<QBKPuzzlePiece*> all = pieces();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) drag_home(all[i]);
    wait_ms(200);
    EXPECT_EQ(controller->hud_value("progress"), "92%");  // 11 of 12
    EXPECT_EQ(controller->status_text(), "Puzzle 1 • Solved 0 • Score 0");
    drag_home(all.back());
    wait_ms(200);

    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_EQ(controller->_qbk_language_route_position_aaa, 1);
    EXPECT_EQ(controller->_score_amount, 1);
    EXPECT_EQ(controller->_current_question_index, 2);
    EXPECT_EQ(controller->_qbk_active_index_authority_aaa, 2);
    EXPECT_EQ(controller->_tiny_coin_units_buffer, 1);
    EXPECT_EQ(controller->_micro_reward_points_total, 10);
    EXPECT_EQ(controller->hud_value("progress"), "100%");
    EXPECT_EQ(controller->hud_value("wallet"), "$5.00");
    ASSERT_EQ(controller->activity_log().size(), 1u);
    EXPECT_TRUE(controller->activity_log().front().ends_with(" | Puzzle 1 solved."));
    EXPECT_NE(controller->_qbk_get_reward_feedback_system_aaa(), nullptr);
    EXPECT_FALSE(controller->reward_cinematic_panel()->is_visible());

    // Polls go on while the celebration plays; completion runs once.
    wait_ms(3000);
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    wait_ms(600);  // 3.55 s after the completion
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_EQ(controller->status_text(), "Home");
    EXPECT_EQ(controller->active_board(), nullptr);
    EXPECT_FALSE(controller->live_puzzle_host()->is_visible());
    EXPECT_EQ(count_lines("COMPLETION RETURN HOME AAA"), 1);
    EXPECT_EQ(count_lines("[Starlingmoor] WORLD INDEPENDENCE HARD RESET AAA -> return_home"), 1);

    // The next START plays the route's second puzzle.
    start_world();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(controller->_current_question_index, 2);
    EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
}

// A photo world's route moves on as the language world's does: after its
// first puzzle is solved, PLAY PUZZLE, NEXT and START (the world still
// chosen) give its second picture, named "Puzzle 2" on the status line.
TEST_F(PlayRoad, APhotoWorldsSecondStartPlaysItsSecondPicture) {
    start_on_hub();
    start_world(6);  // ANIMALS
    wait_until_every_piece_is_in_place();
    ASSERT_NE(board(), nullptr);
    const std::string first = board()->get_current_image_path();
    EXPECT_TRUE(controller->status_text().starts_with("Puzzle 1 • Solved 0 ")) << controller->status_text();
    solve_by_mouse();
    wait_ms(3800);  // the celebration, then the way home
    ASSERT_TRUE(controller->home_hub_panel()->is_visible());
    wait_ms(1300);

    tap(controller->home_buttons().front());
    wait_ms(1300);
    tap(controller->setup_button("next"));
    wait_ms(1300);
    tap(controller->setup_button("start"));
    loop.step_frames(2);
    wait_until_every_piece_is_in_place();
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board()->get_current_image_path(), first);
    EXPECT_TRUE(controller->status_text().starts_with("Puzzle 2 • Solved 1 ")) << controller->status_text();
}

TEST_F(PlayRoad, ADoubleTapOnStartStartsOnePuzzle) {
    start_on_hub();
    tap(controller->home_buttons().front());
    tap(controller->setup_button("next"));
    eng::Button* start = controller->setup_button("start");
    press(start);
    press(start);
    loop.step_frames(3);
    EXPECT_EQ(count_lines("START PRESSED AAA"), 1);
    EXPECT_EQ(count_lines("START PRESSED AAA -> request=1"), 1);
}

// What each frame shows from the touch on START on: the frame that takes
// the touch still draws the setup page with START acknowledged and no board;
// the very next one draws the board with its pieces and no setup page.
TEST_F(PlayRoad, StartsAcknowledgementIsDrawnOnTheSetupPageAndTheBoardOnTheNextFrame) {
    start_on_hub();
    tap(controller->home_buttons().front());
    tap(controller->setup_button("next"));
    struct Drawn {
        bool setup_shown = false, acknowledged = false;
        std::size_t pieces = 0;
    };
    auto drawn = std::make_shared<std::vector<Drawn>>();
    tree.connect(eng::signals::frame_drawn, eng::Callable::from(nullptr, [this, drawn] {
        if (!controller) return;
        drawn->push_back({controller->puzzle_select_panel()->is_visible_in_tree(), controller->start_ack_active(),
                          pieces().size()});
    }));
    tap(controller->setup_button("start"));
    loop.step();
    ASSERT_GE(drawn->size(), 2u);
    EXPECT_TRUE((*drawn)[0].setup_shown);
    EXPECT_TRUE((*drawn)[0].acknowledged);
    EXPECT_EQ((*drawn)[0].pieces, 0u);
    EXPECT_FALSE((*drawn)[1].setup_shown);
    EXPECT_GT((*drawn)[1].pieces, 0u);
    EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
}

TEST_F(PlayRoad, ALateReturnAfterANewStartLeavesTheNewPuzzleAlone) {
    start_on_hub_and_play();
    lock_all_now();
    wait_ms(200);
    ASSERT_EQ(controller->_puzzle_completed_total, 1);
    // The player goes home at once and starts the next puzzle before the
    // celebration's return would have come.
    press(controller->back_home_button());
    loop.step();
    wait_ms(1300);
    start_world();
    ASSERT_NE(board(), nullptr);
    wait_ms(3600);
    EXPECT_NE(board(), nullptr);
    EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_EQ(count_lines("COMPLETION RETURN SKIPPED AAA"), 1);
    EXPECT_EQ(count_lines("COMPLETION RETURN HOME AAA"), 0);
}

TEST_F(PlayRoad, ResetKeepsCountersAndHudAtTheBatchProgress) {
    start_on_hub_and_play();
    controller->_puzzle_completed_total = 23;
    controller->_score_amount = 23;
    controller->_current_question_index = 4;
    controller->_on_reset_current_puzzle_pressed();
    EXPECT_EQ(controller->status_text(), "Resetting this puzzle only. Score and wallet stay unchanged...");
    const std::string done = "Puzzle reset. Score, wallet, review, and account are unchanged.";
    int frames = 0;
    for (; frames < 60 && controller->status_text() != done; ++frames) loop.step();
    EXPECT_EQ(frames, 33);  // 0.55 s at 60 frames a second
    EXPECT_EQ(controller->_puzzle_completed_total, 23);
    EXPECT_EQ(controller->_score_amount, 23);
    EXPECT_EQ(controller->_current_question_index, 4);
    EXPECT_EQ(controller->hud_value("progress"), "30%");
    EXPECT_FALSE(pieces().empty());
}

TEST_F(PlayRoad, APuzzleSolvedInsideTheResetWindowKeepsItsProgress) {
    start_on_hub_and_play();
    controller->_on_reset_current_puzzle_pressed();
    loop.step();
    lock_all_now();
    wait_ms(200);  // the poll sees the solved board inside the 0.55 s window
    ASSERT_EQ(controller->_puzzle_completed_total, 1);
    wait_ms(400);
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_EQ(controller->_score_amount, 1);
    EXPECT_EQ(controller->_qbk_language_route_position_aaa, 1);
    EXPECT_EQ(controller->_current_question_index, 2);
    EXPECT_EQ(count_lines("a completion inside the window keeps its progress"), 1);
}

TEST_F(PlayRoad, StopHidesThePuzzleAndResumeBringsItBack) {
    start_on_hub_and_play();
    controller->_on_stop_pressed();
    EXPECT_TRUE(controller->learning_pause_active());
    EXPECT_FALSE(controller->_qbk_live_puzzle_has_visible_pieces());
    EXPECT_FALSE(board()->is_visible());
    EXPECT_EQ(controller->status_text(), "Stop saved. Resume returns to the same puzzle.");
    controller->_set_live_puzzle_learning_pause(true);  // a second pause keeps the first one's memory
    controller->_on_resume_pressed();
    loop.step();
    EXPECT_FALSE(controller->learning_pause_active());
    EXPECT_TRUE(board()->is_visible());
    EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
    EXPECT_EQ(controller->status_text(), "Welcome back. Resume loaded from puzzle 1");
}

TEST_F(PlayRoad, AWorldCardEmptiesAndForgetsTheBoardLeftOver) {
    start_on_hub_and_play();
    PuzzleBoard* left_over = board();
    controller->_qbk_open_home_hub_aaa();  // the top bar's HOME keeps the board
    loop.step();
    EXPECT_EQ(board(), left_over);
    wait_ms(1300);
    tap(controller->home_buttons().front());
    tap(controller->world_cards()[0]);
    EXPECT_EQ(controller->active_board(), nullptr);
    EXPECT_TRUE(left_over->pieces.empty());
    // One reset for the first pick, one for this tap.
    EXPECT_EQ(count_lines("[Starlingmoor] WORLD INDEPENDENCE HARD RESET AAA -> world_selected:language"), 2);
}

TEST_F(PlayRoad, TheDailyLimitSaysSoAndFreesTheStart) {
    start_on_hub();
    tap(controller->home_buttons().front());
    tap(controller->setup_button("next"));
    press(controller->setup_button("start"));
    loop.step();  // the start work waits for this frame
    controller->_force_stop_daily_limit();
    EXPECT_EQ(controller->status_text(), "Play time for today is used up. Come back tomorrow for more puzzles!");
    EXPECT_FALSE(controller->page_lock_held());
    EXPECT_FALSE(controller->start_ack_active());
    EXPECT_EQ(controller->setup_button("start")->get_text(), "START");
}

TEST_F(PlayRoad, TwoReturnsInOneFrameRunOneCleanup) {
    start_on_hub_and_play();
    controller->_qbk_return_to_home_from_anywhere_aaa();
    controller->_qbk_return_to_home_from_anywhere_aaa();
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    loop.step();
    EXPECT_EQ(count_lines("BACK HOME CLEANUP COMPLETE AAA"), 1);
    EXPECT_EQ(count_lines("BACK HOME CLEANUP COMPLETE AAA -> serial=2"), 1);
}

TEST_F(PlayRoad, TheSweepHidesStrayOverlaysAndFreesTheCinematicCanvas) {
    start_on_hub();
    eng::Control* root = controller->runtime_root();
    const auto add = [](eng::Node* parent, eng::Node* node, const std::string& name) {
        node->set_name(name);
        parent->add_child(node);
        return node;
    };
    auto* canvas = add(root, new eng::Control(), "QBK_Puzzle_Cinematic_Canvas_AAA");
    auto* banner = dynamic_cast<eng::Control*>(add(root, new eng::Control(), "AAA_REAL_CinematicBanner_1"));
    auto* word = new eng::Label(" Squirrel ");
    add(root, word, "Caption");
    auto* sentence = new eng::Label("a squirrel eats");
    add(root, sentence, "Caption2");
    eng::WeakRef<eng::Node> canvas_ref(canvas);
    controller->_qbk_hard_clean_home_orphan_overlays_aaa();
    loop.step();
    EXPECT_FALSE(canvas_ref);
    EXPECT_FALSE(banner->is_visible());
    EXPECT_EQ(banner->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    EXPECT_FALSE(word->is_visible());
    EXPECT_TRUE(sentence->is_visible());
}

}  // namespace
}  // namespace hub_test
