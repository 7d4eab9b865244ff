// The review reached from the real hub: a puzzle solved on the road, REVIEW
// from home, its page, a word into the drawer, the replay, the quiz, the
// two ways back home, and the quiz answer and the solved puzzle after a restart.
#include <gtest/gtest.h>

#include "engine/core/config_file.h"
#include "engine/core/string_utils.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/engine_signals.h"
#include "game/hub/hub_contract.h"
#include "game/review/review_contract.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace hub_test {
namespace {

using game::review::ReviewScreen;

class ReviewRoad : public PlayRoad {
protected:
    TempUserFolder user_folder;  // the quiz writes its learning files here

    // A puzzle solved by mouse, the celebration over and the hub back.
    void solve_one_and_go_home() {
        start_on_hub_and_play();
        ASSERT_NE(board(), nullptr);
        solve_by_mouse();
        wait_ms(3800);
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
    }
    ReviewScreen* open_review() {
        tap(controller->home_buttons()[2]);  // REVIEW
        loop.step();
        return controller->review_practice()->screen();
    }
    // The answer's save lands on its worker and is said at the next frame.
    std::string status_once_saved() {
        eng::files::WriteBehindFile::finish_all();
        loop.step();
        return controller->status_text();
    }
    // The whole game leaves the tree, as when the app is closed.
    void tear_down_game() {
        for (eng::Node* node : tree.get_root()->get_children()) node->free();
        loop.step();
        ASSERT_FALSE(controller);
    }
};

TEST_F(ReviewRoad, TheSolvedPuzzleComesBackWithItsWordsReplayAndQuiz) {
    solve_one_and_go_home();
    ASSERT_EQ(controller->review_snapshots().size(), 1u);
    const eng::Dictionary snapshot = controller->review_snapshots()[0].as_dictionary();
    const std::string sentence = snapshot.get("sentence").to_string();
    ASSERT_FALSE(sentence.empty());
    EXPECT_EQ(snapshot.get("puzzle_total").to_int(), 1);  // captured before the count rose
    // The current-sentence look-up falls back on the latest capture.
    EXPECT_EQ(controller->get(game::review::contract::last_completed_sentence).to_string(), sentence);

    ReviewScreen* screen = open_review();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->is_open());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_TRUE(controller->back_home_button()->is_visible());
    // The play road's passes find the screen as the controller's lesson screen.
    EXPECT_EQ(controller->get(game::hub::contract::lesson_panel).as<eng::Control>(), screen->panel());
    EXPECT_EQ(screen->header()->get_text(), "Review Completed Puzzle • 1/1 • Completed Puzzle 1");
    EXPECT_NE(screen->lesson_text()->get_parsed_text().find(sentence), std::string::npos);
    // The page shows the solved picture through its replay: loaded from the
    // snapshot's file when shown, at the size the board showed it.
    EXPECT_FALSE(snapshot.has("texture"));
    ASSERT_NE(screen->replay().piece(0), nullptr);
    const eng::Ref<eng::Texture2D> shown = screen->replay().piece(0)->texture;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, screen->snapshots().current_texture());
    EXPECT_EQ(shown->get_size(), snapshot.get("picture_size").as_vector2());

    // A word of the sentence opens the drawer on it.
    screen->lesson_text()->emit_signal(eng::signals::meta_clicked, eng::Variant("Tree"));
    loop.step();
    EXPECT_EQ(controller->dictionary_last_word_key(), "tree");
    EXPECT_EQ(controller->_qbk_review_active_dictionary_word_aaa(), controller->_get_current_lesson_word());

    // REPEAT rebuilds the replay scrambled; a piece dropped on its slot stays.
    screen->action_button(1)->emit_signal(eng::signals::pressed);
    loop.step();
    const game::review::ReviewReplay& replay = screen->replay();
    ASSERT_NE(replay.piece(0), nullptr);
    EXPECT_EQ(replay.locked_count(), 0);
    auto deliver = [&](const eng::Ref<eng::InputEvent>& event) { replay.piece(0)->deliver_gui_input(*event); };
    deliver(eng::InputEventMouseButton::make({}, eng::MouseButton::Left, true));
    deliver(eng::InputEventMouseMotion::make({}, replay.geometry().slots[0] - replay.piece(0)->get_position()));
    deliver(eng::InputEventMouseButton::make({}, eng::MouseButton::Left, false));
    EXPECT_EQ(replay.locked_count(), 1);

    // The quiz marks the chosen answer and saves it.
    screen->answer_button(0)->emit_signal(eng::signals::pressed);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen->answer_button(i)->is_disabled());
    EXPECT_TRUE(status_once_saved().starts_with("Smart Memory saved: ")) << controller->status_text();

    press(controller->back_home_button());
    loop.step();
    EXPECT_FALSE(screen->is_open());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_EQ(controller->status_text(), "Home");
}

// Mounting the board on the play surface raises it, free of its host's
// drawing order; the mount's own layer pass sets the final levels after it.
TEST_F(ReviewRoad, TheLiveBoardIsRaisedWhenMounted) {
    start_on_hub_and_play();
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(board()->is_set_as_top_level());
    EXPECT_FALSE(board()->is_z_relative());
    EXPECT_GE(count_lines("PUZZLE BOARD FORCE FRONT ONLY -> "), 1);
}

TEST_F(ReviewRoad, TheReviewsOwnCloseGoesHome) {
    start_on_hub();
    // The staged screen construction built the page, hidden.
    ASSERT_NE(controller->review_panel(), nullptr);
    EXPECT_FALSE(controller->review_panel()->is_visible());
    ReviewScreen* screen = open_review();
    ASSERT_TRUE(screen->is_open());
    EXPECT_EQ(screen->header()->get_text(), "Review Waiting • Complete one puzzle first");
    screen->action_button(4)->emit_signal(eng::signals::pressed);  // CLOSE
    loop.step();
    EXPECT_FALSE(screen->is_open());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());

    // A screen that takes the review's place closes it through the controller.
    open_review();
    ASSERT_TRUE(screen->is_open());
    controller->call(game::review::contract::hide_review_panel);
    EXPECT_FALSE(screen->is_open());
}

TEST_F(ReviewRoad, TheDrawerAsAPageKeepsAReviewShowingAWordBeneathIt) {
    solve_one_and_go_home();
    ReviewScreen* screen = open_review();
    ASSERT_TRUE(screen->is_open());
    ASSERT_FALSE(controller->_qbk_review_active_dictionary_word_aaa().empty());
    controller->_show_dictionary_panel();
    loop.step();
    EXPECT_TRUE(screen->panel()->is_visible());  // the review's word is in the drawer above it
}

// Solve, answer, close the game, start a new one on the same per-user
// folder: the journal holds the answer and the new run's adaptive profile,
// read at its start, counts it.
TEST_F(ReviewRoad, TheQuizAnswerAndTheSolvedPuzzleAreKeptAcrossARestart) {
    solve_one_and_go_home();
    ReviewScreen* screen = open_review();
    ASSERT_TRUE(screen->is_open());
    const std::string word = controller->_get_current_lesson_word();
    const eng::Dictionary quiz = screen->current_quiz();
    const std::string chosen = screen->answer_button(0)->get_text();
    screen->answer_button(0)->emit_signal(eng::signals::pressed);
    ASSERT_TRUE(status_once_saved().starts_with("Smart Memory saved: ")) << controller->status_text();
    press(controller->back_home_button());
    loop.step();

    tear_down_game();
    start_on_hub();
    ASSERT_EQ(controller->review_snapshots().size(), 1u);
    EXPECT_EQ(eng::to_lower(controller->review_snapshots()[0].as_dictionary().get("word").to_string()), word);
    screen = open_review();
    ASSERT_TRUE(screen->is_open());
    const eng::Dictionary summary = screen->memory().profile().get("summary").as_dictionary();
    EXPECT_EQ(summary.get("total_attempts").to_int(), 1);
    EXPECT_EQ(summary.get("last_question_id").to_string(), quiz.get("question_id").to_string());
    eng::files::WriteBehindFile::finish_all();  // the journal is written on a worker
    eng::ConfigFile journal;
    ASSERT_TRUE(journal.load(user_folder.file("quillbrook_smart_learning_memory.cfg")).ok);
    ASSERT_EQ(journal.get_sections().size(), 1u);
    const std::string section = journal.get_sections()[0];
    EXPECT_EQ(journal.get_value(section, "selected_answer").to_string(), chosen);
    EXPECT_EQ(journal.get_value(section, "word").to_string(), word);
}

}  // namespace
}  // namespace hub_test
