// Draw order, visibility, tint and transforms of canvas items, rendered offscreen.
#include <gtest/gtest.h>

#include "engine/render/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

using eng::Color;
using eng::Vector2;
using render_test::near;
using render_test::square;

namespace {

// Overlaps coloured squares and reads single pixels to learn which one won, then checks the
// numbers behind the picture: effective z, transforms, viewport size and pointer positions. Most
// checks change one setting of a live tree and render again through the pixel helper, so a test's
// steps build on each other and their order matters. The redraw test instead keeps one renderer
// over several frames, because it is about what is remembered between them. Layers are tested as
// separate canvases that take neither position nor hiding from the item above them.
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

// Renders a whole new 64 x 64 frame on each call, so a change made to the tree just before shows
// up in the pixel returned.
Color pixel(eng::SceneTree& tree, int x, int y) { return eng::render_to_image(tree, {64, 64}).get_pixel(x, y); }

}  // namespace

TEST(CanvasOrder, TreeOrderThenZThenLayer) {
    eng::SceneTree tree;
    eng::Node* root = tree.get_root();
    auto* a = square(kRed, {0, 0});
    auto* b = square(kGreen, {0, 0});
    root->add_child(a);
    root->add_child(b);
    EXPECT_TRUE(near(pixel(tree, 5, 5), kGreen));  // later in the tree draws on top
    a->set_z_index(1);
    EXPECT_TRUE(near(pixel(tree, 5, 5), kRed));  // higher z wins over tree order

    // A drawing layer above the root canvas wins over any z there.
    auto* layer = new eng::CanvasLayer();
    layer->set_layer(5);
    root->add_child(layer);
    auto* on_layer = square(kBlue, {0, 0});
    // The low z must not matter: it orders items within the layer, while the layer number decides
    // against the root canvas.
    on_layer->set_z_index(-100);
    layer->add_child(on_layer);
    EXPECT_TRUE(near(pixel(tree, 5, 5), kBlue));
    // A layer below zero sits under the root canvas.
    layer->set_layer(-1);
    // The red square with z 1 is on top again, since the blue one now lies beneath the whole root
    // canvas.
    EXPECT_TRUE(near(pixel(tree, 5, 5), kRed));
    // Layers sort by number, whatever their tree order.
    auto* low = new eng::CanvasLayer();
    low->set_layer(30);
    auto* high = new eng::CanvasLayer();
    high->set_layer(120);
    // The higher layer is added first on purpose. If tree order decided, the blue square of layer
    // 30 would cover the green one.
    root->add_child(high);
    root->add_child(low);
    high->add_child(square(kGreen, {20, 20}));
    low->add_child(square(kBlue, {20, 20}));
    EXPECT_TRUE(near(pixel(tree, 25, 25), kGreen));
    // A layer's offset moves its items; a hidden layer draws nothing.
    high->set_offset({10, 0});
    // The green square moved from x 20..30 to 30..40, which uncovers the blue one beneath it.
    EXPECT_TRUE(near(pixel(tree, 25, 25), kBlue));
    EXPECT_TRUE(near(pixel(tree, 35, 25), kGreen));
    low->hide();
    EXPECT_TRUE(near(pixel(tree, 25, 25), kBlack));
    // A layer under a hidden item still draws: layers do not inherit hiding.
    auto* hidden = square(kRed, {50, 50});
    hidden->hide();
    root->add_child(hidden);
    auto* nested = new eng::CanvasLayer();
    hidden->add_child(nested);
    // The square appears at (50, 0) and not at (100, 50), so the layer does not take the position
    // of the hidden item either.
    auto* in_nested = square(kGreen, {50, 0});
    nested->add_child(in_nested);
    EXPECT_TRUE(in_nested->is_visible_in_tree());
    EXPECT_TRUE(near(pixel(tree, 55, 5), kGreen));
    EXPECT_TRUE(near(pixel(tree, 55, 55), kBlack));
}

TEST(CanvasOrder, RelativeZAddsUpAndClampsTopLevelIgnoresParent) {
    eng::SceneTree tree;
    auto* parent = square(kRed, {0, 0});
    parent->set_z_index(3000);
    auto* child = square(kGreen, {0, 0});
    child->set_z_index(3000);
    parent->add_child(child);
    tree.get_root()->add_child(parent);
    // 3000 + 3000 = 6000 is over the limit, so the sum is capped; without the relative flag the
    // child's own 3000 counts alone.
    EXPECT_EQ(child->get_effective_z_index(), eng::CanvasItem::kZMax);
    child->set_z_as_relative(false);
    EXPECT_EQ(child->get_effective_z_index(), 3000);
    parent->set_z_index(99999);
    // The setter itself clamps, to -4096..4096, so a value out of range is never stored.
    EXPECT_EQ(parent->get_z_index(), 4096);
    parent->set_z_index(-99999);
    EXPECT_EQ(parent->get_z_index(), -4096);

    // A child under its parent by z draws below it.
    parent->set_z_index(0);
    child->set_z_as_relative(true);
    // The effective z is 0 - 1 = -1. Both squares cover the same pixels, so red on top proves that
    // the child went below its parent.
    child->set_z_index(-1);
    EXPECT_TRUE(near(pixel(tree, 5, 5), kRed));

    // Top level: the parent's position no longer moves the child.
    parent->set_position({30, 30});
    // Back above the parent, so that green at (35, 35) shows the child moved along with it.
    child->set_z_index(1);
    EXPECT_TRUE(near(pixel(tree, 35, 35), kGreen));
    EXPECT_TRUE(near(pixel(tree, 5, 5), kBlack));
    child->set_as_top_level(true);
    EXPECT_TRUE(near(pixel(tree, 5, 5), kGreen));
    EXPECT_TRUE(near(pixel(tree, 35, 35), kRed));
}

TEST(CanvasOrder, VisibilityAndTintPassToChildren) {
    eng::SceneTree tree;
    auto* parent = square(Color(1, 1, 1, 1), {0, 0});
    auto* child = square(Color(1, 1, 1, 1), {20, 0});
    parent->add_child(child);
    tree.get_root()->add_child(parent);
    EXPECT_TRUE(child->is_visible_in_tree());

    int changes = 0;
    child->connect("visibility_changed", eng::Callable::from(child, [&changes] { ++changes; }));
    parent->hide();
    EXPECT_FALSE(child->is_visible_in_tree());
    // The child's own flag stays set while its parent is hidden. Visibility in the tree combines
    // the two, and the signal reports a change in the combined state.
    EXPECT_TRUE(child->is_visible());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(near(pixel(tree, 25, 5), kBlack));
    parent->show();

    parent->set_modulate(Color(1, 0, 0, 1));   // passes to the child
    child->set_self_modulate(Color(1, 1, 1, 0.5));  // only the child
    const eng::Image frame = eng::render_to_image(tree, {64, 64});
    EXPECT_TRUE(near(frame.get_pixel(5, 5), kRed));
    // White times the parent's red gives (1, 0, 0); at alpha 0.5 over black that leaves half red.
    // The wider tolerance allows for rounding to 8 bits.
    EXPECT_TRUE(near(frame.get_pixel(25, 5), Color(0.5, 0, 0, 1), 4.0 / 255));

    // A plain node in between starts afresh: no tint, no hiding.
    auto* plain = new eng::Node();
    auto* under_plain = square(Color(1, 1, 1, 1), {40, 0});
    parent->add_child(plain);
    plain->add_child(under_plain);
    EXPECT_TRUE(near(pixel(tree, 45, 5), Color(1, 1, 1, 1)));
    parent->hide();
    EXPECT_TRUE(under_plain->is_visible_in_tree());
}

TEST(CanvasOrder, RedrawOnlyWhenAsked) {
    eng::SceneTree tree;
    Color color = kRed;
    // The colour is captured by reference, so changing the variable alters what the next recording
    // would paint but not what is already recorded.
    auto* node = render_test::drawn([&color](render_test::Drawn& d) { d.draw_rect(eng::Rect2(0, 0, 8, 8), color); });
    tree.get_root()->add_child(node);
    // One renderer serves the whole test, so the draw counts compare successive frames of the same
    // renderer.
    eng::OffscreenRenderer renderer(tree, {16, 16});
    renderer.render();
    renderer.render();
    EXPECT_EQ(node->draw_count, 1);
    color = kGreen;
    renderer.render();
    EXPECT_TRUE(near(renderer.get_image().get_pixel(2, 2), kRed));  // still the recorded drawing
    node->queue_redraw();
    renderer.render();
    EXPECT_EQ(node->draw_count, 2);
    EXPECT_TRUE(near(renderer.get_image().get_pixel(2, 2), kGreen));
    // The draw calls do nothing outside drawing.
    node->draw_rect(eng::Rect2(0, 0, 16, 16), kBlue);
    renderer.render();
    EXPECT_TRUE(near(renderer.get_image().get_pixel(12, 12), kBlack));
}

TEST(CanvasOrder, TransformsMapPointsBothWays) {
    eng::SceneTree tree;
    auto* parent = new eng::Node2D();
    parent->set_position({100, 50});
    parent->set_rotation(eng::kPi / 2);
    parent->set_scale({2, 2});
    auto* child = new eng::Node2D();
    child->set_position({10, 0});
    parent->add_child(child);
    tree.get_root()->add_child(parent);

    // The child's (10, 0) is scaled to (20, 0), turned a quarter to (0, 20) and moved by (100,
    // 50), giving (100, 70). Comparisons are approximate because the rotation is not exact in
    // floating point.
    EXPECT_TRUE(child->get_global_position().is_equal_approx({100, 70}));
    EXPECT_TRUE(child->to_local({100, 70}).is_equal_approx({0, 0}));
    EXPECT_TRUE(parent->to_global({5, 0}).is_equal_approx({100, 60}));
    EXPECT_TRUE(parent->to_local(parent->to_global({3, -7})).is_equal_approx({3, -7}));
    EXPECT_NEAR(child->get_global_rotation(), eng::kPi / 2, 1e-9);
    EXPECT_TRUE(child->get_global_scale().is_equal_approx({2, 2}));
    const eng::Transform2D inverse = child->get_global_transform_inverse();
    EXPECT_TRUE(inverse.xform(child->get_global_transform().xform({4, 4})).is_equal_approx({4, 4}));

    // The parent is still turned and scaled, so the setter has to work back through it to find the
    // local position.
    child->set_global_position({0, 0});
    EXPECT_TRUE(child->get_global_position().is_equal_approx({0, 0}));
    child->set_as_top_level(true);
    EXPECT_TRUE(child->get_global_transform() == child->get_transform());

    // Reflection names the game uses.
    parent->set("position", eng::Vector2(1, 2));
    EXPECT_EQ(parent->get("position").as_vector2(), Vector2(1, 2));
    EXPECT_TRUE(parent->has_property("modulate"));
    EXPECT_TRUE(parent->has_property("z_index"));
    EXPECT_TRUE(parent->is_class("CanvasItem"));
}

TEST(CanvasOrder, ViewportSizeFallbackSignalAndMouse) {
    eng::SceneTree tree;
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(tree.get_root()->get_name(), "root");
    EXPECT_EQ(viewport->get_size(), eng::Vector2i(1280, 720));
    int changed = 0;
    viewport->connect("size_changed", eng::Callable::from(viewport, [&changed] { ++changed; }));
    viewport->set_size({1280, 720});  // same as the fallback: nothing changes
    EXPECT_EQ(changed, 0);
    // Creating the renderer sizes the viewport to its frame, which is the one change the signal
    // counts.
    eng::OffscreenRenderer renderer(tree, {800, 600});
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(viewport->get_visible_rect(), eng::Rect2(0, 0, 800, 600));

    auto* item = new eng::Node2D();
    item->set_position({100, 0});
    tree.get_root()->add_child(item);
    EXPECT_EQ(item->get_viewport_rect().size, Vector2(800, 600));
    viewport->set_mouse_position({150, 40});
    viewport->set_canvas_transform(eng::Transform2D({1, 0}, {0, 1}, {10, 0}));
    // The canvas is shifted by 10, so the pointer at 150 is at canvas x 140; the item's own x of
    // 100 leaves 40 locally.
    EXPECT_TRUE(item->get_global_mouse_position().is_equal_approx({140, 40}));
    EXPECT_TRUE(item->get_local_mouse_position().is_equal_approx({40, 40}));
    // Items in a layer read the pointer through the layer's transform.
    auto* layer = new eng::CanvasLayer();
    layer->set_offset({50, 0});
    tree.get_root()->add_child(layer);
    auto* in_layer = new eng::Node2D();
    layer->add_child(in_layer);
    // 150 - 50 = 100: the layer's offset is used in place of the canvas shift of 10, not on top of
    // it.
    EXPECT_TRUE(in_layer->get_global_mouse_position().is_equal_approx({100, 40}));
}
