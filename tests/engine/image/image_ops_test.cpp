// Pixel operations: creation, rectangles (copy, masked copy, blend), regions, flips, conversion.
#include <gtest/gtest.h>

#include "engine/render/image.h"

using eng::Color;
using eng::Image;
using eng::Rect2i;

namespace {

// The default tolerance is one and a half steps of an 8-bit channel, which absorbs the rounding
// when a real colour is stored as a byte. All four channels are checked even if one fails, as
// EXPECT does not stop.
void expect_color_near(const Color& got, const Color& want, double tolerance = 1.5 / 255.0) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

Image filled(int w, int h, Color c) {
    Image image = Image::create(w, h);
    image.fill(c);
    return image;
}

}  // namespace

TEST(ImageOps, CreateRefusesBadSizesAndStartsTransparent) {
    // A zero, negative or too large side gives an empty image and no exception, so callers test
    // is_empty().
    EXPECT_TRUE(Image::create(0, 5).is_empty());
    EXPECT_TRUE(Image::create(5, -1).is_empty());
    EXPECT_TRUE(Image::create(20000, 4).is_empty());
    Image image = Image::create(3, 2);
    ASSERT_FALSE(image.is_empty());
    EXPECT_EQ(image.get_size(), eng::Vector2i(3, 2));
    EXPECT_EQ(image.get_format(), Image::Format::RGBA8);
    expect_color_near(image.get_pixel(2, 1), Color(0, 0, 0, 0));
    // Reads outside are transparent black; writes outside are ignored.
    image.set_pixel(5, 5, Color(1, 1, 1, 1));
    // A column of -1 must not reach into memory before the first pixel.
    expect_color_near(image.get_pixel(-1, 0), Color(0, 0, 0, 0));
}

TEST(ImageOps, PixelsRoundTripThroughBytes) {
    Image image = Image::create(2, 2);
    image.set_pixel(1, 0, Color::from_rgba8(10, 20, 30, 40));
    const std::vector<std::uint8_t> data = image.get_data();
    // Two by two pixels of 4 bytes, stored row by row: pixel (1, 0) starts at byte 4 with red, and
    // its alpha is byte 7.
    ASSERT_EQ(data.size(), 16u);
    EXPECT_EQ(data[4], 10);
    EXPECT_EQ(data[7], 40);
    Image copy = Image::create_from_data(2, 2, Image::Format::RGBA8, data);
    EXPECT_TRUE(copy.same_pixels(image));
    // The byte count must fit the size and layout: 15 bytes are one short of 16, so nothing is
    // created.
    EXPECT_TRUE(Image::create_from_data(2, 2, Image::Format::RGBA8, std::vector<std::uint8_t>(15)).is_empty());
}

TEST(ImageOps, CopiesShareUntilWritten) {
    Image a = filled(4, 4, Color(1, 0, 0, 1));
    Image b = a;
    // This write has to give b its own pixels first; otherwise a would turn blue as well.
    b.set_pixel(0, 0, Color(0, 0, 1, 1));
    expect_color_near(a.get_pixel(0, 0), Color(1, 0, 0, 1));
    expect_color_near(b.get_pixel(0, 0), Color(0, 0, 1, 1));
}

TEST(ImageOps, BlitRectClipsOnBothSides) {
    Image src = filled(4, 4, Color(0, 1, 0, 1));
    Image dst = filled(6, 6, Color(0, 0, 0, 1));
    // The source rectangle reaches past the source; the target past the destination.
    dst.blit_rect(src, Rect2i(2, 2, 10, 10), {4, 4});
    // Only 2 x 2 source pixels remain after clipping, and they land on (4, 4) to (5, 5), the last
    // corner of the target. Its neighbour (3, 4) keeps the old colour.
    expect_color_near(dst.get_pixel(4, 4), Color(0, 1, 0, 1));
    expect_color_near(dst.get_pixel(5, 5), Color(0, 1, 0, 1));
    expect_color_near(dst.get_pixel(3, 4), Color(0, 0, 0, 1));
    // A negative target point copies only what lands inside.
    Image marked = Image::create(4, 4);
    marked.set_pixel(3, 3, Color(1, 1, 1, 1));
    Image dst2 = Image::create(4, 4);
    // Shifting by -2 drops the first two rows and columns, and source pixel (3, 3) lands on (1,
    // 1).
    dst2.blit_rect(marked, Rect2i(0, 0, 4, 4), {-2, -2});
    expect_color_near(dst2.get_pixel(1, 1), Color(1, 1, 1, 1));
    // The source is converted to the target's layout.
    Image rgb = Image::create(2, 2, Image::Format::RGB8);
    // A blit copies and does not blend, so the half alpha is dropped and red stays at full
    // strength.
    rgb.blit_rect(filled(2, 2, Color(1, 0, 0, 0.5)), Rect2i(0, 0, 2, 2), {0, 0});
    EXPECT_EQ(rgb.get_format(), Image::Format::RGB8);
    EXPECT_NEAR(rgb.get_pixel(0, 0).r, 1.0, 1e-9);
}

TEST(ImageOps, BlitRectMaskCopiesOnlyWhereMaskIsSolid) {
    Image src = filled(3, 1, Color(1, 0, 0, 1));
    Image mask = Image::create(3, 1);
    // An alpha of 0.01 already counts as solid, and the source pixel is then copied whole, not
    // weighted by the mask. The mask's black colour plays no part.
    mask.set_pixel(1, 0, Color(0, 0, 0, 0.01));
    Image dst = filled(3, 1, Color(0, 0, 1, 1));
    dst.blit_rect_mask(src, mask, Rect2i(0, 0, 3, 1), {0, 0});
    expect_color_near(dst.get_pixel(0, 0), Color(0, 0, 1, 1));
    expect_color_near(dst.get_pixel(1, 0), Color(1, 0, 0, 1));
    expect_color_near(dst.get_pixel(2, 0), Color(0, 0, 1, 1));
}

TEST(ImageOps, BlendRectComposesSourceOver) {
    struct Case {
        Color below, above, want;
    };
    // The last row worked through: alpha is 0.5 + 0.5 x 0.5 = 0.75, red is 0.5 / 0.75 = 2/3 and
    // blue is 0.25 / 0.75 = 1/3. Dividing by the result alpha keeps the stored colour
    // unmultiplied, which is also why blending over nothing leaves the colour as it was.
    const Case cases[] = {
        {Color(0, 0, 1, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1)},          // opaque covers
        {Color(0, 0, 1, 1), Color(1, 0, 0, 0), Color(0, 0, 1, 1)},          // transparent leaves
        {Color(0, 0, 1, 1), Color(1, 0, 0, 0.5), Color(0.5, 0, 0.5, 1)},    // half over opaque
        {Color(0, 0, 0, 0), Color(1, 0.5, 0, 0.5), Color(1, 0.5, 0, 0.5)},  // over nothing keeps colour
        {Color(0, 0, 1, 0.5), Color(1, 0, 0, 0.5), Color(2.0 / 3, 0, 1.0 / 3, 0.75)},
    };
    for (const Case& c : cases) {
        Image dst = filled(2, 2, c.below);
        dst.blend_rect(filled(1, 1, c.above), Rect2i(0, 0, 1, 1), {1, 1});
        // The tolerance is wider here because the rounding of both inputs and of the blended
        // result can add up.
        expect_color_near(dst.get_pixel(1, 1), c.want, 2.5 / 255.0);
        // Lies outside the single blended pixel and must not change.
        expect_color_near(dst.get_pixel(0, 0), c.below);
    }
}

TEST(ImageOps, RegionCropAndFlips) {
    Image image = Image::create(4, 3);
    image.set_pixel(0, 0, Color(1, 0, 0, 1));
    image.set_pixel(3, 2, Color(0, 1, 0, 1));

    Image region = image.get_region(Rect2i(2, 1, 10, 10));  // clipped to 2 x 2
    EXPECT_EQ(region.get_size(), eng::Vector2i(2, 2));
    // The region starts at (2, 1), so its pixel (1, 1) is (3, 2) of the source.
    expect_color_near(region.get_pixel(1, 1), Color(0, 1, 0, 1));
    // A rectangle with no overlap gives an empty image, not a transparent one of the asked size.
    EXPECT_TRUE(image.get_region(Rect2i(10, 10, 2, 2)).is_empty());

    // crop and the flips change an image in place, so each works on a copy and the original stays
    // usable for the next check.
    Image cropped = image;
    cropped.crop(2, 5);  // keeps top-left, grows transparent
    EXPECT_EQ(cropped.get_size(), eng::Vector2i(2, 5));
    expect_color_near(cropped.get_pixel(0, 0), Color(1, 0, 0, 1));
    expect_color_near(cropped.get_pixel(1, 4), Color(0, 0, 0, 0));

    Image fx = image;
    fx.flip_x();
    // With a width of 4, column x moves to 3 - x.
    expect_color_near(fx.get_pixel(3, 0), Color(1, 0, 0, 1));
    Image fy = image;
    fy.flip_y();
    // With a height of 3, row y moves to 2 - y, so the red corner goes to the bottom and the green
    // one to the top.
    expect_color_near(fy.get_pixel(0, 2), Color(1, 0, 0, 1));
    expect_color_near(fy.get_pixel(3, 0), Color(0, 1, 0, 1));
}

TEST(ImageOps, ConvertBetweenLayouts) {
    Image image = filled(2, 1, Color(0.2, 0.4, 0.6, 0.5));
    image.convert(Image::Format::RGB8);
    EXPECT_EQ(image.get_format(), Image::Format::RGB8);
    EXPECT_FALSE(image.has_alpha());
    // Dropping alpha leaves the colour as it was; it is not darkened by the old value of 0.5.
    expect_color_near(image.get_pixel(0, 0), Color(0.2, 0.4, 0.6, 1));
    image.convert(Image::Format::RGBA8);
    EXPECT_TRUE(image.has_alpha());
    // The earlier alpha is lost for good: going back to four channels fills in 1 and cannot
    // restore 0.5.
    expect_color_near(image.get_pixel(1, 0), Color(0.2, 0.4, 0.6, 1));
    image.convert(Image::Format::L8);
    Color grey = image.get_pixel(0, 0);
    EXPECT_NEAR(grey.r, grey.b, 1e-9);
    // The bounds leave the exact weighting open: a plain average gives 0.4 and the Rec. 601
    // weights about 0.36, while taking the largest channel, 0.6, or the smallest, 0.2, would fail.
    EXPECT_GT(grey.r, 0.3);
    EXPECT_LT(grey.r, 0.45);
}

TEST(ImageOps, BitMapFromAlphaUsesThreshold) {
    // All three pixels are white, so only alpha decides. The default threshold has to lie between
    // 0.05 and 0.2.
    Image image = Image::create(3, 1);
    image.set_pixel(0, 0, Color(1, 1, 1, 0.05));
    image.set_pixel(1, 0, Color(1, 1, 1, 0.2));
    image.set_pixel(2, 0, Color(1, 1, 1, 1));
    eng::BitMap mask = eng::BitMap::create_from_image_alpha(image);
    EXPECT_EQ(mask.get_size(), eng::Vector2i(3, 1));
    EXPECT_FALSE(mask.get_bit(0, 0));
    EXPECT_TRUE(mask.get_bit(1, 0));
    EXPECT_TRUE(mask.get_bit(2, 0));
    // Column 3 is just past the edge and reads as unset.
    EXPECT_FALSE(mask.get_bit(3, 0));
    EXPECT_EQ(mask.get_true_bit_count(), 2);
    EXPECT_TRUE(eng::BitMap::create_from_image_alpha(Image()).is_empty());
}
