// The home hub's eight buttons, their icons and where each one leads while
// the later screens are not built yet.
#include "engine/render/style_box_flat.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/hub/hub_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

using HubScreen = HubFixture;

// The order checked here is the index map other tests rely on when they pick from home_buttons():
// 0 opens the puzzle setup, 3 the guide, 6 the wallet message. Moving a button means changing
// those indices too.
TEST_F(HubScreen, TheEightButtonsStandInOrderWithTheirIconsAndPrivateIsHidden) {
    start_on_hub();
    const std::vector<eng::Button*> buttons = controller->home_buttons();
    // The size is asserted, not just expected, because front() and back() below need a filled
    // list. The hidden PRIVATE button counts as one of the eight.
    ASSERT_EQ(buttons.size(), 8u);
    // The three shared with the top bar keep their whole names on this compact 1280 x 720 window.
    std::vector<std::string> seen;
    for (eng::Button* button : buttons) seen.push_back(button->get_text());
    EXPECT_EQ(seen, (std::vector<std::string>{"PUZZLE", "DICTIONARY", "REVIEW", "HOW TO USE", "LANGUAGE", "MY ACCOUNT",
                                              "WALLET", "PRIVATE"}));
    for (eng::Button* button : buttons) {
        // One shared parent means that a single grid lays out all the buttons, which the refit
        // test depends on when it takes the first button's parent as the grid.
        EXPECT_EQ(button->get_parent(), buttons.front()->get_parent()) << button->get_text();
        eng::Node* badge = button->find_child("QuillbrookHomeOwnedIconAAA", false);
        ASSERT_NE(badge, nullptr) << button->get_text();
        auto* picture = dynamic_cast<eng::TextureRect*>(badge->find_child("OwnedIconTextureAAA", false));
        ASSERT_NE(picture, nullptr) << button->get_text();
        // The icon node alone is not enough: without a texture it would exist and draw nothing.
        EXPECT_TRUE(picture->get_texture()) << button->get_text();
        // The buttons act when the pointer goes down, not when it is released.
        EXPECT_EQ(button->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    }
    eng::Button* private_button = buttons.back();
    EXPECT_FALSE(private_button->is_visible());
    // Besides being hidden, the button ignores the mouse, so it cannot take a click meant for
    // something else.
    EXPECT_EQ(private_button->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    EXPECT_EQ(controller->home_hub_panel()->get_name(), "QuillbrookHomeHubAAA");
    // Every shown button lies inside the hub panel: nothing runs off the page.
    const eng::Rect2 panel = controller->home_hub_panel()->get_global_rect();
    // Edges may touch: a button whose right side equals the panel's right side still counts as
    // inside.
    auto inside = [&](const eng::Rect2& r) {
        return r.position.x >= panel.position.x && r.position.y >= panel.position.y &&
               r.position.x + r.size.x <= panel.position.x + panel.size.x &&
               r.position.y + r.size.y <= panel.position.y + panel.size.y;
    };
    for (eng::Button* button : buttons) {
        // PRIVATE is skipped because it is hidden, so its rectangle says nothing about what the
        // player sees.
        if (button->is_visible()) {
            EXPECT_TRUE(inside(button->get_global_rect())) << button->get_text();
        }
    }
}

TEST_F(HubScreen, EachHubPageIsNamedOnTheStatusLineAndWalletSaysWhatItHolds) {
    start_on_hub();
    int account_requests = 0;
    // The signal is counted across the whole round of pages below, so the later check for exactly
    // 1 shows both that the account page asks once and that the review and language pages do not
    // ask.
    controller->connect(game::hub::contract::account_requested,
                        eng::Callable::from(nullptr, [&] { ++account_requests; }));
    struct Screen {
        int button;
        eng::KeyName panel;
        const char* status;
    };
    // Each row holds an index into home_buttons(), the controller property that holds the page's
    // panel, and the status text expected while that page shows.
    const Screen screens[] = {{2, game::hub::contract::lesson_panel, "Review"},
                              {4, game::hub::contract::language_panel, "Language"},
                              {5, game::hub::contract::account_panel, "Account"}};
    for (const Screen& screen : screens) {
        tap(controller->home_buttons()[std::size_t(screen.button)]);
        // The page is given three frames after the tap before its panel and status line are read.
        loop.step_frames(3);
        EXPECT_TRUE(controller->get(screen.panel).as<eng::Control>()->is_visible_in_tree()) << screen.status;
        EXPECT_FALSE(controller->home_hub_panel()->is_visible()) << screen.status;
        EXPECT_EQ(controller->status_text(), screen.status);
        controller->_qbk_return_to_home_from_anywhere_aaa();
        loop.step();
        EXPECT_EQ(controller->status_text(), "Home");
        // The pause lets the page actions of this round age out, so that the next tap is not held
        // back by them.
        wait_ms(1300);
    }
    EXPECT_EQ(account_requests, 1);
    // DICTIONARY after another page: the status line names the drawer's page, not the last one.
    tap(controller->home_buttons()[2]);
    // REVIEW is visited and left first, so that a stale page name would be there to show up when
    // DICTIONARY opens.
    loop.step_frames(3);
    controller->_qbk_return_to_home_from_anywhere_aaa();
    loop.step();
    wait_ms(1300);
    tap(controller->home_buttons()[1]);
    wait_ms(300);
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_EQ(controller->status_text(), "Dictionary");
    controller->_qbk_return_to_home_from_anywhere_aaa();
    loop.step();
    EXPECT_EQ(controller->status_text(), "Home");
    wait_ms(1300);
    // WALLET opens no page: the message is set during the signal itself, with no frame in between,
    // and the hub stays visible.
    press(controller->home_buttons()[6]);
    EXPECT_EQ(controller->status_text(), "Wallet: your coins and bank grow with every solved puzzle.");
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
}

TEST_F(HubScreen, PuzzleOpensTheWorldPageAndHomeComesBack) {
    start_on_hub();
    // The signal is emitted directly and the checks follow without a loop step, so the switch from
    // hub to setup has to be complete when the handler returns.
    press(controller->home_buttons().front());
    EXPECT_TRUE(controller->puzzle_select_panel()->is_visible());
    EXPECT_TRUE(controller->world_page()->is_visible());
    // The setup panel holds two pages, and it must open on the world page, with the options page
    // hidden until NEXT.
    EXPECT_FALSE(controller->options_page()->is_visible());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->hud_strip()->is_visible());
    EXPECT_EQ(controller->status_text(), "Puzzle setup");
    EXPECT_TRUE(capture.contains("[Starlingmoor] PUZZLE SETUP OPENED AAA -> clean single setup panel"));
    loop.step();

    const std::vector<eng::Node*> top_buttons = controller->top_bar()->find_children("*", "Button");
    // Exactly one button may stand in the top bar. The assertion also guards front(), which is
    // undefined on an empty list.
    ASSERT_EQ(top_buttons.size(), 1u);
    auto* home = dynamic_cast<eng::Button*>(top_buttons.front());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->get_text(), "HOME");
    // Going home is checked in the same way as opening: hub, setup panel and status line must all
    // have changed before the next frame.
    press(home);
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->puzzle_select_panel()->is_visible());
    EXPECT_EQ(controller->status_text(), "Home");
    // The top bar holds exactly HOME and the flag.
    EXPECT_EQ(controller->top_bar()->find_children("LanguageFlagIcon").size(), 1u);
}

TEST_F(HubScreen, TheFirstRevealCalledTwiceOpensTheHubOnce) {
    // start_on_hub() would be too late here, as it returns with the hub already revealed. Stopping
    // at the hand-off leaves the first reveal pending, so the call below is the second request for
    // the same opening.
    start_until_handoff();  // the first page's reveal is waiting for its frame
    controller->_qbk_open_home_hub_one_frame_aaa();
    loop.step();
    // The log line is printed for an opening that really takes place, so a count of 1 shows that
    // the two requests became one.
    EXPECT_EQ(count_lines("[Starlingmoor] HOME HUB OPENED AAA"), 1);
    controller->_qbk_close_home_hub_aaa();  // the hub cannot be closed
    // A refused close leaves the panel visible and writes a log line, so both effects are checked.
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    EXPECT_TRUE(capture.contains("[Starlingmoor] HOME CLOSE BLOCKED AAA -> Home remains visible"));
}

TEST_F(HubScreen, TheGridRefitsWhenTheWindowChangesSize) {
    start_on_hub();
    // The root is also the viewport, and setting its size stands for the player resizing the
    // window or turning the phone.
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    auto* grid = dynamic_cast<eng::GridContainer*>(controller->home_buttons().front()->get_parent());
    ASSERT_NE(grid, nullptr);
    // Three columns wherever they fit; a phone stacks the buttons or lays them in two rows.
    for (const auto& [size, columns] : {std::pair{eng::Vector2i(1920, 1080), 3}, std::pair{eng::Vector2i(1280, 720), 3},
                                        std::pair{eng::Vector2i(2560, 1440), 3}, std::pair{eng::Vector2i(390, 844), 1},
                                        std::pair{eng::Vector2i(844, 390), 4}}) {
        viewport->set_size(size);
        // One frame must be enough for the grid to choose its new column count.
        loop.step();
        // The choice does not follow width alone: 390 x 844 gives one tall column, while 844 x 390
        // gives four, which puts the seven visible buttons in rows of 4 and 3.
        EXPECT_EQ(grid->get_columns(), columns) << size.x;
        // The requested width is capped at 420 however wide the window is. On 2560, three equal
        // columns would otherwise come to about 853 each.
        EXPECT_LE(controller->home_buttons().front()->get_custom_minimum_size().x, 420) << size.x;
    }
}

TEST_F(HubScreen, TheForcedCorrectionsLandOnTheNextTwoFrames) {
    start_on_hub();
    auto* home = dynamic_cast<eng::Button*>(controller->top_bar()->find_children("*", "Button").front());
    // A plainly wrong size is set first, so that the return to 240 x 48 can only come from the
    // correction.
    home->set_custom_minimum_size({10, 10});
    controller->_qbk_force_requested_ui_final_corrected_deferred_aaa();
    // The call itself must change nothing yet, since its work is deferred to the coming frames.
    EXPECT_EQ(home->get_custom_minimum_size(), eng::Vector2(10, 10));
    loop.step();
    EXPECT_EQ(home->get_custom_minimum_size(), eng::Vector2(240, 48));
    // The size is spoilt again between the two frames. Without this the second correction would
    // leave no trace, and a single pass would satisfy the test.
    home->set_custom_minimum_size({10, 10});
    loop.step();
    EXPECT_EQ(home->get_custom_minimum_size(), eng::Vector2(240, 48));
    EXPECT_EQ(home->get_theme_font_size("font_size"), 40);
}

// HOME is the same blue button on the hub and on both setup pages, on a
// laptop and on a phone held sideways, once each page has settled.
TEST_F(HubScreen, HomeKeepsItsBlueFaceOnTheHubAndBothSetupPages) {
    start_on_hub();
    auto* home = dynamic_cast<eng::Button*>(controller->top_bar()->find_children("*", "Button").front());
    ASSERT_NE(home, nullptr);
    // Checks the normal and the hover look. The face must be a flat style box, more than half
    // opaque, with blue above red by more than 0.2: red 0.1 and blue 0.5 pass, while a grey with
    // equal parts fails.
    const auto expect_blue_face = [&](const std::string& where) {
        for (const char* state : {"normal", "hover"}) {
            auto* face = dynamic_cast<eng::StyleBoxFlat*>(home->get_theme_stylebox(state).get());
            ASSERT_NE(face, nullptr) << where << " " << state;
            const eng::Color fill = face->get_bg_color();
            EXPECT_GT(fill.a, 0.5) << where << " " << state << ": HOME has no face";
            EXPECT_GT(fill.b, fill.r + 0.2) << where << " " << state << ": HOME is not blue";
        }
    };
    // All sizes run in one game without a restart, so each round begins with whatever the round
    // before left behind.
    for (const eng::Vector2i size : {eng::Vector2i(844, 390), eng::Vector2i(1280, 720), eng::Vector2i(640, 360)}) {
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        // The wait comes before the colour is read, so that restyling done shortly after a resize
        // or page change is included in the check.
        wait_ms(1600);
        expect_blue_face(at + " hub");
        tap(controller->home_buttons().front());
        wait_ms(1600);
        expect_blue_face(at + " world page");
        // A world is picked before NEXT, as a player would do it, to reach the options page.
        tap(controller->world_cards().front());
        wait_ms(1300);
        tap(controller->setup_button("next"));
        wait_ms(1600);
        expect_blue_face(at + " options page");
        // The round has to end on the hub, because the next one starts by checking HOME there and
        // then tapping PUZZLE.
        tap(home);
        wait_ms(1600);
    }
}

// Each world chosen by a tap on its card, then HOME: the hub's selection
// line names it, however many lines it takes, and every hub button stands
// where it stood, so a tap at the usual place lands on it.
TEST_F(HubScreen, TheButtonsKeepTheirPlacesWhateverWorldIsSelected) {
    start_on_hub();
    for (const eng::Vector2i size : {eng::Vector2i{1280, 720}, eng::Vector2i{1920, 1080}, eng::Vector2i{390, 844},
                                     eng::Vector2i{844, 390}, eng::Vector2i{360, 640}, eng::Vector2i{1024, 768}}) {
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        loop.step_frames(3);
        std::vector<eng::Rect2> places;
        // Every button is recorded, the hidden one too, so that index i means the same button here
        // and in the comparison below.
        for (eng::Button* button : controller->home_buttons()) places.push_back(button->get_global_rect());
        // In the first round nothing has been chosen yet when the places are recorded; in later
        // rounds the last card of the previous size has been. The layout must hold from either
        // starting point.
        const double line_top = controller->home_selection_line()->get_global_rect().position.y;
        for (std::size_t card = 0; card < controller->world_cards().size(); ++card) {
            SCOPED_TRACE(at + " card " + std::to_string(card));
            tap(controller->home_buttons().front());
            wait_ms(1300);
            // A tap goes to the centre of the card, so on a small window the card has to be
            // dragged into the visible area first or the tap would miss it.
            bring_into_view(controller->world_cards()[card]);
            tap(controller->world_cards()[card]);
            wait_ms(1300);
            tap(controller->top_home_button());
            wait_ms(1300);
            // Two more frames let the new selection text go through layout before positions are
            // compared.
            loop.step_frames(2);
            ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
            eng::Label* line = controller->home_selection_line();
            // The expected text comes from the controller's own status function, so the test needs
            // no list of world names and follows the current selection.
            EXPECT_EQ(line->get_text(), controller->_qbk_puzzle_setup_status_text_aaa());
            // The whole line shows in its room, above the economy strip.
            EXPECT_GE(line->get_size().y + 0.5, line->get_combined_minimum_size().y);
            // The line may need more rows of text for a long name, but its top must not move. Half
            // a unit of tolerance absorbs rounding in the layout.
            EXPECT_NEAR(line->get_global_rect().position.y, line_top, 0.5);
            const std::vector<eng::Button*> buttons = controller->home_buttons();
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                // Hidden buttons are passed over without disturbing the pairing of buttons[i] with
                // places[i].
                if (!buttons[i]->is_visible_in_tree()) continue;
                EXPECT_NEAR(buttons[i]->get_global_rect().position.y, places[i].position.y, 0.5) << buttons[i]->get_text();
                EXPECT_NEAR(buttons[i]->get_global_rect().position.x, places[i].position.x, 0.5) << buttons[i]->get_text();
            }
        }
    }
}

TEST_F(HubScreen, TheGoldStripPassOutlinesTheHubTextsAndFramesTheEconomyStrip) {
    start_on_hub();
    // The pass is called directly and its results are read at once, so it must restyle the labels
    // and the strip before it returns.
    controller->_qbk_force_home_gold_white_strip_final_aaa();
    // The search covers every label under the hub panel, so a label added there later has to meet
    // the same outline of 5 and the minimum font size of 22.
    for (eng::Node* node : controller->home_hub_panel()->find_children("*", "Label")) {
        auto* label = dynamic_cast<eng::Label*>(node);
        EXPECT_EQ(label->get_theme_constant("outline_size"), 5) << label->get_text();
        EXPECT_GE(label->get_theme_font_size("font_size"), 22) << label->get_text();
    }
    auto* strip = dynamic_cast<eng::Control*>(controller->home_hub_panel()->find_child("QuillbrookHomeEconomyStripAAA"));
    // The reference is kept in a local so that the style box stays alive while its border is read
    // through a plain pointer.
    const eng::Ref<eng::StyleBox> style = strip->get_theme_stylebox("panel");
    EXPECT_EQ(dynamic_cast<eng::StyleBoxFlat*>(style.get())->get_border_width(eng::SIDE_LEFT), 3);
}

}  // namespace
}  // namespace hub_test
