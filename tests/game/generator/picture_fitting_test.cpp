// The cover fit's seeded zoom, crop and grade, and the contain fit's exact
// sizes and offsets.
#include <gtest/gtest.h>

#include "game/generator/picture_fitting.h"

namespace {

using namespace game::generator;

TEST(PictureFitting, CoverPlanFollowsTheSeed) {
    struct Case {
        std::int64_t seed;
        eng::Vector2i source;
        int w, h, crop_x, crop_y;
        double zoom, warmth, contrast, brightness;
    };
    // Seed 1000 zooms by 1.12: 1280 * 1.12 = 1433.6 rounds to 1434 and 720 * 1.12 = 806.4 to 806.
    // That leaves 154 columns and 86 rows to spare, and the crop of (142, 76) must stay within
    // them or the window would run off the picture. The sign of the seed is ignored. A square
    // source at zoom 1 is scaled to the wider side, 1280, so it covers the whole canvas.
    const Case cases[] = {
        {1000, {1920, 1080}, 1434, 806, 142, 76, 1.12, 1.0, 1.064, 0.018},
        {-1000, {1920, 1080}, 1434, 806, 142, 76, 1.12, 1.0, 1.064, 0.018},
        {0, {1920, 1080}, 1280, 720, 0, 0, 1.0, 1.0, 1.04, 0.01},
        {0, {1000, 1000}, 1280, 1280, 0, 0, 1.0, 1.0, 1.04, 0.01},
    };
    for (const Case& c : cases) {
        const CoverPlan plan = plan_cover_fit(c.source, {1280, 720}, c.seed);
        EXPECT_EQ(plan.scaled_w, c.w) << c.seed;
        EXPECT_EQ(plan.scaled_h, c.h) << c.seed;
        EXPECT_EQ(plan.crop_x, c.crop_x) << c.seed;
        EXPECT_EQ(plan.crop_y, c.crop_y) << c.seed;
        EXPECT_DOUBLE_EQ(plan.zoom, c.zoom);
        EXPECT_DOUBLE_EQ(plan.warmth, c.warmth);
        EXPECT_NEAR(plan.contrast, c.contrast, 1e-12);
        EXPECT_NEAR(plan.brightness, c.brightness, 1e-12);
    }
}

TEST(PictureFitting, SmallRequestsGiveTheMinimumCanvas) {
    // Each side is raised to 256 on its own, so the 2 to 1 shape of the request is lost.
    EXPECT_EQ(safe_canvas_size({100, 50}), eng::Vector2i(256, 256));
    const eng::Image grey = [] {
        eng::Image i = eng::Image::create(40, 30);
        i.fill({0.5, 0.5, 0.5, 1});
        return i;
    }();
    EXPECT_EQ(cover_fit_image(grey, {100, 50}, 3).get_size(), eng::Vector2i(256, 256));
    EXPECT_EQ(contain_fit_image(grey, {100, 50}).get_size(), eng::Vector2i(256, 256));
}

TEST(PictureFitting, GradeLiftsMidGreyAndDarkensCornersOnly) {
    eng::Image grey = eng::Image::create(64, 64);
    grey.fill({0.5, 0.5, 0.5, 1});
    apply_photo_grade(grey, 0);
    // 0.5 is stored as 128/255, so allow one step of 8-bit storage on each side.
    const eng::Color centre = grey.get_pixel(32, 32);  // d = 0: no vignette
    // The red lift of 0.01 equals the brightness listed for seed 0 in the plan test; green gets
    // 0.0075 and blue nothing, which gives a slightly warm tint.
    EXPECT_NEAR(centre.r, 0.51, 1.5 / 255);
    EXPECT_NEAR(centre.g, 0.5075, 1.5 / 255);
    EXPECT_NEAR(centre.b, 0.5, 1.5 / 255);
    // The tolerance of about 0.006 is wider than the gaps between the channels, so the order of
    // red, green and blue needs its own checks.
    EXPECT_GT(centre.r, centre.g);
    EXPECT_GT(centre.g, centre.b);
    eng::Image white = eng::Image::create(64, 64);
    white.fill({1, 1, 1, 1});
    apply_photo_grade(white, 0);
    // White cannot get brighter, so the lift is cut off at 1 and the corner below shows the
    // vignette alone: 1 * 0.9.
    EXPECT_EQ(white.get_pixel(32, 32), eng::Color(1, 1, 1, 1));
    const eng::Color corner = white.get_pixel(0, 0);
    EXPECT_NEAR(corner.r, 0.9, 0.003);
    EXPECT_EQ(corner, white.get_pixel(1, 1));  // one darkening per 2 x 2 block
    EXPECT_DOUBLE_EQ(corner.a, 1.0);
}

TEST(PictureFitting, ContainFitPlacesTheWholePictureOnWhite) {
    struct Case {
        eng::Vector2i source;  // same aspect as the described photos, smaller
        int x, y, w, h;
    };
    // A margin of 25 above and below leaves 720 - 50 = 670 rows. The 64 x 96 source becomes 670 *
    // 64 / 96 = 446.7, so 447 wide, and starts at (1280 - 447) / 2 = 416.5, rounded to 417. The
    // square starts at (1280 - 670) / 2 = 305.
    const Case cases[] = {{{64, 96}, 417, 25, 447, 670}, {{100, 100}, 305, 25, 670, 670}};
    for (const Case& c : cases) {
        eng::Image red = eng::Image::create(int(c.source.x), int(c.source.y));
        red.fill({1, 0, 0, 1});
        const eng::Image fitted = contain_fit_image(red, {1280, 720});
        ASSERT_EQ(fitted.get_size(), eng::Vector2i(1280, 720));
        // The samples lie on the picture's first and last columns and just outside them, so an
        // offset or size wrong by one pixel fails. Row 360 and column 640 cross both pictures.
        const auto is_white = [&](int x, int y) { return fitted.get_pixel(x, y) == eng::Color(1, 1, 1, 1); };
        EXPECT_TRUE(is_white(c.x - 1, 360));
        EXPECT_FALSE(is_white(c.x, 360));
        EXPECT_FALSE(is_white(c.x + c.w - 1, 360));
        EXPECT_TRUE(is_white(c.x + c.w, 360));
        EXPECT_TRUE(is_white(640, c.y - 1));
        EXPECT_FALSE(is_white(640, c.y));
        EXPECT_TRUE(is_white(640, c.y + c.h));
    }
}

TEST(PictureFitting, TexturesWithoutPixelsComeBackUnchanged) {
    EXPECT_EQ(resize_texture_to_image_texture(nullptr, {1280, 720}), nullptr);
    EXPECT_EQ(resize_opening_a_texture_contain(nullptr, {1280, 720}), nullptr);
    const auto empty = std::make_shared<eng::ImageTexture>();
    // Comparing shared pointers tests identity: the caller gets the same texture object back, not
    // a new empty one.
    EXPECT_EQ(resize_texture_to_image_texture(empty, {1280, 720}), empty);
    EXPECT_EQ(resize_opening_a_texture_contain(empty, {1280, 720}), empty);
}

TEST(PictureFitting, MissingPictureCardHasItsInsetPanelAndBorder) {
    const auto card = build_missing_real_asset_texture("school", "I can learn.", {1280, 720});
    ASSERT_NE(card, nullptr);
    const eng::Image image = card->get_image();
    const eng::Color outside = image.get_pixel(20, 20), border = image.get_pixel(44, 300), panel = image.get_pixel(100, 300);
    EXPECT_NEAR(outside.b, 0.18, 0.003);
    EXPECT_NEAR(border.g, 0.82, 0.003);
    // Gold with red 0.95 is laid at 22 percent over a card with red 0.08: 0.08 + 0.87 * 0.22 =
    // 0.271.
    EXPECT_NEAR(panel.r, 0.08 + (0.95 - 0.08) * 0.22, 0.005);  // the translucent gold over the card
    EXPECT_EQ(image.get_pixel(1240, 300), outside);  // the panel ends at x = 1239
    EXPECT_EQ(image.get_pixel(1239, 300), border);
}

}  // namespace
