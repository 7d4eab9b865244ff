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

    // The first frame already shows the intro's picture over the whole window, not the clear colour.
    loop.step();
    renderer.render();
    const eng::Image intro_frame = renderer.get_image();
    for (const eng::Vector2i corner : {eng::Vector2i(3, 3), eng::Vector2i(956, 3), eng::Vector2i(3, 536), eng::Vector2i(956, 536)}) {
        const eng::Color pixel = intro_frame.get_pixel(corner.x, corner.y);
        EXPECT_GT(pixel.r + pixel.g + pixel.b, 0.9) << corner.x << "," << corner.y;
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
    EXPECT_GT(text_pixels(home_frame, hub_panel), 20000);
}
