// When only some items of a frame change in place, the frame is painted
// again over their old and new bounds alone, and the result matches the
// whole frame painted afresh; items that come or go repaint their own
// bounds, and another order of the items that stay paints the whole frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_changes.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::render_internal::FrameChanges;
using eng::render_internal::FramePlan;
using eng::render_internal::paint_plan;
using eng::render_internal::plan_frame;

int pixels_differing(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) differing += pa[x] != pb[x];
    }
    return differing;
}

struct Scene {
    eng::SceneTree tree;
    render_test::Drawn* pulsing = nullptr;

    Scene() {
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({640, 360});
        eng::Node* root = tree.get_root();
        root->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 640, 360}, {0.1, 0.3, 0.2, 1}); }));
        for (int i = 0; i < 12; ++i) {
            root->add_child(render_test::drawn(
                [i](render_test::Drawn& d) {
                    d.draw_rect({0, 0, 70, 50}, {0.9, 0.4 + i * 0.04, 0.2, 0.8});
                    d.draw_string({6, 30}, "cat", 20, {0.0, 0.0, 0.1, 1.0});
                },
                {20.0 + (i % 6) * 100, 60.0 + (i / 6) * 150}));
        }
        pulsing = render_test::drawn([](render_test::Drawn& d) { d.draw_circle({0, 0}, 30, {1, 1, 0.6, 0.7}); },
                                     {330, 180});
        root->add_child(pulsing);
        // A translucent veil over everything, so the region's pixels depend on what lies under it.
        root->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 640, 360}, {1, 1, 1, 0.1}); }));
    }

    QImage fresh() {
        QImage image(640, 360, QImage::Format_ARGB32_Premultiplied);
        paint_plan(image, plan_frame(tree), QColor(0, 0, 0));
        return image;
    }
};

TEST(PartialPaint, OneItemChangedRepaintsItsBoundsAndMatchesAFreshFrame) {
    Scene scene;
    FrameChanges changes;
    QImage kept(640, 360, QImage::Format_ARGB32_Premultiplied);
    const FramePlan first = plan_frame(scene.tree);
    ASSERT_TRUE(changes.differs(first));
    EXPECT_FALSE(changes.changed_area());  // the first frame is painted whole
    paint_plan(kept, first, QColor(0, 0, 0), changes.changed_area());

    for (const eng::Vector2 scale : {eng::Vector2(1.1, 1.1), eng::Vector2(1.2, 1.2), eng::Vector2(1, 1)}) {
        scene.pulsing->set_scale(scale);
        const FramePlan next = plan_frame(scene.tree);
        ASSERT_TRUE(changes.differs(next));
        ASSERT_TRUE(changes.changed_area());
        const QRect area = *changes.changed_area();
        EXPECT_LT(area.width() * area.height(), 640 * 360 / 10);
        EXPECT_TRUE(area.contains(QPoint(330, 180)));
        paint_plan(kept, next, QColor(0, 0, 0), area);
        EXPECT_EQ(pixels_differing(kept, scene.fresh()), 0);
    }
    EXPECT_FALSE(changes.differs(plan_frame(scene.tree)));
}

TEST(PartialPaint, ItemsComingOrGoingRepaintTheirBoundsAndAnotherOrderPaintsTheWholeFrame) {
    Scene scene;
    FrameChanges changes;
    QImage kept(640, 360, QImage::Format_ARGB32_Premultiplied);
    paint_plan(kept, plan_frame(scene.tree), QColor(0, 0, 0));
    changes.differs(plan_frame(scene.tree));
    auto* extra = render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 40, 30}, {0.2, 0.2, 0.9, 0.9}); },
                                     {500, 40});
    const std::function<void()> steps[] = {
        [&] { scene.pulsing->hide(); },
        [&] { scene.pulsing->show(); },
        [&] { scene.tree.get_root()->add_child(extra); },
        [&] { scene.tree.get_root()->remove_child(extra); },
    };
    for (const auto& step : steps) {
        step();
        const FramePlan next = plan_frame(scene.tree);
        ASSERT_TRUE(changes.differs(next));
        ASSERT_TRUE(changes.changed_area());
        EXPECT_LT(changes.changed_area()->width() * changes.changed_area()->height(), 640 * 360 / 10);
        paint_plan(kept, next, QColor(0, 0, 0), changes.changed_area());
        EXPECT_EQ(pixels_differing(kept, scene.fresh()), 0);
    }
    extra->free();
    // The pulsing circle moved in front of the veil: another order.
    scene.tree.get_root()->move_child(scene.pulsing, -1);
    ASSERT_TRUE(changes.differs(plan_frame(scene.tree)));
    EXPECT_FALSE(changes.changed_area());
}

}  // namespace
