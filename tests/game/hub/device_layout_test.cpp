// The device profile as a case table, and the layout passes on the real hub:
// the live host filling the window in every size mode, the HUD geometry per device and a second
// run of each pass changing nothing.
#include "engine/render/viewport.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

TEST(DeviceProfile, SortsViewportsIntoTheFourTiers) {
    struct Case {
        eng::Vector2 size;
        bool mobile;
        const char* tier;
        bool compact;
    };
    for (const Case& c : std::vector<Case>{{{390, 844}, true, "phone", true},
                                           {{1024, 768}, true, "phone", true},
                                           {{768, 1024}, true, "phone", true},
                                           {{1080, 1920}, true, "tablet", true},
                                           {{1280, 720}, false, "tablet", true},
                                           {{1366, 768}, false, "tablet", false},
                                           {{1280, 1024}, false, "laptop", false},
                                           {{1600, 1000}, false, "laptop", false},
                                           {{1920, 1080}, false, "desktop", false},
                                           {{1080, 1920}, false, "desktop", true},
                                           {{960, 540}, false, "phone", true}}) {
        const eng::Dictionary profile = Controller::_qbk_device_profile_aaa(c.size, c.mobile);
        EXPECT_EQ(profile.get("tier").to_string(), c.tier) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(profile.get("compact").to_bool(), c.compact) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(profile.get("portrait").to_bool(), c.size.y > c.size.x);
    }
}

class DeviceLayout : public HubFixture {
protected:
    void resize(eng::Vector2i size) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        loop.step_frames(3);
    }
    static std::vector<double> offsets(const eng::Control* c) {
        return {c->get_offset(eng::SIDE_LEFT), c->get_offset(eng::SIDE_TOP), c->get_offset(eng::SIDE_RIGHT),
                c->get_offset(eng::SIDE_BOTTOM)};
    }
};

// The board lays itself out for the whole window around the HUD and the
// buttons, so its host fills the window in every size mode.
TEST_F(DeviceLayout, TheLiveHostFillsTheWindowInEverySizeMode) {
    start_on_hub();
    resize({1920, 1080});
    for (const char* mode : {"auto_fullscreen", "comfortable", "large", "giant"}) {
        controller->qbk_selected_puzzle_size_mode = mode;
        controller->_qbk_apply_universal_puzzle_viewport_fit_aaa();
        EXPECT_EQ(offsets(controller->live_puzzle_host()), std::vector<double>({0, 0, 0, 0})) << mode;
    }
    // Over the hub the fit leaves the hub alone: no host and no BACK HOME.
    EXPECT_FALSE(controller->live_puzzle_host()->is_visible());
    EXPECT_FALSE(controller->back_home_button()->is_visible());
}

TEST_F(DeviceLayout, EachPassRunTwiceChangesNothingTheSecondTime) {
    start_on_hub();
    for (eng::Vector2i size : {eng::Vector2i(1920, 1080), eng::Vector2i(1280, 720), eng::Vector2i(390, 844)}) {
        resize(size);
        controller->_apply_hud_clean_mobile_polish();
        const std::vector<double> strip = offsets(controller->hud_strip());
        const std::vector<double> host = offsets(controller->live_puzzle_host());
        const std::string account = controller->home_buttons()[5]->get_text();
        controller->_apply_hud_clean_mobile_polish();
        EXPECT_EQ(offsets(controller->hud_strip()), strip) << size.x;
        EXPECT_EQ(offsets(controller->live_puzzle_host()), host) << size.x;
        EXPECT_EQ(controller->home_buttons()[5]->get_text(), account) << size.x;
    }
    // Not compact: the long labels; the touch pass placed the strip.
    resize({1920, 1080});
    wait_ms(61000);
    controller->_apply_hud_clean_mobile_polish();
    EXPECT_EQ(controller->home_buttons()[5]->get_text(), "MY ACCOUNT");
    EXPECT_EQ(offsets(controller->hud_strip()), (std::vector<double>{16, 126, -16, 194}));
}

}  // namespace
}  // namespace hub_test
