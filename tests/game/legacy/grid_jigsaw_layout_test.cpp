/*
 * Checks the arithmetic of a grid jigsaw without any scene: how a picture is cut and fitted into a
 * frame, how pieces are scattered, and when a dropped piece snaps. The layout gives each piece a
 * target; scattering assigns shuffled cell numbers and start positions; the snap decision compares
 * a drop with the target first and with locked neighbours second. Random parts use a fixed seed,
 * so results repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/legacy/grid_jigsaw_layout.h"

namespace game::legacy {
namespace {

TEST(GridJigsawLayout, GridByGroupAndCellsCentredInTheFrame) {
    const GridLayout adult = grid_layout_for({1000, 800}, {896, 446.4}, false);
    EXPECT_EQ(adult.piece_count(), 25);
    // The tighter side decides: 896/1000 is 0.896 but 446.4/800 is 0.558. The picture is then 558
    // wide, leaving (896 - 558) / 2 = 169 on the left and nothing above.
    EXPECT_NEAR(adult.scale, 0.558, 1e-9);
    EXPECT_DOUBLE_EQ(adult.cell.x, 200);
    EXPECT_DOUBLE_EQ(adult.cell.y, 160);
    EXPECT_NEAR(adult.drawn_cell.x, 111.6, 1e-9);
    EXPECT_NEAR(adult.drawn_cell.y, 89.28, 1e-9);
    EXPECT_NEAR(adult.origin.x, 169, 1e-9);
    EXPECT_NEAR(adult.origin.y, 0, 1e-9);
    ASSERT_EQ(adult.targets.size(), 25u);
    EXPECT_NEAR(adult.targets[7].x, 169 + 2 * 111.6, 1e-9);  // column 2, row 1
    EXPECT_NEAR(adult.targets[7].y, 89.28, 1e-9);
    // Source regions are in unscaled picture pixels: column 2 at 2 * 200, row 1 at 1 * 160.
    EXPECT_EQ(adult.source_region(7), eng::Rect2(400, 160, 200, 160));

    const GridLayout kid = grid_layout_for({1000, 800}, {896, 446.4}, true);
    // Packs both numbers into one check: 5 columns and 4 rows.
    EXPECT_EQ(kid.cols * 10 + kid.rows, 54);
}

TEST(GridJigsawLayout, SmallPictureIsNeverEnlarged) {
    const GridLayout grey = grid_layout_for({8, 8}, {896, 446.4}, true);
    EXPECT_DOUBLE_EQ(grey.scale, 1.0);
    EXPECT_DOUBLE_EQ(grey.drawn_cell.x, 1.6);
    EXPECT_DOUBLE_EQ(grey.drawn_cell.y, 2.0);
    EXPECT_DOUBLE_EQ(grid_layout_for({8, 8}, {896, 446.4}, false).drawn_cell.y, 1.6);
}

TEST(GridJigsawLayout, ScatterShufflesEveryCellIntoTheSpawnArea) {
    eng::Rng rng(7);
    const std::vector<ScatteredPiece> pieces = scatter_pieces(25, {1280, 720}, rng);
    std::set<int> cells;
    bool shuffled = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        cells.insert(pieces[i].cell_number);
        shuffled |= pieces[i].cell_number != int(i);
        EXPECT_GE(pieces[i].position.x, 60);
        EXPECT_LE(pieces[i].position.x, 1100);
        EXPECT_GE(pieces[i].position.y, 110);
        EXPECT_LE(pieces[i].position.y, 540);
    }
    // 25 distinct numbers among 25 pieces mean that no cell was dealt twice.
    EXPECT_EQ(cells.size(), 25u);
    EXPECT_TRUE(shuffled);
    eng::Rng same(7);
    EXPECT_EQ(scatter_pieces(25, {1280, 720}, same)[3].cell_number, pieces[3].cell_number);
}

TEST(GridJigsawLayout, SnapByTargetThenByLockedNeighbour) {
    const eng::Vector2 frame(192, 165);
    const eng::Vector2 home(100, 50);
    const eng::Vector2 target = frame + home;
    // The target is (292, 215), and 34 is still on it. A neighbour implies a spot of its own: its
    // position plus the difference of the two homes. With the neighbour shifted by 100 that is
    // (192, 215), where 28 off passes and 28.5 does not. In the last case the first neighbour does
    // not fit, so the second must still be tried.
    const struct {
        eng::Vector2 position;
        std::vector<LockedNeighbour> locked;
        SnapResult expected;
    } cases[] = {
        {target + eng::Vector2(34, 0), {}, SnapResult::OnTarget},
        {target + eng::Vector2(34.01, 0), {}, SnapResult::WrongDrop},
        {target + eng::Vector2(34.01, 0), {{{0, 50}, frame + eng::Vector2(0, 50)}}, SnapResult::WrongDrop},
        // the neighbour locked in a frame 100 further left than now
        {target + eng::Vector2(-100 + 28, 0), {{{0, 50}, frame + eng::Vector2(-100, 50)}}, SnapResult::ByNeighbour},
        {target + eng::Vector2(-100 + 28.5, 0), {{{0, 50}, frame + eng::Vector2(-100, 50)}}, SnapResult::WrongDrop},
        {target + eng::Vector2(-100, 0), {{{300, 300}, {0, 0}}, {{0, 50}, frame + eng::Vector2(-100, 50)}},
         SnapResult::ByNeighbour},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decide_snap(c.position, home, frame, c.locked), c.expected) << c.position.x;
    }
}

}  // namespace
}  // namespace game::legacy
