// A fresh player's first thirteen language puzzles, each started from the
// hub with START and solved, show the thirteen prepared opening pictures in
// order, whole on their white canvas; the fourteenth leaves the opening set.
#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

class OpeningPictures : public PlayRoad {
protected:
    void solve_and_return_home() {
        lock_all_now();
        wait_ms(4000);  // the celebration, then the way home
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
    }
};

TEST_F(OpeningPictures, TheFirstThirteenStartsShowThePreparedPicturesInOrder) {
    start_on_hub();
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        const std::string picture = eng::format("opening_puzzle_%02d.png", n);
        start_world(0);
        ASSERT_NE(board(), nullptr);
        EXPECT_TRUE(eng::ends_with(board()->get_current_image_path(), "/" + picture))
            << board()->get_current_image_path();
        EXPECT_EQ(count_lines("OPENING A PREPARED PICTURE USED AAA -> path=res://assets/backgrounds/puzzle/" + picture),
                  1);
        // Fitted whole: the picture sits inside a white margin, never cropped.
        ASSERT_TRUE(board()->puzzle_texture);
        const eng::Image shown = board()->puzzle_texture->get_image();
        EXPECT_EQ(shown.get_pixel(1, 1), eng::Color(1, 1, 1, 1));
        EXPECT_EQ(shown.get_pixel(shown.get_width() - 2, shown.get_height() - 2), eng::Color(1, 1, 1, 1));
        solve_and_return_home();
        EXPECT_EQ(controller->_qbk_language_route_position_aaa, n);
    }
    start_world(0);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->get_current_image_path().find("opening_puzzle"), std::string::npos);
    EXPECT_EQ(count_lines("OPENING A PREPARED PICTURE USED AAA"), 13);
}

}  // namespace
}  // namespace hub_test
