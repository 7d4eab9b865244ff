// Right-to-left layout: how a control's direction is resolved through its
// ancestors, rows that run from the right, begin and end that swap sides,
// and text whose left and right alignment read as start and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Control;
using eng::Vector2;

namespace {

// The tests here build small control trees, flip the layout direction on a control or its
// ancestor, and compare positions before and after. Container positions are read only after a
// frame, because that is when the containers have placed their children. Expected numbers mirror
// the left-to-right ones inside the container's width, so a change to a width or separation in a
// test changes both sets.
struct LayoutDirectionTest : ui_test::TreeFixture {
    // A control with a fixed minimum width.
    Control* block(eng::Node* parent, double width, int h_flags = Control::SIZE_FILL) {
        // The height is fixed at 10, which is what the column case in the row table builds its
        // positions from.
        auto* c = add(new Control(), parent);
        c->set_custom_minimum_size({width, 10});
        c->set_h_size_flags(h_flags);
        return c;
    }
    // Where each control starts along the box's axis.
    static std::vector<double> starts(const std::vector<Control*>& controls, bool vertical) {
        // Positions are relative to the parent and stay in the order the controls were passed in,
        // so a mirrored row gives falling numbers instead of a sorted list.
        std::vector<double> out;
        for (const Control* c : controls) out.push_back(vertical ? c->get_position().y : c->get_position().x);
        return out;
    }
};

using Xs = std::vector<double>;

}  // namespace

// Direction questions are answered straight from the tree here: no frame runs between a change and
// the check that follows it.
TEST_F(LayoutDirectionTest, ResolvedThroughAncestorsAndShieldedByOwnSetting) {
    auto* screen = add(new Control());
    auto* holder = add(new eng::Node(), screen);  // a plain node in between passes the direction on
    auto* inner = add(new Control(), holder);
    auto* fixed = add(new Control(), inner);
    auto* below_fixed = add(new Control(), fixed);
    // This is set while everything is still left to right, so it changes nothing visible yet. It
    // matters once the screen flips: this control and the one below it must then stop at this
    // setting and not look further up.
    fixed->set_layout_direction(Control::LAYOUT_DIRECTION_LTR);

    EXPECT_FALSE(inner->is_layout_rtl());  // left to right at the top
    screen->set_layout_direction(Control::LAYOUT_DIRECTION_RTL);
    EXPECT_TRUE(screen->is_layout_rtl());
    EXPECT_TRUE(inner->is_layout_rtl());
    EXPECT_FALSE(fixed->is_layout_rtl());
    EXPECT_FALSE(below_fixed->is_layout_rtl());
    // An inherited text direction becomes the control's resolved layout direction, while AUTO is
    // handed back unchanged rather than replaced by it.
    EXPECT_EQ(inner->resolve_text_direction(Control::TEXT_DIRECTION_INHERITED), Control::TEXT_DIRECTION_RTL);
    EXPECT_EQ(inner->resolve_text_direction(Control::TEXT_DIRECTION_AUTO), Control::TEXT_DIRECTION_AUTO);
    // Only the side alignments depend on direction: left turns into right under a right-to-left
    // parent, and centre stays centre.
    EXPECT_EQ(inner->resolve_horizontal_alignment(Control::HORIZONTAL_ALIGNMENT_LEFT),
              Control::HORIZONTAL_ALIGNMENT_RIGHT);
    EXPECT_EQ(inner->resolve_horizontal_alignment(Control::HORIZONTAL_ALIGNMENT_CENTER),
              Control::HORIZONTAL_ALIGNMENT_CENTER);

    // Moved under a left-to-right parent, it follows the new parent.
    holder->remove_child(inner);
    add(inner);
    EXPECT_FALSE(inner->is_layout_rtl());
    // The same property is also reachable by name, with the enum passed as a plain int; the getter
    // must then see the value.
    screen->set("layout_direction", int(Control::LAYOUT_DIRECTION_LTR));
    EXPECT_EQ(screen->get_layout_direction(), Control::LAYOUT_DIRECTION_LTR);
}

TEST_F(LayoutDirectionTest, RowsRunFromTheStartSide) {
    // Three blocks of 10, 20 and 30 with separation 4 in a box 200 wide.
    struct Case {
        const char* what;
        bool vertical;
        Control::LayoutDirection direction;
        eng::BoxContainer::AlignmentMode alignment;
        // The row needs 10 + 20 + 30 + 2 * 4 = 68 of 200, leaving 132 spare. From the right, the
        // first block starts at 200 - 10 = 190, the next at 190 - 4 - 20 = 166, the last at 166 -
        // 4 - 30 = 132. END moves all three left by the 132 spare, and CENTER by half of it, 66.
        // The column steps by height 10 plus 4.
        Xs starts;
    } const cases[] = {
        {"left to right, at the begin", false, Control::LAYOUT_DIRECTION_LTR, eng::BoxContainer::ALIGNMENT_BEGIN,
         {0, 14, 38}},
        {"right to left, first at the right", false, Control::LAYOUT_DIRECTION_RTL,
         eng::BoxContainer::ALIGNMENT_BEGIN, {190, 166, 132}},
        {"right to left, the end is the left", false, Control::LAYOUT_DIRECTION_RTL,
         eng::BoxContainer::ALIGNMENT_END, {58, 34, 0}},
        {"right to left, centred", false, Control::LAYOUT_DIRECTION_RTL, eng::BoxContainer::ALIGNMENT_CENTER,
         {124, 100, 66}},
        {"a column keeps its order", true, Control::LAYOUT_DIRECTION_RTL, eng::BoxContainer::ALIGNMENT_BEGIN,
         {0, 14, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* screen = add(new Control());
        auto* box = add(new eng::BoxContainer(c.vertical), screen);
        box->add_theme_constant_override("separation", 4);
        box->set_alignment(c.alignment);
        box->set_rect({0, 0, 200, 100});
        // A braced list is evaluated from left to right, so the blocks become children in the
        // order 10, 20, 30, which the expected starts rely on.
        const std::vector<Control*> blocks{block(box, 10), block(box, 20), block(box, 30)};
        // This first pass lays the box out in its default direction, so the next one has to prove
        // that a direction change alone triggers a new layout.
        frame();
        screen->set_layout_direction(c.direction);  // set on an ancestor: the box sorts again
        frame();
        EXPECT_EQ(starts(blocks, c.vertical), c.starts);
        // All cases share one tree, so each takes its own screen away before the next begins.
        screen->free();
    }
}

TEST_F(LayoutDirectionTest, GridColumnsRunFromTheRight) {
    auto* grid = add(new eng::GridContainer());
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 4);
    grid->set_rect({0, 0, 100, 100});
    const std::vector<Control*> cells{block(grid, 10), block(grid, 20), block(grid, 10), block(grid, 20)};
    frame();
    // Widths repeat by column, 10 then 20, so both rows start at 0 and 10 + 4 = 14.
    EXPECT_EQ(starts(cells, false), (Xs{0, 14, 0, 14}));
    grid->set_layout_direction(Control::LAYOUT_DIRECTION_RTL);
    frame();
    // Mirrored in a width of 100: the first column starts at 100 - 10 = 90 and the second at 90 -
    // 4 - 20 = 66. Cells still fill row by row; only the side they start from changes.
    EXPECT_EQ(starts(cells, false), (Xs{90, 66, 90, 66}));
}

TEST_F(LayoutDirectionTest, ShrinkBeginAndEndSwapSidesInARow) {
    auto* box = add(new eng::HBoxContainer());
    box->set_rect({0, 0, 200, 100});
    // Each expands to the whole row alone, then keeps its width 20 at one side.
    Control* begin = block(box, 20, Control::SIZE_EXPAND);
    frame();
    EXPECT_EQ(begin->get_position().x, 0);
    box->set_layout_direction(Control::LAYOUT_DIRECTION_RTL);
    frame();
    // The begin side is now the right one: 200 - 20 = 180.
    EXPECT_EQ(begin->get_position().x, 180);
    // The expand flag is kept so that the slot stays as wide as the row; without spare room in the
    // slot, the shrink flags would have nothing to show.
    begin->set_h_size_flags(Control::SIZE_EXPAND | Control::SIZE_SHRINK_END);
    frame();
    EXPECT_EQ(begin->get_position().x, 0);
    begin->set_h_size_flags(Control::SIZE_EXPAND | Control::SIZE_SHRINK_CENTER);
    frame();
    // Centring gives (200 - 20) / 2 = 90 whichever way the row runs.
    EXPECT_EQ(begin->get_position().x, 90);
}

TEST_F(LayoutDirectionTest, LeftAlignedTextStartsAtTheRightInRightToLeft) {
    const eng::Color back(1, 1, 1), ink(0, 0, 0);
    auto* screen = add(new Control());
    screen->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* fill = add(new eng::ColorRect(), screen);
    fill->set_color(back);
    fill->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* label = add(new eng::Label("Hi"), screen);  // left aligned by default
    label->add_theme_color_override("font_color", ink);
    label->set_rect({0, 0, 300, 40});
    auto* button = add(new eng::Button("Go"), screen);
    // Every pixel that differs from the white fill counts as ink below, so the button must add
    // only its text to the picture.
    button->set_flat(true);
    button->set_text_alignment(Control::HORIZONTAL_ALIGNMENT_LEFT);
    button->add_theme_color_override("font_color", ink);
    button->set_rect({0, 40, 300, 40});

    // The ink's first and last columns in a band of rows.
    const auto ink_span = [&](const eng::Image& image, int y0, int y1) {
        // Both bounds start outside the image on the wrong side, so the first ink column found
        // replaces each of them.
        int first = image.get_width(), last = -1;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < image.get_width(); ++x) {
                // The tolerance drops pixels that are almost white, such as the faintest edges of
                // the glyphs.
                if (render_test::near(image.get_pixel(x, y), back, 0.2)) continue;
                first = std::min(first, x), last = std::max(last, x);
            }
        }
        return std::pair(first, last);
    };
    frame();
    eng::Image ltr = eng::render_to_image(tree, {300, 80});
    // The last ink column is checked here and the first one after the flip. Each is the edge
    // farthest from the aligned side, so it bounds the whole text and not just one end of it.
    EXPECT_LT(ink_span(ltr, 0, 40).second, 100);
    EXPECT_LT(ink_span(ltr, 40, 80).second, 100);

    screen->set_layout_direction(Control::LAYOUT_DIRECTION_RTL);
    frame();
    eng::Image rtl = eng::render_to_image(tree, {300, 80});
    EXPECT_GT(ink_span(rtl, 0, 40).first, 200) << "the label's start is its right edge";
    EXPECT_GT(ink_span(rtl, 40, 80).first, 200) << "and so is the button's";
}
