// The page-action lock's timing, the START acknowledgement's looks and
// their restore, and the button lock of the hub and setup buttons.
#include "engine/render/style_box_flat.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// The tests reach the lock two ways: directly through the controller's lock calls, and indirectly
// through button presses that succeed or are refused. The two helpers bring up the page with START
// and read a button's fill for comparison.
class PageLock : public HubFixture {
protected:
    // Goes from the hub through the world page to the options page. The frame after each press
    // lets the page settle, and the pixels of the acknowledged look are readied in the frame after
    // the options page opens.
    void open_options() {
        start_on_hub();
        press(controller->home_buttons().front());
        loop.step();
        press(controller->setup_button("next"));
        loop.step();
    }
    // A style box that is missing or not flat gives a colour of all -1, which matches none of the
    // literal colours expected below, so the comparison fails instead of reading through a null
    // pointer.
    static eng::Color fill_of(eng::Button* button, std::string_view state) {
        const eng::Ref<eng::StyleBox> style = button->get_theme_stylebox(state);
        auto* flat = dynamic_cast<eng::StyleBoxFlat*>(style.get());
        return flat ? flat->get_bg_color() : eng::Color(-1, -1, -1, -1);
    }
};

// The lock keeps the time of its last grant, and each request compares that age with the hold it
// passes in itself, not with the hold of whoever has the lock.
TEST_F(PageLock, TheAskersOwnHoldTimeDecides) {
    start_on_hub();
    struct Step {
        int wait_ms;
        std::string reason;
        int hold_ms;
        bool granted;
    };
    // The steps share one lock, so their order matters. A refusal leaves the age running: refused
    // at 1000 ms, the piece count is granted 300 ms later, at 1300. A grant restarts it: the 4000
    // ms step comes 5300 ms after the first START but only 4000 after the last grant, so it is
    // refused, and 1100 more make 5100, past 5000.
    const Step steps[] = {
        {0, "start_from_setup", 5000, true},
        {1000, "select_piece_count", 1200, false},  // ordinary actions wait 1200 ms
        {300, "select_piece_count", 1200, true},    // 1300 ms after START
        {0, "start_from_setup", 5000, false},       // a new holder: a new age
        {4000, "start_from_setup", 5000, false},
        {1100, "start_from_setup", 5000, true},
    };
    for (const Step& step : steps) {
        wait_ms(step.wait_ms);
        EXPECT_EQ(controller->_qbk_try_page_action_lock_aaa(step.reason, step.hold_ms), step.granted)
            << step.reason << " after " << step.wait_ms;
    }
    // The reason kept is that of the last grant; the release then clears the lock whatever its
    // age.
    EXPECT_EQ(controller->page_lock_reason(), "start_from_setup");
    controller->_qbk_release_page_action_lock_aaa("test");
    EXPECT_FALSE(controller->page_lock_held());
    EXPECT_TRUE(capture.contains("[Starlingmoor] PAGE ACTION LOCK RELEASE AAA -> test"));
}

// Back works one frame after the page opened, yet it leaves the lock held, so the next opening has
// to wait. The presses at 1000 and 1300 ms fall on either side of the 1200 ms hold, and the
// refused one does not lengthen the wait.
TEST_F(PageLock, BackOnTheWorldPageLingersUntilItAgesOrTheHubOpens) {
    start_on_hub();
    eng::Button* puzzle = controller->home_buttons().front();
    press(puzzle);
    loop.step();
    press(controller->setup_button("world_back"));
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    wait_ms(1000);
    press(puzzle);
    EXPECT_FALSE(controller->puzzle_select_panel()->is_visible());  // refused: the close still holds
    wait_ms(300);
    press(puzzle);
    EXPECT_TRUE(controller->puzzle_select_panel()->is_visible());
    loop.step();

    // The same close again, but with no wait before the next press: only the hub's opening can let
    // that press through.
    press(controller->setup_button("world_back"));
    controller->_qbk_open_home_hub_aaa();  // HOME frees the lock at once
    press(puzzle);
    EXPECT_TRUE(controller->puzzle_select_panel()->is_visible());
}

// Only button_down is emitted, never a whole press, so the look is shown to come from the touch
// itself and no puzzle is started.
TEST_F(PageLock, StartIsAcknowledgedOnPressDownAndRestoredWhenTheSetupOpensAgain) {
    open_options();
    loop.step();
    // Readied, hidden, while the page with START shows.
    ASSERT_NE(controller->start_confirm_layer(), nullptr);
    EXPECT_FALSE(controller->start_confirm_layer()->is_visible());
    EXPECT_FALSE(controller->start_ack_active());
    eng::Button* start = controller->setup_button("start");
    // Read before the press-down, because the acknowledgement replaces this fill and the restore
    // is compared with it.
    const eng::Color green = fill_of(start, "normal");
    start->emit_signal(eng::signals::button_down);
    EXPECT_TRUE(controller->start_ack_active());
    EXPECT_EQ(start->get_text(), "STARTING...");
    EXPECT_EQ(start->get_theme_font_size("font_size"), 40);
    EXPECT_EQ(start->get_scale(), eng::Vector2(0.96, 0.96));
    EXPECT_EQ(fill_of(start, "normal"), eng::Color(1.0, 0.86, 0.05, 1.0));
    // The pressed fill is the base colour darkened by 0.88, here (0.88, 0.4928, 0).
    EXPECT_EQ(fill_of(start, "pressed"), eng::Color(1.0 * 0.88, 0.56 * 0.88, 0.0, 1.0));
    EXPECT_EQ(controller->status_text(), "Starting puzzle...");
    ASSERT_NE(controller->start_confirm_layer(), nullptr);
    EXPECT_TRUE(controller->start_confirm_layer()->is_visible());
    EXPECT_EQ(controller->start_confirm_layer()->get_layer(), 500);
    // The panel shows above the page, so it has to let the pointer through to what lies below.
    EXPECT_EQ(controller->start_confirm_panel()->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    EXPECT_TRUE(capture.contains("[Starlingmoor] START TOUCH ACK AAA -> immediate color/text feedback"));
    // A second press-down changes nothing.
    start->emit_signal(eng::signals::button_down);
    EXPECT_EQ(count_lines("START TOUCH ACK AAA"), 1);
    loop.step();

    controller->_qbk_restore_start_touch_ack_aaa();
    EXPECT_FALSE(controller->start_ack_active());
    EXPECT_EQ(start->get_text(), "START");
    EXPECT_EQ(start->get_theme_font_size("font_size"), 48);
    EXPECT_EQ(start->get_scale(), eng::Vector2(1, 1));
    EXPECT_EQ(fill_of(start, "normal"), green);
    // The green is darkened twice, by 0.84 and then 0.88: 0.7 becomes about 0.517 and 0.32 about
    // 0.237.
    EXPECT_EQ(fill_of(start, "pressed"), eng::Color(0.0, 0.7 * 0.84 * 0.88, 0.32 * 0.84 * 0.88, 1.0));
    EXPECT_FALSE(controller->start_confirm_layer()->is_visible());

    // Opening the setup again restores a START left acknowledged.
    start->emit_signal(eng::signals::button_down);
    loop.step();
    // Opening the hub also frees the page lock, so the press that follows can open the setup
    // without a wait. The look is checked only after both.
    controller->_qbk_open_home_hub_aaa();
    press(controller->home_buttons().front());
    EXPECT_FALSE(controller->start_ack_active());
    EXPECT_EQ(start->get_text(), "START");
    EXPECT_FALSE(controller->start_confirm_layer()->is_visible());
}

// While the options page shows, the acknowledged look is painted ahead on
// START itself: the player still sees START exactly as it was.
TEST_F(PageLock, ReadyingTheAcknowledgedLookAheadLeavesStartAsItWas) {
    start_on_hub();
    press(controller->home_buttons().front());
    loop.step();
    wait_ms(1300);  // past the page lock of the first page
    press(controller->setup_button("next"));
    eng::Button* start = controller->setup_button("start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->is_visible_in_tree());
    const char* states[] = {"normal", "hover", "focus", "disabled", "pressed"};
    // Holding references keeps the old boxes alive, so a new box cannot take an old one's address
    // and pass the pointer comparison below. Both vectors follow the order of the states.
    std::vector<eng::Ref<eng::StyleBox>> looks;
    std::vector<bool> overridden;
    for (const char* state : states) {
        looks.push_back(start->get_theme_stylebox(state));
        overridden.push_back(start->has_theme_stylebox_override(state));
    }
    const eng::Vector2 scale = start->get_scale(), pivot = start->get_pivot_offset();
    loop.step();  // the page's pixels are readied a frame after it opens
    for (std::size_t i = 0; i < std::size(states); ++i) {
        EXPECT_EQ(start->get_theme_stylebox(states[i]).get(), looks[i].get()) << states[i];
        // The flag is checked apart from the box: a theme's own box put back as an override would
        // compare equal above and still leave START changed.
        EXPECT_EQ(start->has_theme_stylebox_override(states[i]), overridden[i]) << states[i];
    }
    EXPECT_EQ(start->get_scale(), scale);
    EXPECT_EQ(start->get_pivot_offset(), pivot);
    EXPECT_EQ(start->get_text(), "START");
    EXPECT_FALSE(controller->start_ack_active());
}

// NEXT and the options page's Back stay enabled while the rest of the setup buttons checked here
// go dead along with the hub's.
TEST_F(PageLock, TheButtonLockDisablesTheGroupAndLeavesNextAndPageTwoBackAlone) {
    open_options();
    controller->_qbk_lock_home_and_setup_buttons_aaa(true);
    for (eng::Button* button : controller->home_buttons()) EXPECT_TRUE(button->is_disabled()) << button->get_text();
    for (eng::Button* chip : controller->piece_count_chips()) EXPECT_TRUE(chip->is_disabled());
    EXPECT_TRUE(controller->setup_button("start")->is_disabled());
    EXPECT_TRUE(controller->setup_button("world_back")->is_disabled());
    EXPECT_FALSE(controller->setup_button("next")->is_disabled());
    EXPECT_FALSE(controller->setup_button("options_back")->is_disabled());
    controller->_qbk_open_home_hub_aaa();  // opening the hub lifts it
    for (eng::Button* button : controller->home_buttons()) EXPECT_FALSE(button->is_disabled()) << button->get_text();
    // The hidden PRIVATE button keeps ignoring the pointer.
    EXPECT_EQ(controller->home_buttons().back()->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
}

// Each caller gets a box of its own, so changing one panel's style cannot alter another's.
TEST_F(PageLock, TheHomePanelStyleIsNewAtEveryCall) {
    auto a = Controller::_qbk_make_home_panel_style_aaa();
    auto b = Controller::_qbk_make_home_panel_style_aaa();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->get_bg_color(), eng::Color(0.93, 1.0, 0.82, 1.0));
    EXPECT_EQ(a->get_border_color(), eng::Color(1.0, 0.92, 0.04, 1.0));
    EXPECT_EQ(a->get_border_width(eng::SIDE_TOP), 5);
    EXPECT_EQ(a->get_corner_radius(eng::CORNER_TOP_LEFT), 38);
    EXPECT_EQ(a->get_content_margin(eng::SIDE_LEFT), 30);
    EXPECT_EQ(a->get_content_margin(eng::SIDE_TOP), 28);
}

}  // namespace
}  // namespace hub_test
