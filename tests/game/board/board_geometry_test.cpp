/*
 * Pins the board's layout arithmetic to exact numbers. A viewport size and two platform flags
 * become a device profile, and that profile, together with the settings and the player's choice,
 * yields the grid, knob sizes, margins, drawer reserve and fitted board rectangle. The tests pass
 * plain values in and compare what comes back, so they need no scene tree and share no state.
 * Expected numbers rest on the default LayoutSettings unless a test overwrites a field, so
 * changing a default there moves them. A short second block does the same for the frame rate
 * levels.
 */
#include <gtest/gtest.h>

#include "game/board/board_geometry.h"

namespace game::board {
namespace {

TEST(DeviceProfileTest, ClassifiesScreensByTheirSides) {
    struct Case { eng::Vector2 viewport; bool mobile_os; bool mobile_runtime; DeviceClass expected; };
    // 1280 x 720 stands here twice to isolate the mobile runtime flag: with it on the window is a
    // phone, with it off the same window is a desktop. The 0 x 0 row comes out as a phone because
    // its substitute size is itself of phone class.
    const Case cases[] = {
        {{1920, 1080}, false, true, DeviceClass::desktop},
        {{1280, 720}, false, true, DeviceClass::phone},       // short side 720 <= 760
        {{1280, 800}, false, true, DeviceClass::tablet},      // short 800, long 1280
        {{2000, 800}, false, true, DeviceClass::desktop},     // long side above 1500
        {{2000, 800}, true, true, DeviceClass::tablet},       // a mobile system ignores the long side
        {{480, 900}, true, true, DeviceClass::tiny_phone},
        {{500, 900}, false, true, DeviceClass::tiny_phone},   // 520 is the desktop-side bound
        {{700, 1400}, true, true, DeviceClass::phone},
        {{1280, 720}, false, false, DeviceClass::desktop},    // mobile runtime off
        {{0, 0}, false, true, DeviceClass::phone},            // no size reads 1280 x 720
    };
    for (const Case& c : cases) {
        const DeviceProfile profile = make_device_profile(c.viewport, c.mobile_os, c.mobile_runtime);
        EXPECT_EQ(profile.device_class, c.expected) << c.viewport.x << "x" << c.viewport.y;
        EXPECT_EQ(profile.mobile_like, c.expected != DeviceClass::desktop);
    }
    // One bad side discards the whole viewport: -5 x 300 becomes 1280 x 720, and the valid 300 is
    // not kept.
    EXPECT_EQ(make_device_profile({-5, 300}, false, true).viewport, eng::Vector2(1280, 720));
    EXPECT_TRUE(make_device_profile({600, 900}, false, true).portrait);
    EXPECT_TRUE(is_mobile_os("Android"));
    EXPECT_TRUE(is_mobile_os("iOS"));
    EXPECT_FALSE(is_mobile_os("Linux"));
}

TEST(BoardGridTest, PieceCountTableAndDeviceGrid) {
    struct Case { int count; Grid before; Grid expected; };
    // Each starting grid in the table rows differs from the result, so a lookup that wrote nothing
    // would show. 36 is not in the table: the grid passes through, but a side below 2 is raised,
    // which turns 1 x 0 into 2 x 2.
    const Case cases[] = {
        {12, {6, 4}, {4, 3}}, {24, {1, 1}, {6, 4}}, {48, {6, 4}, {8, 6}}, {96, {6, 4}, {12, 8}},
        {144, {6, 4}, {16, 9}}, {192, {6, 4}, {16, 12}}, {36, {7, 5}, {7, 5}}, {36, {1, 0}, {2, 2}},
    };
    for (const Case& c : cases) {
        Grid grid = c.before;
        apply_piece_count_table(c.count, grid);
        EXPECT_EQ(grid, c.expected) << c.count;
    }
    // The device grid survives only for a count outside the table.
    const LayoutSettings settings;
    KnobSize knobs;
    // The same grid and knobs go through the calls below, because apply_grid_and_style edits them
    // in place. For 36 pieces the portrait phone's 4 x 4 replaces 6 x 4; for 48 the table has the
    // last word and gives 8 x 6.
    Grid grid{6, 4};
    const DeviceProfile portrait_phone = make_device_profile({700, 1300}, true, true);
    apply_grid_and_style(portrait_phone, settings, {36, "classic", ""}, grid, knobs);
    EXPECT_EQ(grid, (Grid{4, 4}));
    apply_grid_and_style(portrait_phone, settings, {48, "classic", ""}, grid, knobs);
    EXPECT_EQ(grid, (Grid{8, 6}));
    // A desktop has no grid of its own to impose, so with a count outside the table the 9 x 9 must
    // come back untouched.
    grid = {9, 9};
    apply_grid_and_style(make_device_profile({1920, 1080}, false, true), settings, {36, "classic", ""}, grid, knobs);
    EXPECT_EQ(grid, (Grid{9, 9}));
}

TEST(BoardGridTest, PieceStyleTableIsMatchedTrimmedAndLowerCased) {
    EXPECT_EQ(knob_size_for_style("Rounded "), (KnobSize{34, 18}));
    EXPECT_EQ(knob_size_for_style("classic"), (KnobSize{38, 22}));
    // An unknown style name falls back to the classic sizes instead of failing.
    EXPECT_EQ(knob_size_for_style("anything"), (KnobSize{38, 22}));
    EXPECT_EQ(knob_size_for_style("star"), (KnobSize{54, 36}));
    EXPECT_EQ(knob_size_for_style(" INTERLOCK"), (KnobSize{50, 32}));

    LayoutSettings settings;
    settings.enable_real_jigsaw_shapes = false;
    // No style in the table gives 1 and 2, so any write to the knobs while real shapes are
    // switched off would be noticed.
    KnobSize knobs{1, 2};
    Grid grid;
    apply_grid_and_style(make_device_profile({1920, 1080}, false, true), settings, {24, "star", ""}, grid, knobs);
    EXPECT_EQ(knobs, (KnobSize{1, 2}));
}

TEST(BoardGeometryTest, DesktopFitOfAWidePicture) {
    const DeviceProfile profile = make_device_profile({1920, 1080}, false, true);
    const LayoutSettings settings;
    const VisualChoice choice;  // 24 pieces, classic, auto_fullscreen
    ASSERT_EQ(profile.device_class, DeviceClass::desktop);
    EXPECT_DOUBLE_EQ(dictionary_reserved_right(profile, settings), 442.0);
    EXPECT_DOUBLE_EQ(available_board_width(profile, settings, choice.puzzle_size_mode), 1920 - 442 - 8 - 6);

    // Height binds here: 1080 - 132 - 28 - 216 leaves 704 for a picture 720 high, so the scale is
    // 704 / 720. At that scale the width is about 1252, well inside the 1464 available. The lane
    // of 216 is 0.2 of the screen height, the ratio for 24 pieces.
    const auto fit = fit_board(profile, settings, choice, {6, 4}, false, {1280, 720});
    ASSERT_TRUE(fit.has_value());
    EXPECT_DOUBLE_EQ(fit->top_margin, 132.0);
    EXPECT_DOUBLE_EQ(fit->bottom_margin, 28.0);
    EXPECT_DOUBLE_EQ(fit->lane_height, 216.0);
    EXPECT_NEAR(fit->scale, 704.0 / 720.0, 1e-12);
    EXPECT_NEAR(fit->board_draw_size.x, 1251.56, 0.01);
    EXPECT_NEAR(fit->board_draw_size.y, 704.0, 1e-9);
    EXPECT_EQ(fit->board_top_left, eng::Vector2(8, 132));
    // The right rectangle wins and grows by 40 %.
    EXPECT_NEAR(fit->shuffle_area_pos.x, 1277.56 - 0.2 * 624.44, 0.01);
    EXPECT_DOUBLE_EQ(fit->shuffle_area_pos.y, 132.0);
    // Growing by 40 % moves the left edge out by 20 % of 624.44. On the right the area is cut 18
    // short of the screen edge, so the final width is less than 1.4 times the first one.
    EXPECT_NEAR(fit->shuffle_area_size.x, 1920 - fit->shuffle_area_pos.x - 18, 1e-9);
    EXPECT_DOUBLE_EQ(fit->shuffle_area_size.y, 902.0);

    // A picture without width has no scale, so the answer is an empty optional; callers have to
    // test it before reading a field.
    EXPECT_FALSE(fit_board(profile, settings, choice, {6, 4}, false, {0, 720}).has_value());
}

TEST(BoardGeometryTest, SmallDesktopWindowIsLaidOutAsAPhone) {
    const DeviceProfile profile = make_device_profile({1280, 720}, false, true);
    const LayoutSettings settings;
    ASSERT_TRUE(profile.mobile_like);
    EXPECT_DOUBLE_EQ(runtime_board_width_ratio(profile, settings, "auto_fullscreen"), 0.94);
    // Asked directly, the phone's top margin is 72, while the fit below reports 132. The two are
    // not interchangeable, so anything placed against the board should read the fit.
    EXPECT_DOUBLE_EQ(top_margin(profile, settings), 72.0);
    EXPECT_DOUBLE_EQ(bottom_margin(profile, settings), 28.0);
    // A tiny picture is enlarged up to the mobile cap of 1.12.
    const auto fit = fit_board(profile, settings, {}, {6, 4}, false, {100, 50});
    ASSERT_TRUE(fit.has_value());
    EXPECT_DOUBLE_EQ(fit->scale, 1.12);
    EXPECT_DOUBLE_EQ(fit->top_margin, 132.0);  // raised to board_top_margin
}

TEST(BoardGeometryTest, HeadSafeWorldsStartLowerAndUseSmallerLanes) {
    const LayoutSettings settings;
    const DeviceProfile desktop = make_device_profile({1920, 1080}, false, true);
    const DeviceProfile phone = make_device_profile({1280, 720}, false, true);
    EXPECT_DOUBLE_EQ(head_safe_top_margin(desktop, settings), 260.0);
    EXPECT_DOUBLE_EQ(head_safe_top_margin(phone, settings), 230.0);
    const auto fit = fit_board(desktop, settings, {}, {6, 4}, true, {1280, 720});
    ASSERT_TRUE(fit.has_value());
    EXPECT_DOUBLE_EQ(fit->top_margin, 260.0);
    // For the same 24 pieces the plain lane is 0.2 of the height, or 216; the head-safe one is
    // 0.14, or 151.2, which gives back part of the room lost to the lower start.
    EXPECT_NEAR(fit->lane_height, 1080 * 0.14, 1e-9);

    struct Case { Grid grid; int mode; bool head_safe; double ratio; };
    // The last two rows share a 4 x 3 grid and differ in the mode alone: 192 gives 0.2 although
    // the grid has only 12 cells, so a given mode outranks the grid.
    const Case cases[] = {
        {{4, 3}, 12, false, 0.16}, {{6, 4}, 24, false, 0.2}, {{6, 6}, 36, false, 0.23},
        {{8, 6}, 48, false, 0.26}, {{4, 3}, 0, true, 0.11}, {{4, 3}, 192, true, 0.2},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(reserved_loose_lane_ratio(settings, c.grid, c.mode, c.head_safe), c.ratio);
    }
    // Ratios from the settings are limited before use: 0.9 comes down to 0.3, and a head-safe 0.01
    // goes up to 0.08.
    LayoutSettings wild;
    wild.board_lane_ratio_12 = 0.9;
    wild.head_safe_lane_ratio_12 = 0.01;
    EXPECT_DOUBLE_EQ(reserved_loose_lane_ratio(wild, {4, 3}, 12, false), 0.3);
    EXPECT_DOUBLE_EQ(reserved_loose_lane_ratio(wild, {4, 3}, 12, true), 0.08);
}

TEST(BoardGeometryTest, DrawerReserveAndWidthRatios) {
    const LayoutSettings settings;
    struct Case { eng::Vector2 viewport; double reserve; };
    // The 1300 row is the plain formula with no limit touching it: 0.25 * 1300 + 12 = 337. At 1600
    // the same sum would be 412, which the cap for low screens brings down to 342.
    const Case cases[] = {
        {{700, 1300}, 0.0},                      // phone held upright
        {{1000, 700}, 272.0},                    // 0.25 * 1000 + 12 = 262, raised
        {{1300, 900}, 337.0},                    // under 1400 wide
        {{1600, 800}, 342.0},                    // low screen, capped
        {{1920, 1080}, 442.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(dictionary_reserved_right(make_device_profile(c.viewport, false, true), settings), c.reserve)
            << c.viewport.x << "x" << c.viewport.y;
    }
    EXPECT_EQ(puzzle_size_key(" LARGE "), "large");
    EXPECT_EQ(puzzle_size_key(""), "auto_fullscreen");
    EXPECT_EQ(puzzle_size_key("giant"), "auto_fullscreen");
    const DeviceProfile desktop = make_device_profile({1920, 1080}, false, true);
    EXPECT_DOUBLE_EQ(runtime_board_width_ratio(desktop, settings, "small"), 0.64);
    EXPECT_DOUBLE_EQ(runtime_board_width_ratio(desktop, settings, "large"), 0.82);
    const DeviceProfile portrait = make_device_profile({700, 1300}, true, true);
    EXPECT_DOUBLE_EQ(runtime_board_width_ratio(portrait, settings, "small"), 0.78);
    const DeviceProfile tablet = make_device_profile({1280, 800}, false, true);
    EXPECT_DOUBLE_EQ(runtime_board_width_ratio(tablet, settings, "full"), 0.96);
}

TEST(BoardGeometryTest, TouchTuningOnlyRaisesDistancesOnMobileBoards) {
    const LayoutSettings settings;
    TouchDistances desktop_distances;
    apply_touch_tuning(make_device_profile({1920, 1080}, false, true), settings, desktop_distances);
    EXPECT_DOUBLE_EQ(desktop_distances.repulse_radius, 180.0);

    // A fresh struct per profile matters: the tuning edits it in place and only raises, so a
    // reused one would carry an earlier raise into the next check.
    TouchDistances small;
    apply_touch_tuning(make_device_profile({1280, 720}, false, true), settings, small);
    EXPECT_DOUBLE_EQ(small.repulse_radius, 180.0);  // 168 * 1.0 is below the setting
    EXPECT_DOUBLE_EQ(small.snap_dist_target, 285.0);
    EXPECT_DOUBLE_EQ(small.spawn_safe_gap, 18.0);

    TouchDistances tablet;
    // The factors agree with short side / 720: 900 / 720 = 1.25 here, and 720 / 720 = 1.0 above.
    // For 3000 x 2000 the quotient of 2.78 is held at 1.28.
    apply_touch_tuning(make_device_profile({2000, 900}, true, true), settings, tablet);
    EXPECT_DOUBLE_EQ(tablet.repulse_radius, 168.0 * 1.25);
    TouchDistances huge;
    apply_touch_tuning(make_device_profile({3000, 2000}, true, true), settings, huge);
    EXPECT_DOUBLE_EQ(huge.repulse_radius, 168.0 * 1.28);
}

TEST(BoardGeometryTest, DrawSizeEstimateAndUiClamp) {
    const LayoutSettings settings;
    const DeviceProfile desktop = make_device_profile({1920, 1080}, false, true);
    // Without a picture size there is nothing to scale, so a fixed 400 x 320 is returned.
    EXPECT_EQ(estimate_board_draw_size(desktop, settings, {}, std::nullopt), eng::Vector2(400, 320));
    // Height left: 1080 - 132 - 28 - 194.4 = 725.6, which binds before the width.
    const eng::Vector2 estimate = estimate_board_draw_size(desktop, settings, {}, eng::Vector2(1280, 720));
    // The estimate sets 194.4 aside where fit_board reserves a lane of 216, so it is taller than
    // the fitted 704 and cannot stand in for it.
    EXPECT_NEAR(estimate.y, 725.6, 1e-9);
    // The origin keeps 54 from the edges: -10 rises to 54, and 5000 falls to 1080 - 54 = 1026.
    EXPECT_EQ(clamp_ui_origin(desktop, {-10, 5000}), eng::Vector2(54, 1026));
}

}  // namespace
}  // namespace game::board

#include "game/board/frame_rate_guard.h"

namespace game::board {
namespace {

TEST(FrameRateGuardTest, LevelsByMeasuredRate) {
    const FrameRateGuardSettings on;
    struct Case { double fps; const char* level; };
    // Both thresholds belong to the better level: 50 is still stable and 28 still low. A rate of
    // zero or less counts as stable, so a missing measurement does not throttle anything.
    const Case cases[] = {{0.0, "stable"}, {-3.0, "stable"}, {60.0, "stable"}, {50.0, "stable"},
                          {49.9, "low"},   {28.0, "low"},     {27.9, "critical"}};
    for (const Case& c : cases) EXPECT_EQ(frame_rate_level(on, c.fps), c.level) << c.fps;
    FrameRateGuardSettings off;
    off.enabled = false;
    EXPECT_EQ(frame_rate_level(off, 5.0), "stable");
}

}  // namespace
}  // namespace game::board
