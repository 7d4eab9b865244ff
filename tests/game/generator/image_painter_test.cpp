// The painter's blend rule, clipping and shape geometry, pixel by pixel on
// small images.
#include <gtest/gtest.h>

#include "game/generator/image_painter.h"

namespace {

using namespace game::generator::paint;
using eng::Color;
using eng::Image;

// The default fill is transparent black, the same default that painted_count takes as its
// background.
Image canvas(int w, int h, Color fill = {0, 0, 0, 0}) {
    Image image = Image::create(w, h);
    image.fill(fill);
    return image;
}

// Counts pixels that differ from the background in any channel. The background must equal the
// fill, and paint of exactly that colour is not counted.
int painted_count(const Image& image, Color background = {0, 0, 0, 0}) {
    int count = 0;
    for (int y = 0; y < image.get_height(); ++y)
        for (int x = 0; x < image.get_width(); ++x) count += image.get_pixel(x, y) == background ? 0 : 1;
    return count;
}

// The tolerance is below one step of an 8-bit channel, about 0.0039, so rounding to the nearest
// step passes and an error of a whole step fails.
void expect_near(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 0.003);
    EXPECT_NEAR(got.g, want.g, 0.003);
    EXPECT_NEAR(got.b, want.b, 0.003);
    EXPECT_NEAR(got.a, want.a, 0.003);
}

// Each channel becomes under * (1 - a) + paint * a, with alpha treated like a colour. For half
// white on opaque black the alpha is 1 * 0.5 + 0.5 * 0.5 = 0.75.
TEST(ImagePainter, BlendsEveryChannelAlphaIncluded) {
    struct Case {
        Color under, paint, want;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, {1, 1, 1, 0.5}, {0.5, 0.5, 0.5, 0.75}},       // half white on opaque black
        {{0, 0, 0, 0}, {1, 1, 1, 0.5}, {0.5, 0.5, 0.5, 0.25}},       // on transparent black: a*c, a^2
        {{0.2, 0.4, 0.6, 1}, {0.9, 0.1, 0.3, 1}, {0.9, 0.1, 0.3, 1}},  // opaque replaces
        {{0.2, 0.4, 0.6, 1}, {0.9, 0.1, 0.3, 0}, {0.2, 0.4, 0.6, 1}},  // opacity 0 keeps
    };
    for (const Case& c : cases) {
        Image image = canvas(1, 1, c.under);
        draw_rect(image, {0, 0, 1, 1}, c.paint);
        expect_near(image.get_pixel(0, 0), c.want);
    }
}

TEST(ImagePainter, RectanglesClipAndEmptyOnesPaintNothing) {
    Image image = canvas(10, 8);
    draw_rect(image, {8, 6, 5, 5}, {1, 0, 0, 1});  // straddles the bottom-right corner
    // Only columns 8 and 9 and rows 6 and 7 lie inside the image.
    EXPECT_EQ(painted_count(image), 4);
    EXPECT_EQ(image.get_pixel(9, 7), Color(1, 0, 0, 1));
    // The first two begin one pixel past the right and bottom edges. The others start inside but
    // have a negative width or no height.
    for (eng::Rect2i outside : {eng::Rect2i{10, 0, 3, 3}, eng::Rect2i{0, 8, 3, 3}, eng::Rect2i{2, 2, -100, 4},
                                eng::Rect2i{2, 2, 4, 0}}) {
        Image blank = canvas(10, 8);
        draw_rect(blank, outside, {1, 0, 0, 1});
        EXPECT_EQ(painted_count(blank), 0);
    }
}

TEST(ImagePainter, BorderBandsOverlapAtTheCorners) {
    Image thin = canvas(10, 10);
    draw_border(thin, {1, 1, 6, 5}, {1, 1, 1, 1}, 0);  // width 0 is one pixel wide
    // Top and bottom rows of 6, and two sides of 3 because the corners are already counted.
    EXPECT_EQ(painted_count(thin), 2 * 6 + 2 * 3);
    Image wide = canvas(10, 10, {0, 0, 0, 1});
    draw_border(wide, {0, 0, 10, 10}, {1, 1, 1, 0.5}, 2);
    // The top and left bands both cover this pixel. Colour goes from 0 to 0.5 to 0.75, alpha from
    // 1 to 0.75 to 0.625.
    expect_near(wide.get_pixel(1, 1), {0.75, 0.75, 0.75, 0.625});  // corner square blended twice
    expect_near(wide.get_pixel(5, 1), {0.5, 0.5, 0.5, 0.75});
    EXPECT_EQ(wide.get_pixel(5, 5), Color(0, 0, 0, 1));
}

TEST(ImagePainter, DiscsUseTheIntegerDistanceTestAndClip) {
    Image dot = canvas(5, 5);
    draw_circle(dot, {2, 2}, 0, {1, 1, 1, 1});
    EXPECT_EQ(painted_count(dot), 1);
    Image disc = canvas(9, 9);
    draw_circle(disc, {4, 4}, 2, {1, 1, 1, 1});
    // The rows hold 1, 3, 5, 3 and 1 pixels.
    EXPECT_EQ(painted_count(disc), 13);  // (x,y) with x^2 + y^2 <= 4
    Image corner = canvas(9, 9);
    draw_circle(corner, {0, 0}, 2, {1, 1, 1, 1});
    EXPECT_EQ(painted_count(corner), 6);  // the quarter inside the image
    Image none = canvas(5, 5);
    // Squaring would turn -1 into 1, so a negative radius must not reach the distance test as if
    // it were valid.
    draw_circle(none, {2, 2}, -1, {1, 1, 1, 1});
    EXPECT_EQ(painted_count(none), 0);
}

TEST(ImagePainter, LinesStampDiscsAlongTheSegment) {
    Image point = canvas(8, 8);
    // A segment of no length paints nothing, whatever its thickness.
    draw_line(point, {3, 3}, {3, 3}, {1, 1, 1, 1}, 5);
    EXPECT_EQ(painted_count(point), 0);
    // Thickness 0..3 gives radius 1: a horizontal stroke three pixels high over x = 9 .. 21.
    for (int thickness : {0, 3}) {
        Image line = canvas(32, 20);
        draw_line(line, {10, 10}, {20, 10}, {1, 1, 1, 1}, thickness);
        // Columns 10 to 20 are three pixels high, and the end discs add one pixel each at x = 9
        // and x = 21, which makes 35.
        EXPECT_EQ(painted_count(line), 11 * 3 + 2) << thickness;
        EXPECT_NE(line.get_pixel(9, 10), Color(0, 0, 0, 0));
        EXPECT_EQ(line.get_pixel(9, 9), Color(0, 0, 0, 0));
        EXPECT_EQ(line.get_pixel(15, 12), Color(0, 0, 0, 0));
    }
    Image thick = canvas(32, 20);
    draw_line(thick, {10, 10}, {20, 10}, {1, 1, 1, 1}, 4);
    EXPECT_NE(thick.get_pixel(15, 12), Color(0, 0, 0, 0));  // radius 2
}

TEST(ImagePainter, TrianglesIncludeTheirEdgesAndDegenerateOnesPaintAPoint) {
    EXPECT_TRUE(point_in_triangle({0, 0}, {0, 0}, {10, 0}, {0, 10}));
    EXPECT_TRUE(point_in_triangle({5, 5}, {0, 0}, {10, 0}, {0, 10}));  // on the long edge
    // The long edge is x + y = 10, and 8 + 8 lies beyond it.
    EXPECT_FALSE(point_in_triangle({8, 8}, {0, 0}, {10, 0}, {0, 10}));
    Image single = canvas(6, 6);
    draw_triangle(single, {{2, 3}, {2, 3}, {2, 3}}, {1, 1, 1, 1});
    EXPECT_EQ(painted_count(single), 1);
    EXPECT_NE(single.get_pixel(2, 3), Color(0, 0, 0, 0));
}

TEST(ImagePainter, GlowWithNoStepsIsOneFullDiscAtReducedOpacity) {
    Image glow = canvas(9, 9, {0, 0, 0, 1});
    draw_glow_circle(glow, {4, 4}, 3, {1, 1, 1, 1}, 0);
    // This pixel is exactly 3 from the centre, on the rim. Opacity is scaled to 0.55, so alpha
    // becomes 0.45 + 0.3025 = 0.7525.
    expect_near(glow.get_pixel(4, 1), {0.55, 0.55, 0.55, 1 - 0.55 + 0.55 * 0.55});
    // Centre and rim match, so the disc is painted once with no falloff.
    expect_near(glow.get_pixel(4, 4), glow.get_pixel(4, 1));
}

}  // namespace
