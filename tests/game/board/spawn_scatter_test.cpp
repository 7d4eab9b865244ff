/*
 * Checks where loose pieces are laid out around the board before play. Each scatter test derives a
 * layout from a viewport, a picture and a piece count, using the layout functions in sequence,
 * then asks for a spawn plan and inspects its two zones, right of the board and below it, and its
 * points. The plan must be repeatable for equal input, fall back to covering the board when
 * neither zone is open, and stay left of the drawer's boundary.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/spawn_scatter.h"

namespace game::board {
namespace {

// The scatter's inputs as the board derives them from a fit.
struct ScatterCase {
    SpawnLayout layout;
    eng::Vector2 cell;  // drawn cell size
};

// The order matters: the grid is filled in first, the fit needs that grid, and the layout then
// copies from the fit and the tuned distances.
ScatterCase layout_for(eng::Vector2 viewport, eng::Vector2 picture, int piece_count) {
    const LayoutSettings settings;
    const DeviceProfile profile = make_device_profile(viewport, false, true);
    VisualChoice choice;
    choice.piece_count_mode = piece_count;
    Grid grid;
    KnobSize knobs;
    apply_grid_and_style(profile, settings, choice, grid, knobs);
    const auto fit = fit_board(profile, settings, choice, grid, false, picture);
    TouchDistances distances;
    apply_touch_tuning(profile, settings, distances);

    ScatterCase c;
    c.layout.profile = profile;
    c.layout.grid = grid;
    c.layout.board_top_left = fit->board_top_left;
    c.layout.board_draw_size = fit->board_draw_size;
    c.layout.top_margin = top_margin(profile, settings);
    c.layout.bottom_margin = bottom_margin(profile, settings);
    c.layout.left_edge = left_safe_board_x(settings);
    c.layout.loose_gap = runtime_shuffle_gap(profile, settings);
    c.layout.spawn_safe_gap = distances.spawn_safe_gap;
    // The smaller of the two ratios keeps the picture's shape, and the cap at 1 keeps pieces from
    // growing past it. For 1280 x 720 drawn 704 high the scale is 0.978, so a cell of the 6 x 4
    // grid is 208.59 x 176.
    const double scale = std::min(1.0, std::min(fit->board_draw_size.x / picture.x, fit->board_draw_size.y / picture.y));
    c.cell = {picture.x / grid.cols * scale, picture.y / grid.rows * scale};
    return c;
}

// Edges count as inside, with a hair of tolerance for rounding, because points may lie exactly on
// a zone's border.
bool inside(const eng::Rect2& zone, eng::Vector2 p) {
    return p.x >= zone.position.x - 1e-9 && p.y >= zone.position.y - 1e-9 && p.x <= zone.end().x + 1e-9 &&
           p.y <= zone.end().y + 1e-9;
}

TEST(SpawnScatterTest, DesktopSplitsPiecesBetweenTheZonesByArea) {
    const ScatterCase c = layout_for({1920, 1080}, {1280, 720}, 24);
    EXPECT_NEAR(c.cell.x, 208.59, 0.01);
    EXPECT_NEAR(c.cell.y, 176.0, 1e-9);
    EXPECT_DOUBLE_EQ(safe_spawn_gap(c.layout), 18.0);
    EXPECT_DOUBLE_EQ(dictionary_spawn_boundary_x(c.layout), 1388.0);

    const SpawnPlan plan = make_safe_spawn_positions(c.layout, 24, c.cell);
    ASSERT_EQ(plan.points.size(), 24u);
    // The board ends at 8 + 1251.56 = 1259.56; a margin of 9.9 and this width reach the boundary
    // at 1388.
    EXPECT_NEAR(plan.right_zone.size.x, 118.54, 0.01);
    EXPECT_DOUBLE_EQ(plan.right_zone.size.y, 912.0);
    EXPECT_DOUBLE_EQ(plan.right_zone.position.y, 132.0);
    // The board's lower edge is 132 + 704 = 836, and the same 9.9 follows it. Both zones end at
    // 1044.
    EXPECT_NEAR(plan.bottom_zone.position.y, 845.9, 1e-9);
    EXPECT_NEAR(plan.bottom_zone.size.y, 198.1, 1e-9);
    EXPECT_DOUBLE_EQ(plan.bottom_zone.position.x, 8.0);

    // The right zone is narrower than a piece: its points all sit on its left edge.
    const auto right = std::count_if(plan.points.begin(), plan.points.end(), [&](eng::Vector2 p) {
        // Exact comparison works because these points carry the zone's left edge unchanged. The
        // loop below uses the same test to pass over them.
        return p.x == plan.right_zone.position.x && inside(plan.right_zone, p);
    });
    EXPECT_EQ(right, 7);
    for (const eng::Vector2& p : plan.points) {
        if (p.x == plan.right_zone.position.x) continue;
        EXPECT_GE(p.y, 845.9 - 1e-9);
        // A point is a piece's top edge: 1044 less the cell height of 176 gives 868, the lowest
        // place where the piece still ends inside the zone.
        EXPECT_LE(p.y, 868.0 + 1e-9);
        EXPECT_GE(p.x, 8.0);
    }
}

TEST(SpawnScatterTest, NarrowRightZoneSendsEveryPieceBelow) {
    const ScatterCase c = layout_for({1280, 720}, {1280, 720}, 24);
    const SpawnPlan plan = make_safe_spawn_positions(c.layout, 24, c.cell);
    EXPECT_NEAR(plan.right_zone.size.x, 24.14, 0.01);
    // The desktop zone of 118.54 takes pieces although it is narrower than a cell, so being too
    // narrow for a whole piece is not what closes a zone; 24.14 is below what is accepted.
    EXPECT_FALSE(zone_can_hold_piece(plan.right_zone, safe_piece_size(c.layout, c.cell)));
    ASSERT_EQ(plan.points.size(), 24u);
    for (const eng::Vector2& p : plan.points) EXPECT_TRUE(inside(plan.bottom_zone, p)) << p.x << "," << p.y;
}

TEST(SpawnScatterTest, SameLayoutGivesTheSameShuffledPoints) {
    const ScatterCase c = layout_for({1920, 1080}, {1280, 720}, 48);
    const SpawnPlan first = make_safe_spawn_positions(c.layout, 48, c.cell);
    const SpawnPlan again = make_safe_spawn_positions(c.layout, 48, c.cell);
    EXPECT_EQ(first.points, again.points);
    // The order is shuffled: the list is not the zone grid walked in order.
    EXPECT_FALSE(std::is_sorted(first.points.begin(), first.points.end(),
                                [](eng::Vector2 a, eng::Vector2 b) { return a.y < b.y; }));
    // One piece fewer must give another arrangement, not the same list cut short.
    const SpawnPlan other = make_safe_spawn_positions(c.layout, 47, c.cell);
    EXPECT_NE(std::vector<eng::Vector2>(first.points.begin(), first.points.begin() + 47), other.points);
}

TEST(SpawnScatterTest, EdgeCasesOfTheZones) {
    ScatterCase c = layout_for({1920, 1080}, {1280, 720}, 24);
    EXPECT_TRUE(make_safe_spawn_positions(c.layout, 0, c.cell).points.empty());

    // One piece with both zones open goes to the right zone.
    ScatterCase wide = c;
    // The board now ends at 608 x 632, which leaves ample room on both sides.
    wide.layout.board_draw_size = {600, 500};
    const SpawnPlan one = make_safe_spawn_positions(wide.layout, 1, {100, 100});
    ASSERT_EQ(one.points.size(), 1u);
    EXPECT_TRUE(inside(one.right_zone, one.points[0]));

    // Neither zone open: the points cover the board in grid order, unshuffled.
    ScatterCase full = c;
    // From (8, 132) this size reaches 1908 x 1192, past the boundary at 1388 and past the bottom
    // of the screen.
    full.layout.board_draw_size = {1900, 1060};
    const SpawnPlan fallback = make_safe_spawn_positions(full.layout, 6, {200, 150});
    ASSERT_EQ(fallback.points.size(), 6u);
    for (std::size_t i = 1; i < fallback.points.size(); ++i) {
        // In grid order x grows along a row; when it falls back, the next row must lie more than
        // 50 lower.
        const bool later = fallback.points[i].y > fallback.points[i - 1].y + 50 ||
                           fallback.points[i].x > fallback.points[i - 1].x;
        EXPECT_TRUE(later) << i;
    }
    EXPECT_TRUE(make_zone_positions(eng::Rect2(0, 0, 10, 10), 3, {100, 100}, 18, 1).empty());
}

TEST(SpawnScatterTest, SpawnBoundaryKeepsClearOfTheDrawer) {
    // Only the profile is filled in for each case, so the boundary has to follow from the viewport
    // alone.
    SpawnLayout layout;
    struct Case { eng::Vector2 viewport; double boundary; };
    // The drawer takes 0.38 of the width up to 520: at 1920 that would be 729.6, so 1920 - 520 -
    // 12 = 1388. At 300 the sum gives 174, which is raised to 220.
    const Case cases[] = {
        {{800, 1200}, 788.0},              // upright: only the gap is kept
        {{1280, 720}, 1280 - 486.4 - 12},  // 0.38 of the width
        {{1920, 1080}, 1388.0},
        {{2560, 1440}, 2560 - 520 - 12},
        {{300, 200}, 220.0},               // never left of 220
    };
    for (const Case& c : cases) {
        layout.profile = make_device_profile(c.viewport, false, true);
        EXPECT_NEAR(dictionary_spawn_boundary_x(layout), c.boundary, 1e-9) << c.viewport.x;
    }
}

}  // namespace
}  // namespace game::board
