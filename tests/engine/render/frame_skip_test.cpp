// A still screen is painted once: the renderer's draw hook skips frames that
// show nothing new, and each change to what is on screen paints exactly one
// frame, whose pixels show the change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

using eng::Color;
using render_test::near;

namespace {

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

struct StillScreen : ::testing::Test {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::OffscreenRenderer renderer{tree, {64, 64}};
    render_test::Drawn* red = render_test::square(kRed, {0, 0}, 20);
    render_test::Drawn* green = render_test::square(kGreen, {10, 10}, 20);  // over red from (10, 10)
    eng::Ref<eng::ImageTexture> texture = render_test::solid_texture(8, 8, kBlue);
    eng::Sprite2D* sprite = new eng::Sprite2D();
    eng::Ref<eng::StyleBoxFlat> box = std::make_shared<eng::StyleBoxFlat>();
    render_test::Drawn* boxed = render_test::drawn([this](render_test::Drawn& d) {
        d.draw_style_box(box, eng::Rect2(0, 0, 10, 10));
    }, {50, 50});

    void SetUp() override {
        sprite->set_texture(texture);
        sprite->set_position({44, 4});
        box->set_bg_color(kRed);
        for (eng::Node* n : std::vector<eng::Node*>{red, green, sprite, boxed}) tree.get_root()->add_child(n);
        renderer.install_as_draw_hook();
    }

    // Frames painted over some steps.
    std::uint64_t painted_over(int frames) {
        const std::uint64_t before = renderer.get_frames_painted();
        loop.step_frames(frames);
        return renderer.get_frames_painted() - before;
    }

    Color at(int x, int y) { return renderer.get_image().get_pixel(x, y); }
};

TEST_F(StillScreen, PaintsOnceThenOnlyForAChange) {
    EXPECT_EQ(painted_over(1), 1u);
    EXPECT_EQ(painted_over(30), 0u);
    EXPECT_EQ(red->draw_count, 1);

    struct Change {
        std::string what;
        std::function<void()> make;
        std::function<bool()> shows;  // the painted frame holds the change
    };
    const std::vector<Change> changes = {
        {"a redraw that draws the same", [&] { red->queue_redraw(); }, [&] { return near(at(2, 2), kRed); }},
        {"a move", [&] { green->set_position({30, 30}); }, [&] { return near(at(15, 15), kRed) && near(at(35, 35), kGreen); }},
        {"z order", [&] { red->set_z_index(1); green->set_position({10, 10}); }, [&] { return near(at(15, 15), kRed); }},
        {"tree order", [&] { red->set_z_index(0); tree.get_root()->move_child(green, 0); },
         [&] { return near(at(15, 15), kRed); }},
        {"hiding", [&] { red->hide(); }, [&] { return near(at(15, 15), kGreen) && near(at(2, 2), kBlack); }},
        {"showing", [&] { red->show(); }, [&] { return near(at(2, 2), kRed); }},
        {"a tint", [&] { red->set_modulate(Color(0, 0, 0, 1)); }, [&] { return near(at(2, 2), kBlack); }},
        {"a self tint", [&] { red->set_modulate(Color(1, 1, 1, 1)); green->set_self_modulate(Color(1, 0.5, 1, 1)); },
         [&] { return near(at(2, 2), kRed) && near(at(25, 25), Color(0, 0.5, 0, 1)); }},
        {"a texture's new pixels", [&] {
             eng::Image image = eng::Image::create(8, 8);
             image.fill(kGreen);
             texture->update(image);
         }, [&] { return near(at(44, 4), kGreen); }},
        {"an edited style box", [&] { box->set_bg_color(kBlue); }, [&] { return near(at(55, 55), kBlue); }},
        {"a new item", [&] { tree.get_root()->add_child(render_test::square(kBlue, {0, 40}, 8)); },
         [&] { return near(at(2, 42), kBlue); }},
        {"a freed item", [&] { tree.get_root()->get_child(-1)->queue_free(); }, [&] { return near(at(2, 42), kBlack); }},
        {"the canvas transform", [&] {
             dynamic_cast<eng::Viewport*>(tree.get_root())->set_canvas_transform(eng::Transform2D({1, 0}, {0, 1}, {1, 0}));
         }, [&] { return near(at(0, 2), kBlack) && near(at(1, 2), kRed); }},
        {"the clear colour", [&] { renderer.set_clear_color(kBlue); }, [&] { return near(at(0, 2), kBlue); }},
        {"the frame size", [&] { renderer.set_size({48, 48}); }, [&] { return renderer.get_image().get_width() == 48; }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(painted_over(5), 1u) << change.what;
        EXPECT_TRUE(change.shows()) << change.what;
        EXPECT_EQ(painted_over(5), 0u) << "after " << change.what;
    }
}

TEST_F(StillScreen, AChangeUndoneWithinTheFramePaintsNothing) {
    loop.step_frames(2);
    green->set_position({30, 30});
    green->set_position({10, 10});
    red->set_modulate(Color(0, 0, 0, 1));
    red->set_modulate(Color(1, 1, 1, 1));
    EXPECT_EQ(painted_over(3), 0u);
}

TEST_F(StillScreen, AnExplicitRenderAlwaysPaintsAndTheHookDoesNotRepeatIt) {
    loop.step_frames(2);
    const std::uint64_t before = renderer.get_frames_painted();
    renderer.render();
    EXPECT_EQ(renderer.get_frames_painted(), before + 1);
    green->set_position({30, 30});
    renderer.render();  // painted here already
    EXPECT_EQ(painted_over(3), 0u);
    EXPECT_TRUE(near(at(35, 35), kGreen));
}

}  // namespace
