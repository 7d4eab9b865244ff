// The scene painter's backdrops and rows at their fixed offsets, and the
// storybook painter's frame.
#include <gtest/gtest.h>

#include "game/generator/generator_contract.h"
#include "game/generator/scene_painter.h"

namespace {

using namespace game::generator;
namespace gk = game::generator::contract::keys;

eng::Image painted(const std::string& key, bool with_key = true, int w = 1280, int h = 720) {
    eng::Image image = eng::Image::create(w, h);
    const eng::Dictionary scene = with_key ? eng::Dictionary{{gk::scene_key, key}} : eng::Dictionary();
    draw_scene_background(image, scene);
    draw_real_scene(image, {0, 0, w, h}, scene);
    return image;
}

TEST(ScenePainter, BackdropBandsStartAtTheirRows) {
    eng::Image image = eng::Image::create(1280, 720);
    draw_scene_background(image, {});  // no key: the "school" backdrop with the sandy floor
    EXPECT_NE(image.get_pixel(5, 445), image.get_pixel(5, 446));
    EXPECT_EQ(image.get_pixel(5, 446), image.get_pixel(5, 719));
    eng::Image farm = eng::Image::create(1280, 720);
    draw_scene_background(farm, {{gk::scene_key, "farmer"}});
    EXPECT_NE(farm.get_pixel(5, 373), farm.get_pixel(5, 374));  // grass from row 374
    EXPECT_EQ(farm.get_pixel(0, 0).a, 1.0);
}

TEST(ScenePainter, KeysWithoutARowPaintTheClassroomWithOneFigure) {
    const eng::Image job = painted("job");
    for (const char* key : {"health", "Job", "mobile_phone"}) EXPECT_TRUE(painted(key).same_pixels(job)) << key;
    EXPECT_TRUE(painted("", false).same_pixels(painted("school")));
    EXPECT_FALSE(painted("school").same_pixels(job));
    // The one figure's head at the anchor (640, 417) + (0, 70 - 118).
    EXPECT_EQ(job.get_pixel(640, 369), job.get_pixel(640, 360));
}

TEST(ScenePainter, TableStandsInFrontInTheSchoolRowAndBehindInTheFamilyRow) {
    // School: the open book's page (x 560..635, y 496..567) is painted over the table top (from y 557).
    const eng::Image school = painted("school");
    EXPECT_EQ(school.get_pixel(600, 560), school.get_pixel(600, 500));
    // Family: the middle figure's leg (x 592..629, y 535..644) stands over the table top (y 537..581).
    const eng::Image family = painted("family");
    EXPECT_EQ(family.get_pixel(610, 560), family.get_pixel(610, 640));
}

TEST(ScenePainter, TranslucentHomeWallLeavesPixelsPartlyTransparent) {
    const eng::Image coin = painted("coin");
    EXPECT_NEAR(coin.get_pixel(60, 300).a, 1 - 0.86 + 0.86 * 0.86, 0.01);
}

TEST(ScenePainter, StorybookSceneEndsWithItsDoubleFrame) {
    eng::Image image = eng::Image::create(1280, 720);
    draw_storybook_scene(image, {0, 0, 1280, 720}, {{gk::scene_key, "coin"}}, 42, "I save coins.");
    EXPECT_EQ(image.get_pixel(3, 360), image.get_pixel(640, 3));   // outer band
    EXPECT_EQ(image.get_pixel(15, 360), image.get_pixel(640, 15));  // inner gold band
    EXPECT_NE(image.get_pixel(3, 360), image.get_pixel(15, 360));
    eng::Image other = eng::Image::create(1280, 720);
    draw_storybook_scene(other, {0, 0, 1280, 720}, {{gk::scene_key, "coin"}}, 43, "I save coins.");
    EXPECT_FALSE(other.same_pixels(image));  // clouds follow the seed
}

}  // namespace
