// The other control kinds: label trimming and direction, texture placement,
// the multi-line box, dialogs, tooltips, focus, drawing order and the theme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/input/input_injector.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/accept_dialog.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_dispatch.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/texture_rect.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Control;
using eng::Rect2;
using eng::Vector2;

namespace {

// Builds small trees of controls, feeds them scripted mouse and key input, and checks sizes, text,
// focus, popups and hit results by asking the objects, without rendering a picture. Input goes
// through an injector bound to the fixture's tree; a test sends it, calls frame() and then reads
// the outcome. The modal dialog, the tooltip popup and the focus owner are looked up per tree, so
// one control's state shows in how another behaves. Sizes are often read straight after a setter,
// so they must be up to date with no frame in between.
struct ControlsTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
};

// Adds nothing to its base but a class name of its own, so whatever look it has must be found
// through Button.
class GameButton : public eng::Button {
    ENG_CLASS(GameButton, eng::Button)
};

}  // namespace

TEST_F(ControlsTest, LabelTrimsClipsOrGrowsAndTakesADirection) {
    auto* label = add(new eng::Label("Choose a world and play fast"));
    const double natural = label->get_combined_minimum_size().x;
    label->set_size({natural / 2, 0});
    EXPECT_EQ(label->get_size().x, natural);  // no trimming: the text's width wins

    // The earlier request was raised to the full width, so the half is asked for again once
    // trimming has lifted that minimum.
    label->set_text_overrun_behavior(eng::OverrunBehavior::TRIM_ELLIPSIS);
    label->set_size({natural / 2, 0});
    EXPECT_EQ(label->get_size().x, natural / 2);
    auto shown = label->get_text_layout();
    EXPECT_LE(shown->get_natural_width(), natural / 2);
    EXPECT_LT(shown->get_natural_width(), natural);

    label->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    // Clipping lifts the minimum width by itself, with trimming switched off again.
    label->set_clip_text(true);
    EXPECT_EQ(label->get_combined_minimum_size().x, 0);

    label->set_clip_text(false);
    // The minimum is measured on the text as shown, and the capitals are wider.
    label->set_uppercase(true);
    EXPECT_GT(label->get_combined_minimum_size().x, natural);

    // Left to itself, the layout takes its direction from the text; a set direction wins over
    // that, whichever way the letters run.
    auto* persian = add(new eng::Label("سلام دوست من"));
    EXPECT_TRUE(persian->get_text_layout()->is_rtl());
    persian->set_text_direction(Control::TEXT_DIRECTION_LTR);
    EXPECT_FALSE(persian->get_text_layout()->is_rtl());
    auto* english = add(new eng::Label("hello"));
    english->set_text_direction(Control::TEXT_DIRECTION_RTL);
    EXPECT_TRUE(english->get_text_layout()->is_rtl());
}

TEST_F(ControlsTest, TexturePlacementByStretchMode) {
    using TR = eng::TextureRect;
    const Vector2 tex{200, 100}, box{100, 100};
    struct Case {
        TR::StretchMode mode;
        Rect2 dest;
        Rect2 source;
        bool tile;
    };
    // The texture is twice as wide as the box. Centred at full size it starts at (100 - 200) / 2 =
    // -50. Keeping the aspect scales by the smaller ratio, 0.5, to 100 x 50, centred at y (100 -
    // 50) / 2 = 25. Covering takes the larger ratio, 1, and cuts the surplus from the source
    // instead, from x (200 - 100) / 2 = 50.
    const Case cases[] = {
        {TR::STRETCH_SCALE, {0, 0, 100, 100}, {}, false},
        {TR::STRETCH_TILE, {0, 0, 100, 100}, {}, true},
        {TR::STRETCH_KEEP, {0, 0, 200, 100}, {}, false},
        {TR::STRETCH_KEEP_CENTERED, {-50, 0, 200, 100}, {}, false},
        {TR::STRETCH_KEEP_ASPECT, {0, 0, 100, 50}, {}, false},
        {TR::STRETCH_KEEP_ASPECT_CENTERED, {0, 25, 100, 50}, {}, false},
        {TR::STRETCH_KEEP_ASPECT_COVERED, {0, 0, 100, 100}, {50, 0, 100, 100}, false},
    };
    for (const Case& c : cases) {
        const TR::Placement p = TR::place(c.mode, tex, box);
        EXPECT_EQ(p.dest, c.dest) << int(c.mode);
        EXPECT_EQ(p.source, c.source) << int(c.mode);
        EXPECT_EQ(p.tile, c.tile) << int(c.mode);
    }

    // Ignoring the texture's size leaves the minimum to the layout.
    eng::Image image = eng::Image::create(64, 32);
    auto* rect = add(new TR());
    rect->set_texture(eng::ImageTexture::create_from_image(image));
    EXPECT_EQ(rect->get_combined_minimum_size(), Vector2(64, 32));
    rect->set_expand_mode(TR::EXPAND_IGNORE_SIZE);
    EXPECT_EQ(rect->get_combined_minimum_size(), Vector2(0, 0));
    rect->set_expand_mode(TR::EXPAND_FIT_WIDTH_PROPORTIONAL);
    // The minimum width follows the height: 50 high at the image's 2 to 1 ratio needs 100, which
    // wins over the 10 asked for.
    rect->set_size({10, 50});
    EXPECT_EQ(rect->get_size(), Vector2(100, 50));
}

TEST_F(ControlsTest, MultiLineBoxTypesLinesAndMovesBetweenThem) {
    auto* box = add(new eng::TextEdit());
    box->set_rect({0, 0, 400, 200});
    int changes = 0;
    box->connect("text_changed", eng::Callable::from(nullptr, [&] { ++changes; }));
    input.click({50, 50});
    input.type_text("one\ntwo");
    input.key_tap(eng::Key::Up);
    // Up leaves the caret somewhere on the first line; End makes its column certain, so the mark
    // lands after "one".
    input.key_tap(eng::Key::End);
    input.type_text("!");
    frame();
    EXPECT_EQ(box->get_text(), "one!\ntwo");
    EXPECT_EQ(box->get_line_count(), 2);
    EXPECT_EQ(box->get_line(1), "two");
    EXPECT_EQ(box->get_caret_line(), 0);
    // One notice per typed character, the line break included: 7 for the first text and 1 for the
    // mark. Text set by code, below, sends none.
    EXPECT_EQ(changes, 8);
    box->set_text("by code");
    EXPECT_EQ(changes, 8);
}

TEST_F(ControlsTest, DialogOpensCentredBlocksBelowAndClosesByOkEnterOrEscape) {
    int below_presses = 0;
    auto* below = add(new eng::Button("Below"));
    // Covers the whole viewport, so a press that the dialog lets through is counted wherever it
    // lands.
    below->set_rect({0, 0, 1280, 720});
    below->connect("pressed", eng::Callable::from(nullptr, [&] { ++below_presses; }));
    auto* dialog = add(new eng::ConfirmationDialog());
    dialog->set_title("Welcome");
    dialog->set_text("Welcome! Every click adds knowledge.");
    std::vector<std::string> log;
    for (const char* signal : {"confirmed", "canceled"})
        dialog->connect(signal, eng::Callable::from(nullptr, [&log, signal] { log.push_back(signal); }));

    dialog->popup_centered_ratio(0.6);
    frame();
    EXPECT_TRUE(dialog->is_open());
    // 0.6 of 1280 x 720 is 768 x 432, and half of what remains, 512 and 288, gives the corner at
    // 256, 144.
    EXPECT_EQ(dialog->get_panel_rect(), Rect2(256, 144, 768, 432));
    EXPECT_EQ(eng::gui::get_modal(tree), dialog);

    input.click({50, 50});  // outside the panel: swallowed
    frame();
    EXPECT_EQ(below_presses, 0);

    eng::Button* ok = dialog->get_ok_button();
    const Vector2 on_ok = ok->get_global_position() + ok->get_size() / 2.0;
    input.click(on_ok);
    frame();
    EXPECT_FALSE(dialog->is_open());
    // The whole log is compared, so this also shows that the press outside the panel did not
    // cancel the dialog.
    EXPECT_EQ(log, (std::vector<std::string>{"confirmed"}));

    dialog->popup_centered({300, 200});
    frame();
    EXPECT_EQ(dialog->get_panel_rect().size.x, 300);
    input.key_tap(eng::Key::Escape);
    frame();
    EXPECT_FALSE(dialog->is_open());
    EXPECT_EQ(log.back(), "canceled");
    input.click({50, 50});  // closed: presses reach the page again
    frame();
    // A total of 1 also means that the click on OK did not fall through to this button, which lies
    // under it too.
    EXPECT_EQ(below_presses, 1);

    // Enter confirms: the opened dialog's OK button has the focus.
    dialog->popup_centered({300, 200});
    frame();
    EXPECT_TRUE(dialog->get_ok_button()->has_focus());
    input.key_tap(eng::Key::Enter);
    frame();
    EXPECT_FALSE(dialog->is_open());
    // The entry before this one was "canceled", so an old confirmation cannot satisfy the check.
    EXPECT_EQ(log.back(), "confirmed");

    // The panel grows to hold a long text.
    dialog->set_text(std::string(3000, 'a').insert(1500, " "));
    dialog->popup_centered({10, 10});
    frame();
    EXPECT_GT(dialog->get_panel_rect().size.y, 100);
}

TEST_F(ControlsTest, TooltipShowsAfterTheMouseRestsAndHidesWhenItMoves) {
    auto* button = add(new eng::Button("?"));
    button->set_rect({100, 100, 80, 40});
    button->set_tooltip_text("How to use");
    input.mouse_move({120, 120});
    frame();
    EXPECT_EQ(eng::gui::get_tooltip_popup(tree), nullptr);
    // Turns the delay into frames at 60 a second, with 2 to spare: a delay of 0.5 would give 32.
    frame(int(eng::gui::kTooltipDelay * 60) + 2);
    eng::Control* tip = eng::gui::get_tooltip_popup(tree);
    ASSERT_NE(tip, nullptr);
    auto* text = dynamic_cast<eng::Label*>(tip->get_child(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "How to use");
    // The popup starts no further left than the mouse, which rests at x 120.
    EXPECT_GE(tip->get_rect().position.x, 120);
    input.mouse_move({500, 500});
    frame();
    EXPECT_EQ(eng::gui::get_tooltip_popup(tree), nullptr);
}

TEST_F(ControlsTest, FocusFollowsPressesOnFocusableControlsOnly) {
    auto* edit = add(new eng::LineEdit());
    edit->set_rect({0, 0, 200, 40});
    auto* chip = add(new eng::Button("24"));
    chip->set_rect({300, 0, 100, 40});
    chip->set_focus_mode(Control::FOCUS_NONE);
    auto* other = add(new eng::Button("Other"));
    other->set_rect({500, 0, 100, 40});
    input.click({50, 20});
    frame();
    EXPECT_TRUE(edit->has_focus());
    input.click({350, 20});  // a button that takes no focus: the input lets go
    frame();
    EXPECT_EQ(eng::gui::get_focus_owner(tree), nullptr);
    input.click({550, 20});
    frame();
    EXPECT_TRUE(other->has_focus());
    other->hide();
    // Hiding the owner drops the focus at once: no frame runs in between.
    EXPECT_EQ(eng::gui::get_focus_owner(tree), nullptr);
}

TEST_F(ControlsTest, MovingToTheFrontChangesWhatIsHit) {
    auto* a = add(new eng::Panel());
    auto* b = add(new eng::Panel());
    a->set_rect({0, 0, 100, 100});
    b->set_rect({0, 0, 100, 100});
    // Both panels fill the same square, so only their order decides, and the later sibling is on
    // top.
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), b);
    a->move_to_front();
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), a);
    // A higher z wins over tree order; a clipping parent hides what lies outside it.
    b->set_z_index(10);
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), b);
    auto* child = add(new eng::Panel(), b);
    // The child spans 80 to 180, so (150, 150) is inside it but outside its parent, which ends at
    // 100. It can be hit there until the parent clips.
    child->set_rect({80, 80, 100, 100});
    EXPECT_EQ(eng::gui::control_at(tree, {150, 150}), child);
    b->set_clip_contents(true);
    EXPECT_EQ(eng::gui::control_at(tree, {150, 150}), nullptr);
}

// What is hit follows each control's place as drawn: its layer over its z,
// its z counted on from its parent's (unless it stands on its own), and a
// hidden parent or layer hiding it, while a plain node in between starts
// afresh.
TEST_F(ControlsTest, LayersZAndHiddenParentsDecideWhatIsHit) {
    auto* back = add(new eng::Panel());
    back->set_rect({0, 0, 100, 100});
    back->set_z_index(5);
    auto* raised = add(new eng::Panel());
    // Kept to 1 x 1 so that a hit at (50, 50) can come from its child but not from this panel
    // itself.
    raised->set_rect({0, 0, 1, 1});
    raised->set_z_index(3);
    auto* on_raised = add(new eng::Panel(), raised);  // z 3 + 3 = 6: over `back`
    on_raised->set_rect({0, 0, 100, 100});
    on_raised->set_z_index(3);
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), on_raised);
    on_raised->set_z_as_relative(false);  // z 3 alone: under `back`
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), back);
    on_raised->set_z_as_relative(true);
    raised->hide();
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), back);
    raised->show();
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), on_raised);

    auto* layer = new eng::CanvasLayer();
    layer->set_layer(1);
    tree.get_root()->add_child(layer);
    auto* hidden = add(new eng::Panel(), layer);
    hidden->set_rect({0, 0, 1, 1});
    hidden->hide();
    auto* plain = new eng::Node();
    hidden->add_child(plain);
    auto* on_layer = add(new eng::Panel(), plain);  // the hidden panel is not its parent item
    on_layer->set_rect({0, 0, 100, 100});
    // Layers are compared before z: -100 on layer 1 still beats the 6 of `on_raised` on the
    // default layer.
    on_layer->set_z_index(-100);
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), on_layer);
    // Hiding the layer does reach through the plain node, unlike hiding the panel above it.
    layer->hide();
    EXPECT_EQ(eng::gui::control_at(tree, {50, 50}), on_raised);
}

TEST_F(ControlsTest, ThemeOverridesWinAndSubclassesLookLikeTheirKind) {
    auto* button = add(new GameButton());
    // Stands outside the tree with no overrides, as the measure of a button's default look.
    const eng::Button plain;
    EXPECT_EQ(button->get_theme_color("font_hover_color"), plain.get_theme_color("font_hover_color"));
    EXPECT_TRUE(button->get_theme_stylebox("pressed") != nullptr);

    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_content_margin_all(20);
    button->add_theme_stylebox_override("normal", style);
    button->add_theme_font_size_override("font_size", 40);
    button->add_theme_color_override("font_color", eng::Color(1, 0, 0));
    button->set_text("PUZZLE");
    const Vector2 big = button->get_combined_minimum_size();
    EXPECT_EQ(button->get_theme_color("font_color"), eng::Color(1, 0, 0));
    EXPECT_TRUE(button->has_theme_font_size_override("font_size"));

    // Begin and end must pair up; the minimum size is read after the end, when both removals
    // count.
    button->begin_bulk_theme_override();
    button->remove_theme_stylebox_override("normal");
    button->remove_theme_font_size_override("font_size");
    button->end_bulk_theme_override();
    EXPECT_LT(button->get_combined_minimum_size().x, big.x);
    EXPECT_EQ(button->get_theme_font_size("font_size"), eng::text::default_font_size());

    // Reflection: game components set these by name.
    EXPECT_TRUE(button->set("custom_minimum_size", Vector2(420, 150)));
    // Setting by name acts like the setter: the new minimum has already grown the button.
    EXPECT_EQ(button->get_size(), Vector2(420, 150));
    EXPECT_TRUE(button->set("mouse_filter", int(Control::MOUSE_FILTER_IGNORE)));
    EXPECT_EQ(button->get_mouse_filter(), Control::MOUSE_FILTER_IGNORE);
    EXPECT_EQ(button->get("text").as_string(), "PUZZLE");
    // GameButton declares neither name itself, so both lookups must go on to its base classes.
    EXPECT_TRUE(button->has_signal("pressed"));
    EXPECT_TRUE(button->has_method("add_theme_color_override"));
}
