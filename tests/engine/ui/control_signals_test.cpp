// The base control's notices: resized when the size changes (by hand, by
// anchors following the parent, or the viewport), visibility_changed down
// the branch, and a hidden control losing the press it held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Control;
using eng::Vector2;

namespace {

struct ControlSignalsTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
    std::vector<std::string> log;

    void watch(Control* c, const std::string& name) {
        c->connect("resized", eng::Callable::from(nullptr, [this, name] { log.push_back(name + " resized"); }));
        c->connect("visibility_changed", eng::Callable::from(nullptr, [this, name] { log.push_back(name + " visibility"); }));
    }
};

}  // namespace

TEST_F(ControlSignalsTest, ResizedFollowsEverySizeChangeButNotMoves) {
    auto* parent = add(new Control());
    parent->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* child = add(new Control(), parent);
    child->set_anchors_preset(Control::PRESET_FULL_RECT);
    child->set_offset(eng::SIDE_RIGHT, 0);
    child->set_offset(eng::SIDE_BOTTOM, 0);
    watch(parent, "parent");
    watch(child, "child");

    child->set_position({0, 0});
    child->set_size(child->get_size());
    EXPECT_TRUE(log.empty());
    viewport()->set_size({800, 600});
    // The children are placed first, so the parent's receivers see them placed.
    EXPECT_EQ(log, (std::vector<std::string>{"child resized", "parent resized"}));
    EXPECT_EQ(child->get_size(), Vector2(800, 600));
    log.clear();
    child->set_custom_minimum_size({900, 10});  // the minimum wins and grows it
    EXPECT_EQ(log, (std::vector<std::string>{"child resized"}));
    EXPECT_EQ(child->get_size().x, 900);
}

TEST_F(ControlSignalsTest, VisibilityChangesReachTheShownDescendantsAndDropTheirPress) {
    auto* panel = add(new Control());
    panel->set_rect({0, 0, 400, 400});
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* button = add(new eng::Button("OK"), panel);
    button->set_rect({10, 10, 100, 50});
    auto* hidden_child = add(new Control(), panel);
    hidden_child->hide();
    watch(panel, "panel");
    watch(button, "button");
    watch(hidden_child, "hidden");
    int presses = 0;
    button->connect("pressed", eng::Callable::from(nullptr, [&] { ++presses; }));

    input.mouse_press({50, 30});
    frame();
    ASSERT_TRUE(button->is_held());
    panel->hide();
    EXPECT_EQ(log, (std::vector<std::string>{"panel visibility", "button visibility"}));
    EXPECT_FALSE(button->is_visible_in_tree());
    // The release after hiding finds no held button: nothing is pressed, and
    // the shown-again button is not stuck down.
    input.mouse_release({50, 30});
    frame();
    panel->show();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(button->is_held());
    input.click({50, 30});
    frame();
    EXPECT_EQ(presses, 1);
}

// A colour, constant or font size set again to the value it holds changes
// nothing: no new minimum size, no redraw; a new value does both, and so does
// a style box set again (it may have been changed in place).
TEST_F(ControlSignalsTest, AThemeOverrideSetToItsOwnValueChangesNothing) {
    auto* button = add(new eng::Button("START"));
    int minimum_changes = 0;
    button->connect("minimum_size_changed", eng::Callable::from(nullptr, [&minimum_changes] { ++minimum_changes; }));
    const auto set_all = [&](int font_size) {
        button->add_theme_font_size_override("font_size", font_size);
        button->add_theme_color_override("font_color", {1, 1, 1, 1});
        button->add_theme_constant_override("outline_size", 6);
    };
    set_all(30);
    button->update_draw_commands();
    minimum_changes = 0;
    set_all(30);
    EXPECT_EQ(minimum_changes, 0);
    EXPECT_FALSE(button->is_redraw_queued());
    set_all(34);
    EXPECT_EQ(minimum_changes, 1);
    EXPECT_TRUE(button->is_redraw_queued());
    EXPECT_EQ(button->get_theme_font_size("font_size"), 34);

    const auto style = eng::make_flat_style({0.1, 0.4, 0.9, 1}, {1, 0.8, 0.1, 1}, 4, 26);
    button->add_theme_stylebox_override("normal", style);
    button->update_draw_commands();
    minimum_changes = 0;
    style->set_content_margin(eng::SIDE_LEFT, 40);
    button->add_theme_stylebox_override("normal", style);
    EXPECT_EQ(minimum_changes, 1);
    EXPECT_TRUE(button->is_redraw_queued());
}
