// The 2D camera: what an offscreen frame shows through it, which camera of a
// viewport is current, and where pointer events land while it is.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_dispatch.h"
#include "tests/engine/render/render_test_support.h"

using eng::Camera2D;
using eng::Color;
using eng::Vector2;
using render_test::near;
using render_test::square;

namespace {

// Builds small scenes of coloured squares or a button, puts a camera over them and compares the
// outcome with places worked out by hand. A canvas point reaches the screen by subtracting the
// camera's position and offset, multiplying by the zoom and adding the anchor's place in the
// frame. The drawing tests go through camera_at and expect_square; the others ask the viewport,
// the camera or the pointer code directly. A camera taken out of the tree, or never added to it,
// is freed by the test itself.
const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

// The camera enters the tree before the caller sets its anchor, offset or zoom, so the tests also
// rely on such later changes reaching the view.
Camera2D* camera_at(eng::Node& parent, Vector2 position) {
    auto* camera = new Camera2D();
    camera->set_position(position);
    parent.add_child(camera);
    return camera;
}

// Whether the frame shows `color` exactly on the square [x0, x1) x [y0, y1)
// (checked at its corners and just outside them).
void expect_square(const eng::Image& frame, const Color& color, int x0, int y0, int x1, int y1) {
    // The far edges are exclusive: a square from 10 to 20 is probed inside at 10 and 19, and
    // outside at 9 and 20.
    for (auto [x, y] : {std::pair{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}}) {
        EXPECT_TRUE(near(frame.get_pixel(x, y), color)) << "inside at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{x0 - 1, y0}, {x1, y0}, {x0, y0 - 1}, {x0, y1}}) {
        // A square at the frame's edge has no neighbour there, like the layer's square at x 0,
        // whose left probe would be at -1.
        if (x < 0 || y < 0 || x >= frame.get_width() || y >= frame.get_height()) continue;
        // Outside means the black background, so two squares checked in one frame must not touch
        // at the probed pixels.
        EXPECT_TRUE(near(frame.get_pixel(x, y), kBlack)) << "outside at " << x << "," << y;
    }
}

}  // namespace

TEST(Camera2D, MovesAndZoomsTheDrawnScene) {
    // A 10 x 10 red square at canvas (30, 20), seen in a 64 x 64 frame.
    struct Case {
        const char* what;
        Camera2D::AnchorMode anchor;
        Vector2 position, offset, zoom;
        // Worked for the zoomed centre case: the square spans x 30 to 40, the camera stands at 35
        // and half the frame is 32, so it lands from (30 - 35) * 2 + 32 = 22 to (40 - 35) * 2 + 32
        // = 42.
        int x0, y0, x1, y1;  // where the square lands on screen
    } const cases[] = {
        {"top-left anchor shows the camera's position at the corner", Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT,
         {20, 10}, {}, {1, 1}, 10, 10, 20, 20},
        {"the offset adds to the position", Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT, {20, 10}, {-5, 5}, {1, 1},
         15, 5, 25, 15},
        {"zoom above 1 magnifies around the corner", Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT, {20, 10}, {}, {2, 2},
         20, 20, 40, 40},
        {"centre anchor shows the camera's position at the centre", Camera2D::ANCHOR_MODE_DRAG_CENTER,
         {30, 20}, {}, {1, 1}, 32, 32, 42, 42},
        {"centre anchor zooms around the centre", Camera2D::ANCHOR_MODE_DRAG_CENTER, {35, 25}, {}, {2, 2},
         22, 22, 42, 42},
        {"zoom below 1 shrinks, per axis", Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT, {0, 0}, {}, {0.5, 2},
         15, 40, 20, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case keeps the previous case's camera from staying current.
        eng::SceneTree tree;
        tree.get_root()->add_child(square(kRed, {30, 20}));
        Camera2D* camera = camera_at(*tree.get_root(), c.position);
        camera->set_anchor_mode(c.anchor);
        camera->set_offset(c.offset);
        camera->set_zoom(c.zoom);
        expect_square(eng::render_to_image(tree, {64, 64}), kRed, c.x0, c.y0, c.x1, c.y1);
    }
}

TEST(Camera2D, FollowsItsParentAndLeavesDrawingLayersAlone) {
    eng::SceneTree tree;
    eng::Node* root = tree.get_root();
    root->add_child(square(kRed, {30, 20}));
    auto* layer = new eng::CanvasLayer();
    root->add_child(layer);
    layer->add_child(square(kBlue, {0, 50}));
    // Fully transparent, so this node carries the camera without painting anything the probes
    // could hit.
    auto* rig = square(Color(0, 0, 0, 0), {10, 0});
    root->add_child(rig);
    Camera2D* camera = camera_at(*rig, {10, 10});  // at canvas (20, 10)
    camera->set_anchor_mode(Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
    eng::Image frame = eng::render_to_image(tree, {64, 64});
    expect_square(frame, kRed, 10, 10, 20, 20);
    expect_square(frame, kBlue, 0, 50, 10, 60);
    // The camera drops from canvas (20, 10) to (10, 10), so the red square's left edge goes to 30
    // - 10 = 20 while its top stays at 10.
    rig->set_position({0, 0});  // the camera moves with its parent
    expect_square(eng::render_to_image(tree, {64, 64}), kRed, 20, 10, 30, 20);
    camera->set_enabled(false);  // the plain view is back
    expect_square(eng::render_to_image(tree, {64, 64}), kRed, 30, 20, 40, 30);
}

TEST(Camera2D, OneCurrentCameraPerViewport) {
    eng::SceneTree tree;
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    ASSERT_NE(viewport, nullptr);
    // A shift that no camera here produces, so the last check can tell the viewport's own
    // transform from a leftover camera view.
    const eng::Transform2D own({1, 0}, {0, 1}, {7, 3});
    viewport->set_canvas_transform(own);

    auto* idle = new Camera2D();
    idle->set_enabled(false);
    tree.get_root()->add_child(idle);
    EXPECT_EQ(viewport->get_camera_2d(), nullptr);  // a disabled camera never takes the view
    idle->make_current();
    EXPECT_FALSE(idle->is_current());

    Camera2D* first = camera_at(*tree.get_root(), {100, 0});
    Camera2D* second = camera_at(*tree.get_root(), {200, 0});
    EXPECT_TRUE(first->is_current());  // the first enabled one to enter
    EXPECT_FALSE(second->is_current());
    EXPECT_EQ(viewport->get_canvas_transform(), first->get_camera_transform());

    second->make_current();
    EXPECT_TRUE(second->is_current());
    EXPECT_FALSE(first->is_current());

    // The idle camera stands earlier in the tree but is still disabled, so the search passes over
    // it and finds the first one.
    second->set_enabled(false);  // the next enabled camera in tree order takes over
    EXPECT_TRUE(first->is_current());
    idle->set_enabled(true);  // enabling while another is current changes nothing
    EXPECT_TRUE(first->is_current());

    // The second camera is still disabled, which leaves the idle one to take the view. Removal
    // hands the node back to the test, hence the free at the end.
    tree.get_root()->remove_child(first);  // leaving hands over too
    EXPECT_TRUE(idle->is_current());
    EXPECT_FALSE(first->is_current());
    idle->free();
    EXPECT_EQ(viewport->get_camera_2d(), nullptr);
    EXPECT_EQ(viewport->get_canvas_transform(), own);  // with none left, the viewport's own transform
    first->free();
}

TEST(Camera2D, PointerEventsMapThroughTheView) {
    eng::SceneTree tree;
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    viewport->set_size({1280, 720});
    eng::InputInjector input{tree};
    auto* button = new eng::Button("Go");
    tree.get_root()->add_child(button);
    button->set_rect({100, 100, 50, 50});
    int presses = 0;
    button->connect("pressed", eng::Callable::from(nullptr, [&presses] { ++presses; }));
    auto* probe = new eng::Node2D();
    tree.get_root()->add_child(probe);

    // Centred on the button's middle, zoomed twice: the button fills 590..690 x 310..410.
    Camera2D* camera = camera_at(*tree.get_root(), {125, 125});
    // No anchor mode is set, so this also relies on the default being the centre one.
    camera->set_zoom({2, 2});
    EXPECT_EQ(eng::gui::control_at(tree, {600, 320}), button);
    // Through the camera this screen point is canvas ((120 - 640) / 2 + 125, (120 - 360) / 2 +
    // 125) = (-135, 5), far from the button.
    EXPECT_EQ(eng::gui::control_at(tree, {120, 120}), nullptr);  // where it sits without the camera
    input.click({120, 120});
    // The count is read after a step, so that the injected click has been handled.
    tree.step(1.0 / 60.0);
    EXPECT_EQ(presses, 0);
    input.click({680, 400});
    tree.step(1.0 / 60.0);
    EXPECT_EQ(presses, 1);

    input.mouse_move({660, 340});
    tree.step(1.0 / 60.0);
    // The pointer is 20 right of and 20 above the screen centre (640, 360); halved by the zoom,
    // that gives 125 + 10 and 125 - 10.
    EXPECT_TRUE(probe->get_global_mouse_position().is_equal_approx({135, 115}));
    EXPECT_TRUE(camera->get_screen_center_position().is_equal_approx({125, 125}));
}

TEST(Camera2D, SceneFilesNameItAndZoomMustBePositive) {
    const eng::JsonParseResult parsed = eng::json_parse(R"({"class": "Camera2D", "name": "IntroCamera",
        "properties": {"enabled": false, "anchor_mode": 0, "offset": [4, 5], "zoom": [1.4, 1.4]}})");
    ASSERT_TRUE(parsed.ok);
    std::string error;
    auto scene = eng::PackedScene::from_description(parsed.value.as_dictionary(), &error);
    ASSERT_NE(scene, nullptr) << error;
    auto* camera = dynamic_cast<Camera2D*>(scene->instantiate());
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->is_enabled());
    EXPECT_EQ(camera->get_anchor_mode(), Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
    EXPECT_EQ(camera->get_offset(), Vector2(4, 5));
    EXPECT_EQ(camera->get_zoom(), Vector2(1.4, 1.4));

    // One bad component refuses the whole vector: (1, -2) must not leave its valid x behind, and
    // the zoom loaded from the description stays.
    for (Vector2 refused : {Vector2(0, 1), Vector2(1, -2), Vector2(std::nan(""), 1), Vector2(INFINITY, 1)}) {
        camera->set_zoom(refused);
        EXPECT_EQ(camera->get_zoom(), Vector2(1.4, 1.4));
    }
    // The instance never entered a tree, so nothing else frees it.
    camera->free();
}
