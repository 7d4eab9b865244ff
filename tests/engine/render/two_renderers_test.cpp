// Two renderers, each of its own tree (a test's offscreen renderer next to
// the window's, a tool's), painting in turn: each keeps its own walk and
// last plan, so each frame shows its own tree as a fresh renderer would,
// and each goes on from its own last plan.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/frame_planner.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;
using render_test::Drawn;

constexpr eng::Vector2i kSize{160, 120};

// A tree with a background, a moving square, a panel and a word.
struct Picture {
    eng::SceneTree tree;
    Drawn* square = nullptr;
    Drawn* panel = nullptr;

    Picture(Color background, Color square_color, const std::string& word) {
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size(kSize);
        eng::Node* root = tree.get_root();
        root->add_child(render_test::drawn([background](Drawn& d) { d.draw_rect({0, 0, 160, 120}, background); }));
        square = render_test::square(square_color, {10, 10}, 20);
        root->add_child(square);
        const eng::Ref<eng::StyleBoxFlat> look = eng::make_flat_style(square_color * Color(0.6, 0.6, 0.6, 1), {1, 1, 1, 1}, 2, 6);
        panel = render_test::drawn([look](Drawn& d) { d.draw_style_box(look, eng::Rect2(0, 0, 60, 30)); }, {80, 20});
        root->add_child(panel);
        root->add_child(render_test::drawn([word](Drawn& d) { d.draw_string({0, 20}, word, 18, {1, 1, 1, 1}); }, {10, 80}));
    }

    void step(int frame) {
        square->set_position({10.0 + 7 * frame, 10.0 + 3 * frame});
        panel->set_modulate({1, 1, 1, 0.5 + 0.1 * frame});
    }
};

TEST(TwoRenderers, PaintingDifferentTreesInTurnEachShowsItsOwnTree) {
    Picture first({0.1, 0.1, 0.3, 1}, {0.9, 0.2, 0.2, 1}, "first");
    Picture second({0.2, 0.3, 0.1, 1}, {0.2, 0.4, 0.9, 1}, "second");
    eng::OffscreenRenderer first_renderer(first.tree, kSize), second_renderer(second.tree, kSize);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        first.step(frame);
        first_renderer.render();
        second.step(5 - frame);
        second_renderer.render();
        EXPECT_TRUE(first_renderer.get_image().same_pixels(eng::render_afresh_to_image(first.tree, kSize)));
        EXPECT_TRUE(second_renderer.get_image().same_pixels(eng::render_afresh_to_image(second.tree, kSize)));
        // The square shows where its own tree put it, in its own colour.
        EXPECT_TRUE(render_test::near(first_renderer.get_image().get_pixel(15 + 7 * frame, 15 + 3 * frame), {0.9, 0.2, 0.2, 1}));
        EXPECT_TRUE(render_test::near(second_renderer.get_image().get_pixel(15 + 7 * (5 - frame), 15 + 3 * (5 - frame)),
                                      {0.2, 0.4, 0.9, 1}));
    }
}

TEST(TwoRenderers, EachPlannerGoesOnFromItsOwnLastPlan) {
    Picture first({0.1, 0.1, 0.3, 1}, {0.9, 0.2, 0.2, 1}, "one");
    Picture second({0.2, 0.3, 0.1, 1}, {0.2, 0.4, 0.9, 1}, "two");
    eng::render_internal::FramePlanner first_planner(first.tree), second_planner(second.tree);
    std::uint64_t first_last = 0, second_last = 0;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Only a look changes (a tint), so each plan is its own last one with that item read again.
        first.panel->set_modulate({1, 1, 1, 0.5 + 0.05 * frame});
        const eng::render_internal::FramePlan a = first_planner.plan();
        second.panel->set_modulate({1, 1, 1, 0.9 - 0.05 * frame});
        const eng::render_internal::FramePlan b = second_planner.plan();
        if (frame >= 3) {  // settled
            EXPECT_EQ(a.base, first_last);
            EXPECT_EQ(b.base, second_last);
            EXPECT_EQ(a.patched.size(), 1u);
            EXPECT_EQ(b.patched.size(), 1u);
        }
        first_last = a.id;
        second_last = b.id;
    }
}

}  // namespace
