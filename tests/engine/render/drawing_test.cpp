// The drawing calls and built-in kinds, checked pixel by pixel.
#include <gtest/gtest.h>

#include "engine/render/polygon_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

using eng::Color;
using eng::Rect2;
using eng::Vector2;
using render_test::near;

namespace {

// Draws textures, shapes, clipped children and style boxes into offscreen frames and samples
// pixels at places where a wrong position, size or order would show another colour. A texture with
// four coloured quadrants serves to tell which part of a picture landed where, and drawing
// callbacks issue several calls from one item. Two tests need no frame: they check style box
// margins and the loading and updating of textures. Samples are mostly taken away from edges, so
// that blending at a border does not decide the result.
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1), kWhite(1, 1, 1, 1);

// A texture whose four quadrants are red, green, blue and white.
eng::Ref<eng::ImageTexture> quadrants(int size = 8) {
    // The size should be even. With 9, the half rounds down to 4 and the four fills leave the last
    // row and column untouched.
    eng::Image image = eng::Image::create(size, size);
    const int h = size / 2;
    image.fill_rect(eng::Rect2i(0, 0, h, h), kRed);
    image.fill_rect(eng::Rect2i(h, 0, h, h), kGreen);
    image.fill_rect(eng::Rect2i(0, h, h, h), kBlue);
    image.fill_rect(eng::Rect2i(h, h, h, h), kWhite);
    return eng::ImageTexture::create_from_image(image);
}

// A node that paints nothing itself and cuts its children to a fixed rectangle. The rectangle is
// in the node's own coordinates, so at position (5, 5) it covers 5 to 15 of the frame.
class Clipper : public eng::Node2D {
    ENG_CLASS(Clipper, eng::Node2D)
    bool clips_children() const override { return true; }
    Rect2 get_clip_rect() const override { return {0, 0, 10, 10}; }
};

}  // namespace

TEST(Drawing, SpriteCentredOffsetRegionAndFlip) {
    eng::SceneTree tree;
    auto* sprite = new eng::Sprite2D();
    sprite->set_texture(quadrants());
    sprite->set_position({20, 20});
    tree.get_root()->add_child(sprite);
    // The rectangle is local: half of 8 on either side of the origin. At position (20, 20) the
    // picture covers 16 to 24, with the quadrants meeting at 20.
    EXPECT_EQ(sprite->get_rect(), Rect2(-4, -4, 8, 8));
    eng::Image frame = eng::render_to_image(tree, {40, 40});
    EXPECT_TRUE(near(frame.get_pixel(17, 17), kRed));
    EXPECT_TRUE(near(frame.get_pixel(22, 22), kWhite));

    sprite->set_centered(false);
    sprite->set_offset({2, 0});
    frame = eng::render_to_image(tree, {40, 40});
    // Without centring, the offset of 2 puts the left edge at 20 + 2 = 22, so pixel 23 is red and
    // pixel 21 is still background.
    EXPECT_TRUE(near(frame.get_pixel(23, 21), kRed));
    EXPECT_TRUE(near(frame.get_pixel(21, 21), kBlack));

    sprite->set_offset({0, 0});
    sprite->set_flip_h(true);
    frame = eng::render_to_image(tree, {40, 40});
    // The picture starts at x 20 again, and mirroring brings the green top right quadrant to the
    // left.
    EXPECT_TRUE(near(frame.get_pixel(21, 21), kGreen));

    sprite->set_flip_h(false);
    sprite->set_region_enabled(true);
    sprite->set_region_rect(Rect2(4, 4, 4, 4));  // the white quadrant only
    // The size follows the region, not the texture, so the sprite ends at x 24 and pixel 25 is
    // background, where the full picture would still cover it.
    EXPECT_EQ(sprite->get_rect().size, Vector2(4, 4));
    frame = eng::render_to_image(tree, {40, 40});
    EXPECT_TRUE(near(frame.get_pixel(21, 21), kWhite));
    EXPECT_TRUE(near(frame.get_pixel(25, 21), kBlack));
}

TEST(Drawing, TexturesStretchTintAndTakeRegions) {
    eng::SceneTree tree;
    auto texture = quadrants();
    tree.get_root()->add_child(render_test::drawn([texture](render_test::Drawn& d) {
        // Nearest sampling keeps the quadrants' edges sharp when the 8 pixel texture is stretched
        // to 32, so no colours mix between them.
        d.set_texture_filter(eng::CanvasItem::TextureFilter::Nearest);
        d.draw_texture_rect(texture, Rect2(0, 0, 32, 32));                          // stretched 4x
        d.draw_texture_rect_region(texture, Rect2(40, 0, 8, 8), Rect2(4, 0, 4, 4));  // green quadrant
        d.draw_texture(texture, {50, 0}, Color(1, 0, 0, 1));                        // tinted red
        d.draw_texture_rect(texture, Rect2(0, 40, 16, 8), true);                    // tiled twice
    }));
    const eng::Image frame = eng::render_to_image(tree, {64, 64});
    EXPECT_TRUE(near(frame.get_pixel(8, 8), kRed));
    EXPECT_TRUE(near(frame.get_pixel(24, 24), kWhite));
    EXPECT_TRUE(near(frame.get_pixel(44, 4), kGreen));
    EXPECT_TRUE(near(frame.get_pixel(55, 5), Color(1, 0, 0, 1)));  // white quadrant tinted red
    // Tinting multiplies channels: green (0, 1, 0) times red (1, 0, 0) leaves nothing, while white
    // turns red. The sampled pixel is texel (5, 1) of the picture drawn at x 50.
    EXPECT_TRUE(near(frame.get_pixel(55, 1), kBlack));               // green quadrant tinted red
    EXPECT_TRUE(near(frame.get_pixel(1, 41), kRed));
    // This tells tiling from stretching: pixel 9 is texel 1 of the second tile, which is red.
    // Stretched over 16 pixels it would be texel 4, which is green.
    EXPECT_TRUE(near(frame.get_pixel(9, 41), kRed));
}

TEST(Drawing, ShapesLinesAndPolygons) {
    eng::SceneTree tree;
    auto texture = quadrants();
    tree.get_root()->add_child(render_test::drawn([texture](render_test::Drawn& d) {
        // The false asks for an outline of width 2 instead of a fill.
        d.draw_rect(Rect2(2, 2, 20, 20), kRed, false, 2.0);
        d.draw_circle({40, 12}, 8, kGreen);
        // A width of 3 around y 30 covers 28.5 to 31.5, so row 27 stays black.
        d.draw_line({0, 30}, {60, 30}, kBlue, 3.0);
        d.draw_colored_polygon({{0, 40}, {20, 40}, {0, 60}}, kWhite);
        // uvs map the texture's 8 x 8 pixels onto a 16 x 16 square.
        d.draw_polygon({{30, 40}, {46, 40}, {46, 56}, {30, 56}}, {kWhite}, {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, texture);
    }));
    const eng::Image frame = eng::render_to_image(tree, {64, 64});
    EXPECT_TRUE(near(frame.get_pixel(2, 12), kRed));     // outline
    EXPECT_TRUE(near(frame.get_pixel(12, 12), kBlack));  // hollow
    EXPECT_TRUE(near(frame.get_pixel(40, 12), kGreen));
    EXPECT_TRUE(near(frame.get_pixel(40, 2), kBlack));
    EXPECT_TRUE(near(frame.get_pixel(10, 30), kBlue));
    EXPECT_TRUE(near(frame.get_pixel(10, 27), kBlack));
    EXPECT_TRUE(near(frame.get_pixel(4, 44), kWhite));
    // The slanted edge runs where x + (y - 40) = 20. This point gives 32 and lies outside, though
    // within the triangle's bounding box; (4, 44) gives 8 and lies inside.
    EXPECT_TRUE(near(frame.get_pixel(16, 56), kBlack));  // outside the triangle
    EXPECT_TRUE(near(frame.get_pixel(33, 43), kRed));
    EXPECT_TRUE(near(frame.get_pixel(43, 53), kWhite));

    auto* polygon = new eng::Polygon2D();
    polygon->set_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    polygon->set_color(kGreen);
    polygon->set_position({50, 50});
    tree.get_root()->add_child(polygon);
    // The polygon covers 50 to 60 once its position is added to its points, and nothing drawn
    // earlier reaches there.
    EXPECT_TRUE(near(eng::render_to_image(tree, {64, 64}).get_pixel(55, 55), kGreen));
}

// Commands that land on whole pixels (fills, 1:1 pictures) and commands
// drawn under the item's transform (circles, outlines, a part under a set
// transform) take turns within an item and from item to item, at sub-pixel
// places: each lands where its own item puts it.
TEST(Drawing, MixedCommandsEachLandWhereTheirItemPutsThem) {
    eng::SceneTree tree;
    auto texture = render_test::solid_texture(6, 6, kGreen);
    // The two items have different fractions in y, 0.75 and 0.25, so one rounding direction cannot
    // suit both by chance.
    for (const Vector2 at : {Vector2(10.25, 4.75), Vector2(10.25, 40.25)}) {
        tree.get_root()->add_child(render_test::drawn(
            [texture](render_test::Drawn& d) {
                d.draw_rect(Rect2(0, 0, 6, 6), kRed);
                d.draw_circle({15, 3}, 3, kBlue);
                d.draw_texture(texture, {24, 0});
                d.draw_rect(Rect2(34, 0, 6, 6), kWhite, false, 2.0);
                // Applies to the drawing calls after it. Doubled, the 3 pixel rectangle spans 50
                // to 56 in the item, or 60.25 to 66.25 in the frame.
                d.draw_set_transform({50, 0}, 0.0, {2.0, 2.0});
                d.draw_rect(Rect2(0, 0, 3, 3), kRed);  // 6 x 6 from x 50
            },
            at));
    }
    const eng::Image frame = eng::render_to_image(tree, {96, 64});
    // Both rows pass near the middle of the 6 pixel high shapes: 7.5 - 4.75 = 2.75 and 43.5 -
    // 40.25 = 3.25.
    for (const int y : {7, 43}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(near(frame.get_pixel(13, y), kRed));
        EXPECT_TRUE(near(frame.get_pixel(25, y), kBlue));
        EXPECT_TRUE(near(frame.get_pixel(37, y), kGreen));
        EXPECT_TRUE(near(frame.get_pixel(44, y), kWhite));  // the outline's left side
        // The outlined box starts at 44.25 and is 6 wide, so pixel 47 is at its hollow middle.
        EXPECT_TRUE(near(frame.get_pixel(47, y), kBlack));  // inside it
        EXPECT_TRUE(near(frame.get_pixel(58, y), kBlack));
        // Pixel 63 has its centre 53.25 into the item. It is red because of the scale: unscaled,
        // the rectangle would end at 53.
        EXPECT_TRUE(near(frame.get_pixel(63, y), kRed));
    }
    EXPECT_TRUE(near(frame.get_pixel(25, 25), kBlack));  // nothing between the two items
}

TEST(Drawing, ClippingItemsCutTheirChildren) {
    eng::SceneTree tree;
    auto* clipper = new Clipper();
    clipper->set_position({5, 5});
    // The child is 30 wide, far larger than the clip rectangle, so it would cover (20, 20) if it
    // were not cut.
    clipper->add_child(render_test::square(kRed, {0, 0}, 30));
    tree.get_root()->add_child(clipper);
    const eng::Image frame = eng::render_to_image(tree, {40, 40});
    EXPECT_TRUE(near(frame.get_pixel(10, 10), kRed));
    EXPECT_TRUE(near(frame.get_pixel(20, 20), kBlack));
}

TEST(Drawing, StyleBoxMarginsFollowBordersUnlessSet) {
    auto box = eng::make_ref<eng::StyleBoxFlat>();
    box->set_border_width_all(5);
    box->set_border_width(eng::SIDE_LEFT, -3);
    // A negative width is stored as 0, not as given and not ignored: the earlier 5 is gone.
    EXPECT_EQ(box->get_border_width(eng::SIDE_LEFT), 0);
    EXPECT_EQ(box->get_margin(eng::SIDE_TOP), 5.0);
    box->set_content_margin(eng::SIDE_TOP, 28);
    EXPECT_EQ(box->get_margin(eng::SIDE_TOP), 28.0);
    // Width is the left and right margins, height the top and bottom ones. The top uses the
    // content margin of 28 set above, the others still follow their borders.
    EXPECT_EQ(box->get_minimum_size(), Vector2(0 + 5, 28 + 5));
    // The properties reached by name address one corner or side, and setting one by name must show
    // in the matching getter.
    EXPECT_TRUE(box->set("corner_radius_top_left", 38));
    EXPECT_EQ(box->get_corner_radius(eng::CORNER_TOP_LEFT), 38);
    EXPECT_TRUE(box->set("content_margin_left", 30.0));
    EXPECT_EQ(box->get_margin(eng::SIDE_LEFT), 30.0);
    EXPECT_TRUE(box->has_property("bg_color"));
    EXPECT_TRUE(box->has_property("border_width_bottom"));
}

TEST(Drawing, StyleBoxPaintsFillBorderCornersAndShadow) {
    auto box = eng::make_ref<eng::StyleBoxFlat>();
    box->set_bg_color(kGreen);
    box->set_border_width_all(4);
    box->set_border_width(eng::SIDE_BOTTOM, 0);
    box->set_border_color(kRed);
    box->set_corner_radius_all(16);
    box->set_shadow_color(Color(0, 0, 1, 1));
    box->set_shadow_size(8);
    box->set_shadow_offset({0, 6});
    eng::SceneTree tree;
    // The callback holds a reference to the same box, not a copy of its settings, which the end of
    // this test depends on.
    tree.get_root()->add_child(render_test::drawn([box](render_test::Drawn& d) { d.draw_style_box(box, Rect2(20, 20, 80, 60)); }));
    const eng::Image frame = eng::render_to_image(tree, {120, 120});
    EXPECT_TRUE(near(frame.get_pixel(60, 50), kGreen));   // centre
    EXPECT_TRUE(near(frame.get_pixel(60, 21), kRed));     // top border
    EXPECT_TRUE(near(frame.get_pixel(21, 50), kRed));     // left border
    // The box spans y 20 to 80, so with a bottom border of 4 this row would be red.
    EXPECT_TRUE(near(frame.get_pixel(60, 78), kGreen));   // no bottom border
    // The corner's circle is centred at (36, 36) with radius 16. This pixel is about 20.5 away, so
    // the box leaves it bare; the wider tolerance leaves room for a trace of shadow.
    EXPECT_TRUE(near(frame.get_pixel(21, 21), kBlack, 0.1));  // rounded away
    // The shadow shows below the box, fading out with distance.
    const Color below = frame.get_pixel(60, 83), further = frame.get_pixel(60, 90);
    // The shadow is the one blue thing here, so its strength is read from the blue channel.
    EXPECT_GT(below.b, 0.3);
    EXPECT_LT(further.b, below.b);
    // Past the shadow's reach: the box ends at 80, the offset adds 6 and the size 8, which makes
    // 94.
    EXPECT_TRUE(near(frame.get_pixel(60, 100), kBlack));
    // Anti-aliased corner edges hold in-between colours; without it they do not.
    auto partial = [&](const eng::Image& image) {
        int n = 0;
        // The 16 x 16 area is the top left corner, as large as the radius. The red channel is used
        // because the border is red and the shadow adds none, so a middling value means a blended
        // edge.
        for (int y = 20; y < 36; ++y) {
            for (int x = 20; x < 36; ++x) {
                const Color c = image.get_pixel(x, y);
                if (c.r > 0.1 && c.r < 0.9) ++n;
            }
        }
        return n;
    };
    EXPECT_GT(partial(frame), 3);
    box->set_anti_aliased(false);
    box->set_shadow_size(0);
    // Nobody asks the item to redraw, so this also needs the changes to the shared box to reach
    // the next frame by themselves.
    EXPECT_EQ(partial(eng::render_to_image(tree, {120, 120})), 0);
}

TEST(Drawing, TexturesLoadFromPackagedPathsOnce) {
    const std::string path = "res://tests/engine/image/fixtures/photo_8x6.jpg";
    EXPECT_TRUE(eng::texture_exists(path));
    // Held until the end of the test, since the check for the same texture below holds while a
    // reference to it lives.
    eng::Ref<eng::Texture2D> first = eng::load_texture(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_size(), Vector2(8, 6));
    EXPECT_EQ(first->get_path(), path);
    EXPECT_EQ(eng::load_texture(path), first);  // the same texture while held
    EXPECT_EQ(eng::load_texture("res://tests/engine/image/fixtures/missing.png"), nullptr);
    EXPECT_FALSE(eng::texture_exists("res://tests/engine/image/fixtures/missing.png"));
    // A path that climbs out of the package yields null, as do a missing file and, below, a file
    // that is not a picture.
    EXPECT_EQ(eng::load_texture("res://../outside.png"), nullptr);
    EXPECT_EQ(eng::load_texture("res://tests/engine/render/drawing_test.cpp"), nullptr);
    // A texture made from an image keeps its pixels; updating it bumps the generation.
    auto texture = eng::ImageTexture::create_from_image(eng::Image::create(2, 2));
    const auto generation = texture->get_generation();
    // The update may also change the size, here from 2 x 2 to 3 x 1. The texture object stays the
    // same, so the generation is what tells a user of it that the pixels changed.
    texture->update(eng::Image::create(3, 1));
    EXPECT_GT(texture->get_generation(), generation);
    EXPECT_EQ(texture->get_size(), Vector2(3, 1));
    // An empty image gives null rather than a texture without a size.
    EXPECT_EQ(eng::ImageTexture::create_from_image(eng::Image()), nullptr);
}

TEST(Drawing, StyleBoxesFirstShownTogetherEachLandInTheirPlace) {
    // Bitmaps a frame lacks are painted side by side; the same box shared by
    // items, and several boxes of one item, each land where they are drawn.
    auto ringed = [](const Color& fill) {
        auto box = eng::make_ref<eng::StyleBoxFlat>();
        box->set_bg_color(fill);
        box->set_border_width_all(3);
        box->set_border_color(kRed);
        return box;
    };
    const auto green = ringed(kGreen), blue = ringed(kBlue);
    // The third place starts at x 10.5, so the same box is also drawn off the pixel grid.
    const std::vector<Rect2> shared{{10, 10, 40, 30}, {70, 10, 40, 30}, {10.5, 60, 40, 30}};
    eng::SceneTree tree;
    for (const Rect2& at : shared)
        tree.get_root()->add_child(render_test::drawn([green, at](render_test::Drawn& d) { d.draw_style_box(green, at); }));
    tree.get_root()->add_child(render_test::drawn([green, blue](render_test::Drawn& d) {
        d.draw_style_box(blue, Rect2(70, 60, 50, 50));
        // The green box again, at another size: 20 x 100 here against 40 x 30 above. A bitmap made
        // for one size must not be used for the other.
        d.draw_style_box(green, Rect2(130, 10, 20, 100));
    }));
    const eng::Image frame = eng::render_to_image(tree, {160, 120});
    for (const Rect2& at : shared) {
        // The cut turns 10.5 into 10. The samples lie 20 pixels in from the side, so the lost half
        // pixel does not matter.
        const int x = int(at.position.x), y = int(at.position.y);
        EXPECT_TRUE(near(frame.get_pixel(x + 20, y + 15), kGreen)) << x << "," << y;
        // One row down is within the 3 pixel border; two rows above the box nothing may be
        // painted.
        EXPECT_TRUE(near(frame.get_pixel(x + 20, y + 1), kRed)) << x << "," << y;
        EXPECT_TRUE(near(frame.get_pixel(x + 20, y - 2), kBlack)) << x << "," << y;
    }
    EXPECT_TRUE(near(frame.get_pixel(95, 85), kBlue));
    EXPECT_TRUE(near(frame.get_pixel(71, 85), kRed));
    EXPECT_TRUE(near(frame.get_pixel(140, 60), kGreen));
    EXPECT_TRUE(near(frame.get_pixel(131, 60), kRed));
    // The gap between the blue box, which ends at x 120, and the tall green one, which starts at
    // 130, must stay empty.
    EXPECT_TRUE(near(frame.get_pixel(125, 60), kBlack));
}
