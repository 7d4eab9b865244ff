// The board's pieces that no other component reaches yet: the language atlas
// cards, the learning card, the two further measures, the uniform-pad mask,
// the drag magnet and the magnet gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/board_geometry.h"
#include "game/board/drag_magnet.h"
#include "game/board/frame_rate_guard.h"
#include "game/board/language_atlas.h"
#include "game/board/learning_card_painter.h"
#include "game/board/uniform_pad_mask.h"

namespace game::board {
namespace {

using eng::Color;
using eng::Dictionary;
using eng::Vector2;

// Compares one pixel channel by channel. The tolerance is one step of an 8-bit channel, because a
// colour such as 0.72 is 183.6 of 255 and cannot be stored exactly; the tiny addition absorbs
// rounding in the subtraction.
void expect_colour(const eng::Image& image, int x, int y, Color expected) {
    const Color got = image.get_pixel(x, y);
    constexpr double kByte = 1.0 / 255.0 + 1e-9;
    EXPECT_NEAR(got.r, expected.r, kByte) << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, kByte) << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, kByte) << x << "," << y;
    EXPECT_NEAR(got.a, expected.a, kByte) << x << "," << y;
}

TEST(LanguageAtlasTest, FrameNumberFromKeysPromptAndPuzzleId) {
    struct Case { Dictionary payload; int frame; };
    // Accepted numbers end at 20, although the atlas has 24 cells: 21 under alphabet_frame is
    // refused and the puzzle id decides. The id wraps in twenties, so 41 gives 1, 23 gives 3 and
    // 20 stays 20. A 0 under "frame" is read as 1, whereas a puzzle id of 0 gives -1, the answer
    // for no frame.
    const std::vector<Case> cases{
        {{}, -1},
        {{{"frame", 7}}, 7},
        {{{"frame", 0}}, 1},
        {{{"frame", "12"}}, 12},
        {{{"frame", 25}, {"frame_index", 3}}, 3},          // out of range moves on to the next key
        {{{"frame", -2}, {"generated_frame_index", 20}}, 20},
        {{{"alphabet_frame", 21}, {"generated_puzzle_id", 41}}, 1},
        {{{"generated_image_prompt", "Letter card, FRAME  #14 of the atlas"}}, 14},
        {{{"image_prompt", "a frame of 9 cards"}}, 9},  // the first digits behind "frame "
        {{{"image_prompt", "frame 30"}, {"generated_puzzle_id", 23}}, 3},
        {{{"generated_image_prompt", "no number"}, {"image_prompt", "frame 5"}}, -1},  // only the first prompt
        {{{"generated_puzzle_id", 20}}, 20},
        {{{"generated_puzzle_id", 0}}, -1},
        {{{"word", "cat"}}, -1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(read_language_frame_number(cases[i].payload), cases[i].frame) << "case " << i;
    }
}

TEST(LanguageAtlasTest, AtlasPathsAreLetterAndOpeningSetPngsInThePictureFolder) {
    // Outer spaces and letter case do not matter, but the shape of the name does: one letter
    // alone, or the opening prefix followed by a letter and a space. An underscore in place of
    // that space, a second letter, another extension or a deeper folder each rule the path out.
    const std::vector<std::pair<std::string, bool>> cases{
        {"res://assets/backgrounds/puzzle/A.png", true},
        {"  assets/backgrounds/puzzle/z.png ", true},
        {"assets/backgrounds/puzzle/OPENING_A apple.png", true},
        {"assets/backgrounds/puzzle/opening_a apple.png", true},
        {"assets/backgrounds/puzzle/opening_a_apple.png", false},
        {"assets/backgrounds/puzzle/ab.png", false},
        {"assets/backgrounds/puzzle/A.jpg", false},
        {"assets/backgrounds/puzzle/letters/A.png", false},
        {"assets/backgrounds/other/A.png", false},
        {"user://A.png", false},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(is_language_atlas_path(path), expected) << path;
}

TEST(LanguageAtlasTest, CellsOfASixByFourAtlasReachTheEdgeInTheLastColumnAndRow) {
    struct Case { int frame; eng::Rect2i cell; };
    // 1280 x 720: cells of 213 x 180, the last column 215 wide.
    for (const Case& c : std::vector<Case>{{1, {0, 0, 213, 180}},
                                           {6, {1065, 0, 215, 180}},
                                           {7, {0, 180, 213, 180}},
                                           {20, {213, 540, 213, 180}},
                                           {24, {1065, 540, 215, 180}}}) {
        EXPECT_EQ(language_atlas_cell({1280, 720}, c.frame), c.cell) << c.frame;
    }
    // A picture too small for the grid still gives cells of at least one pixel.
    EXPECT_EQ(language_atlas_cell({5, 3}, 19), eng::Rect2i(0, 3, 1, 1));

    // The card is its cell on white, scaled to the whole picture.
    eng::Image atlas = eng::Image::create(120, 80);
    for (int frame = 1; frame <= 24; ++frame) {
        atlas.fill_rect(language_atlas_cell(atlas.get_size(), frame), Color(frame / 24.0, 0.5, 0.25, 1.0));
    }
    const eng::Image card = language_atlas_card(atlas, 8);
    ASSERT_EQ(card.get_size(), eng::Vector2i(120, 80));
    // Sampled in the middle, away from the borders, where scaling could mix in other pixels.
    expect_colour(card, 60, 40, Color(8 / 24.0, 0.5, 0.25, 1.0));
    EXPECT_FALSE(should_split_language_atlas());
}

TEST(LearningCardTest, WordFromThePayloadThenTheMatchedPathThenObject) {
    // Payload words are trimmed but keep their letter case, so "cat" stays "cat"; a word taken
    // from the path gets capitals. A blank entry counts as absent and lets the path decide.
    EXPECT_EQ(learning_card_word({{"word", " Alligator "}}, ""), "Alligator");
    EXPECT_EQ(learning_card_word({{"alphabet_word", "cat"}, {"dictionary_word", "dog"}}, ""), "cat");
    EXPECT_EQ(learning_card_word({}, "MATCHED_VISUAL_CARD: red fox :forest"), "Red Fox");
    EXPECT_EQ(learning_card_word({{"word", "  "}}, "MATCHED_VISUAL_CARD:alligator"), "Alligator");
    EXPECT_EQ(learning_card_word({}, "no colon"), "Object");
    // The part between the two colons is empty here, and an empty word falls through to "Object",
    // just as a path without any colon does.
    EXPECT_EQ(learning_card_word({}, "MATCHED_VISUAL_CARD::x"), "Object");
    EXPECT_EQ(learning_card_sentence({{"sentence", "A cat naps."}}, "board"), "A cat naps.");
    EXPECT_EQ(learning_card_sentence({}, "The board sentence."), "The board sentence.");
}

TEST(LearningCardTest, AlligatorCardShapesAndColours) {
    // All capitals on purpose: choosing the alligator drawing must not depend on letter case.
    const eng::Image card = paint_learning_card("ALLIGATOR");
    ASSERT_EQ(card.get_size(), eng::Vector2i(1280, 720));
    struct Spot { int x, y; Color colour; };
    // Each point lies inside its shape and not on an outline. Several shapes overlap, such as the
    // pupil on the eye and the eye on the head, so these points also fix the painting order: a
    // detail painted too early would be covered.
    const std::vector<Spot> spots{
        {10, 10, {0.72, 0.94, 1.0}},    // sky over the whole card
        {20, 600, {0.62, 0.88, 0.48}},  // ground from y 500, outside the frame
        {60, 60, {1.0, 0.96, 0.55}},    // frame
        {100, 100, {0.83, 0.98, 1.0}},  // inner field
        {400, 360, {0.12, 0.62, 0.24}},   // body
        {1000, 330, {0.12, 0.62, 0.24}},  // head
        {200, 390, {0.06, 0.42, 0.14}},   // tail
        {600, 420, {0.72, 0.95, 0.5}},    // belly
        {500, 320, {0.06, 0.42, 0.14}},   // a back spike
        {905, 300, {1.0, 1.0, 1.0}},      // eye white
        {930, 302, {0.02, 0.04, 0.03}},   // pupil
        {1000, 378, {0.02, 0.04, 0.03}},  // mouth bar
        {838, 395, {1.0, 1.0, 0.9}},      // a tooth
        {440, 540, {0.06, 0.42, 0.14}},   // leg
        {737, 590, {0.06, 0.42, 0.14}},   // foot
    };
    for (const Spot& s : spots) expect_colour(card, s.x, s.y, s.colour);
}

TEST(LearningCardTest, AnyOtherWordGetsTheGenericObject) {
    const eng::Image card = paint_learning_card("Kite");
    // Together with the last check this brackets the outer ellipse: its left end falls between x
    // 380 and x 420 at mid-height.
    expect_colour(card, 420, 360, {0.2, 0.56, 0.95});   // outer ellipse
    expect_colour(card, 640, 360, {0.45, 0.82, 1.0});   // inner ellipse
    expect_colour(card, 640, 520, {0.12, 0.36, 0.7});   // bar
    expect_colour(card, 380, 360, {0.83, 0.98, 1.0});   // no alligator body here
}

TEST(LearningCardTest, PrimitivesAreCutToTheImageAndSkipDegenerateTriangles) {
    eng::Image image = eng::Image::create(11, 11);
    const Color ink(1, 0, 0, 1);
    paint_ellipse(image, {5, 5}, {0, 0}, ink);  // radii raised to 1: the centre and its four neighbours
    int painted = 0;
    for (int y = 0; y < 11; ++y) {
        // A new image is fully transparent, so any alpha above zero marks a painted pixel.
        for (int x = 0; x < 11; ++x) painted += image.get_pixel(x, y).a > 0 ? 1 : 0;
    }
    EXPECT_EQ(painted, 5);
    // The three points lie on one line. Skipping such a triangle avoids a division by zero area,
    // and the still transparent corner proves that nothing was drawn.
    paint_triangle(image, {0, 0}, {10, 10}, {5, 5}, ink);  // no area
    expect_colour(image, 0, 0, {0, 0, 0, 0});
    // These three shapes reach past the borders. Painting has to be limited to valid pixels, yet
    // the parts inside must still appear, which the two corner checks confirm.
    paint_ellipse(image, {0, 0}, {3, 3}, ink);
    paint_triangle(image, {-5, -5}, {20, -5}, {-5, 20}, ink);
    paint_rect(image, {8, 8}, {10, 10}, ink);
    expect_colour(image, 0, 0, ink);
    expect_colour(image, 10, 10, ink);
}

TEST(BoardMeasuresTest, HeightRatioBySizeAndDevice) {
    const LayoutSettings settings;
    const DeviceProfile desktop = make_device_profile({1920, 1080}, false, true);
    const DeviceProfile phone_portrait = make_device_profile({720, 1280}, false, true);
    const DeviceProfile tablet_landscape = make_device_profile({1400, 900}, false, true);
    const DeviceProfile phone_landscape = make_device_profile({1280, 720}, false, true);
    struct Case { const DeviceProfile* profile; const char* size; double ratio; };
    // An empty or unknown size name is treated like the automatic one: "giant" on the landscape
    // phone gives 0.68 and "" on the portrait phone 0.58.
    const std::vector<Case> cases{
        {&desktop, "small", 0.52},          {&desktop, "medium", 0.6},       {&desktop, "auto", 0.72},
        {&phone_portrait, "compact", 0.34}, {&phone_portrait, "large", 0.5}, {&phone_portrait, "", 0.58},
        {&tablet_landscape, "large", 0.6},  {&tablet_landscape, "full", 0.68},
        {&phone_landscape, "medium", 0.52}, {&phone_landscape, "giant", 0.68},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(runtime_board_height_ratio(*c.profile, settings, c.size), c.ratio)
            << device_class_name(c.profile->device_class) << " " << c.size;
    }
    // Every field here lies beyond a limit. Three are too small and end at the floor for their
    // kind of device, 0.38, 0.3 and 0.36; the tablet's 0.9 is too large and comes down to 0.68.
    LayoutSettings low;
    low.board_height_ratio = 0.3;
    low.mobile_portrait_board_height_ratio = 0.2;
    low.tablet_board_height_ratio = 0.9;
    low.mobile_landscape_board_height_ratio = 0.1;
    EXPECT_DOUBLE_EQ(runtime_board_height_ratio(desktop, low, "small"), 0.38);
    EXPECT_DOUBLE_EQ(runtime_board_height_ratio(phone_portrait, low, "small"), 0.3);
    EXPECT_DOUBLE_EQ(runtime_board_height_ratio(tablet_landscape, low, "auto"), 0.68);
    EXPECT_DOUBLE_EQ(runtime_board_height_ratio(phone_landscape, low, "auto"), 0.36);
}

TEST(BoardMeasuresTest, BoardPointIsKeptInsideTheScreen) {
    const DeviceProfile desktop = make_device_profile({1920, 1080}, false, true);
    // The size is subtracted at the far side so that the whole item stays visible: 1080 - 50 - 8 =
    // 1022.
    EXPECT_EQ(clamp_board_point(desktop, {-5, 2000}, {100, 50}), Vector2(8, 1022));
    EXPECT_EQ(clamp_board_point(desktop, {5000, 10}, {100, 50}), Vector2(1812, 10));
    // An item wider than the screen has no valid range: its far limit would be 1920 - 3000 - 20 =
    // -1100. The near limit wins, so the item starts at the margin instead of off the screen.
    EXPECT_EQ(clamp_board_point(desktop, {500, 500}, {3000, 10}, 20), Vector2(20, 500));
    EXPECT_EQ(clamp_board_point(desktop, {1919, 1079}), Vector2(1912, 1072));
}

TEST(UniformPadMaskTest, KnobsBlanksAndStraightBorders) {
    const JigsawEdgeMap edges(Grid{2, 2});
    // Cell 40 x 30 with a pad of 10 on every side; the right edge at x 50, the bottom edge at y 40.
    for (int id : {0, 2}) {
        const eng::Image mask = build_uniform_pad_piece_mask(edges, id, 40, 30, 10, 8, 60, 50);
        ASSERT_EQ(mask.get_size(), eng::Vector2i(60, 50));
        // The expected signs are read from the same edge map that shapes the mask, so the test
        // does not depend on which pattern of knobs the map produces.
        const EdgeSigns signs = edges.signs_of(id);
        EXPECT_EQ(mask.get_pixel(30, 25).a, 1.0) << "cell middle";
        EXPECT_EQ(mask.get_pixel(5, 25).a, 0.0) << "left border is straight";
        // A knob adds the outer half of its disc, a blank takes the inner half away.
        EXPECT_EQ(mask.get_pixel(55, 25).a, signs.right > 0 ? 1.0 : 0.0) << id;
        // The disc sits on the edge at x 50 with radius 8, so x 45 is in its inner half and x 55
        // in its outer half. A knob leaves both filled, a blank both empty; that is why the two
        // lines expect the same value.
        EXPECT_EQ(mask.get_pixel(45, 25).a, signs.right > 0 ? 1.0 : 0.0) << id;
        EXPECT_EQ(mask.get_pixel(30, 45).a, 0.0) << "last row: straight bottom";
        const bool first_row = id == 0;
        EXPECT_EQ(mask.get_pixel(30, 5).a, !first_row && signs.top > 0 ? 1.0 : 0.0) << id;
        // The top edge is at y 10, so y 14 is inside the cell and is lost only to a blank. In the
        // first row the top is straight and the pixel stays.
        EXPECT_EQ(mask.get_pixel(30, 14).a, !first_row && signs.top < 0 ? 0.0 : 1.0) << id;
    }
}

TEST(UniformPadMaskTest, CornersTrimmedBelowTheFirstRowOnlyAtTheBottomInIt) {
    const JigsawEdgeMap edges(Grid{3, 2});
    // No pad: the corner trim (q = 6 for radius 6) eats into the cell's own corners.
    const eng::Image lower = build_uniform_pad_piece_mask(edges, 4, 40, 30, 0, 6, 40, 30);
    EXPECT_EQ(lower.get_pixel(0, 0).a, 0.0);
    // The results agree with a circle of radius 6 around (6, 6): (1, 1) is 7.07 away and cut, (2,
    // 2) is 5.66 away and kept. The right side mirrors this, with x 37 matching x 2.
    EXPECT_EQ(lower.get_pixel(1, 1).a, 0.0);
    EXPECT_EQ(lower.get_pixel(2, 2).a, 1.0);
    EXPECT_EQ(lower.get_pixel(39, 0).a, 0.0);
    EXPECT_EQ(lower.get_pixel(37, 2).a, 1.0);
    EXPECT_EQ(lower.get_pixel(0, 29).a, 0.0);
    EXPECT_EQ(lower.get_pixel(39, 29).a, 0.0);
    const eng::Image first = build_uniform_pad_piece_mask(edges, 0, 40, 30, 0, 6, 40, 30);
    EXPECT_EQ(first.get_pixel(0, 0).a, 1.0);
    EXPECT_EQ(first.get_pixel(0, 29).a, 0.0);
}

TEST(UniformPadMaskTest, ApplyingAMaskClearsPixelsWithoutAlpha) {
    eng::Image image = eng::Image::create(4, 1);
    image.fill(Color(1, 0, 0, 1));
    eng::Image mask = eng::Image::create(4, 1);
    mask.set_pixel(1, 0, Color(1, 1, 1, 1));
    // Half alpha keeps the pixel just as full alpha does. The mask only selects: neither its
    // colour nor its partial alpha is mixed into the image, so soft mask edges come out hard.
    mask.set_pixel(2, 0, Color(1, 1, 1, 0.5));
    apply_alpha_mask(image, mask);
    EXPECT_EQ(image.get_pixel(0, 0).a, 0.0);
    EXPECT_EQ(image.get_pixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(image.get_pixel(2, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(image.get_pixel(3, 0).a, 0.0);
}

TEST(DragMagnetTest, PullsTowardTheNearestSpotWithinReach) {
    const DragMagnetSettings settings;  // reach 700, step 95
    const double frame = 1.0 / 60.0;
    struct Case { Vector2 home; double delta; Vector2 after; };
    // The frame factor is delta times 60, held between 0.25 and 2.5, and it scales the cap of 95 *
    // 3.8 = 361. At 700 the wanted 385 is cut to 361. With a delta of 0 the cap is 361 * 0.25 =
    // 90.25, below the wanted 165. With a delta of 1 the cap is far above 330, so the plain 0.55
    // applies.
    const std::vector<Case> cases{
        {{100, 0}, frame, {55, 0}},     // 0.55 of the distance
        {{700, 0}, frame, {361, 0}},    // at the reach: capped at 95 x 3.8
        {{701, 0}, frame, {0, 0}},      // beyond the reach
        {{5, 0}, frame, {5, 0}},        // at least 10, but never past the spot
        {{300, 0}, 0.0, {90.25, 0}},    // frame factor at least 0.25
        {{600, 0}, 1.0, {330, 0}},      // frame factor at most 2.5
        {{0, 0}, frame, {0, 0}},        // already on the spot
    };
    for (const Case& c : cases) {
        const Vector2 after = drag_magnet_step({0, 0}, c.home, {}, c.delta, settings);
        EXPECT_NEAR(after.x, c.after.x, 1e-9) << c.home.x;
        EXPECT_NEAR(after.y, c.after.y, 1e-9) << c.home.x;
    }
    // A locked neighbour offers the spot beside it; the nearer spot wins.
    const std::vector<LockedNeighbour> locked{{{500, 500}, {400, 400}}};
    const Vector2 after = drag_magnet_step({500, 480}, {410, 400}, locked, frame, settings);
    const Vector2 spot(510, 500);
    EXPECT_NEAR(after.distance_to(spot), 0.45 * Vector2(500, 480).distance_to(spot), 1e-9);
}

TEST(FrameRateGuardTest, GateIntervalsByLevel) {
    struct Case { const char* level; double base; GateIntervals gate; double interval; };
    // Each gate has a shortest interval per level, and the larger of that and the base counts. A
    // low rate stretches 0.04 to 0.1 on the idle gate, while a base of 0.5 is already slower than
    // the atmosphere gate's 0.16 and stays.
    const std::vector<Case> cases{
        {"stable", 0.04, kIdleMagnetGate, 0.04},    {"stable", 0.001, kIdleMagnetGate, 0.016},
        {"low", 0.04, kIdleMagnetGate, 0.1},        {"critical", 0.04, kIdleMagnetGate, 0.16},
        {"stable", 0.06, kNeighborMagnetGate, 0.06}, {"stable", 0.0, kNeighborMagnetGate, 0.033},
        {"low", 0.06, kNeighborMagnetGate, 0.18},   {"critical", 0.06, kNeighborMagnetGate, 0.28},
        {"stable", 0.1, kAtmosphereGate, 0.1},      {"low", 0.1, kAtmosphereGate, 0.16},
        {"low", 0.5, kAtmosphereGate, 0.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(gate_interval(c.level, c.base, c.gate), c.interval) << c.level;
    // The caller owns the running sum and the gate changes it in place, so each gate needs a
    // variable of its own.
    double accumulated = 0.0;
    EXPECT_FALSE(gate_opens(accumulated, 0.03, 0.04));
    EXPECT_TRUE(gate_opens(accumulated, 0.03, 0.04));
    // Opening drops the excess: 0.06 against 0.04 leaves 0 and not 0.02, so a long frame does not
    // bring the next opening forward.
    EXPECT_DOUBLE_EQ(accumulated, 0.0);
    EXPECT_FALSE(gate_opens(accumulated, 0.03, 0.04));
}

}  // namespace
}  // namespace game::board
