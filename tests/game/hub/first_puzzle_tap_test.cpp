// PUZZLE tapped in the first frame a player can tap it, while the hub still
// builds its other screens and has not drawn the world page ahead: the page
// opens within a few frames, the hub showing until then, and shows what a
// paint of the same tree from nothing shows, on a phone and on a laptop.
#include <chrono>
#include <string>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "tests/game/hub/hub_fixture.h"
#include "tools/frame_compare.h"

namespace hub_test {
namespace {

class FirstPuzzleTap : public HubFixture, public ::testing::WithParamInterface<eng::Vector2i> {};

TEST_P(FirstPuzzleTap, OpensTheWorldPageWholeWithinAFewFrames) {
    const eng::Vector2i window = GetParam();
    eng::OffscreenRenderer renderer(tree, window);
    renderer.install_as_draw_hook();
    start_until_handoff();
    eng::Button* puzzle = nullptr;
    for (int frame = 0; frame < 10 && puzzle == nullptr; ++frame) {
        loop.step();
        const std::vector<eng::Button*> buttons = controller->home_buttons();
        if (!buttons.empty() && buttons.front()->is_visible_in_tree()) puzzle = buttons.front();
    }
    ASSERT_NE(puzzle, nullptr);
    ASSERT_FALSE(controller->deferred_boot_complete());  // still building its screens

    tap(puzzle);
    // The page's pixels are painted on the paint threads, in real time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (!controller->world_page()->is_visible_in_tree() && std::chrono::steady_clock::now() < limit) {
        ASSERT_TRUE(controller->home_hub_panel()->is_visible_in_tree()) << "frame " << frames;  // never an empty screen
        loop.step();
        ++frames;
    }
    ASSERT_TRUE(controller->world_page()->is_visible_in_tree());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible_in_tree());
    auto* title = dynamic_cast<eng::Label*>(controller->world_page()->find_child("SetupMainRedTextAAA", false));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get_text(), "CHOOSE WORLD");
    const std::vector<eng::Button*> cards = controller->world_cards();
    EXPECT_EQ(cards.size(), 10u);
    for (const eng::Button* card : cards) EXPECT_TRUE(card->is_visible_in_tree());

    loop.step_frames(2);
    const eng::Image fresh = eng::render_afresh_to_image(tree, window);
    EXPECT_LE(tools::clearly_differing_pixels(renderer.get_image(), fresh), 40);

    // The page answers: a world card selects its world.
    wait_ms(1300);
    bring_into_view(cards[6]);
    tap(cards[6]);
    EXPECT_NE(controller->status_text().find("Animals"), std::string::npos) << controller->status_text();
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstPuzzleTap, ::testing::Values(eng::Vector2i{390, 844}, eng::Vector2i{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
}  // namespace hub_test
