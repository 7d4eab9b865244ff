// The replay mini-puzzle: its piece sizes at the page sizes, the scramble
// that every replay of the same puzzle starts from, and dragging pieces home.
#include <gtest/gtest.h>

#include "engine/input/pointer_events.h"
#include "engine/ui/label.h"
#include "game/review/review_replay.h"
#include "tests/game/review/review_fixture.h"

namespace {

using game::review::replay_geometry;

// Tests the replay in two layers. The ReplayLayout tests call the pure size and scramble functions
// with fixed numbers; the ReplayBoard tests build a real board on the headless loop and send mouse
// events straight to its pieces. Both layers share the order that seed 1 gives, so a change to the
// scramble also moves the slots and z indexes expected in the board tests.
TEST(ReplayLayout, PiecesFitTheBoardAtEachPageSize) {
    struct Case {
        eng::Vector2 viewport, picture, preview, piece, start;
    };
    // The pieces form a centred grid of 4 columns and 3 rows. In the first case the board is 683 x
    // 216.8 and a piece 63 x 47, so the start is (683 - 252) / 2 = 215.5 and (216.8 - 141) / 2 =
    // 37.9.
    const std::vector<Case> cases = {
        {{1366, 768}, {1920, 1080}, {683, 340}, {63, 47}, {215.5, 37.9}},
        {{720, 1280}, {1920, 1080}, {619.2, 340}, {63, 47}, {183.6, 37.9}},
        {{1366, 768}, {1024, 1024}, {683, 340}, {49, 66}, {243.5, 9.4}},
    };
    for (const Case& c : cases) {
        const eng::Vector2 preview = game::review::replay_preview_size(c.viewport);
        EXPECT_NEAR(preview.x, c.preview.x, 1e-9);
        EXPECT_NEAR(preview.y, c.preview.y, 1e-9);
        const eng::Vector2 board = game::review::replay_board_size({preview.x, preview.y * 0.72});
        const auto geometry = replay_geometry(board, c.picture);
        EXPECT_EQ(geometry.piece_size.x, c.piece.x);
        EXPECT_EQ(geometry.piece_size.y, c.piece.y);
        EXPECT_NEAR(geometry.start.x, c.start.x, 1e-6);
        EXPECT_NEAR(geometry.start.y, c.start.y, 1e-6);
    }
    // This equals 0.42 times the piece width of 63.
    EXPECT_NEAR(replay_geometry({683, 216.8}, {1920, 1080}).snap_distance, 26.46, 1e-9);

    // A phone column narrower than the smallest picture (520 x 292.5) shrinks it, keeping its shape.
    const eng::Vector2 narrow = game::review::replay_preview_size({390, 844}, 332);
    EXPECT_NEAR(narrow.x, 332, 1e-9);
    EXPECT_NEAR(narrow.y, 292.5 * 332 / 520, 1e-9);
    // An available width above the normal preview width changes nothing.
    EXPECT_EQ(game::review::replay_preview_size({1366, 768}, 1438), eng::Vector2(683, 340));
}

TEST(ReplayLayout, ScrambleIsDeterministicAndNeverTheIdentity) {
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    game::review::replay_scramble(order, 1);
    // Entry i is the piece that starts in slot i, so piece 8 starts in slot 1. Single pieces may
    // stay put, as piece 0 does; it is the fully solved order that must not come out.
    EXPECT_EQ(order, (std::vector<int>{0, 8, 6, 9, 10, 11, 2, 3, 7, 5, 4, 1}));
    // With two pieces the swap is the one order that is not solved, so each seed must give it,
    // including negative seeds and both ends of the 64-bit range.
    for (std::int64_t seed : {std::int64_t(0), std::int64_t(7), std::int64_t(-9), INT64_MAX, INT64_MIN}) {
        std::vector<int> a{0, 1}, b{0, 1};
        game::review::replay_scramble(a, seed);
        game::review::replay_scramble(b, seed);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, (std::vector<int>{1, 0}));
    }
    // One piece has no other order, so the scramble must return it unchanged.
    std::vector<int> single{0};
    game::review::replay_scramble(single, 3);
    EXPECT_EQ(single, std::vector<int>{0});
}

class ReplayBoard : public ::testing::Test {
protected:
    // Declared before the replay, so the tree and loop are destroyed after it.
    review_test::ReviewFixture fixture;
    game::review::ReviewReplay replay;
    eng::Control* panel = new eng::Control();
    eng::Control* board = new eng::Control();
    eng::Label* status = new eng::Label();

    void SetUp() override {
        fixture.host.root->add_child(panel);
        panel->add_child(status);
        panel->add_child(board);
        replay.attach(panel, board, status);
        // The height is the 340 preview height times 0.72, and the 1 leads to the order pinned for
        // seed 1 above.
        replay.build(review_test::make_picture(1920, 1080), 1, {683, 244.8});
        fixture.loop.step();
    }

    void press(int p, bool pressed, eng::MouseButton button = eng::MouseButton::Left) {
        auto event = eng::InputEventMouseButton::make({}, button, pressed);
        replay.piece(p)->deliver_gui_input(*event);
    }
    void move(int p, eng::Vector2 by) {
        auto event = eng::InputEventMouseMotion::make({}, by);
        replay.piece(p)->deliver_gui_input(*event);
    }
    // Drags piece p so it ends `offset` away from its home slot.
    void drop_near_home(int p, eng::Vector2 offset) {
        press(p, true);
        // Motion is relative, so the piece's current position is subtracted; this also works for a
        // piece left lying anywhere by an earlier miss.
        move(p, replay.geometry().slots[std::size_t(p)] + offset - replay.piece(p)->get_position());
        press(p, false);
    }
};

TEST_F(ReplayBoard, PiecesStartScrambledAndSnapHomeWithinTheDistance) {
    EXPECT_EQ(board->get_children().size(), 24u);
    EXPECT_EQ(status->get_text(), "Drag Review Puzzle pieces to their places • 0/12");
    EXPECT_EQ(replay.piece(8)->get_position(), replay.geometry().slots[1]);
    EXPECT_EQ(replay.piece(8)->get_name(), "ReviewDragPiece_08");
    EXPECT_EQ(replay.locked_count(), 0);  // piece 0 starts home but is not locked

    const double snap = replay.geometry().snap_distance;
    // One unit too far: the piece stays loose and flashes red, and the tint is back to normal
    // after 0.2 seconds.
    drop_near_home(8, {snap + 1, 0});
    EXPECT_EQ(status->get_text(), "Move each piece onto its matching place.");
    EXPECT_EQ(replay.piece(8)->get_self_modulate(), eng::Color(1.0, 0.42, 0.42, 1.0));
    fixture.loop.advance_seconds(0.2);
    EXPECT_EQ(replay.piece(8)->get_self_modulate(), eng::Color(0.94, 0.94, 0.94, 1.0));

    // A drop at exactly the snap distance still counts as home.
    drop_near_home(8, {snap, 0});
    EXPECT_EQ(replay.piece(8)->get_position(), replay.geometry().slots[8]);
    EXPECT_EQ(replay.piece(8)->get_z_index(), 108);
    EXPECT_EQ(status->get_text(), "Drag Review Puzzle pieces to their places • 1/12");

    // Other buttons and a locked piece are ignored.
    press(3, true, eng::MouseButton::Right);
    // Piece 3 sits at index 7 of the scrambled order, and the right button must not raise it.
    EXPECT_EQ(replay.piece(3)->get_z_index(), 20 + 7);
    drop_near_home(8, {200, 0});
    EXPECT_EQ(replay.piece(8)->get_position(), replay.geometry().slots[8]);
}

TEST_F(ReplayBoard, SolvingAllPiecesAndRebuildingStartsOver) {
    // Piece 0 already lies in its slot, but it takes a press and release to lock it and be
    // counted.
    for (int p = 0; p < 12; ++p) drop_near_home(p, {0, 0});
    EXPECT_EQ(status->get_text(), "Review puzzle solved again. Learning replay only.");
    EXPECT_EQ(replay.piece(5)->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);

    replay.build(review_test::make_picture(1920, 1080), 1, {683, 244.8});
    // The old nodes need this step to go away; without it they could be counted along with the new
    // ones.
    fixture.loop.step();
    EXPECT_EQ(board->get_children().size(), 24u);  // the first build's nodes are gone
    EXPECT_EQ(status->get_text(), "Drag Review Puzzle pieces to their places • 0/12");
    EXPECT_EQ(replay.piece(1)->get_position(), replay.geometry().slots[11]);
}

}  // namespace
