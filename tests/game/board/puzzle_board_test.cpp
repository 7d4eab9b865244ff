/*
 * Drives a whole puzzle board through a headless scene tree: intake of a payload and picture,
 * building, dragging, the reading overlay, and reset. Most tests mount the board in its live host,
 * build a puzzle with a chosen piece count and word list, drag pieces by id, and step the loop's
 * clock to see what the timed motions leave behind. A build needs the live host, and it is tied to
 * a signature of the payload, so tests that want a fresh one clear that signature first. Piece
 * nodes go back to a pool and are used again, which is why several tests look for traces of an
 * earlier use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/os/log.h"
#include "engine/render/texture.h"
#include "tests/game/board/board_fixture.h"

namespace board_test {
namespace {

class PuzzleBoardTest : public BoardFixture {};

// Five words, so in builds with this list the pieces with ids 0 to 4 carry text and all higher ids
// are plain.
const std::vector<std::string> kWords{"The", "fox", "jumps", "over", "logs"};

TEST_F(PuzzleBoardTest, StartsWithThePackagedPictureInTheLiveHost) {
    mount_board();
    ASSERT_TRUE(board->_is_runtime_board_context());
    ASSERT_TRUE(board->puzzle_texture);
    EXPECT_EQ(board->prepared_picture().get_width(), 1280);
    EXPECT_EQ(board->pieces.size(), 24u);
    EXPECT_EQ(board->pieces_root()->get_child_count(), 24);
    // 1920 x 1080 desktop, a 1280 x 720 picture: the fit of the layout example.
    EXPECT_EQ(board->board_top_left, eng::Vector2(8, 132));
    // At the picture's 16:9 shape this width goes with a height of 704, a scale of about 0.978 on
    // both axes.
    EXPECT_NEAR(board->get_board_draw_size().x, 1251.56, 0.01);
    EXPECT_NE(board->reference_preview(), nullptr);
}

// A board directly under the root has no live host above it, so even an explicit build must leave
// it hidden, empty and unable to process.
TEST_F(PuzzleBoardTest, BoardOutsideTheLiveHostStaysHiddenAndBuildsNothing) {
    board = new_quiet_board();
    tree.get_root()->add_child(board);
    loop.step_frames(2);
    build(12, kWords);
    EXPECT_FALSE(board->is_visible());
    EXPECT_TRUE(board->pieces.empty());
    EXPECT_FALSE(board->can_process());
}

TEST_F(PuzzleBoardTest, ParkedBoardWorksOnceMovedIntoTheLiveHost) {
    add_progress_label();
    // Parked where the runtime tree first holds it: hidden and inert.
    board = new_quiet_board();
    tree.get_root()->add_child(board);
    loop.step_frames(2);
    // The generator's hand-off: the payload, then the picture setters, which work while parked.
    board->set_generated_payload(eng::Dictionary{{"sentence_text", "Ants carry leaves"}});
    board->set_current_image_path("res://assets/backgrounds/puzzle/puzzle01.jpg");
    board->set_puzzle_texture(eng::ImageTexture::create_from_image(eng::Image::create(640, 360)));
    // Building while parked makes no pieces, so the build has to be asked for again after the
    // move.
    board->build_puzzle();
    ASSERT_TRUE(board->pieces.empty());
    ASSERT_FALSE(board->is_visible());

    // The home controller moves it under the live host at START; the session manager builds.
    add_live_host();
    ASSERT_TRUE(board->reparent(host));
    board->_ensure_roots();
    // The piece count must be set before the build that uses it; 12 pieces are expected right
    // after.
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 12}}, false);
    board->build_puzzle();
    loop.step();
    EXPECT_TRUE(board->is_visible());
    EXPECT_EQ(board->pieces.size(), 12u);
    EXPECT_EQ(board->sentence_words_in_order(), (std::vector<std::string>{"Ants", "carry", "leaves"}));
    EXPECT_EQ(progress->get_text(), "Read 0 / 3");
    QBKPuzzlePiece* first = piece_with_id(0);
    // Dragging a piece home shows that input, locking and the overlay work after the move, not
    // just the build.
    drag_piece_to(first, first->home_pos);
    EXPECT_TRUE(first->locked);
    EXPECT_EQ(board->reading_overlay_label()->get_text(), "Word 1 / 3: Ants");
}

// Goes through has_method, call and set with string names only, so renaming a bound method or
// property on the board fails here even though the C++ code still compiles.
TEST_F(PuzzleBoardTest, GeneratorHandOffByNameBuildsTheGeneratedPuzzle) {
    mount_board();
    eng::Node* node = board;  // collaborators know the board only by its names
    const std::string path = "res://assets/backgrounds/puzzle/opening_a_apple.jpg";
    const eng::Array tokens{"An", "apple", "is", "red"};
    // Deliberately half the width of the prepared picture, so the 1280 checked at the end can only
    // come from the file behind the path.
    const auto texture = eng::ImageTexture::create_from_image(eng::Image::create(640, 360));
    // The texture is cast up to eng::Object first, because the Variant is made from a shared
    // pointer to that base.
    const eng::Variant texture_value(std::static_pointer_cast<eng::Object>(texture));
    const eng::Dictionary payload{{"sentence_text", "An apple is red."}, {"word_tokens", tokens},
                                  {"selected_image_path", path}, {"image_path", path}};
    // In the generator's order: payload, direct writes, picture setters, picture writes, sentence writes, reset.
    ASSERT_TRUE(node->has_method("set_generated_payload"));
    node->call("set_generated_payload", payload);
    // The result of set tells whether the board took the name, so a misspelt or dropped property
    // shows up with its name in the failure message.
    for (const char* field : {"current_image_path", "source_image_path"}) EXPECT_TRUE(node->set(field, path)) << field;
    EXPECT_TRUE(node->set("generated_sentence_text", "An apple is red."));
    EXPECT_TRUE(node->set("generated_word_tokens", tokens));
    node->call("set_puzzle_texture", texture_value);
    node->call("set_source_texture", texture_value);
    node->call("set_current_image_path", path);
    EXPECT_TRUE(node->set("puzzle_texture", texture_value));
    for (const char* field : {"image_path", "source_image_path", "current_image_path"}) node->set(field, path);
    EXPECT_TRUE(node->set("educational_sentence", "An apple is red."));
    EXPECT_TRUE(node->set("custom_piece_chunks", tokens));
    EXPECT_TRUE(node->set("enable_piece_text", true));
    // Clears the signature of the last build, so the build below cannot be taken for a repeat of
    // the one that mounting the board already made.
    node->call("qbk_force_payload_signature_reset");
    node->call("qbk_apply_visual_config", eng::Dictionary{{"piece_count", 24}}, false);
    node->call("build_puzzle");

    // The session manager counts the pieces layer's children as soon as the call returns.
    EXPECT_EQ(board->pieces_root()->get_child_count(), 24);
    EXPECT_EQ(node->get("pieces").as_array().size(), 24u);
    EXPECT_EQ(board->sentence_words_in_order(), (std::vector<std::string>{"An", "apple", "is", "red"}));
    EXPECT_EQ(node->call("get_current_image_path").as_string(), path);
    EXPECT_EQ(board->prepared_picture().get_width(), 1280);  // cut from the file, not the handed texture
}

TEST_F(PuzzleBoardTest, GroupedSettingsReadAndWriteByTheirPropertyNames) {
    mount_board();
    eng::Node* node = board;
    struct Case {
        const char* name;
        eng::Variant value;
        // Reads the struct member directly. A set and a get that were both tied to the wrong
        // member would still agree with each other, and only this third view would show it.
        std::function<eng::Variant()> field;
    };
    const std::vector<Case> cases{
        {"board_top_margin", 140.5, [&] { return eng::Variant(board->layout.board_top_margin); }},
        {"qbk_left_board_margin_px_aaa", 9.0, [&] { return eng::Variant(board->layout.left_board_margin_px); }},
        {"jigsaw_pad_src", 30, [&] { return eng::Variant(board->knobs.pad_src); }},
        {"jigsaw_radius_src", 17, [&] { return eng::Variant(board->knobs.radius_src); }},
        {"snap_dist_target", 290.0, [&] { return eng::Variant(board->drag_distances.snap_dist_target); }},
        {"snap_dist_neighbor", 250.0, [&] { return eng::Variant(board->drag_distances.snap_dist_neighbor); }},
        {"magnet_dist_target", 710.0, [&] { return eng::Variant(board->drag_distances.magnet_dist_target); }},
        {"repulse_radius", 190.0, [&] { return eng::Variant(board->drag_distances.repulse_radius); }},
        {"aaa_spawn_safe_gap", 20.0, [&] { return eng::Variant(board->drag_distances.spawn_safe_gap); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(node->set(c.name, c.value)) << c.name;
        EXPECT_EQ(c.field(), c.value) << c.name;
        EXPECT_EQ(node->get(c.name), c.value) << c.name;
    }
}

TEST_F(PuzzleBoardTest, BuildsEveryPieceCountWithTheWordsInOrder) {
    mount_board();
    // Piece count to columns and rows, whose product is the count: 16 x 9 = 144. The map runs in
    // ascending order on one board, so each build after the first also has to clear away the one
    // before it.
    const std::map<int, std::pair<int, int>> grids{{12, {4, 3}},   {24, {6, 4}},   {48, {8, 6}},
                                                   {96, {12, 8}}, {144, {16, 9}}, {192, {16, 12}}};
    for (const auto& [count, grid] : grids) {
        build(count, kWords);
        // Columns and count are asserted, not just expected, because the loop below computes with
        // them and looks up every id.
        ASSERT_EQ(board->cols, grid.first) << count;
        ASSERT_EQ(board->rows, grid.second) << count;
        ASSERT_EQ(int(board->pieces.size()), count);
        // Counted with no frame in between, so the pieces of the previous build must already have
        // left the layer when the build returns.
        EXPECT_EQ(board->pieces_root()->get_child_count(), count);
        EXPECT_EQ(int(board->targets.size()), count);
        EXPECT_EQ(board->sentence_words_in_order(), kWords);
        for (int id = 0; id < count; ++id) {
            QBKPuzzlePiece* piece = piece_with_id(id);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->get_name(), "Piece_" + std::to_string(id));
            EXPECT_FALSE(piece->locked);
            if (id < int(kWords.size())) {
                ASSERT_NE(piece->text_label.get(), nullptr) << id;
                EXPECT_EQ(piece->text_label->get_text(), kWords[std::size_t(id)]);
                EXPECT_EQ(piece->piece_order_index, id);
            } else {
                // Nodes are reused between builds, so a plain piece must not keep a label or a
                // word index from an earlier puzzle.
                EXPECT_EQ(piece->text_label.get(), nullptr);
                EXPECT_EQ(piece->piece_order_index, -1);
            }
            // The cell inside the piece image covers its target: first row and column carry no outer pad.
            const eng::Vector2 target = board->targets[std::size_t(id)];
            // With 6 columns the ids 0, 6, 12 and 18 start a row; ids 0 to 5 form the top row.
            // Elsewhere the piece image may begin before its cell, so only these edges can be
            // compared exactly.
            if (id % board->cols == 0) {
                EXPECT_DOUBLE_EQ(piece->home_pos.x, target.x);
            }
            if (id < board->cols) {
                EXPECT_DOUBLE_EQ(piece->home_pos.y, target.y);
            }
        }
        // Outlines draw inside the targets layer (40 + 2) over the picture's
        // faint copy, below every piece; new pieces draw from 3900 up, in creation order.
        for (eng::Node* outline : board->targets_root()->get_children()) {
            const bool ghost = outline->get_name() == "PictureGhost";
            EXPECT_EQ(dynamic_cast<eng::CanvasItem*>(outline)->get_effective_z_index(), ghost ? 41 : 42);
        }
        EXPECT_EQ(board->preview_root()->get_effective_z_index(), 20);
        EXPECT_EQ(board->pieces_root()->get_effective_z_index(), 3800);
        for (std::size_t i = 0; i < board->pieces.size(); ++i) {
            EXPECT_EQ(board->pieces[i]->get_z_index(), 3900 + int(i));
        }
    }
    // Pools keep 60 nodes of each kind between builds.
    build(12, kWords);
    // The 192 pieces of the last grid were released, 60 of them were kept, and this build took 12
    // back out, which leaves 48.
    EXPECT_EQ(board->piece_pool_size(), 60u - 12u);
}

TEST_F(PuzzleBoardTest, SecondBuildWithoutIntakeLeavesThePiecesWhereTheyAre) {
    mount_board();
    build(24, kWords);
    // Positions are copied by index, so the comparison also fails if the second build changes the
    // order of the pieces.
    std::vector<eng::Vector2> before;
    for (const auto& piece : board->pieces) before.push_back(piece->get_position());
    board->build_puzzle();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(board->pieces[i]->get_position(), before[i]);
    // An empty signature stands for no build yet; the next build has to fill it again.
    board->qbk_force_payload_signature_reset();
    const std::string old_signature = board->last_built_signature();
    EXPECT_TRUE(old_signature.empty());
    board->build_puzzle();
    EXPECT_FALSE(board->last_built_signature().empty());
    EXPECT_EQ(board->pieces.size(), 24u);
}

TEST_F(PuzzleBoardTest, DropWithinSnapDistanceLocksAndFartherDoesNot) {
    mount_board();
    build(12, kWords);
    QBKPuzzlePiece* first = piece_with_id(0);
    // The offset is about 134 pixels long, so the piece must jump the rest of the way and end
    // exactly on its home.
    drag_piece_to(first, first->home_pos + eng::Vector2(120, 60));
    EXPECT_TRUE(first->locked);
    EXPECT_EQ(first->get_position(), first->home_pos);
    EXPECT_TRUE(first->get_meta("locked").to_bool());
    // 3850 lies below the 3900 from which new pieces draw, so a locked piece cannot cover a loose
    // one.
    EXPECT_EQ(first->get_z_index(), 3850 + 0);
    EXPECT_EQ(board->next_expected_word_index(), 1);

    // A piece without a word dropped far from its home stays loose.
    QBKPuzzlePiece* plain = piece_with_id(11);
    const eng::Vector2 far_spot = plain->home_pos + eng::Vector2(-400, -150);
    drag_piece_to(plain, far_spot);
    EXPECT_FALSE(plain->locked);
    EXPECT_GT(plain->get_position().distance_to(plain->home_pos), board->drag_distances.snap_dist_target);
    EXPECT_FALSE(board->is_dragging());
}

TEST_F(PuzzleBoardTest, OutOfOrderWordFlashesAndGoesBack) {
    mount_board();
    board->qbk_anti_trap_half_visible_enabled_aaa = false;  // loose pieces may start overlapping
    build(12, kWords);
    QBKPuzzlePiece* second = piece_with_id(1);
    // Taken before the drag, since the rejected piece has to come back to this very spot.
    const eng::Vector2 spawn = second->get_position();
    // The drop is exactly on the right place, yet word 0 is still expected, so order alone causes
    // the refusal.
    drag_piece_to(second, second->home_pos);
    EXPECT_FALSE(second->locked);
    EXPECT_GT(second->error_flash_time, 0.0);
    EXPECT_EQ(second->text_backing->get_color(), board->wrong_order_flash_color);
    EXPECT_EQ(second->drag_start_global, spawn);
    // Half a second must cover both the flash and the way back; the backing then ends fully
    // transparent instead of keeping the error colour.
    loop.advance_seconds(0.5);
    EXPECT_TRUE(second->get_position().is_equal_approx(spawn, 1e-6)) << second->get_position().x;
    EXPECT_DOUBLE_EQ(second->error_flash_time, 0.0);
    EXPECT_EQ(second->text_backing->get_color().a, 0.0);
    EXPECT_EQ(board->next_expected_word_index(), 0);
    // The next word piece shows the blue backing of the expected word.
    EXPECT_EQ(piece_with_id(0)->text_backing->get_color(), eng::Color(0.03, 0.42, 1.0, 0.82));
}

TEST_F(PuzzleBoardTest, ReadingOverlayCountsWordsAndRunsTheCompletion) {
    add_progress_label();
    mount_board();
    build(12, {"We", "read", "books"});
    ASSERT_NE(board->reading_overlay_panel(), nullptr);
    EXPECT_EQ(progress->get_text(), "Read 0 / 3");
    QBKPuzzlePiece* first = piece_with_id(0);
    drag_piece_to(first, first->home_pos);
    EXPECT_EQ(progress->get_text(), "Read 1 / 3");
    EXPECT_EQ(board->reading_overlay_label()->get_text(), "Word 1 / 3: We");
    EXPECT_TRUE(board->reading_overlay_panel()->is_visible());

    solve_all();
    // Completion: fade 0.18, three words of 0.22, the whole sentence 1.2, hold 2.0, fade 0.2.
    EXPECT_EQ(board->reading_overlay_label()->get_text(), "");
    // This is 0.79 s in. The third word comes at 0.18 + 0.44 = 0.62 s and its share ends at 0.84
    // s, so the text already holds all three words.
    loop.advance_seconds(0.18 + 0.22 * 3 - 0.05);
    EXPECT_EQ(board->reading_overlay_label()->get_text(), "We read books");
    EXPECT_EQ(progress->get_text(), "Read 3 / 3");
    // Now 2.09 s in, just past the end of the whole sentence at 0.84 + 1.2 = 2.04 s, and inside
    // the hold.
    loop.advance_seconds(1.2 + 0.1);
    EXPECT_EQ(progress->get_text(), "Sentence complete");
    EXPECT_TRUE(board->reading_overlay_panel()->is_visible());
    // Now 4.39 s in. The hold ends at 4.04 s and the fade at 4.24 s, so the panel must be gone.
    loop.advance_seconds(2.0 + 0.2 + 0.1);
    EXPECT_FALSE(board->reading_overlay_panel()->is_visible());
    EXPECT_TRUE(board->reading_completed());
}

TEST_F(PuzzleBoardTest, WordOverlayFadesInHoldsAndFadesOut) {
    mount_board();
    build(12, {"We", "read", "books"});
    QBKPuzzlePiece* first = piece_with_id(0);
    drag_piece_to(first, first->home_pos);  // its overlay appeared at most 0.02 s ago
    eng::Panel* panel = board->reading_overlay_panel();
    ASSERT_TRUE(panel->is_visible());
    loop.advance_seconds(0.2);  // faded in over 0.18 s
    EXPECT_NEAR(panel->get_modulate().a, 0.97, 1e-9);
    // The hold counts from the appearance, not from the end of the fade-in. The clock is now at
    // 0.9 to 0.92 s, where the fade-out is only beginning, so the test asks for visibility and not
    // for an alpha value.
    loop.advance_seconds(0.7);  // the hold of 0.9 s, then a fade of 0.22 s
    EXPECT_TRUE(panel->is_visible());
    // At 1.15 s or a little later the fade-out, due to end at 0.9 + 0.22 = 1.12 s, is over.
    loop.advance_seconds(0.25);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_NEAR(panel->get_modulate().a, 0.0, 1e-9);
}

TEST_F(PuzzleBoardTest, ResetSendsPiecesToThePoolAndEndsTheirMotions) {
    mount_board();
    build(12, kWords);
    QBKPuzzlePiece* second = piece_with_id(1);
    drag_piece_to(second, second->home_pos);  // rejected: its shake and return are running
    ASSERT_GT(second->live_tween_count(), 0);
    // The pointer to the second piece is still used after this, because the node moves to the pool
    // instead of being destroyed. Its tweens must end here, or they would go on moving the node in
    // its next puzzle.
    board->reset();
    EXPECT_TRUE(board->pieces.empty());
    EXPECT_EQ(board->pieces_root()->get_child_count(), 0);
    EXPECT_EQ(second->live_tween_count(), 0);
    EXPECT_EQ(second->get_parent(), nullptr);
    EXPECT_FALSE(second->locked);

    // The reused node is not moved by what its last use had started.
    board->qbk_force_payload_signature_reset();
    board->build_puzzle();
    std::map<QBKPuzzlePiece*, eng::Vector2> placed;
    for (const auto& piece : board->pieces) placed[piece.get()] = piece->get_position();
    // As long as the wait in which a rejected piece returns to its place, so a surviving motion
    // would have shifted a piece by now.
    loop.advance_seconds(0.5);
    for (const auto& [piece, position] : placed) EXPECT_EQ(piece->get_position(), position) << piece->get_name();
}

TEST_F(PuzzleBoardTest, HardWorldResetForgetsThePuzzleButKeepsTheLastPath) {
    mount_board();
    build(12, kWords);
    // Read before the reset, which clears the texture, sentence and payload but must leave this
    // path readable.
    const std::string path = board->get_current_image_path();
    board->qbk_hard_world_reset_aaa("return_home");
    EXPECT_TRUE(board->pieces.empty());
    EXPECT_FALSE(board->puzzle_texture);
    EXPECT_TRUE(board->educational_sentence.empty());
    EXPECT_TRUE(board->qbk_generated_payload.empty());
    EXPECT_FALSE(board->is_visible());
    EXPECT_EQ(board->get_current_image_path(), path);
}

// A path that is refused does not end the search: with "/etc/passwd" under image_path the board
// goes on to photo_path. Climbing out with ".." is refused as well, and a path under an unknown
// key is ignored.
TEST_F(PuzzleBoardTest, PayloadPicturePathsStayInsideTheirRoots) {
    mount_board();
    const std::string packaged = "res://assets/backgrounds/puzzle/opening_a_apple.jpg";
    struct Case { eng::Dictionary payload; std::string expected; };
    const Case cases[] = {
        {{{"photo_path", packaged}}, packaged},
        {{{"image_path", "/etc/passwd"}, {"photo_path", packaged}}, packaged},
        {{{"image_path", "res://../../etc/passwd"}}, ""},
        {{{"image_path", "MATCHED_VISUAL_CARD:apple"}, {"last_image_path", packaged}}, packaged},
        {{{"not_a_picture_key", packaged}}, ""},
    };
    for (const Case& c : cases) {
        // All three fields are emptied for each case. Otherwise the packaged path from the second
        // case would still be there when the third expects an empty one.
        board->current_image_path = board->source_image_path = board->image_path = "";
        board->set_generated_payload(c.payload);
        EXPECT_EQ(board->current_image_path, c.expected);
    }
}

TEST_F(PuzzleBoardTest, PayloadIntakeSignatureAndVisualWorld) {
    mount_board();
    const std::uint64_t revision = board->payload_revision();
    // The empty generated_sentence_text must not win over sentence_text, and the category
    // simple_animals has to come out as the world key animals.
    board->set_generated_payload(eng::Dictionary{{"generated_sentence_text", ""},
                                                 {"sentence_text", "Birds fly"},
                                                 {"category", "simple_animals"},
                                                 {"image_path", "res://assets/backgrounds/puzzle/bird.jpg"}});
    EXPECT_GT(board->payload_revision(), revision);
    EXPECT_EQ(board->educational_sentence, "Birds fly");
    EXPECT_EQ(board->_qbk_active_visual_world_key_aaa(), "animals");
    EXPECT_TRUE(board->_qbk_is_head_safe_visual_world_aaa());
    const std::string signature = board->_qbk_payload_signature_text();
    // Six bars separate seven fields, so adding a field to the signature changes this number. The
    // sentence is then looked for with a bar on both sides, which makes it a whole inner field.
    EXPECT_EQ(std::count(signature.begin(), signature.end(), '|'), 6);
    EXPECT_NE(signature.find("|Birds fly|"), std::string::npos);
}

TEST_F(PuzzleBoardTest, ReferencePreviewZoomsWithAClick) {
    mount_board();
    eng::TextureRect* preview = board->reference_preview();
    ASSERT_NE(preview, nullptr);
    const eng::Vector2 small = preview->get_size();
    // On this screen the share of the width decides: 1920 * 0.15 = 288 is under the limit of 320.
    // The left edge below is then 1920 - 442 - 288 - 18 = 1172.
    EXPECT_DOUBLE_EQ(small.x, std::min(320.0, 1920 * 0.15));
    // Small place: left of the drawer strip, below the top margin.
    EXPECT_DOUBLE_EQ(preview->get_position().x, 1920 - 442 - small.x - 18);
    EXPECT_DOUBLE_EQ(preview->get_position().y, 140);
    for (const auto& piece : board->pieces) piece->hide();  // loose pieces may lie over it
    // Mouse events carry canvas positions, so the centre is taken from the preview's own space
    // through its global transform.
    const eng::Vector2 centre = preview->get_global_transform_with_canvas().xform(small / 2.0);
    send(eng::InputEventMouseButton::make(centre, eng::MouseButton::Left, true));
    send(eng::InputEventMouseButton::make(centre, eng::MouseButton::Left, false));
    EXPECT_TRUE(board->is_preview_zoomed());
    EXPECT_DOUBLE_EQ(preview->get_size().x, 1920 * 0.56);
}

}  // namespace
}  // namespace board_test
