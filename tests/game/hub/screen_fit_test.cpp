// The hub, the setup pages and the guide on every screen size the game
// meets: after the layout and readability passes every button lies fully
// inside the window and no two overlap.
#include "engine/render/viewport.h"
#include "game/account/account_contract.h"
#include "game/hub/hub_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// The tests that loop over this list resize one running controller through it in order, so each
// layout is reached from the size before it: 844x390 is entered straight from 390x844. Portrait
// and landscape entries are mixed, and neither dimension falls below 360.
const std::vector<eng::Vector2i> kScreens{{390, 844},   {844, 390},   {1024, 768}, {768, 1024}, {1080, 1920},
                                          {1280, 720},  {1366, 768},  {1280, 1024}, {1600, 1000}, {1920, 1080},
                                          {960, 540},   {360, 640},   {640, 360},  {1024, 600}};

std::string name_of(eng::Vector2i size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// The right and bottom edges may pass the window by half a pixel to absorb rounding; the left and
// top get no slack. In a 390 wide window a right edge at 390.5 passes and 390.6 fails, while a
// left edge at -0.1 fails.
bool inside(const eng::Rect2& r, eng::Vector2 view) {
    return r.position.x >= 0 && r.position.y >= 0 && r.position.x + r.size.x <= view.x + 0.5 &&
           r.position.y + r.size.y <= view.y + 0.5;
}

// Two rects overlap when they cross by more than half a pixel on both axes, so neighbours that
// touch do not count. With a ending at x 100, a b starting at 99.5 is clear, and one starting at
// 99 overlaps if the y ranges cross too.
bool overlap(const eng::Rect2& a, const eng::Rect2& b) {
    return a.position.x < b.position.x + b.size.x - 0.5 && b.position.x < a.position.x + a.size.x - 0.5 &&
           a.position.y < b.position.y + b.size.y - 0.5 && b.position.y < a.position.y + a.size.y - 0.5;
}

class ScreenFit : public HubFixture {
protected:
    void resize(eng::Vector2i size) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        // The rects are read after these frames, once the layout and readability passes have run
        // at the new size; read sooner, they could still belong to the old one.
        loop.step_frames(4);
    }

    // Every visible button of the list inside the window, none over another.
    void expect_on_screen(const std::vector<eng::Control*>& controls, eng::Vector2i size) {
        const eng::Vector2 view{double(size.x), double(size.y)};
        std::vector<std::pair<std::string, eng::Rect2>> shown;
        for (eng::Control* control : controls) {
            // Null and hidden entries are skipped without a failure, so a list passes even if a
            // button has vanished. A test that needs a button to be shown has to check that
            // itself.
            if (control == nullptr || !control->is_visible_in_tree()) continue;
            auto* button = dynamic_cast<eng::Button*>(control);
            const std::string label = button ? button->get_text() : control->get_name();
            const eng::Rect2 rect = control->get_global_rect();
            EXPECT_TRUE(inside(rect, view)) << name_of(size) << " " << label << " at " << rect.position.x << ","
                                            << rect.position.y << " size " << rect.size.x << "x" << rect.size.y;
            // Comparing with the earlier entries alone visits each pair once: three shown controls
            // give three comparisons.
            for (const auto& [other, other_rect] : shown) {
                EXPECT_FALSE(overlap(rect, other_rect)) << name_of(size) << " " << label << " over " << other;
            }
            // Added after the comparison, so a control is not measured against itself. A control
            // listed twice would be reported as lying over itself, so lists must be free of
            // duplicates.
            shown.emplace_back(label, rect);
        }
    }

    // The hub's buttons, HOME and MUSIC.
    std::vector<eng::Control*> hub_controls() const {
        std::vector<eng::Control*> out;
        for (eng::Button* button : controller->home_buttons()) out.push_back(button);
        for (eng::Node* node : controller->top_bar()->find_children("*", "Button")) {
            out.push_back(dynamic_cast<eng::Control*>(node));
        }
        out.push_back(controller->global_music_button());
        return out;
    }

    // The size given here is just the expected bounds and the failure label; the caller must
    // already have brought the window to it and let the layout settle.
    void expect_hub_fits(eng::Vector2i size) {
        expect_on_screen(hub_controls(), size);
        // HOME sits above the hub panel, not over its title.
        auto* home = dynamic_cast<eng::Control*>(controller->top_bar()->find_children("*", "Button").front());
        const eng::Rect2 home_rect = home->get_global_rect();
        const eng::Rect2 panel = controller->home_hub_panel()->get_global_rect();
        // y grows downwards, so HOME's bottom edge must not be greater than the panel's top. If
        // HOME ends at 52, the panel may start at 52 but not at 51.9, as there is no half pixel of
        // slack here.
        EXPECT_LE(home_rect.position.y + home_rect.size.y, panel.position.y) << name_of(size);
        // Nor does the panel's border run under MUSIC, and its buttons stay inside it.
        EXPECT_LE(panel.position.y + panel.size.y, controller->global_music_button()->get_global_rect().position.y)
            << name_of(size);
        for (eng::Button* button : controller->home_buttons()) {
            const eng::Rect2 rect = button->get_global_rect();
            if (button->is_visible_in_tree()) {
                EXPECT_LE(rect.position.y + rect.size.y, panel.position.y + panel.size.y) << name_of(size);
            }
        }
        // This pins the order of home_buttons(), where index 6 is WALLET. Its visibility is
        // checked separately because the loops above pass over hidden buttons.
        EXPECT_EQ(controller->home_buttons()[6]->get_text(), "WALLET");
        EXPECT_TRUE(controller->home_buttons()[6]->is_visible_in_tree()) << name_of(size);
    }
};

TEST_F(ScreenFit, EveryHubButtonStaysOnScreenAsTheWindowChanges) {
    start_on_hub();
    for (eng::Vector2i size : kScreens) {
        resize(size);
        expect_hub_fits(size);
    }
}

TEST_F(ScreenFit, TheGuideAndItsCloseStayOnScreenAboveBackHome) {
    start_on_hub();
    controller->_qbk_show_how_to_use_panel_aaa();
    eng::Button* close = nullptr;
    for (eng::Node* node : controller->how_to_use_panel()->find_children("*", "Button")) {
        if (dynamic_cast<eng::Button*>(node)->get_text() == "CLOSE") close = dynamic_cast<eng::Button*>(node);
    }
    // expect_on_screen would skip a null CLOSE silently, so the lookup has to be proven before the
    // loop.
    ASSERT_NE(close, nullptr);
    for (eng::Vector2i size : kScreens) {
        resize(size);
        const eng::Vector2 view{double(size.x), double(size.y)};
        // The panel is checked by itself because it holds CLOSE: in the list below, the two would
        // count as overlapping.
        EXPECT_TRUE(inside(controller->how_to_use_panel()->get_global_rect(), view)) << name_of(size);
        expect_on_screen({close, controller->back_home_button(), controller->global_music_button()}, size);
        EXPECT_TRUE(controller->back_home_button()->is_visible_in_tree()) << name_of(size);
    }
    // CLOSE is reached by a tap at 1280 x 720.
    resize({1280, 720});
    tap(close);
    EXPECT_FALSE(controller->how_to_use_panel()->is_visible());
}

// MY ACCOUNT lies between HOME and BACK HOME: neither button covers the
// screen's border or title.
TEST_F(ScreenFit, TheAccountScreenLiesBetweenHomeAndBackHome) {
    start_on_hub();
    controller->call(game::account::contract::show_account_panel);
    loop.step();
    auto* panel = controller->get(game::hub::contract::account_panel).as<eng::Control>();
    ASSERT_NE(panel, nullptr);
    for (eng::Vector2i size : kScreens) {
        resize(size);
        // The edge checks below mean nothing for a hidden panel, so the test stops here if a
        // resize has hidden it.
        ASSERT_TRUE(panel->is_visible_in_tree()) << name_of(size);
        const eng::Rect2 box = panel->get_global_rect();
        EXPECT_LE(controller->top_home_button()->get_global_rect().end().y, box.position.y) << name_of(size);
        EXPECT_LE(box.end().y, controller->back_home_button()->get_global_rect().position.y) << name_of(size);
    }
}

// The setup panel's border runs under neither MUSIC nor the status line,
// and the page's buttons stay inside the panel.
void expect_setup_panel_clear(const game::hub::StarlingmoorGameController& controller, eng::Control* page,
                              const std::vector<eng::Control*>& buttons, eng::Vector2i size) {
    // The panel is taken to be the page's grandparent. Another container placed between them would
    // make these checks measure the wrong rect.
    auto* panel = dynamic_cast<eng::Control*>(page->get_parent()->get_parent());
    ASSERT_NE(panel, nullptr);
    const eng::Rect2 box = panel->get_global_rect();
    const double bottom = box.position.y + box.size.y;
    EXPECT_LE(bottom, controller.global_music_button()->get_global_rect().position.y) << name_of(size) << " MUSIC";
    EXPECT_LE(bottom, controller.status_line()->get_global_rect().position.y) << name_of(size) << " status line";
    // Unlike expect_on_screen, this loop skips neither null nor hidden entries, so callers must
    // pass buttons that exist and are laid out.
    for (eng::Control* button : buttons) {
        const eng::Rect2 rect = button->get_global_rect();
        // Buttons must end at least 4 pixels above the panel's bottom edge, which keeps them off
        // its border: with the bottom at 700, a button may reach 696.
        EXPECT_LE(rect.position.y + rect.size.y, bottom - 4) << name_of(size) << " " << button->get_name();
    }
}

TEST_F(ScreenFit, TheSetupPagesKeepTheirButtonsOnScreen) {
    start_on_hub();
    for (eng::Vector2i size : kScreens) {
        resize(size);
        controller->_qbk_open_puzzle_select_panel_aaa();
        loop.step_frames(3);
        expect_on_screen({controller->setup_button("world_back"), controller->setup_button("next"),
                          controller->global_music_button()},
                         size);
        expect_setup_panel_clear(*controller.get(), controller->world_page(),
                                 {controller->setup_button("world_back"), controller->setup_button("next")}, size);
        // The pages are swapped directly instead of through the next button, so that button's
        // action and its lock play no part in the layout check.
        controller->world_page()->hide();
        controller->options_page()->show();
        loop.step_frames(3);
        std::vector<eng::Control*> options{controller->setup_button("options_back"), controller->setup_button("start"),
                                           controller->global_music_button()};
        for (eng::Button* chip : controller->piece_count_chips()) options.push_back(chip);
        for (eng::Button* chip : controller->piece_style_chips()) options.push_back(chip);
        expect_on_screen(options, size);
        // MUSIC is left out of this second list because it must lie below the panel, whereas these
        // buttons must lie inside it.
        std::vector<eng::Control*> options_buttons{controller->setup_button("options_back"),
                                                   controller->setup_button("start")};
        for (eng::Button* chip : controller->piece_count_chips()) options_buttons.push_back(chip);
        for (eng::Button* chip : controller->piece_style_chips()) options_buttons.push_back(chip);
        expect_setup_panel_clear(*controller.get(), controller->options_page(), options_buttons, size);
        for (eng::Control* button : options_buttons) {
            // The touch height is 44 pixels less the usual half pixel, so 43.5 still passes.
            EXPECT_GE(button->get_global_rect().size.y, 44 - 0.5) << name_of(size) << " " << button->get_name();
        }
        // Classic and Rounded read alike, at a size a child reads on a phone.
        const auto& shapes = controller->piece_style_chips();
        EXPECT_EQ(shapes[0]->get_theme_font_size("font_size"), shapes[1]->get_theme_font_size("font_size")) << name_of(size);
        // One chip is enough here, since the line above has already shown both fonts to be equal.
        EXPECT_GE(shapes[1]->get_theme_font_size("font_size"), 14) << name_of(size);
        // Going back to the hub makes the next size open the setup page afresh instead of resizing
        // it while open.
        controller->_qbk_open_home_hub_aaa();
        wait_ms(1300);  // the page lock of the setup opening has aged out
    }
}

class PhoneStart : public ScreenFit, public ::testing::WithParamInterface<eng::Vector2i> {};

TEST_P(PhoneStart, AGameStartedOnAPhoneFitsItsHub) {
    // The window gets its phone size inside the start callback, not through resize() on a running
    // hub, so this covers a first layout and not a change of layout.
    start_on_hub([&] { dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(GetParam()); });
    // These are the frames that resize() would otherwise have run before the rects are read.
    loop.step_frames(4);
    expect_hub_fits(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneStart, ::testing::Values(eng::Vector2i(390, 844), eng::Vector2i(844, 390)));

}  // namespace
}  // namespace hub_test
