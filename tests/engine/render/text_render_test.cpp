// Rendered text: every language leaves ink, Arabic script is joined, CJK and
// emoji are real glyphs (not the missing-glyph box), outlines and shadows
// show, and a bitmap painted on another thread is the same bitmap.
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/internal/text_impl.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/text/language_samples.h"

using eng::Color;
using eng::Vector2;

namespace {

const Color kBlack(0, 0, 0, 1);

eng::Image render_text(const std::string& text, int size = 40, eng::text::TextPaint paint = {},
                       eng::Vector2i frame = {900, 100}) {
    eng::SceneTree tree;
    tree.get_root()->add_child(render_test::drawn([&](render_test::Drawn& d) {
        eng::text::TextOptions options;
        options.font_size = size;
        d.draw_text({10, 10}, text, options, paint);
    }));
    return eng::render_to_image(tree, frame);
}

int inked(const eng::Image& image) {
    return render_test::count_differing(image, eng::Rect2i({0, 0}, image.get_size()), kBlack);
}

// Pixels where two frames differ.
int difference(const eng::Image& a, const eng::Image& b) {
    int n = 0;
    for (int y = 0; y < a.get_height(); ++y) {
        for (int x = 0; x < a.get_width(); ++x) n += render_test::near(a.get_pixel(x, y), b.get_pixel(x, y), 0.1) ? 0 : 1;
    }
    return n;
}

}  // namespace

TEST(TextRender, EveryLanguageLeavesInk) {
    for (const LanguageSample& sample : kLanguageSamples) {
        const eng::Image frame = render_text(sample.text, 32);
        EXPECT_GT(inked(frame), 300) << sample.code;
    }
}

TEST(TextRender, ArabicIsShapedNotDrawnLetterByLetter) {
    const std::string word = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85";  // سلام عليكم
    std::string apart;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = (static_cast<unsigned char>(word[i]) & 0x80) ? 2 : 1;
        apart += word.substr(i, n) + "\xe2\x80\x8c";  // zero-width non-joiner after each letter
        i += n;
    }
    const int joined = render_test::ink_width(render_text(word), kBlack);
    const int isolated = render_test::ink_width(render_text(apart), kBlack);
    EXPECT_GT(joined, 50);
    EXPECT_LT(joined, isolated * 0.9);
}

TEST(TextRender, CjkAndEmojiAreRealGlyphs) {
    const eng::Image missing = render_text("\xEF\xBF\xBF");  // U+FFFF, in no font
    for (const char* glyph : {"\xe4\xbd\xa0", "\xe5\xa5\xbd", "\xe3\x81\x93", "\xec\x95\x88"}) {  // 你 好 こ 안
        const eng::Image frame = render_text(glyph);
        EXPECT_GT(inked(frame), 100) << glyph;
        EXPECT_GT(difference(frame, missing), 100) << glyph;
    }
    // Two different ideographs differ from each other (boxes would match).
    EXPECT_GT(difference(render_text("\xe4\xbd\xa0"), render_text("\xe5\xa5\xbd")), 100);
    // A colour emoji keeps its own colours under a white pen: some pixels are saturated yellow.
    const eng::Image star = render_text("\xf0\x9f\x8c\x9f");  // 🌟
    int yellow = 0;
    for (int y = 0; y < star.get_height(); ++y) {
        for (int x = 0; x < star.get_width(); ++x) {
            const Color c = star.get_pixel(x, y);
            if (c.r > 0.8 && c.g > 0.6 && c.b < 0.4) ++yellow;
        }
    }
    EXPECT_GT(yellow, 50);
}

TEST(TextRender, OutlineAndShadowAddInk) {
    eng::text::TextPaint plain;
    plain.color = Color(1, 1, 1, 1);
    const eng::Image base = render_text("Apple", 48, plain);
    eng::text::TextPaint outlined = plain;
    outlined.outline_size = 7;
    outlined.outline_color = Color(1, 0, 0, 1);
    const eng::Image with_outline = render_text("Apple", 48, outlined);
    int red = 0;
    for (int y = 0; y < with_outline.get_height(); ++y) {
        for (int x = 0; x < with_outline.get_width(); ++x) {
            const Color c = with_outline.get_pixel(x, y);
            if (c.r > 0.8 && c.g < 0.2) ++red;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_GT(inked(with_outline), inked(base));

    eng::text::TextPaint shadowed = plain;
    shadowed.shadow_color = Color(0, 0, 1, 1);
    shadowed.shadow_offset = {4, 4};
    const eng::Image with_shadow = render_text("Apple", 48, shadowed);
    EXPECT_GT(inked(with_shadow), inked(base));
}

TEST(TextRender, DrawStringPutsTheBaselineAtThePosition) {
    eng::SceneTree tree;
    tree.get_root()->add_child(render_test::drawn([](render_test::Drawn& d) { d.draw_string({10, 60}, "HHHH", 40); }));
    const eng::Image frame = eng::render_to_image(tree, {200, 100});
    // Capital letters sit on the baseline: ink just above it, none below.
    EXPECT_GT(render_test::count_differing(frame, eng::Rect2i(10, 55, 100, 4), kBlack), 10);
    EXPECT_EQ(render_test::count_differing(frame, eng::Rect2i(10, 62, 100, 30), kBlack), 0);
}

TEST(TextRender, BitmapHoldsTheInkNotTheWholeBox) {
    // One short word centred in a wide box: the bitmap painted every frame is
    // the word's size, and it still sits where the centring puts it.
    eng::text::TextOptions options;
    options.font_size = 40;
    options.width = 600;
    options.align = eng::text::HAlign::Center;
    const auto layout = eng::text::layout("$", options);
    const eng::text::TextBitmap bitmap = eng::text::text_bitmap(layout, {}, 1.0);
    EXPECT_LT(bitmap.image.width(), 60);
    EXPECT_LT(bitmap.image.height(), 60);
    EXPECT_GT(bitmap.origin.x(), 250);
    EXPECT_LT(bitmap.origin.x(), 300);
}

TEST(TextRender, ATextTallerThanOneBitmapKeepsItsSize) {
    // A page of text taller than the largest text bitmap is painted at fewer
    // pixels, but at its own size: its first line spans what it spans alone.
    std::string page = "W";
    for (int line = 0; line < 120; ++line) page += "\nW";
    const auto ink_width = [](const eng::Image& image) {
        int left = image.get_width(), right = -1;
        for (int y = 0; y < image.get_height(); ++y) {
            for (int x = 0; x < image.get_width(); ++x) {
                if (image.get_pixel(x, y).r < 0.5) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        return right - left + 1;
    };
    const int alone = ink_width(render_text("W", 40, {}, {200, 60}));
    ASSERT_GT(alone, 25);
    EXPECT_NEAR(ink_width(render_text(page, 40, {}, {200, 60})), alone, 3);
}

// A frame's new text bitmaps in the first font are painted on the paint
// threads, each shaping the text again with fonts of its own: the pixels are
// those the thread that shaped it paints, whatever the script, look, wrap or
// scale.
TEST(TextRender, ABitmapPaintedOnAnotherThreadEqualsTheOneShapedHere) {
    eng::text::TextPaint outlined;
    outlined.color = {1.0, 0.86, 0.14, 1.0};
    outlined.outline_size = 5;
    outlined.outline_color = {0.03, 0.02, 0.0, 1.0};
    eng::text::TextPaint shadowed = outlined;
    shadowed.shadow_color = {0, 0, 0, 0.6};
    shadowed.shadow_offset = {2, 3};
    shadowed.shadow_outline_size = 4;
    eng::text::TextOptions wrapped;
    wrapped.font_size = 30;
    wrapped.width = 260;
    wrapped.wrap = eng::text::Wrap::Word;
    wrapped.align = eng::text::HAlign::Center;
    wrapped.spans = {{6, 6, 40, true, std::nullopt, Color(0.2, 0.8, 0.3, 1), true}};
    eng::text::TextOptions bold;
    bold.font_size = 40;
    bold.bold = true;
    eng::text::TextOptions arabic;
    arabic.font_size = 32;
    arabic.direction = eng::text::Direction::RightToLeft;
    struct Case {
        const char* text;
        eng::text::TextOptions options;
        eng::text::TextPaint paint;
        double scale;
        bool anywhere;  // all in the chain's first font: the paint threads take it
    };
    const Case cases[] = {
        {"QUILLBROOK GLOBAL HOME", bold, outlined, 1.0, true},
        {"Welcome back Pim 🌱  |  🔥 Day 1", bold, shadowed, 1.0, false},
        {"Learn English • Build Choices • Play Puzzles", wrapped, shadowed, 1.5, true},
        {"مرحبا بالعالم الجميل", arabic, outlined, 0.75, false},
        {"你好，世界！こんにちは ♪ ⌂", bold, {}, 1.0, false},
    };
    for (const Case& c : cases) {
        const auto shaped = eng::text::layout(c.text, c.options);
        eng::text::TextBitmapJob here;
        eng::text::text_bitmap(shaped, c.paint, c.scale, &here);
        ASSERT_TRUE(here.layout) << c.text;
        EXPECT_EQ(shaped->impl().paints_anywhere, c.anywhere) << c.text;
        eng::text::TextBitmapJob there = here;
        eng::text::paint_text_pixels(here);
        std::thread([&there] { eng::text::paint_text_pixels(there); }).join();
        QImage blank(here.bitmap.image.size(), here.bitmap.image.format());
        blank.fill(Qt::transparent);
        ASSERT_FALSE(here.bitmap.image.isNull()) << c.text;
        EXPECT_FALSE(here.bitmap.image == blank) << c.text;
        EXPECT_TRUE(here.bitmap.image == there.bitmap.image) << c.text;
    }
}
