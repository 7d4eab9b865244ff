// The picture resolver's branches and the board hand-off with its
// duplicate guard, on a generator and a real board in the live host.
#include <gtest/gtest.h>

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/render/image.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/app/game_setup.h"
#include "game/board/puzzle_board.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "tests/support/live_puzzle_host.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::board::PuzzleBoard;
using game::generator::PuzzleGenerator;
namespace gk = game::generator::contract::keys;

// The painted cards are what the resolver gives when the picture library
// has nothing: the fixture runs on an empty content folder.
class HandOff : public ::testing::Test {
protected:
    TempSettingFolder empty_content{"QBK_CONTENT_ROOT"};
    TempUserFolder user;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::log::Capture log;
    PuzzleBoard* board = nullptr;
    PuzzleGenerator* generator = nullptr;

    void SetUp() override {
        game::app::register_app_classes();
        eng::Control* host = add_live_puzzle_host(tree.get_root());
        board = new PuzzleBoard();
        board->set_name("PuzzleBoard");
        board->debug_prints = false;
        host->add_child(board);
        generator = new PuzzleGenerator();
        generator->set_name("PuzzleGenerator");
        tree.get_root()->add_child(generator);
        loop.step_frames(2);
    }

    std::string picture(const std::string& name) {
        eng::Image image = eng::Image::create(320, 180);
        image.fill({0.2, 0.6, 0.4, 1});
        EXPECT_TRUE(image.save_png(user.file(name)));
        return "user://" + name;
    }

    static eng::Dictionary psychology(const std::string& word) {
        return {{gk::word, word}, {gk::mode, "psychology_general"}, {gk::sentence_text, "I " + word + " today."},
                {gk::puzzle_id, 7}};
    }
};

TEST_F(HandOff, ResolverPaintsCardsWithTheirLabelsAndCachesThem) {
    struct Case {
        eng::Dictionary payload;
        std::string label;
    };
    const Case cases[] = {
        {psychology("money"), "PSYCHOLOGY_SIMILAR_CARD:coin:money"},
        {{{gk::kids_language_az_520_lock, true}, {gk::letter, "B"}, {gk::az_frame, 3}, {gk::dictionary_word, "Ball"}},
         "KIDS_AZ_520_EMERGENCY_CARD:B_03_ball"},
        {{{gk::letter, "B"}, {gk::word, "Ball"}, {gk::file_name, "missing.png"}}, "KIDS_AZ_520_EMERGENCY:A_01_apple"},
        {{{gk::sentence_text, "B is for Ball."}}, "KIDS_AZ_520_EMERGENCY:A_01_apple"},
    };
    for (const Case& c : cases) {
        generator->_last_selected_real_photo_path.clear();
        const auto first = generator->build_generated_texture(c.payload, {100, 100});
        ASSERT_NE(first, nullptr) << c.label;
        EXPECT_EQ(first->get_width(), 256);
        EXPECT_EQ(generator->_last_selected_real_photo_path, c.label);
        generator->_last_selected_real_photo_path.clear();
        EXPECT_EQ(generator->build_generated_texture(c.payload, {100, 100}), first) << c.label;  // the cache
        EXPECT_EQ(generator->_last_selected_real_photo_path, c.label);
    }
    EXPECT_EQ(generator->build_generated_texture({{gk::sentence_text, "I can learn."}}, {100, 100}), nullptr);
    // The cache key holds sentence, id and category: these differ from the cards above.
    // Without the lesson engines the simple world "simple_general" has no photo router.
    if (eng::Node* engines = generator->get_node_or_null("LessonEngines")) engines->free();
    EXPECT_EQ(generator->build_generated_texture({{gk::category, "general"}, {gk::puzzle_id, 11}}, {100, 100}),
              nullptr);
    EXPECT_TRUE(log.contains("branch=simple_world_no_texture"));
    generator->qbk_fast_runtime_enabled = false;
    const auto painted = generator->build_generated_texture(psychology("money"), {100, 100});
    EXPECT_NE(generator->build_generated_texture(psychology("money"), {100, 100}), painted);
}

TEST_F(HandOff, OpeningPicturesAreShownWholeAndOnlyFromAllowedFolders) {
    const std::string path = picture("opening_a_apple.png");
    const eng::Dictionary opening{{gk::kids_language_opening_a_asset_lock, true},
                                  {gk::kids_language_opening_a_asset_path, path}};
    const auto texture = generator->build_generated_texture(opening, {1280, 720});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(generator->_last_selected_real_photo_path, path);
    EXPECT_EQ(texture->get_image().get_pixel(2, 2), eng::Color(1, 1, 1, 1));  // the white margin
    // A path that leaves the folders is no picture (and no alphabet lesson: nothing).
    generator->_last_selected_real_photo_path.clear();
    const eng::Dictionary outside{{gk::kids_language_opening_a_asset_lock, true}, {gk::puzzle_id, 2},
                                  {gk::kids_language_opening_a_asset_path, "../../../" + user.file("opening_a_apple.png")}};
    EXPECT_EQ(generator->build_generated_texture(outside, {1280, 720}), nullptr);
}

TEST_F(HandOff, RepeatsWithinTheWindowAreSkippedUntilTheBoardIsReset) {
    const eng::Dictionary payload = psychology("money");
    ASSERT_TRUE(generator->apply_to_board(board, payload));
    ASSERT_NE(board->puzzle_texture, nullptr);
    EXPECT_EQ(board->qbk_generated_payload.get(gk::image_path).as_string(), "PSYCHOLOGY_SIMILAR_CARD:coin:money");
    EXPECT_EQ(board->qbk_generated_payload.get(gk::real_scene).as_dictionary().get(gk::scene_key).as_string(), "coin");
    const std::uint64_t revision = board->payload_revision();
    eng::clock::advance_usec(1000 * 1000);
    EXPECT_TRUE(generator->apply_to_board(board, payload));
    EXPECT_EQ(board->payload_revision(), revision);  // skipped: the board was not touched
    // The world reset empties the board inside the window: the repeat is handed over in full.
    board->qbk_hard_world_reset_aaa("test");
    ASSERT_EQ(board->puzzle_texture, nullptr);
    EXPECT_TRUE(generator->apply_to_board(board, payload));
    EXPECT_NE(board->puzzle_texture, nullptr);
    // The card came from the cache this time; the payload still carries its scene key.
    EXPECT_EQ(board->qbk_generated_payload.get(gk::real_scene).as_dictionary().get(gk::scene_key).as_string(), "coin");
    // Past the window a repeat is handed over in full as well.
    const std::uint64_t again = board->payload_revision();
    eng::clock::advance_usec(1600 * 1000);
    EXPECT_TRUE(generator->apply_to_board(board, payload));
    EXPECT_GT(board->payload_revision(), again);
}

TEST_F(HandOff, NoPictureLeavesTheBoardAloneAndForgetsTheAttempt) {
    const eng::Dictionary none{{gk::sentence_text, "I can learn."}, {gk::puzzle_id, 3}};
    const auto held = board->puzzle_texture;
    const std::uint64_t held_revision = board->payload_revision();
    EXPECT_FALSE(generator->apply_to_board(board, none));
    EXPECT_EQ(board->puzzle_texture, held);
    EXPECT_EQ(board->payload_revision(), held_revision);
    EXPECT_TRUE(log.contains("LOCAL PHOTO DATASET LOCK FAILED -> no usable image in res://assets/backgrounds/puzzle"));
    EXPECT_FALSE(generator->apply_to_board(nullptr, none));
    // The payload keeps the caller's dictionary unchanged and the world reset clears the guard.
    const eng::Dictionary payload = psychology("money");
    EXPECT_TRUE(generator->apply_to_board(board, payload));
    EXPECT_FALSE(payload.has(gk::single_commander));
    generator->hard_reset_between_worlds("test");
    const std::uint64_t revision = board->payload_revision();
    EXPECT_TRUE(generator->apply_to_board(board, payload));
    EXPECT_GT(board->payload_revision(), revision);
}

TEST_F(HandOff, APictureWithoutARecordedPathGivesTheBoardNoPath) {
    // A cached picture stored without a path (as a loader that records none would leave it).
    const eng::Dictionary payload = psychology("calm");
    eng::Image green = eng::Image::create(1280, 720);
    green.fill({0, 1, 0, 1});
    const auto texture = eng::ImageTexture::create_from_image(green);
    generator->fast_store_texture(
        generator->fast_texture_cache_key(payload, {1280, 720}, "school", PuzzleGenerator::texture_seed(payload)),
        std::static_pointer_cast<eng::Object>(texture), "");
    ASSERT_TRUE(generator->apply_to_board(board, payload));
    EXPECT_EQ(board->qbk_generated_payload.get(gk::image_path).as_string(), "");
    EXPECT_NE(board->get_current_image_path(), "res://assets/backgrounds/puzzle");
    ASSERT_NE(board->puzzle_texture, nullptr);
    EXPECT_EQ(board->puzzle_texture->get_image().get_pixel(640, 360), eng::Color(0, 1, 0, 1));
}

TEST_F(HandOff, SignatureSkipsTheThemeButNotTheSetup) {
    const eng::Dictionary payload = psychology("money");
    const std::string before = generator->board_apply_signature(board, payload);
    generator->qbk_active_background_theme = "night";
    EXPECT_EQ(generator->board_apply_signature(board, payload), before);
    generator->qbk_active_piece_count = 48;
    EXPECT_NE(generator->board_apply_signature(board, payload), before);
    EXPECT_EQ(generator->board_apply_signature(nullptr, payload), "");
}

}  // namespace
