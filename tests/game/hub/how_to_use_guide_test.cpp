// The how-to-use guide on the real hub: built on first opening, its text
// with links, zoom steps, the double-tap window, wheel zoom and scroll.
#include <map>
#include <regex>
#include <set>

#include "engine/input/pointer_events.h"
#include "engine/ui/scroll_container.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// Adds to the hub fixture a way to open the guide, two readers for its font sizes and a direct
// route to the controller's input handlers, so tests can check zoom and scroll without aiming a
// pointer at the text.
class Guide : public HubFixture {
protected:
    // Emits the button's pressed signal instead of clicking, so neither the button's position nor
    // hit testing matters here. The panel is null-checked because the tests dereference it and the
    // text inside it.
    void open_guide() {
        start_on_hub();
        press(controller->home_buttons()[3]);  // HOW TO USE
        loop.step();
        ASSERT_NE(controller->how_to_use_panel(), nullptr);
    }
    int normal_font() const { return controller->how_to_use_text()->get_theme_font_size("normal_font_size"); }
    int bold_font() const { return controller->how_to_use_text()->get_theme_font_size("bold_font_size"); }
    // Hands one event to both handlers, zoom first and scroll second, which is why a single wheel
    // notch can change the zoom and the scroll position together. The input injector is bypassed,
    // so the event's position is not hit-tested.
    void send_to_text(const std::shared_ptr<eng::InputEvent>& event) {
        controller->_qbk_how_to_use_touch_zoom_gui_input_aaa(*event);
        controller->_qbk_how_to_use_scroll_gui_input_aaa(*event, controller->how_to_use_text());
    }
};

TEST_F(Guide, OpensAboveTheHubWithItsSixSectionsAndBackHome) {
    open_guide();
    EXPECT_TRUE(controller->how_to_use_panel()->is_visible());
    EXPECT_TRUE(controller->back_home_button()->is_visible());
    const std::string text = controller->how_to_use_text()->get_text();
    for (const char* heading : {"PLAY & LEARN", "REVIEW MODE", "DICTIONARY MODE", "LEARNING BENEFITS", "LEARNING LEVELS",
                                "EDUCATIONAL MESSAGE"}) {
        EXPECT_NE(text.find(std::string("[b]") + heading + "[/b]"), std::string::npos) << heading;
    }
    EXPECT_NE(text.find("[url=puzzle]"), std::string::npos);
    // 1280 x 720: full width, and as tall as the room above BACK HOME allows.
    const eng::Rect2 guide = controller->how_to_use_panel()->get_global_rect();
    // On the 1280 wide window this leaves 100 units beside the panel, both sides together.
    EXPECT_EQ(guide.size.x, 1180);
    EXPECT_LE(guide.position.y + guide.size.y, controller->back_home_button()->get_global_rect().position.y);
    EXPECT_GE(guide.position.y, 0);
    // Going home hides the panel, and the next press must show it again within the same frame,
    // since no loop step stands between them.
    controller->_qbk_return_to_home_from_anywhere_aaa();
    EXPECT_FALSE(controller->how_to_use_panel()->is_visible());
    press(controller->home_buttons()[3]);
    EXPECT_TRUE(controller->how_to_use_panel()->is_visible());
    EXPECT_TRUE(controller->back_home_button()->is_visible());
}

TEST_F(Guide, TheTextHas114LinksOver43SingularWordsInSixSections) {
    open_guide();
    const std::string text = controller->how_to_use_text()->get_text();
    // Each search starts at the heading found before it, so a heading that exists but stands out
    // of order is reported as missing. After a miss the position is kept, and the remaining
    // headings are still checked from the last good place.
    std::size_t from = 0;
    for (const char* heading : {"PLAY & LEARN", "REVIEW MODE", "DICTIONARY MODE", "LEARNING BENEFITS", "LEARNING LEVELS",
                                "EDUCATIONAL MESSAGE"}) {
        const std::size_t at = text.find(std::string("[b]") + heading + "[/b]\n", from);
        EXPECT_NE(at, std::string::npos) << heading << " in its place";
        from = at == std::string::npos ? from : at;
    }
    // The label's own count of links and the count of markup matches below must both be 114, so a
    // tag that the label and the pattern read differently shows up as a mismatch.
    EXPECT_EQ(controller->how_to_use_text()->get_link_count(), 114);
    // Group 1 is the target and group 2 the shown word. The shown part may not contain an opening
    // bracket, so a link with another tag nested inside it is not matched and the span count falls
    // short.
    const std::regex link(R"(\[url=([^\]]*)\]([^\[]*)\[/url\])");
    std::set<std::string> targets;
    int spans = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it, ++spans) {
        const std::string target = (*it)[1], shown = (*it)[2];
        targets.insert(target);
        EXPECT_TRUE(std::regex_match(target, std::regex("[a-z]+"))) << target;
        std::string capital = target;
        // The cast to unsigned char is needed because std::toupper is undefined for negative char
        // values.
        capital[0] = char(std::toupper(static_cast<unsigned char>(capital[0])));
        // For the target puzzle the accepted spellings are puzzle, puzzles, Puzzle and Puzzles. A
        // plural that changes the stem does not pass, so a linked word has to form its plural with
        // a plain s.
        const std::set<std::string> forms{target, target + "s", capital, capital + "s"};
        EXPECT_TRUE(forms.contains(shown)) << shown << " for " << target;
    }
    EXPECT_EQ(spans, 114);
    EXPECT_EQ(targets.size(), 43u);
    // Four levels: a bold line of points, then an arrow line naming the level.
    const std::regex level(R"(\[b\]\d+ \[url=point\]points\[/url\]\[/b\]\n→ )");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), level), std::sregex_iterator()), 4);
}

// Each word of the guide, tapped where it shows, opens the drawer on it.
TEST_F(Guide, EveryLinkedWordTappedOpensTheDrawerOnIt) {
    // Words repeat in the text, and emplace keeps the first index for a target already in the map,
    // so the 114 links shrink to 43 taps.
    open_guide();
    eng::RichTextLabel* text = controller->how_to_use_text();
    auto* scroll = dynamic_cast<eng::ScrollContainer*>(text->get_parent());
    std::map<std::string, int> first_link;
    for (int i = 0; i < text->get_link_count(); ++i) first_link.emplace(text->get_link_target(i), i);
    ASSERT_EQ(first_link.size(), 43u);
    for (const auto& [target, index] : first_link) {
        // Link rectangles are relative to the text, so this puts the link 40 units below the top
        // edge of the scroll area: a link at 500 gives a scroll of 460. The step after it lets the
        // text move before its global position is read for the tap.
        scroll->set_v_scroll(int(text->get_link_rect(index).position.y) - 40);
        loop.step();
        const eng::Rect2 rect = text->get_link_rect(index);
        input.tap(text->get_global_rect().position + rect.position + rect.size * 0.5);
        loop.step();
        auto* drawer = dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(controller->find_child("DictionaryVisualPanel", false));
        ASSERT_NE(drawer, nullptr) << target;
        EXPECT_TRUE(drawer->is_open()) << target;
        EXPECT_EQ(drawer->last_word(), target);
        EXPECT_TRUE(controller->how_to_use_panel()->is_visible()) << "the guide stays behind the drawer";
        // The drawer is closed in each round so that the next round finds it open only because of
        // its own tap.
        controller->_hide_dictionary_panel();
        wait_ms(600);  // the drawer has slid away
    }
}

TEST_F(Guide, DoubleClicksStepThroughThreeSizes) {
    open_guide();
    struct Step {
        int normal, bold;
        double min_height;
    };
    // The zoom goes 1.0, 1.35, 1.7 and back to 1.0. From base sizes 36 and 40 that gives 48.6
    // rounded to 49 and 54, then 61.2 rounded to 61 and 68. The text's minimum height grows by the
    // same factor from 2800.
    for (const Step& step : std::vector<Step>{{49, 54, 2800 * 1.35}, {61, 68, 2800 * 1.7}, {36, 40, 2800}}) {
        send_to_text(eng::InputEventMouseButton::make({10, 10}, eng::MouseButton::Left, true, true));
        EXPECT_EQ(normal_font(), step.normal);
        EXPECT_EQ(bold_font(), step.bold);
        EXPECT_DOUBLE_EQ(controller->how_to_use_text()->get_custom_minimum_size().y, step.min_height);
    }
}

TEST_F(Guide, TwoTapsCountAsDoubleOnlyWithinTheirWindow) {
    open_guide();
    send_to_text(eng::InputEventScreenTouch::make({10, 10}, true));
    wait_ms(540);
    // This tap comes 540 ms after the first, too late to pair with it, but it starts a new pair:
    // the third tap follows it by 500 ms and zooms. If the late tap were dropped, the third would
    // be 1040 ms from the first and nothing would happen.
    send_to_text(eng::InputEventScreenTouch::make({10, 10}, true));
    EXPECT_DOUBLE_EQ(controller->how_to_use_zoom(), 1.0);
    wait_ms(500);
    send_to_text(eng::InputEventScreenTouch::make({10, 10}, true));
    EXPECT_DOUBLE_EQ(controller->how_to_use_zoom(), 1.35);
}

TEST_F(Guide, WheelStepsZoomUpToTheBoundAndScroll) {
    open_guide();
    auto* scroll = dynamic_cast<eng::ScrollContainer*>(controller->how_to_use_text()->get_parent());
    ASSERT_NE(scroll, nullptr);
    // Three notches of 140 scroll to 420, while the zoom stays at 1.0.
    for (int i = 0; i < 3; ++i) send_to_text(eng::InputEventMouseButton::make({10, 10}, eng::MouseButton::WheelDown, true));
    EXPECT_DOUBLE_EQ(controller->how_to_use_zoom(), 1.0);
    EXPECT_EQ(scroll->get_v_scroll(), 420);
    // Six notches up are more than the scroll needs, as three already undo the 420, so this also
    // checks that it stops at 0. The zoom ends at 1.75, which makes the fonts 36 * 1.75 = 63 and
    // 40 * 1.75 = 70.
    for (int i = 0; i < 6; ++i) send_to_text(eng::InputEventMouseButton::make({10, 10}, eng::MouseButton::WheelUp, true));
    EXPECT_DOUBLE_EQ(controller->how_to_use_zoom(), 1.75);
    EXPECT_EQ(normal_font(), 63);
    EXPECT_EQ(bold_font(), 70);
    EXPECT_EQ(scroll->get_v_scroll(), 0);
}

TEST_F(Guide, ALinkNamesItsWordInLowerCase) {
    open_guide();
    controller->_qbk_how_to_use_dictionary_meta_clicked_aaa(eng::Variant(" Puzzle "));
    EXPECT_EQ(count_lines("HOW TO USE WORD DICTIONARY CLICK AAA -> puzzle locale=en"), 1);
    // A target of blanks is ignored. The fragment counted next names no word, so a line logged for
    // the blank target would raise the count to 2.
    controller->_qbk_how_to_use_dictionary_meta_clicked_aaa(eng::Variant("  "));
    EXPECT_EQ(count_lines("HOW TO USE WORD DICTIONARY CLICK AAA"), 1);
}

}  // namespace
}  // namespace hub_test
