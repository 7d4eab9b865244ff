// A still screen is painted once: the renderer's draw hook skips frames that
// show nothing new, and each change to what is on screen paints exactly one
// frame, whose pixels show the change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "tests/engine/render/render_test_support.h"

using eng::Color;
using render_test::near;

namespace {

// kBlack also stands for bare background: tests that hide or free an item expect it where the item
// was.
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

// Red covers 0 to 20 and green 10 to 30 on both axes, so the pixel (15, 15) tells which of the two
// is on top, while (2, 2) is red alone and (25, 25) green alone. The sprite and the boxed item lie
// clear of them and can be probed separately. The tree is declared before the loop and the
// renderer because both are built from it and must be destroyed before it.
struct StillScreen : ::testing::Test {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::OffscreenRenderer renderer{tree, {64, 64}};
    render_test::Drawn* red = render_test::square(kRed, {0, 0}, 20);
    render_test::Drawn* green = render_test::square(kGreen, {10, 10}, 20);  // over red from (10, 10)
    // The fixture keeps its own reference so that a test can change the pixels without touching
    // the sprite that shows them.
    eng::Ref<eng::ImageTexture> texture = render_test::solid_texture(8, 8, kBlue);
    eng::Sprite2D* sprite = new eng::Sprite2D();
    eng::Ref<eng::StyleBoxFlat> box = std::make_shared<eng::StyleBoxFlat>();
    // The callback reads the box through the fixture each time it draws, so the colour given in
    // SetUp is in place by the first frame. A later edit goes to the box alone, with no redraw
    // asked of this item.
    render_test::Drawn* boxed = render_test::drawn([this](render_test::Drawn& d) {
        d.draw_style_box(box, eng::Rect2(0, 0, 10, 10));
    }, {50, 50});

    void SetUp() override {
        sprite->set_texture(texture);
        sprite->set_position({44, 4});
        box->set_bg_color(kRed);
        // The order here is the paint order among items of equal z: green comes after red and so
        // covers their shared square.
        for (eng::Node* n : std::vector<eng::Node*>{red, green, sprite, boxed}) tree.get_root()->add_child(n);
        renderer.install_as_draw_hook();
    }

    // Frames painted over some steps.
    std::uint64_t painted_over(int frames) {
        // Only the difference counts, so frames painted earlier in a test do not disturb the
        // result.
        const std::uint64_t before = renderer.get_frames_painted();
        loop.step_frames(frames);
        return renderer.get_frames_painted() - before;
    }

    // Reads the last painted frame, which stays available after steps that painted nothing.
    Color at(int x, int y) { return renderer.get_image().get_pixel(x, y); }
};

TEST_F(StillScreen, PaintsOnceThenOnlyForAChange) {
    EXPECT_EQ(painted_over(1), 1u);
    EXPECT_EQ(painted_over(30), 0u);
    // The drawing callback itself ran once, so the still steps did not quietly redraw the item
    // either.
    EXPECT_EQ(red->draw_count, 1);

    struct Change {
        std::string what;
        std::function<void()> make;
        std::function<bool()> shows;  // the painted frame holds the change
    };
    // The entries build on each other, so their order matters. "z order" brings green back to (10,
    // 10) under a raised red; "tree order" drops red to z 0 but moves green to the first child, so
    // (15, 15) stays red for another reason; "hiding" then uncovers green there. "a freed item"
    // takes the last child, which is the blue square added by the entry before it.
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
             // The texture object stays the same and only its contents change, so comparing which
             // texture the sprite holds would not reveal this.
             eng::Image image = eng::Image::create(8, 8);
             image.fill(kGreen);
             texture->update(image);
         }, [&] { return near(at(44, 4), kGreen); }},
        {"an edited style box", [&] { box->set_bg_color(kBlue); }, [&] { return near(at(55, 55), kBlue); }},
        {"a new item", [&] { tree.get_root()->add_child(render_test::square(kBlue, {0, 40}, 8)); },
         [&] { return near(at(2, 42), kBlue); }},
        {"a freed item", [&] { tree.get_root()->get_child(-1)->queue_free(); }, [&] { return near(at(2, 42), kBlack); }},
        {"the canvas transform", [&] {
             // The origin (1, 0) shifts everything one pixel right: red now starts at column 1 and
             // column 0 is bare. The clear colour entry relies on that bare column when it looks
             // for blue at (0, 2).
             dynamic_cast<eng::Viewport*>(tree.get_root())->set_canvas_transform(eng::Transform2D({1, 0}, {0, 1}, {1, 0}));
         }, [&] { return near(at(0, 2), kBlack) && near(at(1, 2), kRed); }},
        {"the clear colour", [&] { renderer.set_clear_color(kBlue); }, [&] { return near(at(0, 2), kBlue); }},
        {"the frame size", [&] { renderer.set_size({48, 48}); }, [&] { return renderer.get_image().get_width() == 48; }},
    };
    for (const Change& change : changes) {
        change.make();
        // Five steps with exactly one paint catch both a change that is missed and one that is
        // painted again and again.
        EXPECT_EQ(painted_over(5), 1u) << change.what;
        // Checked after the steps, since the probes read the painted image and not the tree.
        EXPECT_TRUE(change.shows()) << change.what;
        EXPECT_EQ(painted_over(5), 0u) << "after " << change.what;
    }
}

// Both properties end at the values of the last painted frame. What counts is the picture that
// would result, not the number of setter calls.
TEST_F(StillScreen, AChangeUndoneWithinTheFramePaintsNothing) {
    loop.step_frames(2);
    green->set_position({30, 30});
    green->set_position({10, 10});
    red->set_modulate(Color(0, 0, 0, 1));
    red->set_modulate(Color(1, 1, 1, 1));
    EXPECT_EQ(painted_over(3), 0u);
}

// The counter includes explicit renders, so the first half expects one more paint of an unchanged
// tree. In the second half the explicit render has already put the move on screen, and the hook
// must compare against that frame rather than the last one it painted itself.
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

namespace {

// Each kind of change that may alter a frame reaches the screen in the
// frame it happens, exactly as a paint from nothing shows it; once the
// screen is still again, frames are neither planned nor painted.
struct UnplannedStillFrames : ::testing::Test {
    static constexpr eng::Vector2i kSize{64, 64};
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::OffscreenRenderer renderer{tree, kSize};
    render_test::Drawn* red = render_test::square(kRed, {0, 0}, 12);
    eng::ColorRect* rect = new eng::ColorRect();
    eng::Label* label = new eng::Label();
    eng::CanvasLayer* layer = new eng::CanvasLayer();
    render_test::Drawn* in_layer = render_test::square(kBlue, {0, 0}, 8);
    // The camera sits under a plain node so that a test can move the view through the parent,
    // leaving the camera's own properties alone.
    eng::Node2D* camera_holder = new eng::Node2D();
    eng::Camera2D* camera = new eng::Camera2D();
    eng::Ref<eng::ImageTexture> texture = render_test::solid_texture(6, 6, kGreen);
    eng::Sprite2D* sprite = new eng::Sprite2D();

    void SetUp() override {
        rect->set_color(kGreen);
        rect->set_position({20, 0});
        rect->set_size({10, 10});
        label->set_position({0, 30});
        label->set_text("a");
        layer->set_offset({50, 50});
        layer->add_child(in_layer);
        camera->set_anchor_mode(eng::Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
        camera_holder->add_child(camera);
        sprite->set_texture(texture);
        // Uncentred, the 6 by 6 picture has its top left corner at its position and covers 40 to
        // 46 across and 0 to 6 down.
        sprite->set_centered(false);
        sprite->set_position({40, 0});
        for (eng::Node* n : std::vector<eng::Node*>{red, rect, label, layer, camera_holder, sprite}) tree.get_root()->add_child(n);
        renderer.install_as_draw_hook();
    }

    // Stricter than counting paints: a frame could be planned, found unchanged and not painted,
    // and the paint counter would not show that work.
    std::uint64_t planned_over(int frames) {
        const std::uint64_t before = renderer.get_frames_planned();
        loop.step_frames(frames);
        return renderer.get_frames_planned() - before;
    }

    // Pixels of the shown frame that differ from a paint from nothing.
    int stale_pixels() {
        // Taken from the renderer and not from kSize, because one of the changes resizes the frame
        // to 60 by 62 and both images must match in size.
        const eng::Vector2i size = renderer.get_size();
        const eng::Image shown = renderer.get_image(), fresh = eng::render_afresh_to_image(tree, size);
        int differing = 0;
        // Each pixel adds 0 or 1, however many channels differ. The tolerance of 0.1 lets slight
        // colour differences pass.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) differing += !near(shown.get_pixel(x, y), fresh.get_pixel(x, y), 0.1);
        return differing;
    }
};

TEST_F(UnplannedStillFrames, EachChangeShowsInItsOwnFrameAndAStillScreenIsNotPlanned) {
    loop.step_frames(3);
    EXPECT_EQ(planned_over(30), 0u);

    // No probe is needed per entry, unlike in the test above: stale_pixels compares the whole
    // frame with a fresh paint.
    struct Change {
        std::string what;
        std::function<void()> make;
    };
    // Declared outside the list because the last entry fills it by reference; the handle then
    // lives on past the loop and is reused for the longer tween.
    std::shared_ptr<eng::Tween> tween;
    const std::vector<Change> changes = {
        {"a node moved", [&] { red->set_position({4, 4}); }},
        {"a node turned", [&] { red->rotate(0.3); }},
        {"a node scaled", [&] { red->set_scale({0.5, 0.5}); }},
        {"a tint", [&] { red->set_modulate(Color(0.2, 0.2, 1, 1)); }},
        {"a self tint", [&] { rect->set_self_modulate(Color(1, 0.5, 1, 1)); }},
        {"z order", [&] { red->set_z_index(3); red->set_position({18, 2}); }},
        {"a control resized", [&] { rect->set_size({16, 14}); }},
        {"a control moved", [&] { rect->set_position({24, 4}); }},
        {"a control clipping its children", [&] {
             // The child is added and drawn first, so that clipping is the only change left for
             // the step under test. It reaches from 8 to 28 inside a rect of 16 by 14, so clipping
             // really does cut pixels away. It stays for the later entries, which check that the
             // parent's move, tint and z reach it.
             rect->add_child(render_test::square(kBlue, {8, 8}, 20));
             loop.step();
             rect->set_clip_contents(true);
         }},
        {"a parent moved with its children", [&] { rect->set_position({22, 6}); }},
        {"a parent's tint passed to its children", [&] { rect->set_modulate(Color(1, 1, 1, 0.5)); }},
        {"a parent faded out", [&] { rect->set_modulate(Color(1, 1, 1, 0)); }},
        {"a parent faded in", [&] { rect->set_modulate(Color(1, 1, 1, 1)); }},
        {"a parent's z passed to its children", [&] { rect->set_z_index(5); }},
        {"a text", [&] { label->set_text("Wide text"); }},
        {"a hidden node", [&] { red->hide(); }},
        {"a node shown", [&] { red->show(); }},
        {"a picture's pixels", [&] {
             eng::Image image = eng::Image::create(6, 6);
             image.fill(kRed);
             texture->update(image);
         }},
        {"a layer moved", [&] { layer->set_offset({40, 44}); }},
        {"a layer hidden", [&] { layer->hide(); }},
        {"a layer shown", [&] { layer->show(); }},
        {"a layer's number", [&] { layer->set_layer(-1); }},
        {"the camera moved", [&] { camera->set_offset({-3, -2}); }},
        {"the camera zoomed", [&] { camera->set_zoom({1.5, 1.5}); }},
        {"the camera's parent moved", [&] { camera_holder->set_position({2, 3}); }},
        {"the camera let go", [&] { camera->set_enabled(false); }},
        {"the viewport resized", [&] { renderer.set_size({60, 62}); }},
        {"a tween of one step", [&] {
             // Nothing has moved when this returns: the position changes inside the following
             // step, which must still show it in that same frame.
             tween = red->create_tween();
             tween->tween_property(red, "position", eng::Vector2(30, 40), 0.01);
         }},
    };
    for (const Change& change : changes) {
        change.make();
        // A single step, so a change that arrives one frame late counts as stale pixels.
        loop.step();
        EXPECT_EQ(stale_pixels(), 0) << change.what;
        loop.step_frames(2);  // a frame to see the change settle
        EXPECT_EQ(planned_over(10), 0u) << "after " << change.what;
    }
    // Every step of a running tween is drawn in its frame.
    tween = red->create_tween();
    // Red starts from (30, 40), where the last entry left it. The duration has to outlast the
    // eight steps below, or a frame without movement would paint nothing: at 60 steps a second
    // they take about 0.133 of the 0.15 seconds.
    tween->tween_property(red, "position", eng::Vector2(2, 2), 0.15);
    for (int frame = 0; frame < 8; ++frame) {
        // Read afresh on each pass, so a skipped frame and a doubled one cannot cancel out in a
        // total.
        const std::uint64_t painted = renderer.get_frames_painted();
        loop.step();
        EXPECT_EQ(renderer.get_frames_painted(), painted + 1) << "tween frame " << frame;
        EXPECT_EQ(stale_pixels(), 0) << "tween frame " << frame;
    }
}

}  // namespace
