// A frame painted in bands on worker threads matches the same frame painted
// in one pass, also when the work crowds into a few rows (the bands are then
// thin there and wide elsewhere).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;
using eng::Vector2;

// A translucent full-screen veil over a dense burst of turned, translucent
// bars and words in rows 430 to 560, on an opaque background.
void build_burst(eng::SceneTree& tree) {
    eng::Node* root = tree.get_root();
    root->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 1920, 1080}, {0.1, 0.2, 0.5, 1}); }));
    for (int i = 0; i < 240; ++i) {
        const double angle = i * 0.37;
        root->add_child(render_test::drawn(
            [angle, i](render_test::Drawn& d) {
                d.draw_set_transform({0, 0}, angle, {1.0 + (i % 5) * 0.1, 1.0});
                d.draw_rect({-30, -4, 60, 8}, {1.0, 0.6 + (i % 7) * 0.05, 0.1, 0.55});
                if (i % 20 == 0) d.draw_string({-10, 6}, "$", 28, {0.1, 0.05, 0.0, 0.8});
            },
            {700.0 + (i * 37) % 500, 440.0 + (i * 13) % 110}));
    }
    root->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 1920, 1080}, {1.0, 0.78, 0.05, 0.17}); }));
}

TEST(BandedPaint, MatchesOnePassWhenTheWorkCrowdsIntoAFewRows) {
    eng::SceneTree tree;
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1920, 1080});
    build_burst(tree);
    const eng::render_internal::FramePlan plan = eng::render_internal::plan_frame(tree);

    QImage banded(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    eng::render_internal::paint_plan(banded, plan, QColor(0, 0, 0));
    QImage one_pass(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    one_pass.fill(QColor(0, 0, 0));
    {
        QPainter painter(&one_pass);
        eng::render_internal::paint_plan_with(painter, plan);
    }

    int differing = 0, worst = 0;
    for (int y = 0; y < 1080; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(banded.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(one_pass.constScanLine(y));
        for (int x = 0; x < 1920; ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            worst = std::max(worst, d);
            differing += d > 2;
        }
    }
    // Turned bars are drawn without antialiasing, and where a band edge cuts
    // one, an edge pixel may fall the other way. A lost or doubled band would
    // differ in thousands of pixels.
    EXPECT_LT(differing, 150) << "worst channel difference " << worst;
}

}  // namespace
