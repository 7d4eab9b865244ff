// The release look, the readability pass and the high-contrast colours on
// the real hub: the look's values from its tables, a second pass changing
// nothing, PRIVATE staying hidden and the page turning pistachio.
#include "engine/render/style_box_flat.h"
#include "engine/ui/grid_container.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

using ReleasePasses = HubFixture;

// Expected values written out here rather than read from the controller, so a changed colour table
// fails these tests. Gold serves button borders, pressed text and titles; the dark text and pale
// outline belong together on ordinary labels.
const eng::Color kGold{1.0, 0.92, 0.04, 1.0};
const eng::Color kStrongText{0.0, 0.035, 0.02, 1.0};
const eng::Color kStrongOutline{1.0, 1.0, 0.78, 1.0};

// Compares channel by channel with a tolerance of 1e-6, because some wanted values are products
// such as 0.46 * 0.82 and need not match bit for bit. The checks are EXPECTs, so one call reports
// each channel that is off, tagged with the caller's word.
void expect_near(const eng::Color& seen, const eng::Color& want, const std::string& what) {
    EXPECT_NEAR(seen.r, want.r, 1e-6) << what;
    EXPECT_NEAR(seen.g, want.g, 1e-6) << what;
    EXPECT_NEAR(seen.b, want.b, 1e-6) << what;
    EXPECT_NEAR(seen.a, want.a, 1e-6) << what;
}

// Gives null when the style for that state is not a flat box. The pointer does not own the style,
// so use it while the control still holds that style and before another pass may replace it.
const eng::StyleBoxFlat* flat(const eng::Control* control, const char* state) {
    return dynamic_cast<const eng::StyleBoxFlat*>(control->get_theme_stylebox(state).get());
}

// The look is applied through a static call, so a bare button outside any tree is enough and no
// hub is started.
TEST(ReleaseLook, TheButtonLookFollowsItsTable) {
    eng::Button button("GO");
    // Both sides exceed the 300 by 112 passed below, so this covers the case where the pass must
    // not shrink a button. The tree pass test covers the other case, a button with no minimum that
    // grows to 300 by 112.
    button.set_custom_minimum_size({500, 200});
    Controller::_qbk_global_release_apply_button_aaa(&button, 300, 112, 38);
    EXPECT_EQ(button.get_custom_minimum_size(), eng::Vector2(500, 200));  // a larger minimum stays
    EXPECT_EQ(button.get_theme_font_size("font_size"), 38);
    EXPECT_EQ(button.get_theme_constant("outline_size"), 6);
    expect_near(button.get_theme_color("font_pressed_color"), kGold, "pressed text");
    EXPECT_EQ(button.get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    EXPECT_EQ(button.get_focus_mode(), eng::Control::FOCUS_NONE);
    struct State {
        const char* name;
        eng::Color fill;
    };
    // The other fills follow from the normal one. Hover moves each channel a tenth of the way to
    // 1: 0.02 + 0.98 * 0.1 = 0.118. Focus moves it 0.16 of the way: 0.02 + 0.98 * 0.16 = 0.1768.
    // Pressed keeps 0.82 of it: 0.46 * 0.82 = 0.3772. A new normal fill therefore means new
    // numbers in all four rows.
    for (const State& state : {State{"normal", {0.02, 0.46, 0.9, 1.0}}, State{"hover", {0.118, 0.514, 0.91, 1.0}},
                               State{"pressed", {0.0164, 0.3772, 0.738, 1.0}},
                               State{"focus", {0.1768, 0.5464, 0.916, 1.0}}}) {
        const eng::StyleBoxFlat* style = flat(&button, state.name);
        // Stops the test here, since the lines below dereference the style.
        ASSERT_NE(style, nullptr) << state.name;
        expect_near(style->get_bg_color(), state.fill, state.name);
        expect_near(style->get_border_color(), kGold, state.name);
        EXPECT_EQ(style->get_border_width(eng::SIDE_TOP), 4) << state.name;
        EXPECT_EQ(style->get_corner_radius(eng::CORNER_TOP_LEFT), 26) << state.name;
        EXPECT_EQ(style->get_content_margin(eng::SIDE_LEFT), 18) << state.name;
        EXPECT_EQ(style->get_content_margin(eng::SIDE_TOP), 14) << state.name;
    }
    Controller::_qbk_global_release_apply_button_aaa(nullptr, 300, 112, 38);  // skipped
}

TEST_F(ReleasePasses, TheTreePassGivesEachKindOfControlItsLook) {
    start_on_hub();
    auto* root = new eng::VBoxContainer();
    auto* button = new eng::Button("OK");
    auto* title = new eng::Label("Hello");
    // The text "Hello" gives no hint of a title, so the larger gold look expected below has to
    // come from this name. The label after it gets no name and must end up with the plain label
    // look.
    title->set_name("BigTitleLine");
    auto* label = new eng::Label("Hi");
    auto* rich = new eng::RichTextLabel();
    auto* grid = new eng::GridContainer();
    // Hidden beforehand, so that the visibility check at the end shows the pass itself brings a
    // grid back into view.
    grid->hide();
    for (eng::Node* child : std::vector<eng::Node*>{button, title, label, rich, grid}) root->add_child(child);
    controller->add_child(root);
    controller->_qbk_global_release_polish_tree_aaa(root);
    EXPECT_EQ(root->get_theme_constant("separation"), 24);
    EXPECT_EQ(button->get_custom_minimum_size(), eng::Vector2(300, 112));
    EXPECT_EQ(button->get_theme_font_size("font_size"), 38);
    EXPECT_EQ(title->get_theme_font_size("font_size"), 36);
    expect_near(title->get_theme_color("font_color"), kGold, "title");
    EXPECT_EQ(title->get_theme_constant("outline_size"), 6);
    EXPECT_EQ(label->get_theme_font_size("font_size"), 28);
    expect_near(label->get_theme_color("font_color"), {1.0, 0.86, 0.14, 1.0}, "label");
    EXPECT_EQ(label->get_theme_constant("outline_size"), 5);
    EXPECT_EQ(label->get_autowrap_mode(), eng::AutowrapMode::WORD_SMART);
    EXPECT_EQ(rich->get_theme_font_size("normal_font_size"), 28);
    EXPECT_EQ(rich->get_theme_font_size("bold_font_size"), 30);
    expect_near(rich->get_theme_color("default_color"), kStrongText, "rich text");
    EXPECT_EQ(rich->get_custom_minimum_size(), eng::Vector2(260, 92));
    EXPECT_TRUE(grid->is_visible());
    EXPECT_EQ(grid->get_theme_constant("h_separation"), 28);
}

TEST_F(ReleasePasses, ASecondReadabilityPassChangesNothing) {
    start_on_hub();
    // The same hub goes through all three sizes, two landscape and one portrait, so each round
    // starts from the look the previous size left behind.
    for (eng::Vector2i size : {eng::Vector2i(1920, 1080), eng::Vector2i(1280, 720), eng::Vector2i(390, 844)}) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        // Lets the layout react to the new size first; otherwise a late resize could be mistaken
        // for a change made by the second pass.
        loop.step_frames(3);
        struct Look {
            eng::Vector2 minimum;
            int font;
            eng::Color text;
            bool visible;
            // Exact equality, without the tolerance of expect_near: a pass that adds a little to a
            // size or colour on each run has to fail here.
            bool operator==(const Look&) const = default;
        };
        // Walks buttons and labels in the same order each time, so the two lists can be compared
        // entry by entry. A label added or removed by the second pass changes the length and fails
        // as well.
        const auto looks = [&] {
            std::vector<Look> out;
            for (eng::Button* button : controller->home_buttons()) {
                out.push_back({button->get_custom_minimum_size(), button->get_theme_font_size("font_size"),
                               button->get_theme_color("font_color"), button->is_visible()});
            }
            for (eng::Node* node : controller->home_hub_panel()->find_children("*", "Label")) {
                auto* label = dynamic_cast<eng::Label*>(node);
                out.push_back({label->get_custom_minimum_size(), label->get_theme_font_size("font_size"),
                               label->get_theme_color("font_color"), label->is_visible_in_tree()});
            }
            return out;
        };
        // The first pass may change whatever it needs to; the baseline is taken after it, and only
        // the second pass must leave things alone.
        controller->_qbk_apply_final_text_readability_polish_aaa();
        const std::vector<Look> first = looks();
        // The column count belongs to the grid and not to a button or label, so it is kept beside
        // the list of looks.
        const int columns = dynamic_cast<eng::GridContainer*>(controller->home_buttons()[0]->get_parent())->get_columns();
        controller->_qbk_apply_final_text_readability_polish_aaa();
        EXPECT_TRUE(looks() == first) << size.x << "x" << size.y;
        EXPECT_EQ(dynamic_cast<eng::GridContainer*>(controller->home_buttons()[0]->get_parent())->get_columns(), columns);
    }
}

// Over a puzzle in play the top bar takes its look at once, for the board's
// live screen reads it; the hidden hub screens take theirs a few frames
// later, not in the frame that builds the board, and not never.
TEST_F(ReleasePasses, OverAPuzzleTheHiddenScreensAreRestyledAFewFramesLater) {
    start_on_hub();
    start_world();
    ASSERT_NE(controller->active_board(), nullptr);
    // The delayed restyling applies to hidden screens, so the test is only meaningful once both of
    // them are known to be hidden.
    ASSERT_FALSE(controller->home_hub_panel()->is_visible());
    ASSERT_FALSE(controller->puzzle_select_panel()->is_visible());
    const std::vector<eng::Node*> top_buttons = controller->top_bar()->find_children("*", "Button");
    ASSERT_FALSE(top_buttons.empty());
    auto* top_home = dynamic_cast<eng::Button*>(top_buttons.front());
    eng::Button* hub_button = controller->home_buttons().front();
    eng::Button* chip = controller->piece_count_chips().front();
    // Read before the red goes on: these are the looks the deferred pass has to restore.
    const eng::Color hub_look = hub_button->get_theme_color("font_pressed_color");
    const eng::Color chip_look = chip->get_theme_color("font_pressed_color");
    // Red is a marker that differs from the gold expected on the top bar. A button still red has
    // not been restyled since the marker was set.
    const eng::Color red{1, 0, 0, 1};
    for (eng::Button* button : {top_home, hub_button, chip}) button->add_theme_color_override("font_pressed_color", red);
    controller->_qbk_apply_final_text_readability_polish_aaa();
    expect_near(top_home->get_theme_color("font_pressed_color"), kGold, "top HOME");
    // No frame has been stepped since the pass was called, so red here means the work on the
    // hidden screens was put off.
    expect_near(hub_button->get_theme_color("font_pressed_color"), red, "hub button, same frame");
    expect_near(chip->get_theme_color("font_pressed_color"), red, "chip, same frame");
    // Four frames is the upper bound this test sets for the deferred work; a longer delay in the
    // controller needs a larger number here.
    loop.step_frames(4);
    expect_near(hub_button->get_theme_color("font_pressed_color"), hub_look, "hub button, later");
    expect_near(chip->get_theme_color("font_pressed_color"), chip_look, "chip, later");
}

TEST_F(ReleasePasses, PrivateStaysHiddenAndThePageTurnsPistachio) {
    start_on_hub();
    // Set directly on the controller, trailing space included; the refresh on the next line is
    // what makes the page take its colour.
    controller->qbk_selected_background_theme = "Sky ";
    controller->_qbk_refresh_puzzle_visual_side_panel_aaa();  // the setup refresh ends with the readability pass
    expect_near(controller->page_background()->get_color(), {0.72, 0.91, 0.6, 1.0}, "page");
    // Repeated because the release look can make hidden controls visible, as the grid in the tree
    // pass test shows. PRIVATE has to stay hidden after each further run, not just the first.
    for (int run = 0; run < 3; ++run) controller->_qbk_apply_final_text_readability_polish_aaa();
    eng::Button* private_button = controller->home_buttons().back();
    EXPECT_EQ(private_button->get_text(), "PRIVATE");
    EXPECT_FALSE(private_button->is_visible());
    EXPECT_EQ(private_button->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    // The other seven wear the release look.
    for (eng::Button* button : controller->home_buttons()) {
        // The loop does not skip PRIVATE, so its normal fill is checked too, although it is
        // hidden.
        expect_near(flat(button, "normal")->get_bg_color(), {0.02, 0.46, 0.9, 1.0}, button->get_text());
    }
}

TEST_F(ReleasePasses, HighContrastGivesTitlesGoldAndOtherTextDarkWithALightOutline) {
    start_on_hub();
    // Two labels added to the real hub panel, one with a title's name and one without, so that
    // both branches of the colour choice are met by the same pass.
    auto* section_title = new eng::Label("WORLDS");
    section_title->set_name("SectionTitleText");
    auto* caption = new eng::Label("Pick one");
    caption->set_name("Caption");
    controller->home_hub_panel()->add_child(section_title);
    controller->home_hub_panel()->add_child(caption);
    // Opened before the pass so that the guide's text is on show when the colours are applied.
    controller->_qbk_show_how_to_use_panel_aaa();
    controller->_qbk_apply_final_text_readability_polish_aaa();
    auto* hub_selection = dynamic_cast<eng::Control*>(controller->home_hub_panel()->find_child("SetupSelectedBlackTextAAA"));
    struct Case {
        const eng::Control* control;
        // Rich text keeps its text colour under "default_color" where labels use "font_color", so
        // each row names its own. The outline colour and width have the same names for both.
        const char* colour_name;
        eng::Color text, outline;
        int outline_width;
    };
    // The widths 7 and 4 differ from the 6 and 5 that the tree pass alone gives titles and labels,
    // so these rows also show that the high-contrast values are the ones left in place at the end
    // of the readability pass.
    for (const Case& c : {Case{controller->home_hub_title(), "font_color", kGold, {0, 0, 0, 1}, 7},
                          Case{section_title, "font_color", kGold, {0, 0, 0, 1}, 7},
                          Case{caption, "font_color", kStrongText, kStrongOutline, 4},
                          Case{hub_selection, "font_color", kStrongText, kStrongOutline, 4},
                          // The guide's navy panel keeps white text with a black outline.
                          Case{controller->how_to_use_text(), "default_color", {1, 1, 1, 1}, {0, 0, 0, 1}, 3}}) {
        const std::string name = c.control->get_name();
        expect_near(c.control->get_theme_color(c.colour_name), c.text, name);
        expect_near(c.control->get_theme_color("font_outline_color"), c.outline, name);
        EXPECT_EQ(c.control->get_theme_constant("outline_size"), c.outline_width) << name;
    }
}

}  // namespace
}  // namespace hub_test
