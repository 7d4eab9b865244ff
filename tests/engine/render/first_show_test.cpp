// What a frame readies the first time something shows: a big picture's
// drawable form (converted in bands of rows on the paint threads) matches
// the plain conversion, and an item faded out to nothing is left out of the
// frame until it begins to show, its pixels made ahead; a box made afresh with the same look finds
// the bitmap of the one before.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/internal/image_impl.h"
#include "engine/render/internal/text_impl.h"
#include "engine/render/internal/texture_cache.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;

// Channels of every pixel within one of each other.
bool same_pixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qRed(pa[x]) - qRed(pb[x])) > 1 || std::abs(qGreen(pa[x]) - qGreen(pb[x])) > 1 ||
                std::abs(qBlue(pa[x]) - qBlue(pb[x])) > 1 || std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) > 1)
                return false;
        }
    }
    return true;
}

struct PictureCase {
    const char* what;
    int width, height;
    int translucent_row;  // -1: every pixel opaque
    QImage::Format expected;
};

TEST(FirstShow, APictureBecomesDrawableAsThePlainConversionMakesIt) {
    const PictureCase cases[] = {
        {"a small translucent picture", 40, 30, 29, QImage::Format_ARGB32_Premultiplied},
        {"a big opaque picture", 1280, 720, -1, QImage::Format_RGB32},
        // Only the last rows are translucent: the band that holds them decides the layout.
        {"a big picture translucent in its last row", 1280, 720, 719, QImage::Format_ARGB32_Premultiplied},
        {"a big picture translucent in its first row", 700, 400, 0, QImage::Format_ARGB32_Premultiplied},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Image image = eng::Image::create(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const double alpha = y == c.translucent_row ? (x % 5) / 4.0 : 1.0;
                image.set_pixel(x, y, Color((x % 256) / 255.0, (y % 256) / 255.0, ((x + y) % 256) / 255.0, alpha));
            }
        }
        const eng::Ref<eng::ImageTexture> texture = eng::ImageTexture::create_from_image(image);
        const QImage& drawable = eng::render_internal::drawable_image(*texture);
        EXPECT_EQ(drawable.format(), c.expected);
        const QImage plain = eng::image_internal::qimage_of(texture->get_image())
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(same_pixels(drawable.convertToFormat(QImage::Format_ARGB32_Premultiplied), plain));
    }
}

bool planned(const eng::render_internal::FramePlan& plan, const eng::CanvasItem* item) {
    return std::any_of(plan.items.begin(), plan.items.end(), [item](const auto& paint) { return paint.item == item; });
}

TEST(FirstShow, AnItemFadedOutToNothingWaitsForTheFrameItBeginsToShowIn) {
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({200, 200});
    render_test::Drawn* piece = render_test::square({1, 0, 0, 1}, {10, 10}, 40);
    render_test::Drawn* word = render_test::square({0, 0, 1, 1}, {5, 5}, 10);
    piece->add_child(word);
    tree.get_root()->add_child(piece);

    piece->set_modulate({1, 1, 1, 0});
    eng::render_internal::FramePlan plan = planner.plan();
    EXPECT_FALSE(planned(plan, piece));
    EXPECT_FALSE(planned(plan, word));  // it fades with its piece

    piece->set_modulate({1, 1, 1, 0.05});  // the first step of its fade in
    plan = planner.plan();
    EXPECT_TRUE(planned(plan, piece));
    EXPECT_TRUE(planned(plan, word));

    // Its words, faded out, are drawn ahead once: the frame they show in finds them made.
    render_test::Drawn* word_later = render_test::drawn([](render_test::Drawn& d) {
        d.draw_string({0, 30}, "Later", 28, {0.1, 0.1, 0.1, 1});
    });
    word_later->set_modulate({1, 1, 1, 0});
    tree.get_root()->add_child(word_later);
    const std::size_t before = eng::text::text_bitmap_cache_bytes();
    (void)planner.plan();  // laying its words out (a font loaded) may take this one's budget
    plan = planner.plan();
    EXPECT_FALSE(planned(plan, word_later));
    const std::size_t drawn_ahead = eng::text::text_bitmap_cache_bytes();
    EXPECT_GT(drawn_ahead, before);
    word_later->set_modulate({1, 1, 1, 0.05});
    plan = planner.plan();
    EXPECT_TRUE(planned(plan, word_later));
    EXPECT_EQ(eng::text::text_bitmap_cache_bytes(), drawn_ahead);

    // Its own drawing faded out, what it holds still shows.
    piece->set_modulate({1, 1, 1, 1});
    piece->set_self_modulate({1, 1, 1, 0});
    plan = planner.plan();
    EXPECT_FALSE(planned(plan, piece));
    EXPECT_TRUE(planned(plan, word));
}

eng::Ref<eng::StyleBoxFlat> gold_panel() {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color({1.0, 0.72, 0.02, 0.985});
    style->set_border_width_all(6);
    style->set_corner_radius_all(20);
    style->set_shadow_size(12);
    return style;
}

// Whether the box's bitmap at this place is still to be painted.
bool missing(const eng::Ref<eng::StyleBoxFlat>& style) {
    eng::render_internal::StyleBoxJob job;
    (void)eng::render_internal::style_box_bitmap(style, QRectF(0, 0, 333, 77), QTransform::fromTranslate(5, 7),
                                                  {1, 1, 1, 1}, &job);
    const bool miss = job.look.has_value();
    if (miss) {
        eng::render_internal::paint_style_box_job(job);
        (void)eng::render_internal::keep_style_box_job(std::move(job));
    }
    return miss;
}

TEST(FirstShow, ABoxMadeAfreshWithTheSameLookFindsItsBitmap) {
    EXPECT_TRUE(missing(gold_panel()));
    EXPECT_FALSE(missing(gold_panel()));  // another box, the same look
    auto changed = gold_panel();
    changed->set_bg_color({0.2, 0.6, 1.0, 1.0});
    EXPECT_TRUE(missing(changed));
    auto grown = gold_panel();
    grown->set_shadow_size(13);
    EXPECT_TRUE(missing(grown));
}

}  // namespace
