// Control placement: anchors, offsets and presets, minimum sizes that win,
// the viewport as the parent rect, and the containers.
#include <gtest/gtest.h>

#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Control;
using eng::Rect2;
using eng::Vector2;

namespace {

// The helper sets a minimum size and flags on a new control but does not put it in the tree, so
// each test passes the result to add with the parent it wants. Tests then set sizes, run a frame
// where a container has to place its children, and compare exact rectangles. Plain controls,
// placed by anchors and offsets, are checked without a frame.
struct LayoutTest : ui_test::TreeFixture {
    Control* box(Vector2 min, int h_flags = Control::SIZE_FILL, int v_flags = Control::SIZE_FILL) {
        auto* c = new Control();
        c->set_custom_minimum_size(min);
        c->set_h_size_flags(h_flags);
        c->set_v_size_flags(v_flags);
        return c;
    }
};

}  // namespace

TEST_F(LayoutTest, AnchorsPlaceEdgesOnTheViewport) {
    ASSERT_NE(viewport(), nullptr);
    viewport()->set_size({1280, 720});
    auto* hub = add(new Control());
    // The home hub's anchors: 0.025, 0.082, 0.975, 0.955 with zero offsets.
    hub->set_anchor(eng::SIDE_LEFT, 0.025);
    // An edge lies at its anchor times the viewport's length plus its offset. For 1280 x 720 the
    // left is 0.025 * 1280 = 32 and the top 0.082 * 720 = 59.04; the width is (0.975 - 0.025) *
    // 1280 = 1216.
    hub->set_anchor(eng::SIDE_TOP, 0.082);
    hub->set_anchor(eng::SIDE_RIGHT, 0.975);
    hub->set_anchor(eng::SIDE_BOTTOM, 0.955);
    // Offsets are zeroed after the anchors are set, so each edge rests exactly on its fraction of
    // the viewport.
    for (int s = 0; s < 4; ++s) hub->set_offset(eng::Side(s), 0);
    EXPECT_TRUE(hub->get_rect().position.is_equal_approx({32, 59.04}));
    EXPECT_TRUE(hub->get_size().is_equal_approx({1216, 628.56}));

    // Resizing the viewport moves anchored edges, keeping the offsets.
    viewport()->set_size({800, 1280});
    EXPECT_TRUE(hub->get_rect().position.is_equal_approx({20, 104.96}));
    EXPECT_TRUE(hub->get_size().is_equal_approx({760, 1117.44}));
}

TEST_F(LayoutTest, PresetsWithOffsetsAndMinimumSizes) {
    viewport()->set_size({1280, 720});
    struct Case {
        Control::LayoutPreset preset;
        int margin;
        Rect2 expected;
    };
    // With a minimum of 100 x 50, centring gives (1280 - 100) / 2 = 590 and (720 - 50) / 2 = 335.
    // A margin pushes inward from the anchored edges: bottom right with 8 starts at 1280 - 100 - 8
    // = 1172 and 720 - 50 - 8 = 662. VCENTER_WIDE spans the full height and centres across the
    // width.
    const Case cases[] = {
        {Control::PRESET_FULL_RECT, 0, {0, 0, 1280, 720}},
        {Control::PRESET_FULL_RECT, 10, {10, 10, 1260, 700}},
        {Control::PRESET_CENTER, 0, {590, 335, 100, 50}},
        {Control::PRESET_TOP_LEFT, 8, {8, 8, 100, 50}},
        {Control::PRESET_BOTTOM_RIGHT, 8, {1172, 662, 100, 50}},
        {Control::PRESET_CENTER_TOP, 0, {590, 0, 100, 50}},
        {Control::PRESET_TOP_WIDE, 0, {0, 0, 1280, 50}},
        {Control::PRESET_VCENTER_WIDE, 0, {590, 0, 100, 720}},
    };
    for (const Case& c : cases) {
        auto* control = add(box({100, 50}));
        control->set_anchors_and_offsets_preset(c.preset, Control::PRESET_MODE_MINSIZE, c.margin);
        EXPECT_EQ(control->get_rect(), c.expected) << "preset " << int(c.preset) << " margin " << c.margin;
        control->free();
    }

    // Anchors alone keep the rect where it is; the offsets follow.
    auto* control = add(box({}));
    control->set_rect({100, 100, 200, 100});
    control->set_anchors_preset(Control::PRESET_FULL_RECT);
    EXPECT_EQ(control->get_rect(), Rect2(100, 100, 200, 100));
    // The right edge stays at 300 while its anchor moves to the viewport's right side, so the
    // offset becomes -980.
    EXPECT_EQ(control->get_offset(eng::SIDE_RIGHT), 300 - 1280);
    viewport()->set_size({1300, 720});
    // The right edge follows the wider viewport to 1300 - 980 = 320 while the left stays at 100,
    // giving a width of 220. The height of the viewport did not change, so neither does the
    // control's.
    EXPECT_EQ(control->get_rect(), Rect2(100, 100, 220, 100));
}

TEST_F(LayoutTest, MinimumSizeWinsInTheGrowDirection) {
    auto* parent = add(new Control());
    parent->set_size({400, 400});
    auto* child = add(box({120, 80}), parent);
    child->set_rect({50, 50, 10, 10});
    EXPECT_EQ(child->get_rect(), Rect2(50, 50, 120, 80));  // grows right and down

    // No new rect is set after this. The result below is worked out from the 10 x 10 rect asked
    // for earlier, not from the enlarged one, so the requested rect has to survive the clamping.
    child->set_h_grow_direction(Control::GROW_DIRECTION_BEGIN);
    child->set_v_grow_direction(Control::GROW_DIRECTION_BOTH);
    // Growing toward the beginning keeps the requested right edge at 50 + 10 = 60, so x is -60.
    // Growing both ways keeps the centre at 55, so y is 55 - 80 / 2 = 15.
    EXPECT_EQ(child->get_rect(), Rect2(60 - 120, 55 - 40, 120, 80));

    // Content minimum and custom minimum: per axis the larger.
    auto* label = add(new eng::Label("Hello"), parent);
    const Vector2 natural = label->get_combined_minimum_size();
    // This makes sure the text is wider than the custom width of 5 used next, so that each axis
    // takes its larger value from a different source.
    EXPECT_GT(natural.x, 10);
    label->set_custom_minimum_size({5, 200});
    EXPECT_EQ(label->get_combined_minimum_size(), Vector2(natural.x, 200));
    label->set_size({1, 1});
    EXPECT_EQ(label->get_size(), Vector2(natural.x, 200));
}

TEST_F(LayoutTest, RowsShareSpareRoomByRatioAndSkipHiddenChildren) {
    auto* row = add(new eng::HBoxContainer());
    row->add_theme_constant_override("separation", 10);
    auto* fixed = add(box({100, 20}), row);
    auto* one = add(box({50, 20}, Control::SIZE_EXPAND_FILL), row);
    auto* two = add(box({50, 20}, Control::SIZE_EXPAND_FILL), row);
    two->set_stretch_ratio(2.0);
    auto* hidden = add(box({500, 500}), row);
    // A hidden child takes neither its size nor a gap: the minimum below has two separations for
    // three visible children, and its height ignores the 500.
    hidden->hide();
    EXPECT_EQ(row->get_combined_minimum_size(), Vector2(100 + 50 + 50 + 20, 20));

    row->set_size({520, 40});
    frame();
    EXPECT_EQ(fixed->get_rect(), Rect2(0, 0, 100, 40));
    // The ratio divides all the room left after the fixed child and the gaps, 520 - 100 - 20 =
    // 400, rather than topping up each minimum. The exact thirds, 133.3 and 266.7, land on whole
    // pixels as 133 and 267, so the row still ends at 253 + 267 = 520.
    EXPECT_EQ(one->get_rect(), Rect2(110, 0, 133, 40));  // 400 spare, shared 1:2
    EXPECT_EQ(two->get_rect(), Rect2(253, 0, 267, 40));

    // A share below a child's minimum leaves that child at its minimum.
    one->set_custom_minimum_size({300, 20});
    row->set_size({520, 40});
    frame();
    EXPECT_EQ(one->get_size().x, 300);
    // An equal-ratio share of 133 would be too small for the first child, so it is held at 300 and
    // the second gets whatever remains, 100, instead of its own two thirds.
    EXPECT_EQ(two->get_size().x, 520 - 100 - 300 - 20);

    // Showing the hidden child makes the row's minimum grow.
    hidden->show();
    frame();
    EXPECT_EQ(row->get_combined_minimum_size().y, 500);
    // Nobody resized the row: its height of 40 fell below the new minimum, and it grew to fit.
    EXPECT_EQ(row->get_size().y, 500);
}

TEST_F(LayoutTest, ColumnAlignmentAndShrinkFlags) {
    auto* column = add(new eng::VBoxContainer());
    column->add_theme_constant_override("separation", 4);
    column->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    auto* a = add(box({40, 20}, Control::SIZE_SHRINK_CENTER), column);
    auto* b = add(box({60, 30}, Control::SIZE_SHRINK_END), column);
    column->set_size({100, 200});
    frame();
    // 54 high in all, centred in 200.
    EXPECT_EQ(a->get_rect(), Rect2(30, 73, 40, 20));
    EXPECT_EQ(b->get_rect(), Rect2(40, 97, 60, 30));

    column->set_alignment(eng::BoxContainer::ALIGNMENT_END);
    frame();
    EXPECT_EQ(b->get_rect().end().y, 200);
}

TEST_F(LayoutTest, GridColumnsSeparationsAndShrinkToContent) {
    // The hub's grid: 2 columns, gaps 40 x 32, shrunk and centred in its parent.
    auto* center = add(new eng::CenterContainer());
    center->set_size({1000, 800});
    auto* grid = add(new eng::GridContainer(), center);
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 40);
    grid->add_theme_constant_override("v_separation", 32);
    std::vector<Control*> cells;
    // Five cells leave the last row half filled, which must still count as a whole row in the
    // height.
    for (int i = 0; i < 5; ++i) cells.push_back(add(box({100.0 + 10 * i, 50}), grid));
    frame();
    // Columns 140 (cells 0, 2, 4 -> max 140) and 130; rows of 50.
    EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(140 + 40 + 130, 50 * 3 + 32 * 2));
    // Centred in 1000 x 800: (1000 - 310) / 2 = 345 and (800 - 214) / 2 = 293.
    EXPECT_EQ(grid->get_rect(), Rect2(345, 293, 310, 214));
    // The cell asks for 110 but fills its column's 130; it starts after the first column and the
    // gap, 140 + 40 = 180.
    EXPECT_EQ(cells[1]->get_rect(), Rect2(180, 0, 130, 50));
    // The third row starts after two rows and two gaps: 2 * (50 + 32) = 164.
    EXPECT_EQ(cells[4]->get_rect(), Rect2(0, 164, 140, 50));

    // An expanding column takes the spare width when the grid is wider.
    cells[1]->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* wide = add(new eng::GridContainer());
    // The same grid and cells move to a parent that can stretch them, since the centring parent
    // kept the grid at its minimum.
    grid->reparent(wide);
    wide->set_columns(1);
    wide->set_size({600, 300});
    grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    frame();
    EXPECT_EQ(grid->get_size().x, 600);
    EXPECT_EQ(cells[0]->get_size().x, 140);
    // One expanding cell is enough to make its whole column expand: 600 - 140 - 40 = 420, while
    // the other column keeps 140.
    EXPECT_EQ(cells[1]->get_rect(), Rect2(180, 0, 420, 50));
}

TEST_F(LayoutTest, MarginAndPanelContainersInsetTheirChild) {
    auto* margin = add(new eng::MarginContainer());
    margin->add_theme_constant_override("margin_left", 34);
    margin->add_theme_constant_override("margin_top", 16);
    margin->add_theme_constant_override("margin_right", 34);
    margin->add_theme_constant_override("margin_bottom", 18);
    auto* inner = add(box({10, 10}), margin);
    margin->set_size({200, 100});
    frame();
    // The child gets 200 - 34 - 34 = 132 by 100 - 16 - 18 = 66. The minimum below adds the same
    // margins to its 10 x 10.
    EXPECT_EQ(inner->get_rect(), Rect2(34, 16, 132, 66));
    EXPECT_EQ(margin->get_combined_minimum_size(), Vector2(78, 44));

    auto* panel = add(new eng::PanelContainer());
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_border_width_all(5);
    // Explicit content margins replace the border width as the inset instead of adding to it: the
    // child lands at 30, 28 and not at 35, 33.
    style->set_content_margin(eng::SIDE_LEFT, 30);
    style->set_content_margin(eng::SIDE_RIGHT, 30);
    style->set_content_margin(eng::SIDE_TOP, 28);
    style->set_content_margin(eng::SIDE_BOTTOM, 28);
    panel->add_theme_stylebox_override("panel", style);
    auto* content = add(box({100, 40}), panel);
    frame();
    // The panel was never given a size, so it takes its minimum: 100 + 2 * 30 by 40 + 2 * 28.
    EXPECT_EQ(panel->get_size(), Vector2(160, 96));
    EXPECT_EQ(content->get_rect(), Rect2(30, 28, 100, 40));
}

TEST_F(LayoutTest, NestedContainersFollowAWrappingLabel) {
    auto* column = add(new eng::VBoxContainer());
    auto* label = add(new eng::Label("one two three four five six seven eight nine ten"), column);
    label->set_autowrap_mode(eng::AutowrapMode::WORD);
    auto* below = add(box({10, 10}), column);
    column->set_size({1000, 10});
    frame();
    // Measured while the column is wide enough for the whole text, as the yardstick for the
    // wrapped height.
    const double one_line = label->get_size().y;
    column->set_size({80, 10});
    frame();
    // The label's height depends on the width the column gives it, so one pass can change the
    // minimum it was based on. The second frame lets that settle before anything is measured.
    frame();
    EXPECT_GT(label->get_line_count(), 2);
    EXPECT_GT(label->get_size().y, one_line * 2);
    EXPECT_EQ(below->get_rect().position.y, label->get_size().y + column->get_separation());
}

// A column changed while a panel above it is hidden is laid out then: shown
// again it stands as it was made, and no container inside sorts its children
// again for the showing alone. Hiding or showing one of its own children
// still lays the column out anew.
TEST_F(LayoutTest, ABranchShownAgainKeepsTheLayoutMadeWhileHidden) {
    auto* panel = add(new Control());
    auto* column = add(new eng::VBoxContainer(), panel);
    auto* first = add(box({40, 30}), column);
    auto* second = add(box({40, 20}), column);
    auto* third = add(box({40, 10}), column);
    frame();
    panel->hide();
    first->hide();
    second->set_custom_minimum_size({40, 50});
    // This frame runs with the panel hidden, and it is the one that must apply both changes to the
    // column.
    frame();
    int sorts = 0;
    // Connected only after the hidden layout, so the counter sees just the sorts caused by showing
    // the panel and, later, the column's own children.
    column->connect("sort_children", eng::Callable::from(nullptr, [&sorts] { ++sorts; }));
    panel->show();
    frame();
    EXPECT_EQ(sorts, 0);
    EXPECT_EQ(second->get_rect(), Rect2(0, 0, 40, 50));
    EXPECT_EQ(third->get_rect().position.y, 50 + column->get_separation());
    // Two visible children and one gap: 50 + 10 plus the separation. The column shrank to this
    // from three children and two gaps.
    EXPECT_EQ(column->get_size().y, 60 + column->get_separation());

    first->show();
    frame();
    // Exactly one sort: zero would mean the child's return went unnoticed, more would mean
    // repeated work in a single frame.
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(second->get_rect().position.y, 30 + column->get_separation());
    second->hide();
    frame();
    EXPECT_EQ(third->get_rect().position.y, 30 + column->get_separation());
}

TEST_F(LayoutTest, PivotScaleAndRotationMoveWhatIsDrawnAndHit) {
    auto* start = add(box({}));
    start->set_rect({100, 100, 100, 50});
    start->set_pivot_offset({50, 25});
    start->set_scale({2, 2});
    // Scaled about its centre: the corners move out by half the size.
    EXPECT_TRUE(start->get_global_position().is_equal_approx({50, 75}));
    EXPECT_EQ(start->get_rect(), Rect2(100, 100, 100, 50));  // layout is unchanged
    // Doubled about (150, 125), the control covers x 50 to 250 and y 75 to 175. This point lies
    // outside the layout rect and still hits; x = 40 in the next check is just past the drawn
    // edge.
    EXPECT_EQ(eng::gui::control_at(tree, {60, 80}), start);
    EXPECT_EQ(eng::gui::control_at(tree, {40, 80}), nullptr);

    // The scale goes back first, because at double size the turned control would be 100 wide,
    // reach x = 200 and be hit at the second point below.
    start->set_scale({1, 1});
    start->set_rotation_degrees(90);
    // Turned a quarter about its centre: now 50 wide and 100 high around (150, 125).
    EXPECT_EQ(eng::gui::control_at(tree, {150, 170}), start);
    // This point is inside the unchanged layout rect but outside the turned shape, which spans x
    // 125 to 175, so hit testing has to use the transform.
    EXPECT_EQ(eng::gui::control_at(tree, {190, 125}), nullptr);
}
