// Lines that mix a right-to-left language with Latin letters, numbers and
// quoted words are drawn in the order the Unicode bidirectional algorithm
// gives them: the words' glyphs on screen, left to right, against ICU's
// visual order of the same logical line.
#include <gtest/gtest.h>

#include <unicode/ubidi.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/render/text.h"
#include "engine/ui/rich_text_label.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

// The words of a line (blank-separated) in the order they are seen from left
// to right, each word as its logical position in the line.
using WordOrder = std::vector<int>;

struct Word {
    std::vector<int> code_points;  // indices into the line, marks and isolates left out
};

bool is_direction_control(char32_t c) { return c == 0x200E || c == 0x200F || (c >= 0x2066 && c <= 0x2069); }

std::vector<Word> words_of(const std::u32string& line) {
    std::vector<Word> words(1);
    for (int i = 0; i < int(line.size()); ++i) {
        if (line[std::size_t(i)] == U' ') {
            if (!words.back().code_points.empty()) words.emplace_back();
            continue;
        }
        if (!is_direction_control(line[std::size_t(i)])) words.back().code_points.push_back(i);
    }
    if (words.back().code_points.empty()) words.pop_back();
    return words;
}

std::u32string code_points(const std::string& text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) out.push_back(eng::utf8::next(text, pos));
    return out;
}

// Orders the words by a position per code point (smaller is further left).
WordOrder order_by(const std::vector<Word>& words, const std::vector<double>& position) {
    std::vector<std::pair<double, int>> keyed;
    for (int w = 0; w < int(words.size()); ++w) {
        double sum = 0;
        int counted = 0;
        for (int c : words[std::size_t(w)].code_points) {
            if (position[std::size_t(c)] < 0) continue;
            sum += position[std::size_t(c)];
            ++counted;
        }
        if (counted > 0) keyed.push_back({sum / counted, w});
    }
    std::sort(keyed.begin(), keyed.end());
    WordOrder order;
    for (const auto& [x, w] : keyed) order.push_back(w);
    return order;
}

// ICU's visual order of the line as one paragraph, its level found by the
// rules P2 and P3 (the first strong letter, a direction mark included).
WordOrder icu_order(const std::string& line) {
    const std::u32string points = code_points(line);
    std::u16string utf16;
    std::vector<int> utf16_of;
    for (char32_t c : points) {
        utf16_of.push_back(int(utf16.size()));
        if (c > 0xFFFF) {
            utf16.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            utf16.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            utf16.push_back(char16_t(c));
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_openSized(int32_t(utf16.size()), 0, &status), ubidi_close);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(utf16.data()), int32_t(utf16.size()), UBIDI_DEFAULT_LTR,
                  nullptr, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::vector<double> visual(points.size(), -1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        visual[i] = ubidi_getVisualIndex(bidi.get(), utf16_of[i], &status);
    }
    return order_by(words_of(points), visual);
}

class BidiOrder : public ui_test::TreeFixture {
protected:
    // The line drawn as the second paragraph of a label, below an English
    // heading, as the drawer shows a translation below its heading.
    WordOrder drawn_order(const std::string& line) {
        auto* label = add(new eng::RichTextLabel());
        label->set_fit_content(true);
        label->set_size({1200, 0});
        const std::string heading = "SMOOTH TRANSLATION\n";
        label->set_text(heading + line);
        frame();
        const int offset = int(code_points(heading).size());
        const std::u32string points = code_points(line);
        std::vector<double> x(points.size(), -1);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const eng::Rect2 r = label->get_character_glyph_rect(offset + int(i));
            if (r.size.x > 0) x[i] = r.position.x + r.size.x / 2;
        }
        label->free();
        return order_by(words_of(points), x);
    }
};

TEST_F(BidiOrder, MixedLinesDrawInTheOrderOfTheBidirectionalAlgorithm) {
    struct Line {
        const char* language;
        const char* text;
    };
    const Line lines[] = {
        {"fa", "حرف A برای «تمساح» است."},
        {"fa", "A حرف اول «apple» است و 3 سیب داریم."},
        {"fa", "این تصویر به من کمک می‌کند واژهٔ «kite» را یاد بگیرم."},
        {"fa", "من 12 سال دارم و کلمهٔ ice cream را می‌دانم."},
        {"ar", "الحرف B لـ«ball». عندي 2 كرة."},
        {"ar", "كلمة «zebra» تبدأ بالحرف Z و 26 حرفًا."},
        {"ur", "حرف C «cat» کے لیے ہے۔ میرے پاس 4 بلیاں ہیں۔"},
        {"ur", "یہ تصویر مجھے لفظ «kite» سیکھنے میں مدد دیتی ہے۔"},
        {"he", "האות D היא בשביל «dog». יש לי 5 כלבים."},
        {"he", "המילה «sun» מתחילה באות S."},
    };
    for (const Line& line : lines) {
        const std::string shown = eng::text::directional_paragraph(line.text, true);
        SCOPED_TRACE(std::string(line.language) + ": " + line.text);
        const WordOrder expected = icu_order(shown);
        ASSERT_GE(expected.size(), 4u);
        // Right to left: the line's first word is its rightmost one.
        EXPECT_EQ(expected.back(), 0);
        EXPECT_EQ(drawn_order(shown), expected);
        // The line as written, without marks, below the English heading is a
        // paragraph of its own as well: its first letter sets its direction.
        EXPECT_EQ(drawn_order(line.text), icu_order(line.text));
    }
}

TEST(DirectionalParagraph, MarksTheDirectionAndIsolatesLeftToRightRuns) {
    using eng::text::directional_paragraph;
    EXPECT_EQ(directional_paragraph("A is for Ant.", false), "A is for Ant.");
    EXPECT_EQ(directional_paragraph("حرف A برای", true), "\u200Fحرف \u2066A\u2069 برای");
    // A run keeps its inner blanks and marks, not the ones around it.
    EXPECT_EQ(directional_paragraph("کلمهٔ ice cream را", true), "\u200Fکلمهٔ \u2066ice cream\u2069 را");
    EXPECT_EQ(directional_paragraph("«kite» و 3.5", true), "\u200F«\u2066kite\u2069» و \u20663.5\u2069");
    EXPECT_EQ(directional_paragraph("", true), "\u200F");
}

}  // namespace
