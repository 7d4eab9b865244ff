// Resizing: every filter gives exactly the asked size, keeps flat colours flat,
// does not darken transparent borders, and averages fine detail when shrinking.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/image.h"

using eng::Color;
using eng::Image;
using eng::Interpolation;

namespace {

// The size, flat colour and transparent edge tests loop over this list, so a filter that is not
// listed here goes through none of them.
const Interpolation kAllFilters[] = {Interpolation::Nearest, Interpolation::Bilinear, Interpolation::Cubic,
                                     Interpolation::Trilinear, Interpolation::Lanczos};

}  // namespace

TEST(ImageResize, ExactOutputSizesForEveryFilter) {
    struct Case {
        int from_w, from_h, to_w, to_h;
    };
    // The pairs mix growing and shrinking: 7 x 3 collapses to one pixel, 1 x 1 has no neighbours
    // to blend, 100 x 50 gains a column while losing a row, and 3 x 700 swaps its extremes.
    const Case cases[] = {
        {1280, 720, 1920, 1080}, {1920, 1080, 213, 180}, {289, 256, 145, 128}, {7, 3, 1, 1},
        {1, 1, 256, 256},        {100, 50, 101, 49},     {3, 700, 700, 3},     {640, 480, 256, 257},
    };
    for (Interpolation filter : kAllFilters) {
        for (const Case& c : cases) {
            Image image = Image::create(c.from_w, c.from_h);
            image.fill(Color(0.3, 0.6, 0.9, 1));
            image.resize(c.to_w, c.to_h, filter);
            EXPECT_EQ(image.get_width(), c.to_w) << int(filter) << " " << c.from_w << "x" << c.from_h;
            EXPECT_EQ(image.get_height(), c.to_h) << int(filter);
            EXPECT_EQ(image.get_format(), Image::Format::RGBA8);
        }
    }
}

TEST(ImageResize, SidesAreClampedAndLayoutKept) {
    Image image = Image::create(10, 10, Image::Format::RGB8);
    image.resize(0, -4, Interpolation::Lanczos);
    EXPECT_EQ(image.get_size(), eng::Vector2i(1, 1));
    EXPECT_EQ(image.get_format(), Image::Format::RGB8);
    Image empty;
    // Resizing an empty image must leave it empty instead of producing a 10 x 10 picture.
    empty.resize(10, 10);
    EXPECT_TRUE(empty.is_empty());
}

TEST(ImageResize, FlatColourStaysFlat) {
    // These channels fall on whole 8-bit values (0.2 is 51, 0.4 is 102, 0.8 is 204), so storing
    // them adds no error and the tolerance of one step is left to the filter.
    const Color flat(0.2, 0.4, 0.8, 1.0);
    for (Interpolation filter : kAllFilters) {
        Image image = Image::create(37, 23);
        image.fill(flat);
        // Width grows from 37 to 90 while height shrinks from 23 to 11, so one call exercises both
        // directions.
        image.resize(90, 11, filter);
        for (int y = 0; y < image.get_height(); ++y) {
            for (int x = 0; x < image.get_width(); ++x) {
                Color c = image.get_pixel(x, y);
                ASSERT_NEAR(c.r, flat.r, 1.0 / 255) << int(filter);
                ASSERT_NEAR(c.b, flat.b, 1.0 / 255) << int(filter);
                // Alpha gets no rounding allowance: filter weights that sum to slightly under 1
                // and store 254 would miss by about 0.004 and fail.
                ASSERT_NEAR(c.a, 1.0, 1e-9) << int(filter);
            }
        }
    }
}

TEST(ImageResize, TransparentNeighboursDoNotDarkenEdges) {
    // A white disc-like block on transparent black: filtered edge pixels stay white.
    for (Interpolation filter : kAllFilters) {
        Image image = Image::create(40, 40);
        image.fill_rect(eng::Rect2i(10, 10, 20, 20), Color(1, 1, 1, 1));
        // At 40 / 17 source pixels per output pixel, the block's borders at 10 and 30 land at 4.25
        // and 12.75, inside output pixels, which gives the partly covered edges this test needs.
        image.resize(17, 17, filter);
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 17; ++x) {
                Color c = image.get_pixel(x, y);
                if (c.a > 0.05) {
                    // With half coverage, mixing plain colours would give red 0.5. Weighting by
                    // alpha and dividing it out again gives 0.5 / 0.5 = 1.
                    ASSERT_GT(c.r, 0.97) << int(filter) << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageResize, ShrinkingAveragesFineDetail) {
    // One-pixel black and white stripes become mid grey with the area-aware filters.
    Image stripes = Image::create(64, 8);
    for (int x = 0; x < 64; x += 2) stripes.fill_rect(eng::Rect2i(x, 0, 1, 8), Color(1, 1, 1, 1));
    for (int x = 1; x < 64; x += 2) stripes.fill_rect(eng::Rect2i(x, 0, 1, 8), Color(0, 0, 0, 1));
    // Nearest would pick a single stripe and return pure black or white. Bilinear is absent too:
    // its centres fall at 8 * x + 3.5, so it would hit 0.5 by mixing just two columns, without
    // averaging the rest.
    for (Interpolation filter : {Interpolation::Trilinear, Interpolation::Cubic, Interpolation::Lanczos}) {
        Image small = stripes;
        small.resize(8, 2, filter);
        // Eight source columns, four white and four black, fall under each output pixel. The
        // outermost output columns are skipped because a wide filter reaches past the picture's
        // border there.
        for (int x = 1; x < 7; ++x) EXPECT_NEAR(small.get_pixel(x, 1).r, 0.5, 0.06) << int(filter);
    }
}

TEST(ImageResize, NearestKeepsSourcePixelsAndDoublesExactly) {
    Image image = Image::create(2, 2);
    image.set_pixel(0, 0, Color(1, 0, 0, 1));
    image.set_pixel(1, 1, Color(0, 0, 1, 1));
    // Doubling turns each source pixel into a 2 x 2 block, so output (1, 1) comes from (0, 0), (2,
    // 2) from (1, 1), and (3, 0) from (1, 0), which was never set and must still be clear.
    image.resize(4, 4, Interpolation::Nearest);
    EXPECT_EQ(image.get_pixel(1, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(image.get_pixel(2, 2), Color(0, 0, 1, 1));
    EXPECT_EQ(image.get_pixel(3, 0), Color(0, 0, 0, 0));
}

TEST(ImageResize, UpscaledGradientIsMonotonic) {
    Image ramp = Image::create(8, 1);
    for (int x = 0; x < 8; ++x) ramp.set_pixel(x, 0, Color(x / 7.0, 0, 0, 1));
    // Lanczos has negative weights and may overshoot on a ramp, so rising values are asked only of
    // these two filters.
    for (Interpolation filter : {Interpolation::Bilinear, Interpolation::Trilinear}) {
        Image big = ramp;
        big.resize(64, 1, filter);
        for (int x = 1; x < 64; ++x) EXPECT_GE(big.get_pixel(x, 0).r + 1e-9, big.get_pixel(x - 1, 0).r);
    }
}

// Bilinear filtering written out plainly in doubles: each output pixel mixes
// the 2 x 2 source pixels around its centre (edges repeated) in
// premultiplied colour.
Color reference_bilinear(const Image& src, int w, int h, int x, int y) {
    // Maps the centre of output pixel i to a source position. For 97 pixels drawn as 53, i = 0
    // gives 0.5 * 97 / 53 - 0.5 = 0.415: pixels 0 and 1, with share 0.415 for the second.
    auto axis = [](int source, int drawn, int i, int& first, int& second, double& share) {
        // Enlarging puts the first centres below 0, and the clamp repeats the edge there. It also
        // keeps the value non-negative, so the cast to int rounds down.
        const double at = std::clamp((i + 0.5) * source / drawn - 0.5, 0.0, double(source - 1));
        first = int(at);
        second = std::min(first + 1, source - 1);
        share = at - first;
    };
    int x0, x1, y0, y1;
    double sx, sy;
    axis(src.get_width(), w, x, x0, x1, sx);
    axis(src.get_height(), h, y, y0, y1, sy);
    double sum[4] = {0, 0, 0, 0};
    const struct { int x, y; double weight; } taps[] = {
        {x0, y0, (1 - sx) * (1 - sy)}, {x1, y0, sx * (1 - sy)}, {x0, y1, (1 - sx) * sy}, {x1, y1, sx * sy}};
    for (const auto& t : taps) {
        const Color c = src.get_pixel(t.x, t.y);
        sum[0] += c.r * c.a * t.weight;
        sum[1] += c.g * c.a * t.weight;
        sum[2] += c.b * c.a * t.weight;
        sum[3] += c.a * t.weight;
    }
    // Fully clear surroundings leave no alpha to divide by below.
    if (sum[3] <= 0.0) return Color(0, 0, 0, 0);
    return Color(sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3]);
}

TEST(ImageResize, BilinearMatchesThePlainFilterOnOpaqueAndTranslucentPictures) {
    // Odd sizes so the vector steps leave leftover pixels; the lower half
    // is translucent, fading to clear at the bottom.
    Image picture = Image::create(97, 61);
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 97; ++x) {
            // Alpha stays 1 through row 30, is 0.5 at row 45 and reaches 0 at row 60.
            const double alpha = y < 30 ? 1.0 : 1.0 - (y - 30) / 30.0;
            picture.set_pixel(x, y, Color(x / 96.0, y / 60.0, ((x * 7 + y * 3) % 64) / 63.0, alpha));
        }
    }
    const struct { int w, h; } sizes[] = {{53, 40}, {150, 90}, {97, 31}, {1, 1}};
    for (const auto& size : sizes) {
        Image scaled = picture;
        scaled.resize(size.w, size.h, Interpolation::Bilinear);
        ASSERT_EQ(scaled.get_size(), eng::Vector2i(size.w, size.h));
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                const Color want = reference_bilinear(picture, size.w, size.h, x, y);
                const Color got = scaled.get_pixel(x, y);
                ASSERT_NEAR(got.a, want.a, 1.5 / 255) << size.w << "x" << size.h << " at " << x << "," << y;
                if (want.a < 0.25) continue;  // faint pixels carry the rounding of 8-bit premultiplied colour
                // Dividing by alpha magnifies rounding, so the allowance grows as alpha falls: 2.5
                // steps when opaque, 5 at alpha 0.5, 10 at 0.25.
                const double tolerance = 2.5 / 255 / want.a;
                ASSERT_NEAR(got.r, want.r, tolerance) << size.w << "x" << size.h << " at " << x << "," << y;
                ASSERT_NEAR(got.g, want.g, tolerance) << size.w << "x" << size.h << " at " << x << "," << y;
                ASSERT_NEAR(got.b, want.b, tolerance) << size.w << "x" << size.h << " at " << x << "," << y;
            }
        }
    }
}

// Large results are made in bands of rows: no seam may show between them.
TEST(ImageResize, LargeResultsHaveNoSeamsBetweenBands) {
    Image columns = Image::create(1200, 1200);
    Image rows = Image::create(1200, 1200);
    for (int y = 0; y < 1200; ++y) {
        for (int x = 0; x < 1200; ++x) {
            columns.set_pixel(x, y, Color(x / 1199.0, (x % 7) / 6.0, 0.5, 1));
            rows.set_pixel(x, y, Color(y / 1199.0, 0, 0, 1));
        }
    }
    columns.resize(900, 880, Interpolation::Lanczos);
    rows.resize(900, 880, Interpolation::Lanczos);
    const std::vector<std::uint8_t> data = columns.get_data();
    const std::size_t row_bytes = 900 * std::size_t(columns.bytes_per_pixel());
    // Identical source rows give the same output row, up to one step of rounding.
    for (int y = 1; y < 880; ++y) {
        // Comparing with row 0, not the row above, also catches a slow drift down the picture.
        for (std::size_t i = 0; i < row_bytes; ++i)
            ASSERT_LE(std::abs(int(data[i]) - int(data[y * row_bytes + i])), 1) << y << " " << i;
    }
    // Red rises by about 0.29 of an 8-bit step per output row, so neighbours may be equal, but a
    // band sampled too high would step backwards.
    for (int y = 1; y < 880; ++y) ASSERT_GE(rows.get_pixel(450, y).r + 1e-9, rows.get_pixel(450, y - 1).r) << y;
}
