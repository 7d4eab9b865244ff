// Labels as they draw: alignment inside their box, the three wrapping modes
// with a word longer than a line, and outline and shadow from the theme.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::Control;
using eng::Rect2i;

namespace {

// Renders a single label on a white page and finds where its ink lands by scanning the whole
// picture for pixels unlike the page. The fixture adds the page before the label, so the text is
// drawn over it; a test then changes the label and calls shot(), which advances a frame before
// rendering. Places and colours are compared with tolerances, lower bounds or an earlier shot of
// the same label, since exact glyph shapes depend on the font. Another visible control in the tree
// would widen the measured ink.
const Color kBack(1, 1, 1), kText(0, 0, 0);

// GoogleTest builds a fresh fixture for each test, so overrides set on the label in one do not
// reach the next.
struct LabelDrawingTest : ui_test::TreeFixture {
    eng::Label* label = nullptr;

    LabelDrawingTest() {
        auto* back = add(new eng::ColorRect());
        back->set_color(kBack);
        back->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        label = add(new eng::Label("Apple"));
        label->add_theme_color_override("font_color", kText);
        label->add_theme_font_size_override("font_size", 32);
    }
    eng::Image shot() {
        frame();
        return eng::render_to_image(tree, {1280, 720});
    }
};

// The box around the pixels that differ from the background.
Rect2i ink_box(const eng::Image& image, Color background = kBack) {
    // Starts inside out, so the first ink pixel sets all four bounds.
    int x0 = image.get_width(), y0 = image.get_height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.get_height(); ++y) {
        for (int x = 0; x < image.get_width(); ++x) {
            if (render_test::near(image.get_pixel(x, y), background, 0.1)) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    // The bounds include their last pixel, hence the + 1: ink from column 100 to 179 is 80 wide.
    // With no ink x1 stays -1 and the result is an empty box.
    return x1 < 0 ? Rect2i() : Rect2i(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Blended edge pixels mostly fall outside the tolerance, so the count is lower than the area a
// viewer would see coloured.
int pixels_like(const eng::Image& image, Color color, double tolerance = 0.15) {
    int n = 0;
    for (int y = 0; y < image.get_height(); ++y)
        for (int x = 0; x < image.get_width(); ++x) n += render_test::near(image.get_pixel(x, y), color, tolerance) ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(LabelDrawingTest, AlignmentPlacesTheTextInsideTheBox) {
    label->set_rect({100, 100, 600, 200});
    const Rect2i natural = ink_box(shot());
    ASSERT_GT(natural.size.x, 40);
    struct Case {
        Control::HorizontalAlignment h;
        Control::VerticalAlignment v;
        double centre_x, centre_y;  // where the ink's centre should be, within 6 px
    };
    const double w = natural.size.x;
    // The box spans x 100 to 700 and y 100 to 300, so its centre is 400, 200. Ink 80 wide is
    // centred at 660 when aligned right and at 140 when aligned left. A centre_y of -1 skips that
    // check; the edge checks below take its place.
    for (const Case& c : {
             Case{Control::HORIZONTAL_ALIGNMENT_CENTER, Control::VERTICAL_ALIGNMENT_CENTER, 400, 200},
             Case{Control::HORIZONTAL_ALIGNMENT_RIGHT, Control::VERTICAL_ALIGNMENT_BOTTOM, 700 - w / 2, -1},
             Case{Control::HORIZONTAL_ALIGNMENT_LEFT, Control::VERTICAL_ALIGNMENT_TOP, 100 + w / 2, -1},
         }) {
        label->set_horizontal_alignment(c.h);
        label->set_vertical_alignment(c.v);
        const Rect2i ink = ink_box(shot());
        EXPECT_NEAR(ink.position.x + ink.size.x / 2.0, c.centre_x, 6) << int(c.h);
        if (c.centre_y > 0) {
            EXPECT_NEAR(ink.position.y + ink.size.y / 2.0, c.centre_y, 6);
        }
        if (c.v == Control::VERTICAL_ALIGNMENT_BOTTOM) {
            EXPECT_GT(ink.position.y, 240);
            EXPECT_LE(ink.end().y, 300);
        }
        if (c.v == Control::VERTICAL_ALIGNMENT_TOP) {
            EXPECT_LT(ink.position.y, 120);
        }
    }
}

TEST_F(LabelDrawingTest, WrapModesAndAWordLongerThanALine) {
    label->set_text("a Supercalifragilisticexpialidocious b");
    label->set_position({100, 100});
    label->set_size({160, 0});
    struct Case {
        eng::AutowrapMode mode;
        int min_lines;
        bool stays_in_box;
    };
    for (const Case& c : {Case{eng::AutowrapMode::WORD, 3, false}, Case{eng::AutowrapMode::WORD_SMART, 4, true},
                          Case{eng::AutowrapMode::ARBITRARY, 4, true}}) {
        label->set_autowrap_mode(c.mode);
        // Asks for height 0 again, so that each mode's height comes from its own lines and not
        // from the mode before.
        label->set_size({160, 0});
        EXPECT_GE(label->get_line_count(), c.min_lines) << int(c.mode);
        // The label grows downwards for its lines and keeps its width.
        EXPECT_EQ(label->get_size().x, 160);
        EXPECT_GE(label->get_size().y, c.min_lines * 30);
        const Rect2i ink = ink_box(shot());
        // The limit is the box's right edge, 100 + 160, plus 2 px. Comparing for equality means
        // that plain word wrapping must overflow, not merely that it may.
        EXPECT_EQ(ink.end().x <= 262, c.stays_in_box) << int(c.mode) << " ink ends at " << ink.end().x;
    }
    // Word wrapping keeps the long word whole on a line of its own; smart
    // wrapping breaks it, so it needs more lines.
    label->set_autowrap_mode(eng::AutowrapMode::WORD);
    const int word_lines = label->get_line_count();
    label->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    EXPECT_GT(label->get_line_count(), word_lines);
}

TEST_F(LabelDrawingTest, OutlineAndShadowComeFromTheTheme) {
    label->set_position({100, 100});
    // Set before the plain shot, so that the later shots differ from it by the outline or the
    // shadow alone.
    label->add_theme_font_size_override("font_size", 48);
    const eng::Image plain = shot();
    const Color outline(1, 0, 0), shadow(0, 0, 1);
    EXPECT_EQ(pixels_like(plain, outline), 0);

    label->add_theme_constant_override("outline_size", 6);
    label->add_theme_color_override("font_outline_color", outline);
    const eng::Image outlined = shot();
    EXPECT_GT(pixels_like(outlined, outline), 300);
    // The outline sits around the letters: its ink box is wider on both sides.
    EXPECT_LT(ink_box(outlined).position.x, ink_box(plain).position.x);
    EXPECT_GT(ink_box(outlined).end().x, ink_box(plain).end().x);

    // The outline goes first, or it would widen the ink box measured for the shadow.
    label->add_theme_constant_override("outline_size", 0);
    label->add_theme_color_override("font_shadow_color", shadow);
    label->add_theme_constant_override("shadow_offset_x", 5);
    label->add_theme_constant_override("shadow_offset_y", 5);
    const eng::Image shadowed = shot();
    EXPECT_GT(pixels_like(shadowed, shadow), 150);
    const Rect2i s = ink_box(shadowed), p = ink_box(plain);
    EXPECT_NEAR(s.end().x - p.end().x, 5, 1);
    EXPECT_NEAR(s.end().y - p.end().y, 5, 1);
    // The shadow lies 5 px right of and below the text: ink from 102 to 181 gains a shadow from
    // 107 to 186, so the right edge moves and the left one stays.
    EXPECT_EQ(s.position.x, p.position.x);
}
