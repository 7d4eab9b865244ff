// HOW TO USE and the hub as a mouse player meets them: the guide opens on a
// page of its own at its first line every time, the wheel scrolls it, its
// underlined words open the dictionary, the first CLOSE goes home; the hub
// shows its final button labels from its first frame; HOW TO USE answers
// the first click after BACK from the setup.
#include "engine/input/pointer_events.h"
#include "engine/ui/scroll_container.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

class GuidePage : public HubFixture {
protected:
    // A mouse click as a desktop player makes it: move there, press, release.
    void mouse_click(eng::Vector2 at) {
        input.mouse_move(at);
        loop.step();
        input.mouse_press(at);
        loop.step();
        input.mouse_release(at);
        loop.step();
    }
    void mouse_click(const eng::Control* control) { mouse_click(centre(control)); }
    eng::Button* how_to_use() const { return controller->home_buttons()[3]; }
    eng::ScrollContainer* guide_scroll() const {
        return dynamic_cast<eng::ScrollContainer*>(controller->how_to_use_text()->get_parent());
    }
    eng::Button* guide_close() const {
        for (eng::Node* node : controller->how_to_use_panel()->find_children("*", "Button")) {
            if (auto* button = dynamic_cast<eng::Button*>(node); button != nullptr && button->get_text() == "CLOSE") return button;
        }
        return nullptr;
    }
    bool guide_open() const {
        return controller->how_to_use_panel() != nullptr && controller->how_to_use_panel()->is_visible_in_tree();
    }
    eng::Vector2 link_point(const std::string& target) const {
        eng::RichTextLabel* text = controller->how_to_use_text();
        for (int i = 0; i < text->get_link_count(); ++i) {
            if (text->get_link_target(i) != target) continue;
            const eng::Rect2 rect = text->get_link_rect(i);
            return text->get_global_rect().position + rect.position + rect.size * 0.5;
        }
        return {-1, -1};
    }
};

TEST_F(GuidePage, OpensOnItsOwnPageAtTheTopAndTheFirstCloseGoesHome) {
    start_on_hub();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        mouse_click(how_to_use());
        ASSERT_TRUE(guide_open());
        EXPECT_EQ(guide_scroll()->get_v_scroll(), 0) << "the first line shows";
        EXPECT_FALSE(controller->home_hub_panel()->is_visible_in_tree()) << "no hub behind the guide";
        // The wheel over the text scrolls it, in steps, both ways.
        const eng::Vector2 over_text = centre(guide_scroll());
        for (int notch = 1; notch <= 3; ++notch) {
            input.wheel(over_text, eng::MouseButton::WheelDown);
            loop.step();
            EXPECT_EQ(guide_scroll()->get_v_scroll(), 140 * notch);
        }
        input.wheel(over_text, eng::MouseButton::WheelUp);
        loop.step();
        EXPECT_EQ(guide_scroll()->get_v_scroll(), 280);
        // One click on CLOSE, and the hub is back.
        mouse_click(guide_close());
        EXPECT_FALSE(guide_open());
        EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
        wait_ms(1300);
    }
}

// On a short window (a phone held sideways) the guide's page still shows a few
// lines to read, in letters a child reads, with CLOSE whole above BACK HOME;
// on a tall one the text keeps its full size. The window turns while the
// guide is open and again before it opens.
TEST_F(GuidePage, AShortWindowShowsAFewLinesOfTheGuideAndCloseInReach) {
    start_on_hub();
    const struct {
        eng::Vector2i size;
        int full_font;  // 0: the text may shrink
    } windows[] = {{{844, 390}, 0}, {{640, 360}, 0}, {{390, 844}, 36}, {{1280, 720}, 36}};
    for (const bool turn_while_open : {true, false}) {
        for (const auto& window : windows) {
            SCOPED_TRACE(std::to_string(window.size.x) + "x" + std::to_string(window.size.y) +
                         (turn_while_open ? " turned while open" : " opened after the turn"));
            auto* root = dynamic_cast<eng::Viewport*>(tree.get_root());
            if (turn_while_open) mouse_click(how_to_use());
            root->set_size(window.size);
            loop.step_frames(4);
            if (!turn_while_open) mouse_click(how_to_use());
            loop.step_frames(2);
            ASSERT_TRUE(guide_open());
            const int font = controller->how_to_use_text()->get_theme_font_size("normal_font_size");
            if (window.full_font) {
                EXPECT_EQ(font, window.full_font);
            }
            EXPECT_GE(font, 20);
            EXPECT_GE(guide_scroll()->get_size().y, 3 * font * 1.2) << "three lines of text show";
            const eng::Rect2 close = guide_close()->get_global_rect();
            EXPECT_GE(close.position.y, 0);
            EXPECT_LE(close.position.y + close.size.y, controller->back_home_button()->get_global_rect().position.y);
            mouse_click(guide_close());
            EXPECT_FALSE(guide_open());
            wait_ms(1300);
        }
    }
}

// The status line says what the screen shows, not the setup page visited before.
TEST_F(GuidePage, TheStatusLineNamesTheGuideAfterTheSetup) {
    start_on_hub();
    mouse_click(controller->home_buttons().front());  // PUZZLE
    wait_ms(1300);
    mouse_click(controller->setup_button("world_back"));
    wait_ms(1300);
    mouse_click(how_to_use());
    ASSERT_TRUE(guide_open());
    EXPECT_EQ(controller->status_text(), "How to use");
}

TEST_F(GuidePage, ClickingTheUnderlinedPictureOpensTheDictionaryOnIt) {
    start_on_hub();
    mouse_click(how_to_use());
    ASSERT_TRUE(guide_open());
    const eng::Vector2 at = link_point("picture");
    ASSERT_TRUE(guide_scroll()->get_global_rect().has_point(at)) << "picture is in the first lines";
    mouse_click(at);
    auto* drawer = dynamic_cast<game::wordhelp::DictionaryVisualPanel*>(controller->find_child("DictionaryVisualPanel", false));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->is_open());
    EXPECT_EQ(drawer->last_word(), "picture");
}

// The labels of the hub's first shown frame are those it keeps: nothing
// renames a button a moment later.
TEST_F(GuidePage, TheHubShowsItsFinalLabelsFromItsFirstFrame) {
    start_until_handoff();
    std::vector<std::string> first;
    const auto labels = [this] {
        std::vector<std::string> out;
        for (eng::Button* button : controller->home_buttons()) out.push_back(button->get_text());
        return out;
    };
    for (int frame = 0; frame < 240 && first.empty(); ++frame) {
        loop.step();
        if (controller->home_hub_panel() != nullptr && controller->home_hub_panel()->is_visible_in_tree()) first = labels();
    }
    ASSERT_FALSE(first.empty());
    loop.advance_seconds(3.0);
    EXPECT_EQ(labels(), first);
}

TEST_F(GuidePage, TheFirstClickOnHowToUseAfterBackFromTheSetupOpensIt) {
    start_on_hub();
    mouse_click(controller->home_buttons().front());  // PUZZLE
    ASSERT_TRUE(controller->setup_button("world_back")->is_visible_in_tree());
    wait_ms(1300);
    mouse_click(controller->setup_button("world_back"));
    ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    mouse_click(how_to_use());
    // Opened at once, or the button shows that it is waiting for the page.
    if (!guide_open()) {
        EXPECT_TRUE(how_to_use()->is_disabled()) << "a click that is held shows it";
        wait_ms(1300);
        EXPECT_TRUE(guide_open()) << "a held click opens the guide once the page is ready";
    }
}

}  // namespace
}  // namespace hub_test
