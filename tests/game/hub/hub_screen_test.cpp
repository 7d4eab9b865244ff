// The home hub's eight buttons, their icons and where each one leads while
// the later screens are not built yet.
#include "engine/ui/texture_rect.h"
#include "game/hub/hub_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

using HubScreen = HubFixture;

TEST_F(HubScreen, TheEightButtonsStandInOrderWithTheirIconsAndPrivateIsHidden) {
    start_on_hub();
    const std::vector<eng::Button*> buttons = controller->home_buttons();
    ASSERT_EQ(buttons.size(), 8u);
    // The three from the top bar carry the language refresh's captions once the device defaults ran.
    std::vector<std::string> seen;
    for (eng::Button* button : buttons) seen.push_back(button->get_text());
    EXPECT_EQ(seen, (std::vector<std::string>{"PUZZLE", "DICTIONARY", "REVIEW", "HOW TO USE", "LANGUAGE CA",
                                              "MY ACCOUNT", "WALLET", "PRIVATE"}));
    for (eng::Button* button : buttons) {
        EXPECT_EQ(button->get_parent(), buttons.front()->get_parent()) << button->get_text();
        eng::Node* badge = button->find_child("QuillbrookHomeOwnedIconAAA", false);
        ASSERT_NE(badge, nullptr) << button->get_text();
        auto* picture = dynamic_cast<eng::TextureRect*>(badge->find_child("OwnedIconTextureAAA", false));
        ASSERT_NE(picture, nullptr) << button->get_text();
        EXPECT_TRUE(picture->get_texture()) << button->get_text();
        EXPECT_EQ(button->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    }
    eng::Button* private_button = buttons.back();
    EXPECT_FALSE(private_button->is_visible());
    EXPECT_EQ(private_button->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    EXPECT_EQ(controller->home_hub_panel()->get_name(), "QuillbrookHomeHubAAA");
    // Every shown button lies inside the hub panel: nothing runs off the page.
    const eng::Rect2 panel = controller->home_hub_panel()->get_global_rect();
    auto inside = [&](const eng::Rect2& r) {
        return r.position.x >= panel.position.x && r.position.y >= panel.position.y &&
               r.position.x + r.size.x <= panel.position.x + panel.size.x &&
               r.position.y + r.size.y <= panel.position.y + panel.size.y;
    };
    for (eng::Button* button : buttons) {
        if (button->is_visible()) EXPECT_TRUE(inside(button->get_global_rect())) << button->get_text();
    }
}

TEST_F(HubScreen, ScreensNotBuiltYetAreSkippedAndTheStatusSaysSo) {
    start_on_hub();
    struct Road {
        int button;
        std::string status;
    };
    const Road roads[] = {
        {1, "The picture dictionary is coming soon."},
        {2, "Review opens once you have solved puzzles to look back on. Coming soon!"},
        {3, "How to use: the guide is coming soon."},
        {4, "Language choice is coming soon."},
        {5, "Your account page is coming soon."},
        {6, "Wallet: your coins and bank grow with every solved puzzle."},
    };
    int account_requests = 0;
    controller->connect(game::hub::contract::account_requested,
                        eng::Callable::from(nullptr, [&] { ++account_requests; }));
    for (const Road& road : roads) {
        press(controller->home_buttons()[std::size_t(road.button)]);
        EXPECT_EQ(controller->status_text(), road.status);
        EXPECT_TRUE(controller->home_hub_panel()->is_visible()) << road.status;
        loop.step();
    }
    EXPECT_EQ(account_requests, 0);
}

TEST_F(HubScreen, PuzzleOpensTheWorldPageAndHomeComesBack) {
    start_on_hub();
    press(controller->home_buttons().front());
    EXPECT_TRUE(controller->puzzle_select_panel()->is_visible());
    EXPECT_TRUE(controller->world_page()->is_visible());
    EXPECT_FALSE(controller->options_page()->is_visible());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->hud_strip()->is_visible());
    EXPECT_EQ(controller->status_text(), "Puzzle setup");
    EXPECT_TRUE(capture.contains("[Starlingmoor] PUZZLE SETUP OPENED AAA -> clean single setup panel"));
    loop.step();

    const std::vector<eng::Node*> top_buttons = controller->top_bar()->find_children("*", "Button");
    ASSERT_EQ(top_buttons.size(), 1u);
    auto* home = dynamic_cast<eng::Button*>(top_buttons.front());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->get_text(), "HOME");
    press(home);
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->puzzle_select_panel()->is_visible());
    EXPECT_EQ(controller->status_text(), "Home");
    // The top bar holds exactly HOME and the flag.
    EXPECT_EQ(controller->top_bar()->find_children("LanguageFlagIcon").size(), 1u);
}

TEST_F(HubScreen, TheFirstRevealCalledTwiceOpensTheHubOnce) {
    start_until_handoff();  // the first page's reveal is waiting for its frame
    controller->_qbk_open_home_hub_one_frame_aaa();
    loop.step();
    EXPECT_EQ(count_lines("[Starlingmoor] HOME HUB OPENED AAA"), 1);
    controller->_qbk_close_home_hub_aaa();  // the hub cannot be closed
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_TRUE(capture.contains("[Starlingmoor] HOME CLOSE BLOCKED AAA -> Home remains visible"));
}

}  // namespace
}  // namespace hub_test
