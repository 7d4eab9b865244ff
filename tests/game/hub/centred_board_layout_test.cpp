// The centred board layout on a board that declares its geometry: the
// picture and tray placed from the window, and an existing puzzle moved by
// the same amounts (locked pieces with the picture, loose ones with the tray).
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

class GeometryBoard : public eng::Node2D {
    ENG_CLASS(GeometryBoard, eng::Node2D)

public:
    eng::Vector2 board_top_left{100, 100}, shuffle_area_pos{100, 500}, shuffle_area_size{10, 10};

private:
    static void bind_members(eng::ClassInfo& c) {
        c.property("board_top_left", &GeometryBoard::board_top_left);
        c.property("shuffle_area_pos", &GeometryBoard::shuffle_area_pos);
        c.property("shuffle_area_size", &GeometryBoard::shuffle_area_size);
    }
};

void expect_vec(eng::Vector2 seen, eng::Vector2 want, const char* what) {
    EXPECT_NEAR(seen.x, want.x, 1e-6) << what;
    EXPECT_NEAR(seen.y, want.y, 1e-6) << what;
}

using CentredBoard = HubFixture;

TEST_F(CentredBoard, PictureAndTrayAreCentredFromTheWindow) {
    start_on_hub();
    auto* board = new GeometryBoard();  // no texture (1040 x 992) and no grid (6 x 4)
    controller->add_child(board);
    struct Case {
        eng::Vector2i window;
        double scale, tray_top;
    };
    // The picture fills 52 % of the height between the 150 px band and the
    // 70 px margin, at most 0.42 of the texture; the tray of 6 x 4 cells with
    // 10 px gaps goes 18 px below it, pulled up to end 70 px above the bottom
    // but never nearer than 8 px to the picture.
    const double full = 0.42;
    for (const Case& c : {Case{{1280, 720}, 0.52 * 500 / 992, 150 + 0.52 * 500 + 8},
                          Case{{1080, 1920}, full, 150 + 992 * full + 18},
                          Case{{1280, 1092}, full, 1092 - 70 - (992 * full + 30)}}) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(c.window);
        loop.step();
        controller->_qbk_apply_centered_puzzle_layout(board);
        const eng::Vector2 picture = eng::Vector2(1040, 992) * c.scale;
        const eng::Vector2 tray{picture.x + 5 * 10, picture.y + 3 * 10};
        expect_vec(board->board_top_left, {(c.window.x - picture.x) / 2, 150}, "picture");
        expect_vec(board->shuffle_area_size, tray, "tray size");
        expect_vec(board->shuffle_area_pos, {(c.window.x - tray.x) / 2, c.tray_top}, "tray place");
    }
    auto* plain = new eng::Node2D();  // declares none of the geometry: left alone
    controller->add_child(plain);
    controller->_qbk_apply_centered_puzzle_layout(plain);
    controller->_qbk_apply_centered_puzzle_layout(nullptr);
}

TEST_F(CentredBoard, AnExistingPuzzleMovesWithItsPictureAndTray) {
    start_on_hub();
    auto* board = new GeometryBoard();
    controller->add_child(board);
    auto* targets = new eng::Node2D();
    targets->set_name("TargetsLayer");
    auto* pieces = new eng::Node2D();
    pieces->set_name("PiecesLayer");
    board->add_child(targets);
    board->add_child(pieces);
    auto* target = new eng::Node2D();
    target->set_position({10, 10});
    targets->add_child(target);
    auto* locked = new eng::Node2D();
    locked->set_position({20, 20});
    locked->set_meta("locked", true);
    locked->set_meta("target_pos", eng::Vector2(20, 20));
    auto* loose = new eng::Node2D();
    loose->set_position({30, 600});
    pieces->add_child(locked);
    pieces->add_child(loose);
    const eng::Vector2 picture_before = board->board_top_left, tray_before = board->shuffle_area_pos;
    controller->_qbk_recenter_existing_puzzle(board);
    const eng::Vector2 picture_move = board->board_top_left - picture_before;
    const eng::Vector2 tray_move = board->shuffle_area_pos - tray_before;
    ASSERT_NE(picture_move, tray_move);
    expect_vec(target->get_position(), eng::Vector2(10, 10) + picture_move, "target");
    expect_vec(locked->get_position(), eng::Vector2(20, 20) + picture_move, "locked piece");
    expect_vec(locked->get_meta("target_pos").as_vector2(), eng::Vector2(20, 20) + picture_move, "its target");
    expect_vec(loose->get_position(), eng::Vector2(30, 600) + tray_move, "loose piece");
    // A second run finds the layout in place and moves nothing.
    controller->_qbk_recenter_existing_puzzle(board);
    expect_vec(loose->get_position(), eng::Vector2(30, 600) + tray_move, "loose piece again");
}

}  // namespace
}  // namespace hub_test
