// A frame painted in bands on worker threads matches the same frame painted
// in one pass, also when the work crowds into a few rows (the bands are then
// thin there and wide elsewhere).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/style_box_flat.h"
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

QImage one_pass_frame(const eng::render_internal::FramePlan& plan) {
    QImage one_pass(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    one_pass.fill(QColor(0, 0, 0));
    QPainter painter(&one_pass);
    eng::render_internal::paint_plan_with(painter, plan);
    return one_pass;
}

// Pixels of `area` whose channels differ by more than 2.
// A panel's box: translucent fill, a border, round corners, a soft shadow.
eng::Ref<eng::StyleBoxFlat> panel_style() {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color({1.0, 0.97, 0.86, 0.94});
    style->set_border_color({1.0, 0.8, 0.1, 1.0});
    style->set_border_width_all(5);
    style->set_corner_radius_all(38);
    style->set_shadow_color({0.0, 0.0, 0.0, 0.4});
    style->set_shadow_size(24);
    style->set_shadow_offset({0, 6});
    return style;
}

int differing_pixels(const QImage& a, const QImage& b, const QRect& area) {
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            differing += std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                   std::abs(qBlue(pa[x]) - qBlue(pb[x]))}) > 2;
        }
    }
    return differing;
}

TEST(BandedPaint, MatchesOnePassWhenTheWorkCrowdsIntoAFewRows) {
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1920, 1080});
    build_burst(tree);
    const eng::render_internal::FramePlan plan = planner.plan();

    QImage banded(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    eng::render_internal::paint_plan(banded, plan, QColor(0, 0, 0));
    // Turned bars are drawn without antialiasing, and where a band edge cuts
    // one, an edge pixel may fall the other way. A lost or doubled band would
    // differ in thousands of pixels.
    EXPECT_LT(differing_pixels(banded, one_pass_frame(plan), QRect(0, 0, 1920, 1080)), 150);
}

// Bands keep their views from frame to frame: a frame painted again into
// the same target, into a new target, and after a different frame there,
// matches the one-pass frame every time.
TEST(BandedPaint, FramesOneAfterAnotherEachMatchOnePass) {
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1920, 1080});
    build_burst(tree);
    const eng::render_internal::FramePlan burst = planner.plan();
    eng::SceneTree plain_tree;
    eng::render_internal::FramePlanner plain_planner{plain_tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(plain_tree.get_root())) viewport->set_size({1920, 1080});
    plain_tree.get_root()->add_child(
        render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 1920, 1080}, {0.9, 0.1, 0.1, 1}); }));
    const eng::render_internal::FramePlan plain = plain_planner.plan();
    const QImage burst_reference = one_pass_frame(burst);
    const QImage plain_reference = one_pass_frame(plain);

    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (const auto* plan : {&burst, &plain, &burst}) {
        eng::render_internal::paint_plan(target, *plan, QColor(0, 0, 0));
        EXPECT_LT(differing_pixels(target, plan == &plain ? plain_reference : burst_reference, target.rect()), 150);
    }
    QImage fresh(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    fresh.fill(QColor(0, 255, 0));
    eng::render_internal::paint_plan(fresh, burst, QColor(0, 0, 0));
    EXPECT_LT(differing_pixels(fresh, burst_reference, fresh.rect()), 150);
}

// A part of the frame under many layers (a panel over the board) is shared
// out in bands of its own rows: inside it the pixels match the one-pass
// frame, and outside it the last frame's pixels stay.
TEST(BandedPaint, APartUnderManyLayersMatchesOnePassAndLeavesTheRest) {
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1920, 1080});
    build_burst(tree);
    const eng::render_internal::FramePlan plan = planner.plan();
    const QRect part(650, 380, 520, 260);

    QImage kept(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    kept.fill(QColor(0, 255, 0));
    eng::render_internal::paint_plan(kept, plan, QColor(0, 0, 0), part);
    EXPECT_LT(differing_pixels(kept, one_pass_frame(plan), part), 150);  // band edges, as above
    QImage untouched(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(QColor(0, 255, 0));
    for (const QRect& outside : {QRect(0, 0, 1920, part.top()), QRect(0, part.bottom() + 1, 1920, 1080 - part.bottom() - 1),
                                 QRect(0, part.top(), part.left(), part.height()),
                                 QRect(part.right() + 1, part.top(), 1920 - part.right() - 1, part.height())}) {
        EXPECT_EQ(differing_pixels(kept, untouched, outside), 0);
    }
}

// A page's panel bitmap (soft shadow, rounded corners, border, translucent
// fill, at a sub-pixel place and a scale) painted in bands of rows, the
// bands out of order and some of a single row, is the same bitmap, bit for
// bit, as the one painted whole.
TEST(BandedPaint, AStyleBoxPaintedInBandsEqualsTheBoxPaintedWhole) {
    const auto style = panel_style();
    const QRectF rect(0, 0, 913.5, 507.25);
    const QTransform to_screen = QTransform::fromScale(1.5, 1.5) * QTransform::fromTranslate(40.375, 61.625);
    eng::render_internal::StyleBoxJob probe;
    eng::render_internal::style_box_bitmap(style, rect, to_screen, Color(1, 1, 1, 1), &probe);
    ASSERT_TRUE(probe.look);
    eng::render_internal::StyleBoxJob whole = probe, banded = probe;
    eng::render_internal::paint_style_box_job(whole);

    eng::render_internal::start_style_box_job(banded);
    banded.image.fill(QColor(0, 255, 0));  // a band that painted nothing would show it
    const int rows = banded.image.height();
    const int edges[] = {0, 1, 2, 37, 38, 300, rows / 2, rows - 1, rows};
    for (int i = int(std::size(edges)) - 2; i >= 0; --i) {
        eng::render_internal::paint_style_box_rows(banded, edges[i], edges[i + 1]);
    }
    ASSERT_EQ(banded.image.size(), whole.image.size());
    EXPECT_TRUE(banded.image == whole.image);
}

// A big box's kept bitmap holds its alike middle columns and rows once (a
// panel's straight edges and fill): drawn, stretched back, it gives the very
// pixels of the bitmap painted whole, over any background, at several
// scales and sub-pixel places; a small box is kept as painted.
TEST(BandedPaint, AKeptBigBoxDrawsAsItsWholeBitmapFromAFractionOfTheMemory) {
    const auto style = panel_style();
    struct Case {
        QRectF rect;
        double scale;
        QPointF place;
        bool compact;
    } cases[] = {
        {{0, 0, 1800, 1000}, 1.0, {20, 30}, true},
        {{0, 0, 913.5, 507.25}, 1.5, {40.375, 61.625}, true},
        {{0, 0, 1200, 80}, 1.0, {0.5, 3.25}, true},  // a wide bar: only its columns are alike
        {{0, 0, 120, 60}, 1.0, {4, 4}, false},       // small: kept as painted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.width());
        const QTransform to_screen = QTransform::fromScale(c.scale, c.scale) * QTransform::fromTranslate(c.place.x(), c.place.y());
        eng::render_internal::StyleBoxJob job;
        eng::render_internal::style_box_bitmap(style, c.rect, to_screen, Color(1, 1, 1, 1), &job);
        ASSERT_TRUE(job.look);
        eng::render_internal::paint_style_box_job(job);
        const QImage whole = job.image.copy();
        const QImage kept = eng::render_internal::keep_style_box_job(std::move(job)).image;
        EXPECT_EQ(kept.sizeInBytes() * 4 < whole.sizeInBytes(), c.compact);

        for (const QColor background : {QColor(20, 90, 160), QColor(255, 255, 255)}) {
            for (const double opacity : {1.0, 0.6}) {  // a panel fading in
                QImage expected(whole.width() + 10, whole.height() + 10, QImage::Format_ARGB32_Premultiplied);
                expected.fill(background);
                QImage drawn = expected;
                {
                    QPainter painter(&expected);
                    painter.setOpacity(opacity);
                    painter.drawImage(QPointF(5, 5), whole);
                }
                {
                    QPainter painter(&drawn);
                    painter.setOpacity(opacity);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    eng::render_internal::draw_style_box_bitmap(painter, QPointF(5, 5), kept);
                }
                EXPECT_TRUE(drawn == expected) << "opacity " << opacity;
            }
        }
    }
}

// Small translucent fills (a board's target cells) are drawn from a picture
// of their colour: over an opaque background and over each other, at
// fractional places and sizes, they land on the very pixels and blend to
// the very values the painter's own fill gives, as do the fills left to it
// (opaque, invisible, too big for a picture, under a fading item).
TEST(BandedPaint, SmallTranslucentFillsPaintThePaintersOwnPixels) {
    struct Fill {
        Vector2 at;
        eng::Rect2 rect;
        Color color;
        double opacity;
    };
    std::vector<Fill> fills = {
        {{10.3, 12.6}, {0, 0, 33.4, 24.5}, {1, 1, 1, 0.22}, 1.0},
        {{30.5, 20.5}, {0.25, 0.75, 40, 30}, {1.0, 0.2, 0.1, 0.5}, 1.0},    // over the first, on half pixels
        {{60.7, 8.2}, {0, 0, 12.5, 60.3}, {0.0, 0.9, 0.4, 0.996}, 1.0},     // nearly opaque
        {{5.0, 70.0}, {0, 0, 70, 20}, {0.2, 0.1, 0.9, 0.004}, 1.0},        // nearly invisible
        {{90.0, 10.0}, {0, 0, 20, 20}, {0.9, 0.9, 0.1, 1.0}, 1.0},         // opaque
        {{90.0, 40.0}, {0, 0, 20, 20}, {0.9, 0.9, 0.1, 0.0}, 1.0},         // invisible
        {{2.0, 2.0}, {0, 0, 150.5, 140}, {0.5, 1.0, 0.5, 0.3}, 1.0},       // too big for a picture
        {{40.2, 50.9}, {0, 0, 30, 30}, {0.1, 0.1, 0.1, 0.6}, 0.5},         // under a fading item
        {{120.4, 100.1}, {0, 0, 40, -20.6}, {0.8, 0.4, 0.0, 0.7}, 1.0},    // drawn upwards
    };
    for (int k = 1; k < 50; ++k) {  // a row of colours through every step of alpha
        const double a = k / 50.0;
        fills.push_back({{2.0 + k * 3.9, 150.0}, {0, 0, 3.5, 8}, {a, 1.0 - a, 0.5 + a / 3, a}, 1.0});
    }
    const QColor background = QColor::fromRgbF(0.1f, 0.3f, 0.6f, 1.0f);
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({200, 160});
    eng::Node* root = tree.get_root();
    root->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_rect({0, 0, 200, 160}, {0.1, 0.3, 0.6, 1}); }));
    for (const Fill& fill : fills) {
        auto* item = render_test::drawn([fill](render_test::Drawn& d) { d.draw_rect(fill.rect, fill.color); }, fill.at);
        item->set_modulate({1, 1, 1, fill.opacity});
        root->add_child(item);
    }

    QImage expected(200, 160, QImage::Format_ARGB32_Premultiplied);
    expected.fill(background);
    {
        QPainter painter(&expected);
        for (const Fill& fill : fills) {
            painter.setOpacity(fill.opacity);
            painter.fillRect(QRectF(fill.at.x + fill.rect.position.x, fill.at.y + fill.rect.position.y, fill.rect.size.x,
                                    fill.rect.size.y),
                             QColor::fromRgbF(float(fill.color.r), float(fill.color.g), float(fill.color.b),
                                              float(fill.color.a)));
        }
    }
    for (int frame = 0; frame < 2; ++frame) {  // prepared, then kept
        SCOPED_TRACE(frame);
        QImage painted(200, 160, QImage::Format_ARGB32_Premultiplied);
        eng::render_internal::paint_plan(painted, planner.plan(), QColor(0, 0, 0));
        EXPECT_TRUE(painted == expected);
    }
}

// A page shown for the first time: its outlined words (one of them on two
// items) and its boxes are painted after every item is prepared, side by
// side on the paint threads. That first frame looks as the next one does,
// which finds every bitmap kept.
TEST(BandedPaint, AFrameOfNewWordsAndBoxesLooksAsTheFrameThatFindsThemKept) {
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({640, 360});
    auto panel = eng::make_ref<eng::StyleBoxFlat>();
    panel->set_bg_color({1.0, 0.97, 0.86, 1.0});
    panel->set_corner_radius_all(30);
    panel->set_shadow_color({0.0, 0.1, 0.05, 0.4});
    panel->set_shadow_size(20);
    eng::text::TextOptions words;
    words.font_size = 40;
    eng::text::TextPaint outlined;
    outlined.color = {1.0, 0.88, 0.15, 1.0};
    outlined.outline_size = 6;
    outlined.outline_color = {0.0, 0.0, 0.0, 1.0};
    eng::Node* root = tree.get_root();
    root->add_child(render_test::drawn([panel](render_test::Drawn& d) { d.draw_style_box(panel, {30, 30, 580, 300}); }));
    for (const Vector2 at : {Vector2(60, 60), Vector2(60, 200)}) {
        root->add_child(render_test::drawn(
            [&words, &outlined](render_test::Drawn& d) { d.draw_text({0, 0}, "PUZZLE", words, outlined); }, at));
    }
    root->add_child(render_test::drawn(
        [&words, &outlined](render_test::Drawn& d) { d.draw_text({0, 0}, "DICTIONARY", words, outlined); }, {300, 130}));

    QImage first(640, 360, QImage::Format_ARGB32_Premultiplied);
    eng::render_internal::paint_plan(first, planner.plan(), QColor(0, 0, 0));
    QImage again(640, 360, QImage::Format_ARGB32_Premultiplied);
    eng::render_internal::paint_plan(again, planner.plan(), QColor(0, 0, 0));
    QImage bare(640, 360, QImage::Format_ARGB32_Premultiplied);
    bare.fill(QColor(0, 0, 0));
    EXPECT_GT(differing_pixels(first, bare, QRect(60, 200, 200, 60)), 500);  // the second PUZZLE is there
    EXPECT_TRUE(first == again);
}

}  // namespace
