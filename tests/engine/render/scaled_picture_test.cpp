// A picture shown smaller than its pixels is scaled once and then copied:
// every frame must look exactly as when it was filtered from the picture.
#include <gtest/gtest.h>

#include "engine/render/internal/texture_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vector2;

// Stripes, a gradient and alpha that varies, so any change of filtering,
// blending or placement shows in many pixels.
eng::Ref<eng::ImageTexture> busy_picture() {
    eng::Image image = eng::Image::create(200, 120);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            image.set_pixel(x, y, Color(((x / 3 + y / 5) % 2) ? 0.9 : 0.1, x / 200.0, y / 120.0, 0.35 + 0.65 * ((x * 7 + y * 3) % 11) / 10.0));
        }
    }
    return eng::ImageTexture::create_from_image(image);
}

struct Placement {
    const char* what;
    Vector2 position;
    Color modulate;
    eng::CanvasItem::TextureFilter filter;
};

// The background and the picture drawn at `p`, its size 87.3 x 51.7 from 200 x 120.
void build(eng::SceneTree& tree, const eng::Ref<eng::ImageTexture>& picture, const Placement& p) {
    tree.get_root()->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 160, 100}, {0.2, 0.3, 0.4, 1}); }));
    auto* shown = render_test::drawn(
        [picture, p](render_test::Drawn& d) { d.draw_texture_rect(picture, Rect2(0, 0, 87.3, 51.7), false, p.modulate); },
        p.position);
    shown->set_texture_filter(p.filter);
    shown->set_name("Shown");
    tree.get_root()->add_child(shown);
}

// The frame as painted straight from the picture: its first showing, with a texture of its own.
eng::Image filtered_frame(const Placement& p) {
    eng::SceneTree tree;
    build(tree, busy_picture(), p);
    return eng::render_to_image(tree, {160, 100});
}

}  // namespace

TEST(ScaledPicture, LooksTheSameOnceItsScaledCopyIsUsedAndAfterWholePixelMoves) {
    const Placement cases[] = {
        {"smooth, faded", {13.4, 9.7}, Color(1, 1, 1, 0.3), eng::CanvasItem::TextureFilter::Linear},
        {"smooth, tinted", {20.75, 30.25}, Color(1, 0.6, 0.4, 0.9), eng::CanvasItem::TextureFilter::Linear},
        {"unfiltered, opaque", {5.5, 40.1}, Color(1, 1, 1, 1), eng::CanvasItem::TextureFilter::Nearest},
    };
    for (const Placement& p : cases) {
        SCOPED_TRACE(p.what);
        eng::SceneTree tree;
        const eng::Ref<eng::ImageTexture> picture = busy_picture();
        build(tree, picture, p);
        eng::OffscreenRenderer renderer(tree, {160, 100});
        const eng::Image expected = filtered_frame(p);
        for (int frame = 0; frame < 3; ++frame) {
            renderer.render();
            EXPECT_TRUE(renderer.get_image().same_pixels(expected)) << "frame " << frame;
        }
        const auto& copies = picture->draw_cache().scaled;
        ASSERT_FALSE(copies.empty());
        EXPECT_FALSE(copies.front().image.isNull()) << "the picture is still filtered every frame";

        // Whole pixels keep the copy; it must land where the picture would.
        Placement moved = p;
        moved.position += Vector2(3, -2);
        dynamic_cast<eng::Node2D*>(tree.get_root()->get_node_or_null("Shown"))->set_position(moved.position);
        renderer.render();
        EXPECT_TRUE(renderer.get_image().same_pixels(filtered_frame(moved)));
    }
}

TEST(ScaledPicture, ASlidingPictureIsFilteredEachFrameWithoutKeepingCopies) {
    eng::SceneTree tree;
    const eng::Ref<eng::ImageTexture> picture = busy_picture();
    Placement p{"sliding", {10.1, 10.0}, Color(1, 1, 1, 1), eng::CanvasItem::TextureFilter::Linear};
    build(tree, picture, p);
    eng::OffscreenRenderer renderer(tree, {160, 100});
    auto* shown = dynamic_cast<eng::Node2D*>(tree.get_root()->get_node_or_null("Shown"));
    for (int frame = 0; frame < 12; ++frame) {
        p.position.x = 10.1 + frame * 0.37;
        shown->set_position(p.position);
        renderer.render();
        EXPECT_TRUE(renderer.get_image().same_pixels(filtered_frame(p))) << "frame " << frame;
    }
    for (const auto& copy : picture->draw_cache().scaled) EXPECT_TRUE(copy.image.isNull());
    EXPECT_LE(picture->draw_cache().scaled.size(), 4u);
}
