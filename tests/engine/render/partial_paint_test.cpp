// When only some items of a frame change in place, the frame is painted
// again over their old and new bounds alone, and the result matches the
// whole frame painted afresh; so do items that come or go or take another
// place in the drawing order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/internal/frame_changes.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::render_internal::FrameChanges;
using eng::render_internal::FramePlan;
using eng::render_internal::paint_plan;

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
    eng::render_internal::FramePlanner planner{tree};  // as a renderer of the tree holds it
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
        paint_plan(image, planner.plan(), QColor(0, 0, 0));
        return image;
    }
};

TEST(PartialPaint, OneItemChangedRepaintsItsBoundsAndMatchesAFreshFrame) {
    Scene scene;
    FrameChanges changes;
    QImage kept(640, 360, QImage::Format_ARGB32_Premultiplied);
    const FramePlan first = scene.planner.plan();
    ASSERT_TRUE(changes.differs(first));
    EXPECT_FALSE(changes.changed_area());  // the first frame is painted whole
    paint_plan(kept, first, QColor(0, 0, 0), changes.changed_area());

    for (const eng::Vector2 scale : {eng::Vector2(1.1, 1.1), eng::Vector2(1.2, 1.2), eng::Vector2(1, 1)}) {
        scene.pulsing->set_scale(scale);
        const FramePlan next = scene.planner.plan();
        ASSERT_TRUE(changes.differs(next));
        ASSERT_TRUE(changes.changed_area());
        const QRect area = *changes.changed_area();
        EXPECT_LT(area.width() * area.height(), 640 * 360 / 10);
        EXPECT_TRUE(area.contains(QPoint(330, 180)));
        paint_plan(kept, next, QColor(0, 0, 0), area);
        EXPECT_EQ(pixels_differing(kept, scene.fresh()), 0);
    }
    EXPECT_FALSE(changes.differs(scene.planner.plan()));
}

// A frame painted whole once, then after each change painted again over the
// changed area alone: that area stays small and the frame matches a fresh one.
struct Repainted {
    Scene& scene;
    FrameChanges changes;
    QImage kept{640, 360, QImage::Format_ARGB32_Premultiplied};

    explicit Repainted(Scene& s) : scene(s) {
        const FramePlan first = scene.planner.plan();
        changes.differs(first);
        paint_plan(kept, first, QColor(0, 0, 0), changes.changed_area());
    }
    void step(const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        change();
        const FramePlan next = scene.planner.plan();
        ASSERT_TRUE(changes.differs(next));
        ASSERT_TRUE(changes.changed_area());
        EXPECT_LT(changes.changed_area()->width() * changes.changed_area()->height(), 640 * 360 / 10);
        paint_plan(kept, next, QColor(0, 0, 0), changes.changed_area());
        EXPECT_EQ(pixels_differing(kept, scene.fresh()), 0);
    }
};

TEST(PartialPaint, AnItemComingOrGoingRepaintsItsBoundsAndMatchesAFreshFrame) {
    Scene scene;
    Repainted frame(scene);
    auto* spark = render_test::drawn([](render_test::Drawn& d) { d.draw_circle({0, 0}, 12, {1, 0.2, 0.2, 0.9}); },
                                     {100, 300});
    frame.step("the pulse hidden", [&] { scene.pulsing->hide(); });
    frame.step("the pulse shown", [&] { scene.pulsing->show(); });
    frame.step("a spark added", [&] { scene.tree.get_root()->add_child(spark); });
    frame.step("the spark hidden", [&] { spark->hide(); });
}

// A piece raised over the others, laid under them or moved onto them and
// raised in one frame (the lock of a dragged piece) repaints where it lies.
TEST(PartialPaint, AnItemInAnotherPlaceInTheOrderRepaintsItsBoundsAndMatchesAFreshFrame) {
    Scene scene;
    Repainted frame(scene);
    eng::Node* root = scene.tree.get_root();
    auto* card = dynamic_cast<eng::Node2D*>(root->get_child(4));
    ASSERT_NE(card, nullptr);
    frame.step("the pulse under the cards", [&] { root->move_child(scene.pulsing, 1); });
    frame.step("a card moved onto the pulse and raised over it",
               [&] { card->set_position({300, 160}); root->move_child(card, root->get_child_count() - 2); });
    frame.step("the card laid under the background by its z", [&] { card->set_z_index(-1); });
    frame.step("the pulse over everything", [&] { root->move_child(scene.pulsing, -1); });
}

}  // namespace

namespace {

QColor pixel(const QImage& image, int x, int y) { return QColor::fromRgba(image.pixel(x, y)); }

// An opaque picture over the whole frame hides what lies under it; one with
// any see-through (a tint, a translucent picture) leaves it showing.
TEST(PartialPaint, OnlyAnOpaqueCoverHidesTheItemsUnderIt) {
    struct Case {
        eng::Color picture;
        eng::Color tint;
        bool under_shows;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 1, 1}, {1, 1, 1, 1}, false},
                                           {{0, 0, 1, 0.5}, {1, 1, 1, 1}, true},
                                           {{0, 0, 1, 1}, {1, 1, 1, 0.5}, true}}) {
        Scene scene;
        const auto texture = render_test::solid_texture(64, 36, c.picture);
        auto* cover = render_test::drawn([texture](render_test::Drawn& d) { d.draw_texture_rect(texture, {0, 0, 640, 360}); });
        cover->set_modulate(c.tint);
        scene.tree.get_root()->add_child(cover);
        const QImage frame = scene.fresh();
        const QColor centre = pixel(frame, 330, 180);  // the pulsing circle's middle, under the cover
        EXPECT_EQ(centre.red() > 40, c.under_shows) << c.picture.a << " " << c.tint.a;
    }
}

// So does an opaque fill over the whole frame (a page's plain background);
// a see-through one, or one that leaves part of the frame bare, does not.
TEST(PartialPaint, OnlyAnOpaqueFillOverTheWholeFrameHidesTheItemsUnderIt) {
    struct Case {
        eng::Color fill;
        eng::Color tint;
        eng::Rect2 rect;
        bool under_shows;  // at the frame's middle
    };
    const eng::Rect2 whole(0, 0, 640, 360);
    for (const Case& c : std::vector<Case>{{{0, 0, 1, 1}, {1, 1, 1, 1}, whole, false},
                                           {{0, 0, 1, 0.5}, {1, 1, 1, 1}, whole, true},
                                           {{0, 0, 1, 1}, {1, 1, 1, 0.5}, whole, true},
                                           {{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 640, 300}, false}}) {
        SCOPED_TRACE(testing::Message() << c.fill.a << " " << c.tint.a << " " << c.rect.size.y);
        Scene scene;
        auto* cover = render_test::drawn([c](render_test::Drawn& d) { d.draw_rect(c.rect, c.fill); });
        cover->set_modulate(c.tint);
        scene.tree.get_root()->add_child(cover);
        const QImage frame = scene.fresh();
        EXPECT_EQ(pixel(frame, 330, 180).red() > 40, c.under_shows);
        // Below a fill that stops short, the page's own background stays (greenish under the veil).
        const QColor bare = pixel(frame, 5, 340);
        if (c.rect.size.y < 360) {
            EXPECT_TRUE(bare.green() > 80 && bare.green() < 110 && bare.blue() < 90) << bare.name().toStdString();
        }
    }
}

// Under an opaque picture over the whole frame (a full-screen video) the
// items are left out of the plan: what moves there paints nothing, while
// what lies over the picture still shows. A picture that leaves part of the
// frame bare keeps them all.
TEST(PartialPaint, ItemsUnderAWholeFrameOpaquePictureAreNotPlanned) {
    struct Case {
        eng::Rect2 rect;
        bool hides;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 640, 360}, true}, {{0, 0, 640, 300}, false}}) {
        SCOPED_TRACE(c.rect.size.y);
        Scene scene;
        const auto texture = render_test::solid_texture(64, 36, {0, 0, 1, 1});
        auto* cover = render_test::drawn([texture, c](render_test::Drawn& d) { d.draw_texture_rect(texture, c.rect); });
        scene.tree.get_root()->add_child(cover);
        auto* over = render_test::drawn([](render_test::Drawn& d) { d.draw_circle({0, 0}, 12, {1, 0.2, 0.2, 1}); },
                                        {100, 100});
        scene.tree.get_root()->add_child(over);
        FrameChanges changes;
        const FramePlan plan = scene.planner.plan();
        changes.differs(plan);
        ASSERT_FALSE(plan.items.empty());
        EXPECT_EQ(plan.items.back().item, over);
        EXPECT_EQ(plan.items.size() == 2, c.hides) << plan.items.size();
        QImage frame(640, 360, QImage::Format_ARGB32_Premultiplied);
        paint_plan(frame, plan, QColor(0, 0, 0));
        EXPECT_GT(pixel(frame, 100, 100).red(), 200);  // the circle over the picture
        EXPECT_LT(pixel(frame, 330, 180).red(), 40);   // the picture over the pulsing circle

        scene.pulsing->set_scale({1.3, 1.3});
        EXPECT_EQ(changes.differs(scene.planner.plan()), !c.hides);
    }
}

}  // namespace
