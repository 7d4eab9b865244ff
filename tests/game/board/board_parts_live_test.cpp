// The board's further pieces on a live board: the next-word hint, the
// "needs reading" notice, the scene reward nodes, the magnet gates and the
// drag magnet, the switched-off atlas split and the learning card; and the
// snap distance, the re-scatter and the word grouping on their exact values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/os/log.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"
#include "game/board/board_contract.h"
#include "tests/game/board/board_fixture.h"

namespace board_test {
namespace {

namespace contract = game::board::contract;

// Adds to the shared fixture a build that hands over a bare sentence, leaving the split into words
// to the board, and two readers for what a piece displays.
class BoardPartsLiveTest : public BoardFixture {
protected:
    // The payload and the piece count have to be in place before build_puzzle, since both decide
    // which words land on which piece. One loop step runs before a test reads the result.
    void build_sentence_only(int piece_count, const std::string& sentence) {
        board->set_generated_payload(eng::Dictionary{{"sentence_text", sentence}});
        board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", piece_count}}, false);
        board->build_puzzle();
        loop.step();
    }

    // A missing piece, a missing label and an empty label all read as an empty string, so a check
    // against "" does not tell them apart.
    std::string text_of(int id) const {
        QBKPuzzlePiece* piece = piece_with_id(id);
        return piece && piece->text_label.get() ? piece->text_label->get_text() : std::string();
    }

    // Unlike text_of this has no null checks: the id must name a piece that carries a label.
    int font_of(int id) const { return piece_with_id(id)->text_label->get_theme_font_size("font_size"); }
};

// Five words on a 12-piece board: ids 0 to 4 carry one each and the rest have none. Tests that
// must stay clear of the word order therefore drag pieces such as 7, 9 or 11.
const std::vector<std::string> kWords{"The", "fox", "jumps", "over", "logs"};

TEST_F(BoardPartsLiveTest, NextWordHintPulsesOnTheExpectedPiece) {
    mount_board();
    build(12, kWords);
    EXPECT_EQ(board->call(contract::_find_piece_by_order_index, 0).as_object(), piece_with_id(0));
    QBKPuzzlePiece* second = piece_with_id(1);
    eng::ColorRect* backing = second->text_backing.get();
    ASSERT_NE(backing, nullptr);
    auto* gloss = dynamic_cast<eng::ColorRect*>(backing->get_node_or_null(eng::NodePath("PieceTextGloss")));
    ASSERT_NE(gloss, nullptr);

    // Without an activated hint the pulse changes nothing.
    board->call(contract::_update_hint_visuals, 0.5);
    EXPECT_DOUBLE_EQ(second->hint_phase, 0.0);

    // Dropping the first word on its home locks it, which makes piece 1 the next expected one and
    // so the piece that the hint has to pick.
    drag_piece_to(piece_with_id(0), piece_with_id(0)->home_pos);
    EXPECT_EQ(board->call(contract::_find_piece_by_order_index, 0).as_object(), nullptr) << "locked pieces are not offered";
    board->call(contract::_activate_next_expected_hint);
    // Phase speed 3.2 per second: a quarter turn gives the full pulse, three quarters none.
    board->call(contract::_update_hint_visuals, (std::numbers::pi / 2.0) / 3.2);
    // The phase adds delta times 3.2, so this delta of about 0.49 s brings it to pi / 2, where the
    // sine is 1. The pulse spans 0.44 in alpha on both layers: 0.48 to 0.92 on the backing, 0.38
    // to 0.82 on the gloss.
    EXPECT_NEAR(second->hint_phase, std::numbers::pi / 2.0, 1e-12);
    EXPECT_NEAR(backing->get_color().a, 0.92, 1e-9);
    EXPECT_NEAR(gloss->get_color().a, 0.82, 1e-9);
    EXPECT_NEAR(backing->get_color().b, 1.0, 1e-9);
    // Phase accumulates across calls: another pi on top of pi / 2 gives 3 pi / 2, where the sine
    // is -1 and both alphas are at their lowest.
    board->call(contract::_update_hint_visuals, std::numbers::pi / 3.2);
    EXPECT_NEAR(backing->get_color().a, 0.48, 1e-9);
    EXPECT_NEAR(gloss->get_color().a, 0.38, 1e-9);

    // Locking the hinted piece clears the hint.
    drag_piece_to(second, second->home_pos);
    // Read after the lock, so an unchanged value after the next update shows that the piece is no
    // longer driven.
    const double phase = second->hint_phase;
    board->call(contract::_update_hint_visuals, 0.3);
    EXPECT_DOUBLE_EQ(second->hint_phase, phase);
}

TEST_F(BoardPartsLiveTest, NeedsReadingNoticeShowsInTheOverlayPanel) {
    mount_board();
    build(12, kWords);
    // The panel already exists after the build but is hidden; the call fills in the text and shows
    // it.
    ASSERT_NE(board->reading_overlay_panel(), nullptr);
    EXPECT_FALSE(board->reading_overlay_panel()->is_visible());
    board->call(contract::_show_sentence_needs_reading_overlay);
    EXPECT_EQ(board->reading_overlay_label()->get_text(), "Read the complete sentence.");
    EXPECT_TRUE(board->reading_overlay_panel()->is_visible());
    EXPECT_DOUBLE_EQ(board->reading_overlay_panel()->get_modulate().a, 0.96);
}

TEST_F(BoardPartsLiveTest, SceneRewardNodesAreCollectedHiddenAndStarEffectsRemoved) {
    mount_board();
    // The name is set before the node joins its parent, and the child is returned so that it can
    // serve as a parent in turn. The test deletes none of these nodes itself.
    auto add = [](eng::Node* parent, eng::Node* child, const std::string& name) {
        child->set_name(name);
        parent->add_child(child);
        return child;
    };
    // The host's own coins win over coins elsewhere in the tree.
    eng::Node* coins = add(host, new eng::Node2D(), "CoinOver");
    // Added out of order so that the sorted result below is not an accident of insertion. Coin09
    // is drawable but must still be left out of the collection.
    for (const char* name : {"Coin03", "Coin01", "Coin02", "Coin09"}) add(coins, new eng::Node2D(), name);
    add(coins, new eng::Node(), "Coin04");  // not drawable
    eng::Node* other_coins = add(tree.get_root(), new eng::Node2D(), "CoinOver");
    // Coin05 would turn up in the list if coins were gathered from both CoinOver nodes instead of
    // the host's alone.
    add(other_coins, new eng::Node2D(), "Coin05");
    eng::Node* stars = add(tree.get_root(), new eng::Node2D(), "StarOver");
    for (const char* name : {"Star01", "Star02"}) add(stars, new eng::Node2D(), name);
    eng::Node* old_effect = add(tree.get_root(), new eng::Node2D(), "AAA_KeywordStar_7");
    add(old_effect, new eng::Node2D(), "RewardStarFallback");
    eng::Node* fallback = add(runtime_root, new eng::Node2D(), "RewardStarFallback");
    // Ids are noted while the nodes still exist, because a pointer to a freed node must not be
    // used to ask whether it is alive.
    const eng::ObjectId old_id = old_effect->get_instance_id(), fallback_id = fallback->get_instance_id();

    board->call(contract::_ensure_scene_reward_nodes);
    std::vector<std::string> coin_names, star_names;
    for (const auto& ref : board->reward_scene_coin_nodes()) coin_names.push_back(ref->get_name());
    for (const auto& ref : board->reward_scene_star_nodes()) star_names.push_back(ref->get_name());
    EXPECT_EQ(coin_names, (std::vector<std::string>{"Coin01", "Coin02", "Coin03"}));
    EXPECT_EQ(star_names, (std::vector<std::string>{"Star01", "Star02"}));

    board->call(contract::_hide_scene_reward_nodes);
    for (const auto& ref : board->reward_scene_coin_nodes()) EXPECT_FALSE(ref->is_visible()) << ref->get_name();
    // The star is reached through the tree, since hiding the rewards also empties the star list.
    // The coin list stays filled, so the coins can be checked through it.
    EXPECT_FALSE(dynamic_cast<eng::CanvasItem*>(stars->get_child(0))->is_visible());
    EXPECT_TRUE(board->reward_scene_star_nodes().empty()) << "the star clean-up empties the star list";
    // Validity is tested only after a loop step, which gives a queued deletion the chance to run.
    loop.step();
    EXPECT_FALSE(eng::is_instance_valid(old_id));
    EXPECT_FALSE(eng::is_instance_valid(fallback_id));
    EXPECT_EQ(tree.get_root()->find_child("RewardStarFallback"), nullptr);
    // The scene's own stars were hidden and dropped from the list but not deleted, so collecting
    // again finds both.
    board->call(contract::_ensure_scene_reward_nodes);
    EXPECT_EQ(board->reward_scene_star_nodes().size(), 2u) << "a later collection takes the stars again";
}

TEST_F(BoardPartsLiveTest, MagnetGatesOpenByTheirIntervalsAndStandOpenWhileDragging) {
    mount_board();
    build(12, kWords);
    auto idle = [&](double delta) { return board->call(contract::_qbk_should_run_idle_magnet_aaa, delta).to_bool(); };
    auto neighbour = [&](double delta) {
        return board->call(contract::_qbk_should_run_neighbor_magnet_aaa, delta).to_bool();
    };
    // Idle every 0.04 s, neighbour every 0.06 s at the "stable" level.
    EXPECT_FALSE(idle(0.03));
    EXPECT_TRUE(idle(0.03));
    EXPECT_FALSE(idle(0.03));
    // The neighbour gate keeps a sum of its own; the 0.09 s already fed to the idle gate do not
    // count towards it.
    EXPECT_FALSE(neighbour(0.05));
    EXPECT_TRUE(neighbour(0.05));

    QBKPuzzlePiece* piece = piece_with_id(7);
    // Scattered pieces may overlap, so this one is lifted to the top to make sure that the press
    // in its middle picks it and not another.
    piece->set_z_index(eng::CanvasItem::kZMax);
    const eng::Vector2 at = screen_of(piece, piece->get_size() / 2.0);
    send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, true));
    ASSERT_TRUE(board->is_dragging());
    // A delta of zero cannot fill any interval, so an open gate here means that the drag bypasses
    // the waiting altogether.
    EXPECT_TRUE(idle(0.0));
    EXPECT_TRUE(neighbour(0.0));
    send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, false));

    // With the guard off there is no throttling: both gates open at a zero delta, without any
    // drag.
    board->set("qbk_fps_guard_enabled", false);
    EXPECT_TRUE(idle(0.0));
    EXPECT_TRUE(neighbour(0.0));
}

TEST_F(BoardPartsLiveTest, DragMagnetPullsALoosePieceHome) {
    mount_board();
    build(12, kWords);
    QBKPuzzlePiece* piece = piece_with_id(9);
    piece->set_position(piece->home_pos + eng::Vector2(100, 0));
    // At 1/60 s the magnet covers 0.55 of the distance in one step, so 100 away becomes 45. No
    // piece is locked, which leaves the piece's own home as the only target.
    board->call(contract::_apply_drag_piece_magnet, 1.0 / 60.0, piece);
    EXPECT_NEAR(piece->get_position().x, piece->home_pos.x + 45.0, 1e-9);
    // Even a full second of delta must leave the piece where the drag magnet put it.
    board->call(contract::_apply_soft_magnet, 1.0);
    board->call(contract::_check_neighbor_magnet);
    EXPECT_NEAR(piece->get_position().x, piece->home_pos.x + 45.0, 1e-9) << "the other two magnets do nothing";
}

TEST_F(BoardPartsLiveTest, AtlasSplitIsOffSoAFramedPayloadKeepsThePictureWhole) {
    mount_board();
    board->set_generated_payload(eng::Dictionary{{"sentence_text", "A"},
                                                 {"image_path", "res://assets/backgrounds/puzzle/puzzle01.jpg"},
                                                 {"frame", 3}});
    board->set_puzzle_image("res://assets/backgrounds/puzzle/puzzle01.jpg");
    board->build_puzzle();
    EXPECT_EQ(board->call(contract::_qbk_read_language_frame_number_aaa).to_int(), 3);
    EXPECT_EQ(board->prepared_picture().get_size(), eng::Vector2i(1280, 720));
    EXPECT_EQ(board->puzzle_texture->get_size(), eng::Vector2(1280, 720));
    // Recognising an atlas path is a separate question from splitting it: a single-letter PNG in
    // this folder answers true although the split is switched off.
    EXPECT_TRUE(board->call(contract::_qbk_is_language_atlas_path_aaa, "assets/backgrounds/puzzle/B.png").to_bool());
}

TEST_F(BoardPartsLiveTest, LearningCardComesAsATextureWithItsConsoleLine) {
    mount_board();
    // Printing must be on and the capture alive before the call, or the console line would not be
    // recorded.
    board->debug_prints = true;
    eng::log::Capture capture;
    // The payload has a sentence but no word, so the word comes from the second argument: the part
    // between its colons, "alligator", printed as "Alligator".
    const eng::Variant card = board->call(contract::_qbk_make_bright_matched_visual_card_aaa,
                                          eng::Dictionary{{"sentence_text", "The alligator swims."}},
                                          "MATCHED_VISUAL_CARD:alligator:river");
    auto texture = std::dynamic_pointer_cast<eng::Texture2D>(card.as_resource());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_size(), eng::Vector2(1280, 720));
    EXPECT_TRUE(capture.contains(
        "[PuzzleBoard] BRIGHT MATCHED VISUAL CARD AAA -> word=Alligator sentence=The alligator swims."));
}

TEST_F(BoardPartsLiveTest, MeasuresAnswerByName) {
    mount_board();  // 1920 x 1080: a desktop
    EXPECT_DOUBLE_EQ(board->call(contract::_qbk_runtime_board_height_ratio).to_float(), 0.72);
    board->set("qbk_puzzle_size_mode", std::string("small"));
    EXPECT_DOUBLE_EQ(board->call(contract::_qbk_runtime_board_height_ratio).to_float(), 0.52);
    // Called with a point alone, the size counts as zero and the margin is 8: -3 becomes 8 and
    // 5000 becomes 1080 - 8 = 1072.
    EXPECT_EQ(board->call(contract::_qbk_clamp_board_point, eng::Vector2(-3, 5000)).as_vector2(),
              eng::Vector2(8, 1072));
    // With a size, the far limit applies to the top-left corner: 1920 - 100 - 20 = 1800. The near
    // limit is the margin itself, so 5 becomes 20.
    EXPECT_EQ(board->call(contract::_qbk_clamp_board_point, eng::Vector2(5000, 5), eng::Vector2(100, 40), 20.0)
                  .as_vector2(),
              eng::Vector2(1800, 20));
    EXPECT_EQ(board->call(contract::_qbk_clamp_ui_origin, eng::Vector2(0, 2000)).as_vector2(), eng::Vector2(54, 1026));
}

TEST_F(BoardPartsLiveTest, SeparationLineGivesTheOverlapToTwoPlaces) {
    mount_board();
    // Set ahead of the build and the drop, so that no repulsion shifts the pieces and the logged
    // overlap follows from the positions given below.
    board->drag_distances.repulse_radius = 0.0;  // no push, only the separation
    build(12, kWords);
    QBKPuzzlePiece* resting = piece_with_id(10);
    QBKPuzzlePiece* released = piece_with_id(11);
    // Equal sizes make the overlap share the same whichever of the two pieces it is measured
    // against.
    ASSERT_EQ(resting->get_size(), released->get_size());  // 396 x 316
    resting->set_position({300, 300});
    released->set_position({1500, 900});
    board->debug_prints = true;
    eng::log::Capture capture;
    // Both lie at y 300, so only the columns count: 396 - 170 = 226 shared, and 226 / 396 = 0.5707
    // prints as 0.57.
    drag_piece_to(released, {470, 300});  // covers 226 of 396 columns: 0.5707
    EXPECT_TRUE(capture.contains("[PuzzleBoard] ANTI-TRAP HALF-VISIBLE AAA -> released=Piece_11 other=Piece_10 overlap=0.57"));
}

// ---- the snap distance, the re-scatter and the word grouping ----

TEST_F(BoardPartsLiveTest, SnapDistanceHoldsAtExactly285AndNotBeyond) {
    mount_board();
    build(12, kWords);
    QBKPuzzlePiece* first = piece_with_id(0);
    // Whole-pixel places keep the pointer arithmetic exact.
    first->home_pos = {400, 300};
    drag_piece_to(first, {400 + 285, 300});
    EXPECT_TRUE(first->locked) << "a drop at exactly 285 is a hit";
    EXPECT_EQ(first->get_position(), eng::Vector2(400, 300));

    QBKPuzzlePiece* second = piece_with_id(1);  // the next word: order lets it lock
    second->home_pos = {400 + 171, 300 + 228};  // its home 285 away at 3:4, far from the first's neighbour spot
    // 171 and 228 form a 3:4:5 triangle with 285, so the drop misses by roughly 0.0003 pixels.
    // Each axis alone is below 285; a check per axis would wrongly accept it, which pins the
    // straight-line distance.
    drag_piece_to(second, second->home_pos + eng::Vector2(171, 228) * (1.0 + 1e-6));
    EXPECT_FALSE(second->locked) << "a little farther is a miss";
    drag_piece_to(second, second->home_pos + eng::Vector2(171, 228) * (1.0 - 1e-6));
    EXPECT_TRUE(second->locked) << "a little nearer is a hit";
}

TEST_F(BoardPartsLiveTest, SignatureResetMakesTheNextBuildScatterAgain) {
    mount_board();
    build(24, kWords);
    std::map<int, eng::Vector2> first_places;
    std::set<std::pair<double, double>> first_points;
    for (const auto& piece : board->pieces) {
        first_places[piece->piece_id] = piece->get_position();
        first_points.insert({piece->get_position().x, piece->get_position().y});
    }
    // A locked word is the visible mark of a game in progress: it must survive the plain build and
    // be gone after the reset.
    QBKPuzzlePiece* word = piece_with_id(0);
    drag_piece_to(word, word->home_pos);
    ASSERT_TRUE(word->locked);

    board->build_puzzle();  // nothing changed: the board in play stays as it is
    // Pieces are looked up by id after each build instead of through the earlier pointer, because
    // a rebuild may replace them.
    EXPECT_TRUE(piece_with_id(0)->locked);

    // An unchanged payload makes build_puzzle keep the current board; clearing the signature is
    // what forces the next call to start over.
    board->call(contract::qbk_force_payload_signature_reset);
    board->build_puzzle();
    ASSERT_EQ(board->pieces.size(), 24u);
    std::set<std::pair<double, double>> points;
    int moved = 0;
    for (const auto& piece : board->pieces) {
        EXPECT_FALSE(piece->locked) << piece->piece_id;
        // The points are gathered without their owners, so the comparison below ignores which
        // piece stands where; the counter looks at exactly that.
        points.insert({piece->get_position().x, piece->get_position().y});
        if (piece->get_position() != first_places[piece->piece_id]) ++moved;
    }
    // The same layout and count give the same spawn points; the unseeded
    // creation order hands them to the pieces anew.
    EXPECT_EQ(points, first_points);
    // Requires just one piece in a new place, since a shuffle may leave some where they were. All
    // 24 keeping their places is practically impossible.
    EXPECT_GT(moved, 0);
    // Word progress starts over as well, or the freshly scattered first word would not be the one
    // expected.
    EXPECT_EQ(board->next_expected_word_index(), 0);
}

TEST_F(BoardPartsLiveTest, LongSentenceIsGroupedThreeWordsToAPiece) {
    mount_board();
    std::vector<std::string> words;
    std::string sentence;
    for (int i = 1; i <= 30; ++i) {
        words.push_back("w" + std::to_string(i));
        sentence += (i > 1 ? " " : "") + words.back();
    }
    // 30 words at three to a piece make 10 groups, so the last two of the 12 pieces stay blank.
    // Piece 9, for example, takes words[27] to words[29]: "w28 w29 w30".
    build_sentence_only(12, sentence);
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(text_of(id), words[3 * id] + " " + words[3 * id + 1] + " " + words[3 * id + 2]) << id;
        EXPECT_EQ(piece_with_id(id)->piece_order_index, id);
    }
    EXPECT_EQ(text_of(10), "");
    EXPECT_EQ(text_of(11), "");
    // The ordered list holds the groups and not the 30 single words, so positions in it correspond
    // to pieces.
    EXPECT_EQ(board->sentence_words_in_order().size(), 10u);

    // Five words fit on 12 pieces, so nothing is grouped. The new sentence is enough to bring
    // about a rebuild without a signature reset. Pieces without a word carry the order index -1.
    build_sentence_only(12, "Five small words sit here");
    for (int id = 0; id < 12; ++id) {
        EXPECT_EQ(piece_with_id(id)->piece_order_index, id < 5 ? id : -1) << id;
    }
    EXPECT_EQ(text_of(4), "here");
}

// More tokens than pieces: the two neighbours with the fewest letters share a
// piece, again and again, and no word is left off the board.
TEST_F(BoardPartsLiveTest, TokensBeyondThePieceCountShareAPiece) {
    mount_board();
    const struct {
        std::vector<std::string> tokens;
        int pieces;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Did", "you", "know", "Growth", "comes", "from", "trying", "hard", "things", "and", "not", "giving", "up"},
         12,
         {"Did you", "know", "Growth", "comes", "from", "trying", "hard", "things", "and", "not", "giving", "up"}},
        {{"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12", "t13", "t14"},
         12,
         {"t0 t1", "t2 t3", "t4 t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12", "t13", "t14"}},
        {{"A", "is", "for", "Apple"}, 12, {"A", "is", "for", "Apple"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokens.size());
        build(c.pieces, c.tokens);
        for (int id = 0; id < c.pieces; ++id) {
            // Pieces beyond the list are expected to be blank, which also catches a word that was
            // placed twice.
            const std::string expected = std::size_t(id) < c.expected.size() ? c.expected[std::size_t(id)] : "";
            EXPECT_EQ(text_of(id), expected) << id;
        }
        EXPECT_EQ(board->sentence_words_in_order(), c.expected);
    }
}

TEST_F(BoardPartsLiveTest, WordFontSizesFollowTheRoomOnThePiece) {
    mount_board();
    // 1920 x 1080, the 1280 x 720 picture in 4 x 3: drawn at scale 1, cells of
    // 320 x 240, classic pads of 38. Room for the word: piece 0 (no left pad)
    // 358 - 2 x 38 - 8 = 274; the other pieces of the top row 396 - 76 - 8 = 312.
    const std::string twenty = "abcdefghijklmnopqrst";
    build(12, {twenty, twenty, "ab", "abcdefghijklmnop"});
    ASSERT_EQ(piece_with_id(0)->get_size().x, 358);
    ASSERT_EQ(piece_with_id(1)->get_size().x, 396);
    EXPECT_EQ(font_of(0), 24);  // 274 / 11.6 = 23.6, raised to the smallest size
    EXPECT_EQ(font_of(1), 26);  // 312 / 11.6 = 26.9
    EXPECT_EQ(font_of(2), 42);  // two characters: at most 42
    EXPECT_EQ(font_of(3), 33);  // 312 / 9.28 = 33.6

    board->set("piece_text_max_font_size", 30);
    board->set("piece_text_min_font_size", 10);
    // The words are the same as before, so the signature is cleared to have the pieces built again
    // under the new size limits.
    board->call(contract::qbk_force_payload_signature_reset);
    board->build_puzzle();
    // With the lower limit at 10, the 23.6 computed for piece 0 is no longer raised to 24 and is
    // simply cut to 23. The two-letter word now stops at the new maximum of 30.
    EXPECT_EQ(font_of(0), 23);
    EXPECT_EQ(font_of(2), 30);
}

}  // namespace
}  // namespace board_test
