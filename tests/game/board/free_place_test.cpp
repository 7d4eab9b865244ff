// Where a loose piece goes when it would rest over a control: the nearest
// place on the screen beside the picture, clear of the controls and the
// preview, and where it can, burying no other piece and not buried under
// the pieces drawn over it.
#include <gtest/gtest.h>

#include "game/board/live_layout.h"

namespace board_test {
namespace {

using eng::Rect2;
using eng::Vector2;

TEST(FreePlaceNear, IsTheNearestPlaceClearOfTheControlsThePictureAndOtherPieces) {
    // A short window (a phone's): 4 px kept around a control, 8 around the
    // picture and the preview, 6 along the window's edges.
    game::board::LiveScreen screen;
    screen.view = {400, 300};
    screen.play_area = {{6, 56}, {388, 238}};
    screen.keep_clear = {Rect2{{0, 0}, {400, 50}}};
    const Rect2 board{{10, 150}, {200, 100}}, preview{{300, 250}, {90, 40}};
    const Vector2 image{40, 40};
    struct Case {
        const char* what;
        Vector2 from;
        std::vector<Rect2> others;
        std::optional<Vector2> place;
    };
    const Case cases[] = {
        {"just below the button it was dropped on", {100, 20}, {}, Vector2(98, 54)},
        {"beside the piece it would bury", {100, 20}, {Rect2{{90, 54}, image}}, Vector2(110, 54)},
        {"off the picture's place", {100, 160}, {}, Vector2(98, 102)},
        {"off the preview's place", {300, 240}, {}, Vector2(298, 202)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::board::free_place_near(screen, board, preview, image, c.from, c.others, 0.5), c.place) << c.what;
    }
    // Two words' pieces drawn over it, each over half of the place below the
    // button, bury it there together: it goes down until a quarter of it
    // (two rows of an 8 by 8 grid of points) shows below them.
    const std::vector<Rect2> words{Rect2{{78, 54}, image}, Rect2{{118, 54}, image}};
    EXPECT_EQ(game::board::free_place_near(screen, board, preview, image, {100, 20}, words, 0.5, words), Vector2(98, 62));
    // Not drawn over it, they leave it the nearest place.
    EXPECT_EQ(game::board::free_place_near(screen, board, preview, image, {100, 20}, words, 0.5), Vector2(98, 54));
    // Nothing when every place lies over a control.
    screen.keep_clear.push_back(Rect2{{0, 50}, {400, 250}});
    EXPECT_EQ(game::board::free_place_near(screen, board, preview, image, {100, 20}, {}, 0.5), std::nullopt);
}

TEST(OverControls, MeansMeetingAControlByMoreThanAnEdge) {
    game::board::LiveScreen screen;
    screen.view = {400, 300};
    screen.keep_clear = {Rect2{{0, 0}, {400, 50}}, Rect2{{300, 260}, {100, 40}}};
    EXPECT_TRUE(game::board::over_controls(screen, Rect2{{10, 40}, {40, 40}}));
    EXPECT_TRUE(game::board::over_controls(screen, Rect2{{290, 250}, {20, 20}}));
    EXPECT_FALSE(game::board::over_controls(screen, Rect2{{10, 50}, {40, 40}}));
    EXPECT_FALSE(game::board::over_controls(screen, Rect2{{100, 100}, {40, 40}}));
}

}  // namespace
}  // namespace board_test
