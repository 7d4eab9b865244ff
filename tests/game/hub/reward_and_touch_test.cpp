// The reward overlay's build, fit and reset, the page background per theme
// and the touch pass's layer order, on the real hub.
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

using RewardAndTouch = HubFixture;

TEST_F(RewardAndTouch, TheOverlayIsBuiltHiddenFitsPhonesAndFadesOnHide) {
    start_on_hub();
    eng::Control* panel = controller->reward_cinematic_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(panel->get_modulate().a, 0.0);
    // The flag picks the layout. Sizes are taken as differences of opposite offsets, so the checks
    // hold wherever the panel is anchored: 360 wide with true, 192 high with false.
    controller->fit_reward_cinematic_overlay(true);
    EXPECT_EQ(panel->get_offset(eng::SIDE_RIGHT) - panel->get_offset(eng::SIDE_LEFT), 360);
    controller->fit_reward_cinematic_overlay(false);
    EXPECT_EQ(panel->get_offset(eng::SIDE_BOTTOM) - panel->get_offset(eng::SIDE_TOP), 192);
    // The panel starts hidden and transparent, so it is first shown at full opacity to give the
    // hide something to fade.
    panel->show();
    panel->set_modulate({1, 1, 1, 1});
    controller->_hide_reward_cinematic_overlay();
    controller->_hide_reward_cinematic_overlay();  // the second replaces the first fade
    // Long enough for the fade to finish; only then are both the hidden state and the zero alpha
    // expected.
    wait_ms(250);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(panel->get_modulate().a, 0.0);
}

TEST(PageBackground, ThemesPickTheirColourAndUnknownOnesPistachio) {
    struct Case {
        const char* theme;
        eng::Color colour;
    };
    const eng::Color pistachio{0.72, 0.91, 0.6, 1.0};
    // "Sky " shows that a capital and a trailing space do not spoil the match. "mint" shares its
    // colour with the fallback that "lava" gets.
    for (const Case& c : std::vector<Case>{{"Sky ", {0.78, 0.93, 1.0, 1.0}},
                                           {"mint", pistachio},
                                           {"pastel", {0.92, 0.98, 0.88, 1.0}},
                                           {"rainbow", {0.86, 0.98, 0.76, 1.0}},
                                           {"lava", pistachio}}) {
        EXPECT_EQ(Controller::_qbk_visual_background_color_aaa(c.theme), c.colour) << c.theme;
    }
}

TEST_F(RewardAndTouch, TheTouchPassOrdersTheLayers) {
    start_on_hub();
    controller->_qbk_android_touch_controls_rescue_aaa();
    EXPECT_EQ(controller->top_bar()->get_z_index(), 1400);
    EXPECT_EQ(controller->top_bar()->get_mouse_filter(), eng::Control::MOUSE_FILTER_STOP);
    // The bar must also be the last child of its parent, besides having a higher z index than the
    // strip (1390) and the puzzle host (50).
    EXPECT_EQ(controller->top_bar()->get_index(), controller->top_bar()->get_parent()->get_child_count() - 1);
    EXPECT_EQ(controller->hud_strip()->get_z_index(), 1390);
    // The strip lets the pointer pass to what lies beneath it, while the bar above stops it.
    EXPECT_EQ(controller->hud_strip()->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    EXPECT_EQ(controller->live_puzzle_host()->get_z_index(), 50);
    for (eng::Button* chip : controller->piece_count_chips()) {
        EXPECT_GE(chip->get_custom_minimum_size().x, 264);
        EXPECT_EQ(chip->get_focus_mode(), eng::Control::FOCUS_NONE);
    }
}

}  // namespace
}  // namespace hub_test
