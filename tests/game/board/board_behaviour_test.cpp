/*
 * Drives a mounted puzzle board with pointer events and frame steps, then checks where its pieces
 * end up and which state, textures and pooled nodes remain. A test mounts the board first, since
 * the other helpers work through the pointer that mounting sets, then changes switches and builds
 * a puzzle. Every event sent also runs one frame, so glides, shakes and glows are already under
 * way when the next line looks at them. Tests that need such a half-way state send the events
 * themselves or look right after a drag, and the others let time pass first.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "tests/game/board/board_fixture.h"

namespace board_test {
namespace {

// A home controller stand-in that records what the board tells it.
class FakeController : public eng::Node {
    ENG_CLASS(FakeController, eng::Node)

    eng::Dictionary registered;
    int wrong_actions = 0;

private:
    // The hooks are bound by name, so the board can call them without knowing this type. The first
    // keeps just the latest payload, the second counts its calls.
    static void bind_members(eng::ClassInfo& c) {
        c.method("qbk_register_active_puzzle_payload_aaa",
                 [](FakeController& f, const eng::Dictionary& payload) { f.registered = payload; }, {"payload"});
        c.method("aaa_register_wrong_action", [](FakeController& f) { ++f.wrong_actions; });
    }
};

class BoardBehaviourTest : public BoardFixture {};

// In a 12-piece build ids 0 and 1 carry the first two words, while ids such as 10 and 11 carry
// none. Words lock in order, so id 0 can lock at once and id 1 is rejected until then.
const std::vector<std::string> kWords{"Ants", "carry", "leaves"};

TEST_F(BoardBehaviourTest, TouchDragLocksLikeTheMouse) {
    mount_board();
    build(12, kWords);
    QBKPuzzlePiece* first = piece_with_id(0);
    // Loose pieces may overlap, and the press must hit this one; tests that bypass drag_piece_to
    // have to raise the piece themselves.
    first->set_z_index(eng::CanvasItem::kZMax);
    const eng::Vector2 grab = first->get_size() / 2.0;
    const eng::Vector2 start = screen_of(first, grab);
    // The grab point is the middle of the piece, so its corner lands (30, 20) from home, about 36
    // units away. That is near enough to lock but far enough to leave a visible glide.
    const eng::Vector2 end = first->home_pos + grab + eng::Vector2(30, 20);
    // Press, drag and release carry the same number, 3, so that the board takes them as one touch.
    send(eng::InputEventScreenTouch::make(start, true, 3));
    EXPECT_TRUE(board->is_dragging());
    send(eng::InputEventScreenDrag::make(end, end - start, 3));
    EXPECT_TRUE(first->get_position().is_equal_approx(end - grab, 1e-6));
    send(eng::InputEventScreenTouch::make(end, false, 3));
    EXPECT_TRUE(first->locked);
    EXPECT_FALSE(board->is_dragging());
    // The lock glides home in 0.055 s with a cubic ease-out.
    EXPECT_FALSE(first->get_position().is_equal_approx(first->home_pos, 1e-6));
    // Just over the 0.055 s glide, after which the piece must sit on its home almost exactly.
    loop.advance_seconds(0.06);
    EXPECT_TRUE(first->get_position().is_equal_approx(first->home_pos, 1e-9));
}

TEST_F(BoardBehaviourTest, ResetDuringALockGlideStopsItsEndStep) {
    mount_board();
    build(12, kWords);
    QBKPuzzlePiece* first = piece_with_id(0);
    first->set_z_index(eng::CanvasItem::kZMax);
    const eng::Vector2 grab = first->get_size() / 2.0;
    const eng::Vector2 start = screen_of(first, grab);
    const eng::Vector2 end = first->home_pos + grab;
    send(eng::InputEventMouseButton::make(start, eng::MouseButton::Left, true));
    send(eng::InputEventMouseMotion::make(end, end - start, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
    send(eng::InputEventMouseButton::make(end, eng::MouseButton::Left, false));
    ASSERT_TRUE(first->locked);
    // Only the frame of the release has run, so the glide is still alive when the reset comes.
    board->reset();
    // Several times the length of the glide: an end step that survived the reset would have run by
    // now and would show in the checks below.
    loop.advance_seconds(0.2);
    EXPECT_EQ(board->next_expected_word_index(), 0);
    EXPECT_FALSE(first->locked);
    EXPECT_EQ(first->live_tween_count(), 0);
    EXPECT_FALSE(board->reading_overlay_panel()->is_visible());
}

TEST_F(BoardBehaviourTest, MissNearTheBoardCentreIsPushedAway) {
    mount_board();
    // Switched off so that the distance measured below comes from the push alone.
    board->qbk_anti_trap_half_visible_enabled_aaa = false;
    build(12, kWords);
    const eng::Vector2 centre = board->board_top_left + board->get_board_draw_size() / 2.0;
    QBKPuzzlePiece* first = piece_with_id(0);
    // Level with the centre, so the push runs purely along x. At 90, half the radius, its strength
    // is (160 + 40) / 2 = 100, which leaves the corner 190 right of the centre.
    const eng::Vector2 drop = centre + eng::Vector2(90, 0);
    // Piece 0 is the next word and would lock if dropped within snap distance of its home, and
    // then no push could be seen.
    ASSERT_GT(drop.distance_to(first->home_pos), board->drag_distances.snap_dist_target);
    drag_piece_to(first, drop);
    EXPECT_FALSE(first->locked);
    // Half the push radius from the source: half-way between 160 and 40.
    EXPECT_TRUE(first->get_position().is_equal_approx(drop + eng::Vector2(100, 0), 1e-6))
        << first->get_position().x << ", " << first->get_position().y;
}

TEST_F(BoardBehaviourTest, ReleasedPieceIsMovedOffAPieceItCovers) {
    mount_board();
    board->drag_distances.repulse_radius = 0.0;  // no push, only the separation
    build(12, kWords);
    QBKPuzzlePiece* resting = piece_with_id(10);
    QBKPuzzlePiece* released = piece_with_id(11);  // odd id: the first pass moves it left
    const eng::Vector2 spot(300, 300);
    resting->set_position(spot);
    released->set_position({1500, 900});  // whole numbers: the drop lands exactly on the spot
    drag_piece_to(released, spot);
    EXPECT_FALSE(released->locked);
    EXPECT_EQ(resting->get_position(), spot);
    // The gap is half the narrower width plus 12. With pieces 200 wide, for example, the released
    // one would move 112 left, to x = 188. The resting piece and the height must not change.
    const double need = std::min(resting->get_size().x, released->get_size().x) * 0.5 + 12.0;
    EXPECT_NEAR(released->get_position().x, spot.x - need, 1e-6);
    EXPECT_NEAR(released->get_position().y, spot.y, 1e-6);
}

TEST_F(BoardBehaviourTest, GrabbingARejectedPieceAgainStopsItsWayBack) {
    mount_board();
    board->qbk_anti_trap_half_visible_enabled_aaa = false;
    build(12, kWords);
    QBKPuzzlePiece* second = piece_with_id(1);
    const eng::Vector2 spawn = second->get_position();
    drag_piece_to(second, second->home_pos);  // rejected: it shakes, then heads back to its spawn point
    ASSERT_FALSE(second->locked);
    // Without a running tween at this point the second grab would have nothing to stop, and the
    // test would pass without proving anything.
    ASSERT_GT(second->live_tween_count(), 0);
    // Caught again while it still shakes and carried elsewhere, it stays where it is put.
    const eng::Vector2 spot(1500, 300);
    // The spot must be well away from the spawn point, or a piece that still went back there could
    // pass for one that stayed.
    ASSERT_GT(spot.distance_to(spawn), 100.0);
    drag_piece_to(second, spot);
    loop.advance_seconds(0.5);
    EXPECT_TRUE(second->get_position().is_equal_approx(spot, 1e-6))
        << second->get_position().x << ", " << second->get_position().y;
}

TEST_F(BoardBehaviourTest, OpeningSetPicturesGlowBrieflyWhenTouched) {
    mount_board();
    const eng::Color white(1, 1, 1, 1);
    const eng::Color glow(1.28, 1.22, 1.05, 1.0);
    for (const char* picture : {"opening_a_apple.jpg", "puzzle01.jpg"}) {
        // The picture's file name alone decides whether a press makes the piece glow.
        const bool opening_set = std::string(picture).starts_with("opening_a");
        board->set_generated_payload(eng::Dictionary{{"sentence_text", ""},
                                                     {"image_path", std::string("res://assets/backgrounds/puzzle/") + picture}});
        board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 12}}, false);
        board->build_puzzle();
        loop.step();
        QBKPuzzlePiece* piece = piece_with_id(5);
        piece->set_z_index(eng::CanvasItem::kZMax);
        eng::Vector2 at = screen_of(piece, piece->get_size() / 2.0);
        send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, true));
        // Both sides are true or false together: an opening picture must have left white, and the
        // other one must still be white.
        EXPECT_EQ(piece->get_modulate() == white, !opening_set) << picture;
        send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, false));
        loop.advance_seconds(0.1);
        // A second press while it glows starts over from the tint before the first.
        at = screen_of(piece, piece->get_size() / 2.0);  // the release may have pushed it aside
        send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, true));
        if (opening_set) {  // one frame of its 0.34 s way back has passed
            // Red has 0.28 to fall back to white and blue only 0.05, so blue gets the tighter
            // tolerance for the one frame that has passed.
            EXPECT_NEAR(piece->get_modulate().r, glow.r, 0.02);
            EXPECT_NEAR(piece->get_modulate().b, glow.b, 0.01);
        }
        send(eng::InputEventMouseButton::make(at, eng::MouseButton::Left, false));
        // Longer than the 0.34 s way back. Had the second press stored the half-faded tint as the
        // one to return to, the piece would not end on plain white.
        loop.advance_seconds(0.4);
        EXPECT_EQ(piece->get_modulate(), white) << picture;
    }
}

TEST_F(BoardBehaviourTest, PieceDroppedPastTheScreenEdgeComesBackOnScreen) {
    mount_board();
    build(12, kWords);
    const eng::Vector2 screen(1920, 1080);
    // The pointer may leave the window while it holds a piece.
    const eng::Vector2 drops[] = {{-700, 400}, {2600, 500}, {900, 1700}, {900, -500}, {-900, -900}};
    // The drops go past the left, right, bottom and top edges and past a corner, so each side is
    // tried alone and two are tried together.
    for (const eng::Vector2 drop : drops) {
        QBKPuzzlePiece* plain = piece_with_id(11);  // no word: it never goes back to its drag start
        drag_piece_to(plain, drop);
        ASSERT_FALSE(plain->locked);
        const eng::Rect2 rect(plain->get_position(), plain->get_size());
        EXPECT_GE(rect.position.x, 12.0) << drop.x << ", " << drop.y;
        // The top margin is larger than the 12 of the other sides: 0.45 * 132 = 59.4.
        EXPECT_GE(rect.position.y, 0.45 * 132.0) << drop.x << ", " << drop.y;
        EXPECT_LE(rect.end().x, screen.x - 12.0) << drop.x << ", " << drop.y;
        EXPECT_LE(rect.end().y, screen.y - 12.0) << drop.x << ", " << drop.y;
    }
    // A drop that stays on the screen is left where it landed.
    QBKPuzzlePiece* plain = piece_with_id(10);
    const eng::Vector2 inside(1500, 300);
    drag_piece_to(plain, inside);
    EXPECT_TRUE(plain->get_position().is_equal_approx(inside, 1e-6));
}

TEST_F(BoardBehaviourTest, VisualConfigTakesItsKeysAndRebuildsAtTheEndOfTheFrame) {
    mount_board();
    // This key works on its own, and its value "large" is stored under another name.
    board->qbk_apply_visual_config(eng::Dictionary{{"screen_size_mode", "large"}}, false);
    EXPECT_EQ(board->qbk_puzzle_size_mode, "auto_fullscreen");
    // With both keys present puzzle_size wins, and its value is trimmed and put in lower case.
    board->qbk_apply_visual_config(eng::Dictionary{{"size_mode", "small"}, {"puzzle_size", " Medium "}}, false);
    EXPECT_EQ(board->qbk_puzzle_size_mode, "medium");
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 48}, {"piece_style", " Rounded "}}, true);
    // The style's numbers change at once, while the new piece count waits for the rebuild at the
    // end of the frame.
    EXPECT_EQ(board->knobs.pad_src, 34);
    EXPECT_EQ(board->knobs.radius_src, 18);
    EXPECT_EQ(board->pieces.size(), 24u);  // not yet
    loop.step();
    EXPECT_EQ(board->pieces.size(), 48u);
}

TEST_F(BoardBehaviourTest, PiecesAreCutFromTheFullPictureFileNotTheHandedTexture) {
    mount_board();
    const std::string path = "res://assets/backgrounds/puzzle/opening_a_anchor.jpg";
    eng::Image small = eng::Image::create(640, 360);
    small.fill(eng::Color(1, 0, 0));
    const auto texture = eng::ImageTexture::create_from_image(small);
    // The path goes in before the texture, because setting the texture is what prepares the
    // picture, from the file the path names.
    board->set_current_image_path(path);
    board->set_puzzle_texture(texture);
    // The texture is 640 wide, so a width of 1280 proves that the pixels came from the file.
    EXPECT_EQ(board->prepared_picture().get_width(), 1280);
    const auto first = board->puzzle_texture;
    board->set_puzzle_texture(texture);  // the hand-off's second setter: fast reuse
    EXPECT_EQ(board->puzzle_texture, first);

    // A drawn card names no file: the texture's own pixels serve.
    board->set_current_image_path("PSYCHOLOGY_SIMILAR_CARD:calm:breathe");
    board->set_puzzle_texture(texture);
    EXPECT_EQ(board->prepared_picture().get_width(), 640);
    EXPECT_EQ(board->default_puzzle_image_path, "PSYCHOLOGY_SIMILAR_CARD:calm:breathe");
    // This kind of card name is not taken: the earlier one stays current.
    board->set_current_image_path("MATCHED_VISUAL_CARD:apple");
    EXPECT_EQ(board->get_current_image_path(), "PSYCHOLOGY_SIMILAR_CARD:calm:breathe");
    // An empty path empties the three fields and answers the last one taken.
    board->set_current_image_path("");
    EXPECT_TRUE(board->current_image_path.empty());
    EXPECT_EQ(board->get_current_image_path(), "PSYCHOLOGY_SIMILAR_CARD:calm:breathe");
}

TEST_F(BoardBehaviourTest, TopAnchorCropCutsOnlyTheBottom) {
    mount_board();
    board->qbk_top_anchor_source_crop_enabled_aaa = true;
    struct Case { int w, h, expected_h; };
    // The crop aims at 16:9: 1600 * 9 / 16 = 900, so 1200 rows are cut to 900. A picture of 800
    // rows is already lower than that and keeps them all.
    for (const Case& c : {Case{1600, 1200, 900}, Case{1600, 800, 800}}) {
        eng::Image picture = eng::Image::create(c.w, c.h);
        picture.fill_rect(eng::Rect2i(0, 0, c.w, 10), eng::Color(0, 1, 0));
        // No such file exists, so the texture's own pixels are used, and the name differs from
        // case to case.
        board->set_current_image_path("user://missing_" + std::to_string(c.h) + ".png");
        board->set_puzzle_texture(eng::ImageTexture::create_from_image(picture));
        EXPECT_EQ(board->prepared_picture().get_height(), c.expected_h);
        EXPECT_EQ(board->prepared_picture().get_pixel(5, 5), eng::Color(0, 1, 0));  // the top rows stay
    }
}

TEST_F(BoardBehaviourTest, RebuildOfTheSamePictureReusesTheCutPieces) {
    mount_board();
    build(24, kWords);
    std::map<int, eng::Ref<eng::Texture2D>> textures;
    // Stored by id, not by position, so the later comparison does not depend on the order of the
    // list. It compares references, so an equal but newly cut texture would fail.
    for (const auto& piece : board->pieces) textures[piece->piece_id] = piece->get_texture_normal();
    const std::size_t cached = board->piece_cache_size();
    EXPECT_EQ(cached, 24u);
    board->qbk_force_payload_signature_reset();
    board->build_puzzle();
    EXPECT_EQ(board->piece_cache_size(), cached);
    for (const auto& piece : board->pieces) EXPECT_EQ(piece->get_texture_normal(), textures[piece->piece_id]);
}

TEST_F(BoardBehaviourTest, PoolLimitsAndPoolingOff) {
    mount_board();
    // A limit of zero still keeps one node: of the 12 pieces one goes to the pool, and the same
    // holds for the targets.
    board->qbk_piece_node_pool_limit_aaa = 0;
    board->qbk_target_node_pool_limit_aaa = 0;
    build(12, kWords);
    board->reset();
    EXPECT_EQ(board->piece_pool_size(), 1u);
    EXPECT_EQ(board->target_pool_size(), 1u);
    // This one switch governs both pools, as the target pool ends empty as well.
    board->qbk_piece_node_pool_enabled_aaa = false;
    build(12, kWords);
    board->reset();
    EXPECT_EQ(board->piece_pool_size(), 0u);  // the one pooled node was taken, the rest freed
    EXPECT_EQ(board->target_pool_size(), 0u);
}

TEST_F(BoardBehaviourTest, RegistersThePayloadButWrongDropsReachNoHookInTheLiveLayout) {
    auto* controller = new FakeController();
    controller->set_name("StarlingmoorRoot");
    // Added before the board mounts, so that it is there to be found. It sits beside the board's
    // branch, not above it, yet the payload reaches it.
    tree.get_root()->add_child(controller);
    mount_board();
    build(12, kWords);
    EXPECT_EQ(controller->registered.get("sentence_text").as_string(), "Ants carry leaves");
    // The walk up from the board stops at StarlingmoorRuntimeRoot, which has no hook.
    QBKPuzzlePiece* second = piece_with_id(1);
    drag_piece_to(second, second->home_pos);
    EXPECT_FALSE(second->locked);
    // Stays zero although the drop was rejected, because the controller is not among the board's
    // ancestors.
    EXPECT_EQ(controller->wrong_actions, 0);
}

TEST_F(BoardBehaviourTest, PictureOnlyPuzzleLocksAnyPieceAndCompletesWithoutOverlay) {
    add_progress_label();
    mount_board();
    board->set_generated_payload(eng::Dictionary{{"sentence_text", ""}, {"word_tokens", eng::Array()}});
    // These fields are emptied as well as the payload, so that no words from an earlier puzzle are
    // left for the build to use.
    board->educational_sentence.clear();
    board->custom_piece_chunks = {};
    board->generated_word_tokens = {};
    board->qbk_apply_visual_config(eng::Dictionary{{"piece_count", 12}}, false);
    board->build_puzzle();
    loop.step();
    EXPECT_TRUE(board->sentence_words_in_order().empty());
    // The last piece goes first: without words there is no order to keep.
    QBKPuzzlePiece* last = piece_with_id(11);
    drag_piece_to(last, last->home_pos);
    EXPECT_TRUE(last->locked);
    // This drags piece 11 once more although it is locked; it must simply stay locked.
    solve_all();
    EXPECT_TRUE(board->reading_completed());
    EXPECT_EQ(progress->get_text(), "Read 0 / 0");
    EXPECT_FALSE(board->reading_overlay_panel()->is_visible());
}

TEST_F(BoardBehaviourTest, WordsWithoutLabelsStillBindTheOrder) {
    mount_board();
    // Set before the build, which then creates no labels but still gives the pieces their place in
    // the sentence.
    board->enable_piece_text = false;
    build(12, kWords);
    QBKPuzzlePiece* second = piece_with_id(1);
    EXPECT_EQ(second->text_label.get(), nullptr);
    EXPECT_EQ(second->piece_order_index, 1);
    drag_piece_to(second, second->home_pos);
    EXPECT_FALSE(second->locked);
}

}  // namespace
}  // namespace board_test
