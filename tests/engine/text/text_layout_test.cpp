// Text: every language's sample shapes with real glyphs, Arabic script joins,
// right-to-left order is detected, lines break at the width, and the cache
// shapes unchanged text once; a size shrinks to fit a width.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "tests/engine/text/language_samples.h"

namespace text = eng::text;

TEST(TextFonts, NotoChainIsInstalled) {
    EXPECT_TRUE(text::fonts_available());
    const std::vector<std::string> chain = text::font_families();
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), "Noto Sans");
    EXPECT_EQ(chain.back(), "Noto Color Emoji");
    // A Japanese text puts the Japanese CJK family before the others.
    const std::vector<std::string> ja = text::font_families("ja");
    EXPECT_LT(std::find(ja.begin(), ja.end(), "Noto Sans CJK JP"), std::find(ja.begin(), ja.end(), "Noto Sans CJK SC"));
}

TEST(TextLayout, EveryLanguageAndSymbolShapesWithoutMissingGlyphs) {
    for (const LanguageSample& sample : kLanguageSamples) {
        text::TextOptions options;
        options.font_size = 32;
        options.language = sample.code;
        auto layout = text::layout(sample.text, options);
        EXPECT_EQ(layout->missing_glyph_count(), 0) << sample.code;
        EXPECT_GT(layout->get_size().x, 20.0) << sample.code;
        EXPECT_EQ(layout->get_line_count(), 1) << sample.code;
    }
    // A code point no font has does show up as missing: the check can fail.
    EXPECT_GT(text::layout("\xEF\xBF\xBF")->missing_glyph_count(), 0);
}

TEST(TextLayout, ArabicScriptJoinsLetters) {
    // The same letters kept apart by zero-width non-joiners take their wider
    // isolated forms; shaped (joined) text is markedly narrower.
    for (const char* word : {"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",                      // سلام
                             "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"}) {           // مرحبا
        std::string apart;
        std::string_view w(word);
        for (std::size_t i = 0; i < w.size(); i += 2) apart += std::string(w.substr(i, 2)) + "\xe2\x80\x8c";
        const double joined = text::measure(word, 40).x;
        const double isolated = text::measure(apart, 40).x;
        EXPECT_LT(joined, isolated * 0.9) << word;
    }
}

TEST(TextLayout, RightToLeftIsDetected) {
    EXPECT_TRUE(text::layout(kLanguageSamples[1].text)->is_rtl());  // fa
    EXPECT_TRUE(text::layout(kLanguageSamples[2].text)->is_rtl());  // ar
    EXPECT_FALSE(text::layout("Hello")->is_rtl());
    text::TextOptions forced;
    forced.direction = text::Direction::RightToLeft;
    EXPECT_TRUE(text::layout("Hello", forced)->is_rtl());
    // In right-to-left text the first character sits right of the last.
    auto rtl = text::layout(kLanguageSamples[2].text);
    EXPECT_GT(rtl->caret_position(0).x, rtl->caret_position(3).x);
}

TEST(TextLayout, LinesBreakAtTheWidth) {
    const std::string sentence = "The little cat sat on the warm mat by the door";
    text::TextOptions options;
    options.font_size = 20;
    const double one_line = text::layout(sentence, options)->get_size().x;
    options.width = one_line / 2.5;
    options.wrap = text::Wrap::Word;
    auto wrapped = text::layout(sentence, options);
    EXPECT_GE(wrapped->get_line_count(), 3);
    EXPECT_EQ(wrapped->get_size().x, options.width);
    for (int i = 0; i < wrapped->get_line_count(); ++i) EXPECT_LE(wrapped->get_line_rect(i).size.x, options.width + 0.5);
    EXPECT_NEAR(wrapped->get_size().y, wrapped->get_line_count() * wrapped->get_line_rect(0).size.y, 1.0);
    // measure() breaks at word boundaries when given a width.
    EXPECT_EQ(text::measure(sentence, 20, options.width), wrapped->get_size());
    // Without wrapping, a width only aligns.
    options.wrap = text::Wrap::None;
    EXPECT_EQ(text::layout(sentence, options)->get_line_count(), 1);
    // A word longer than the width breaks inside only with the smart mode.
    options.width = 40;
    options.wrap = text::Wrap::Word;
    EXPECT_EQ(text::layout("Supercalifragilistic", options)->get_line_count(), 1);
    options.wrap = text::Wrap::WordSmart;
    EXPECT_GT(text::layout("Supercalifragilistic", options)->get_line_count(), 2);
    // Newlines always break.
    EXPECT_EQ(text::layout("one\ntwo\r\nthree")->get_line_count(), 3);
}

TEST(TextLayout, SizeScalesWithFontAndAlignmentPlacesLines) {
    const double small = text::measure("Quillbrook", 20).x;
    const double big = text::measure("Quillbrook", 60).x;
    EXPECT_NEAR(big / small, 3.0, 0.15);
    EXPECT_NEAR(text::line_height(40), 2 * text::line_height(20), 2.0);
    EXPECT_GT(text::ascent(30), text::descent(30));

    text::TextOptions options;
    options.width = 400;
    options.align = text::HAlign::Center;
    auto centred = text::layout("Hi", options);
    const eng::Rect2 line = centred->get_line_rect(0);
    EXPECT_NEAR(line.position.x + line.size.x / 2, 200.0, 0.5);
    options.align = text::HAlign::Right;
    const eng::Rect2 right = text::layout("Hi", options)->get_line_rect(0);
    EXPECT_NEAR(right.position.x + right.size.x, 400.0, 0.5);
    EXPECT_EQ(text::layout("")->get_line_count() <= 1, true);
}

TEST(TextLayout, CaretsAndHitsCountCodePoints) {
    auto layout = text::layout("a\xf0\x9f\x8c\x9f" "b");  // a🌟b: three code points
    EXPECT_EQ(layout->caret_position(0).x, 0.0);
    const double after_star = layout->caret_position(2).x;
    EXPECT_GT(after_star, layout->caret_position(1).x);
    EXPECT_EQ(layout->char_index_at({after_star + 0.5, 5}), 2);
    EXPECT_EQ(layout->char_index_at({-50, 5}), 0);
    EXPECT_EQ(layout->char_index_at({1000, 5}), 3);
}

// A kept layout answers carets and hits long after it was shaped: on a
// wrapped, centred text of several lines, in several scripts, each caret
// lies on its own line, inside that line's box, and a hit just after it
// finds its character again.
TEST(TextLayout, CaretsOfAKeptWrappedLayoutLieOnTheirLines) {
    const char* const texts[] = {"The little cat sat on the warm mat by the door",
                                 "\u0627\u0644\u0642\u0637\u0629 \u0627\u0644\u0635\u063A\u064A\u0631\u0629 "
                                 "\u062C\u0644\u0633\u062A \u0639\u0644\u0649 \u0627\u0644\u062D\u0635\u064A\u0631",
                                 "\u041C\u0430\u043B\u0435\u043D\u044C\u043A\u0430\u044F \u043A\u043E\u0448\u043A\u0430 "
                                 "\u0441\u0438\u0434\u0438\u0442 \u043D\u0430 \u0442\u0451\u043F\u043B\u043E\u043C "
                                 "\u043A\u043E\u0432\u0440\u0438\u043A\u0435"};
    for (const char* sentence : texts) {
        text::TextOptions options;
        options.font_size = 20;
        options.width = text::layout(sentence, options)->get_size().x / 2.5;
        options.wrap = text::Wrap::Word;
        options.align = text::HAlign::Center;
        const auto layout = text::layout(sentence, options);
        ASSERT_GE(layout->get_line_count(), 3) << sentence;
        EXPECT_EQ(text::layout(sentence, options), layout);  // the kept one
        int line = 0, index = 0;
        for (const char* c = sentence; *c; ++c) {
            if ((static_cast<unsigned char>(*c) & 0xC0) == 0x80) continue;  // one caret a code point
            const eng::Vector2 caret = layout->caret_position(index);
            while (line + 1 < layout->get_line_count() && caret.y >= layout->get_line_rect(line + 1).position.y) ++line;
            const eng::Rect2 box = layout->get_line_rect(line);
            EXPECT_EQ(caret.y, box.position.y) << sentence << " @" << index;
            EXPECT_GE(caret.x, box.position.x - 0.5) << sentence << " @" << index;
            EXPECT_LE(caret.x, box.position.x + box.size.x + 0.5) << sentence << " @" << index;
            ++index;
        }
        EXPECT_EQ(line, layout->get_line_count() - 1) << sentence;  // the carets reached the last line
        const eng::Vector2 second_line = layout->caret_position(0) + eng::Vector2(0, layout->get_line_rect(1).position.y);
        EXPECT_GT(layout->char_index_at(second_line + eng::Vector2(0, 2)), 0) << sentence;
    }
    const auto left = text::layout("abc");
    const double after_b = left->caret_position(2).x;
    EXPECT_EQ(left->char_index_at({after_b + 0.5, 5}), 2);
    EXPECT_GT(left->get_char_glyph_rect(1).size.x, 0.0);
}

TEST(TextLayout, FlagPairsShapeAsOneGlyph) {
    const double one_flag = text::measure("\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 40).x;  // 🇩🇪
    const double one_emoji = text::measure("\xf0\x9f\x8c\x9f", 40).x;                 // 🌟
    EXPECT_NEAR(one_flag, one_emoji, one_emoji * 0.25);
}

TEST(TextLayout, SpansChangeSizeAndTheCacheKeepsLayouts) {
    text::TextOptions plain;
    plain.font_size = 20;
    text::TextOptions spanned = plain;
    text::TextSpan big;
    big.start = 0;
    big.length = 3;
    big.font_size = 40;
    spanned.spans.push_back(big);
    EXPECT_GT(text::layout("Big word", spanned)->get_size().x, text::layout("Big word", plain)->get_size().x + 10);

    text::clear_cache();
    const std::uint64_t misses = text::cache_misses();
    auto first = text::layout("cached text", plain);
    auto second = text::layout("cached text", plain);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(text::cache_misses(), misses + 1);
    plain.width = 300;
    EXPECT_NE(text::layout("cached text", plain).get(), first.get());
    EXPECT_EQ(text::cache_size(), 2u);
    // The cache is bounded.
    for (std::size_t i = 0; i < text::cache_capacity() + 10; ++i) text::layout(std::to_string(i));
    EXPECT_EQ(text::cache_size(), text::cache_capacity());
}

TEST(TextLayout, SizeToFitShrinksToTheRoomButNotBelowTheFloor) {
    const std::string word = "PUZZLE COMPLETE!";
    const double full = text::measure(word, 34).x;
    // It fits: the size stays.
    EXPECT_EQ(text::size_to_fit(word, 34, full + 1.0, 14), 34);
    // Half the room: a smaller size that fits, and the next size up would not.
    const int half = text::size_to_fit(word, 34, full / 2.0, 14);
    EXPECT_LT(half, 34);
    EXPECT_LE(text::measure(word, half).x, full / 2.0);
    EXPECT_GT(text::measure(word, half + 1).x, full / 2.0);
    // Drawn larger than its size (a growing word), it needs more room.
    EXPECT_LT(text::size_to_fit(word, 34, full + 1.0, 14, 1.18), 34);
    // No room to speak of: the floor holds.
    EXPECT_EQ(text::size_to_fit(word, 34, 10.0, 14), 14);
}
