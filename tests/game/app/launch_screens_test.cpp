// What the player sees at launch: the intro's picture in its first frame,
// then the home screen, rendered offscreen from the real game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/app/placeholder_screen.h"
#include "game/app/qbk_launcher.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_skip.h"

namespace {

bool near(const eng::Color& a, const eng::Color& b) {
    return std::abs(a.r - b.r) < 0.02 && std::abs(a.g - b.g) < 0.02 && std::abs(a.b - b.b) < 0.02;
}

// Pixels of the text colour in a band across the middle of the frame.
int text_pixels(const eng::Image& image, const eng::Color& text_color) {
    int count = 0;
    for (int y = image.get_height() * 30 / 100; y < image.get_height() * 60 / 100; ++y) {
        for (int x = 0; x < image.get_width(); ++x) count += near(image.get_pixel(x, y), text_color) ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(LaunchScreensTest, TheIntroPictureThenTheHomeHubFillTheWindow) {
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);
    eng::OffscreenRenderer renderer(tree, {960, 540});
    ASSERT_TRUE(game::app::create_game(tree));
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(launcher->intro_instance(), nullptr);

    // The first frame already shows the intro's picture as it stays once the
    // intro is prepared: in its own shape over its blurred copy, not the
    // clear colour and never stretched to the window.
    loop.step();
    renderer.render();
    const eng::Image first_frame = renderer.get_image();
    loop.step_frames(3);
    renderer.render();
    const eng::Image prepared = renderer.get_image();
    // No loose piece shows meanwhile; the picture's sides are at x 75 and 885.
    for (int y : {5, 100, 270, 330}) {
        for (int x : {3, 40, 71, 78, 200, 480, 760, 882, 889, 920, 956}) {
            EXPECT_TRUE(near(first_frame.get_pixel(x, y), prepared.get_pixel(x, y))) << x << "," << y;
        }
        const eng::Color side = first_frame.get_pixel(3, y);
        EXPECT_GT(side.r + side.g + side.b, 0.3) << "the blurred copy beside the picture";
    }
    ASSERT_NE(game::intro::skip_intro(launcher->intro_instance()), nullptr);
    loop.step_frames(6);
    renderer.render();
    const eng::Image home_frame = renderer.get_image();
    auto* controller = tree.get_root()->get_node_as<game::hub::StarlingmoorGameController>(
        "qbk_root_master/MainGame/StarlingmoorRoot");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->home_hub_panel(), nullptr);
    EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    const eng::Color mint_background{0.72, 0.91, 0.6, 1.0};
    const eng::Color hub_panel{0.93, 1.0, 0.82, 1.0};
    EXPECT_TRUE(near(home_frame.get_pixel(3, 3), mint_background));
    // The panel shows across the middle band around the hub's buttons (a window without the hub shows none).
    EXPECT_GT(text_pixels(home_frame, hub_panel), 12000);
}
