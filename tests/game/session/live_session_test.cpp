// A session from START to a solved board over the real board and generator,
// its retries, and the stale work that a hard stop must end.
#include "tests/game/session/live_session_fixture.h"

namespace live_session_test {
namespace {

TEST_F(LiveSession, StartBuildsThePreparedPictureAndTheBoardIsSolvedByHand) {
    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    start();
    // Everything up to the built board runs inside the start call.
    ASSERT_EQ(started_count(), 1u);
    EXPECT_EQ(signals.named("session_started")[0], "session_started 1 GENERATED:1");
    EXPECT_FALSE(manager->start_request_in_progress());
    EXPECT_EQ(board->get_current_image_path(), "user://opening_a_apple.jpg");
    ASSERT_NE(board->puzzle_texture, nullptr);
    const int total = board->cols * board->rows;
    ASSERT_GT(total, 0);
    EXPECT_EQ(board->pieces_root()->get_child_count(), total);
    // The remembered puzzle carries the session keys, not the hand-off's keys.
    const eng::Dictionary remembered = manager->get_last_generated_data();
    EXPECT_TRUE(remembered.has(game::session::contract::session_payload));
    EXPECT_FALSE(remembered.has(gk::single_commander));

    for (int id = 0; id < total; ++id) {
        QBKPuzzlePiece* piece = piece_with_id(id);
        ASSERT_NE(piece, nullptr) << id;
        drag_home(piece);
        ASSERT_TRUE(piece->locked) << "piece " << id;
    }
    EXPECT_TRUE(board->reading_completed() || !board->sentence_words_in_order().empty());

    // The same START again reuses the ready session.
    manager->start_session();
    EXPECT_EQ(started_count(), 1u);
    EXPECT_EQ(lines_with("START REUSED READY SESSION AAA"), 1u);
}

TEST_F(LiveSession, AGeneratorThatReturnsNothingIsRetriedUntilTheBudgetEnds) {
    start();
    loop.advance_seconds(0.35 * 41 + 1);
    EXPECT_EQ(lines_with("GENERATOR returned empty data"), 41u);
    EXPECT_EQ(lines_with("retry in 0.35s left=0 reason=generated apply failed idx=1"), 1u);
    EXPECT_EQ(lines_with("FAIL retries exhausted -> generated apply failed idx=1"), 1u);
    EXPECT_EQ(started_count(), 0u);
    // Both guards are free again: a later START is accepted.
    EXPECT_FALSE(manager->start_request_in_progress());
    EXPECT_FALSE(manager->apply_in_progress());
}

TEST_F(LiveSession, AHardStopDuringAPendingRetryEndsIt) {
    start();
    ASSERT_EQ(lessons->requests, 1);
    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    manager->hard_stop_and_reset_world("return_home");
    loop.advance_seconds(2.0);
    EXPECT_EQ(lessons->requests, 1);  // the pending retry generated nothing
    EXPECT_EQ(started_count(), 0u);
    EXPECT_EQ(board->puzzle_texture, nullptr);
    EXPECT_EQ(board->pieces_root()->get_child_count(), 0);
    // The next START applies afresh.
    manager->start_session();
    EXPECT_EQ(started_count(), 1u);
}

TEST_F(LiveSession, AnAlphabetLessonWithoutItsPictureGetsThePaintedLetterCard) {
    serve_opening_lesson("user://missing.jpg");
    start();
    ASSERT_EQ(started_count(), 1u);
    EXPECT_EQ(board->qbk_generated_payload.get(gk::image_path).as_string(), "user://missing.jpg");
    EXPECT_EQ(board->puzzle_texture->get_width(), 1280);
}

TEST_F(LiveSession, AMissingPictureIsReportedAndTheNextStartIsAccepted) {
    // A lesson that is no alphabet lesson and whose picture is missing gets no picture at all.
    lessons->unit = [](std::int64_t) {
        return eng::Dictionary{{gk::sentence_text, "I can learn."}, {gk::file_name, "user://missing.jpg"}};
    };
    {
        TempSettingFolder empty_content("QBK_CONTENT_ROOT");  // no packaged photo to fall back on
        start();
    }
    EXPECT_GE(lines_with("GENERATOR data could not apply to board"), 1u);
    EXPECT_EQ(started_count(), 0u);
    manager->hard_stop_and_reset_world("return_home");
    // The next START, with a lesson that has its picture, is accepted and builds.
    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    generator->clear_fast_runtime_cache();
    manager->start_session();
    EXPECT_EQ(started_count(), 1u);
}

TEST_F(LiveSession, StaticRouteTriesNumberedNamesInOrder) {
    manager->set_quillbrook_puzzle_setup("simple_birds", 12, "classic", "auto_fullscreen", "mint");
    manager->generated_puzzle_start_index = 31;
    manager->puzzles_folder_path = "user://pics/";
    std::filesystem::create_directories(user.file("pics"));
    manager->set_start_index(3);
    EXPECT_EQ(manager->resolve_current_image_path(), "");
    paint_picture("pics/03.png");
    EXPECT_EQ(manager->resolve_current_image_path(), "user://pics/03.png");
    paint_picture("pics/puzzle003.png");
    EXPECT_EQ(manager->resolve_current_image_path(), "user://pics/puzzle003.png");  // png before its two-digit bare name
    paint_picture("pics/003.jpg");
    EXPECT_EQ(manager->resolve_current_image_path(), "user://pics/003.jpg");  // jpg is tried before png
    paint_picture("pics/puzzle03.jpg");
    EXPECT_EQ(manager->resolve_current_image_path(), "user://pics/puzzle03.jpg");
    manager->set_board_node(board);
    manager->start_session();
    EXPECT_EQ(started_count(), 1u);
    EXPECT_EQ(signals.named("session_started")[0], "session_started 3 user://pics/puzzle03.jpg");
}

TEST_F(LiveSession, StopEmitsPausedWithAnEmptyPath) {
    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    start();
    manager->stop_session();
    EXPECT_EQ(signals.named("session_paused"), (std::vector<std::string>{"session_paused 1 "}));
    EXPECT_TRUE(manager->get_last_generated_data().empty());
}

}  // namespace
}  // namespace live_session_test
