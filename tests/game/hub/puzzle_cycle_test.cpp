// The picture cycle, the current sentence and the live piece count on a
// controller outside any tree.
#include <gtest/gtest.h>

#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace {

using Controller = game::hub::StarlingmoorGameController;

TEST(PuzzleCycle, ThePackagedPicturesFormTheListAndAmountsStartOver) {
    Controller controller;
    controller._earned_units = 900;
    controller._score_amount = 7;
    controller._puzzle_completed_total = 7;
    controller._init_puzzle_cycle_data();
    EXPECT_EQ(controller._get_current_puzzle_path(), "res://assets/backgrounds/puzzle/puzzle01.jpg");
    EXPECT_EQ(controller._get_display_units(), 5000);
    EXPECT_EQ(controller._score_amount, 0);
    EXPECT_EQ(controller._puzzle_completed_total, 0);
    controller._puzzle_cycle_index = 5;  // the packaged puzzle01 to puzzle30, in order
    EXPECT_EQ(controller._get_current_puzzle_path(), "res://assets/backgrounds/puzzle/puzzle06.jpg");
    controller._puzzle_cycle_index = 30;  // beyond the list: back to the first
    EXPECT_EQ(controller._get_current_puzzle_path(), "res://assets/backgrounds/puzzle/puzzle01.jpg");
    EXPECT_EQ(controller._puzzle_cycle_index, 0);

    Controller empty;
    empty.puzzle_image_count = 0;  // no slots looked for and no fallback path
    empty.puzzle_image_path.clear();
    empty._init_puzzle_cycle_data();
    EXPECT_EQ(empty._get_current_puzzle_path(), "");
}

TEST(CurrentSentence, TheFirstNonBlankPayloadKeyWins) {
    Controller controller;
    EXPECT_EQ(controller._get_current_sentence_text(), "");
    controller.call(game::hub::contract::qbk_register_active_puzzle_payload_aaa,
                    eng::Dictionary{{"sentence", "   "}, {"voice_line", "  A is for apple.  "}, {"message", "later"}});
    EXPECT_EQ(controller._get_current_sentence_text(), "A is for apple.");
    EXPECT_EQ(controller._get_live_piece_target_count(), 24);  // no board
}

}  // namespace

namespace {

TEST(ReviewImport, SavedSnapshotsComeBackAndAnEmptyLoadKeepsTheRunsOwn) {
    Controller controller;
    const eng::Dictionary solved_now{{"word", "apple"}, {"sentence", "A is for apple."}};
    const eng::Dictionary saved{{"word", "ant"}, {"sentence", "An ant is small."}};
    controller._qbk_import_review_completed_snapshots_aaa(eng::Array{solved_now});
    // A RESUME's load with nothing saved keeps the in-memory history.
    controller._qbk_import_review_completed_snapshots_aaa(eng::Array{}, true);
    ASSERT_EQ(controller.review_snapshots().size(), 1u);
    // A load of saved snapshots imports them, newest first, without doubles.
    controller._qbk_import_review_completed_snapshots_aaa(eng::Array{saved, solved_now, saved});
    ASSERT_EQ(controller.review_snapshots().size(), 2u);
    EXPECT_EQ(controller.review_snapshots()[0].as_dictionary().get("word").to_string(), "ant");
    // The review holds the list the profile exports.
    EXPECT_EQ(controller.review_practice()->export_snapshots().size(), 2u);
    // The review tail also counts each word as seen once more.
    controller._qbk_import_review_memory_tail_aaa(eng::Array{saved});
    controller._qbk_import_review_memory_tail_aaa(eng::Array{saved});
    const eng::Dictionary ant = controller.weak_word_memory().get("ant").as_dictionary();
    EXPECT_EQ(ant.get("seen").to_int(), 2);
    EXPECT_EQ(ant.get("last_sentence").to_string(), "An ant is small.");

    // At most 300, the saved ones first.
    eng::Array many;
    for (int i = 0; i < 320; ++i) many.push_back(eng::Dictionary{{"word", "w" + std::to_string(i)}});
    controller._qbk_import_review_completed_snapshots_aaa(many);
    ASSERT_EQ(controller.review_snapshots().size(), 300u);
    EXPECT_EQ(controller.review_snapshots()[0].as_dictionary().get("word").to_string(), "w0");
}

}  // namespace
