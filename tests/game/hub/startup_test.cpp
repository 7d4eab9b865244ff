// The controller's start-up driven from the launcher's hand-off: inert
// before it, the fixed order of the initialisation, the hub one frame after
// the first page, and the screens built one per frame.
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

using Startup = HubFixture;

TEST_F(Startup, NothingIsBuiltBeforeTheHandOffAndTheHubShowsOneFrameAfterTheFirstPage) {
    ASSERT_TRUE(game::app::create_game(tree));
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    game::intro::skip_intro(launcher->intro_instance());
    loop.step();
    controller = launcher->runtime_instance()->get_node_as<Controller>("MainGame/StarlingmoorRoot");
    ASSERT_TRUE(controller);
    // Inert: hidden, no overlay, connected to the intro's hand-off source.
    EXPECT_FALSE(controller->is_visible());
    EXPECT_EQ(controller->runtime_root(), nullptr);
    EXPECT_EQ(controller->get_node_or_null("StarlingmoorRuntimeLayer"), nullptr);
    EXPECT_TRUE(capture.contains("[Starlingmoor] COLD BOOT INERT AAA -> waiting for Intro handoff; zero "
                                 "Home/Dictionary/Profile/Server/Puzzle construction"));
    EXPECT_TRUE(capture.contains("[Starlingmoor] intro handoff sources connected = 1"));
    EXPECT_EQ(controller->intro_sources().size(), 1u);

    loop.step();  // the hand-off frame: overlay built, hub still held back
    ASSERT_NE(controller->home_hub_panel(), nullptr);
    EXPECT_TRUE(controller->runtime_root()->is_visible());
    EXPECT_FALSE(controller->home_hub_panel()->is_visible());
    EXPECT_FALSE(controller->live_puzzle_host()->is_visible());
    // The daily loop greets the player, "Pim" until the account form names them.
    EXPECT_EQ(controller->status_text(), "Welcome back Pim 🌱  |  🔥 Day 1");
    EXPECT_TRUE(controller->boot_complete());
    EXPECT_TRUE(controller->is_processing());

    loop.step();  // one frame later the hub is open
    EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    EXPECT_EQ(controller->status_text(), "Home");
    // The hub answers in that frame: PUZZLE opens the setup.
    EXPECT_FALSE(controller->home_buttons().front()->is_disabled());

    const std::vector<std::string> in_order{
        "[Starlingmoor] handoff received from /root/QBKLauncher/IntroContainer/qbk_intro_standalone",
        "[Starlingmoor] POST-INTRO BOOT START AAA",
        "[Starlingmoor] POST-INTRO BOOT COMPLETE AAA -> ms=",
        "[Starlingmoor] commander ready after Intro",
        "[Starlingmoor] HOME FIRST PAGE AAA -> Home Hub is the first visible page",
        "[Starlingmoor] HOME HUB OPENED AAA -> clean single full-page home commander",
    };
    int previous = -1;
    for (const std::string& line : in_order) {
        const int at = line_index(line);
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    EXPECT_FALSE(controller->deferred_boot_complete());
}

TEST_F(Startup, TheStagedConstructionLeavesTheRevealFrameAloneAndBuildsOneScreenAFrame) {
    start_until_handoff();
    EXPECT_EQ(controller->puzzle_select_panel(), nullptr);
    loop.step();  // the hub's reveal has its frame to itself
    EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
    EXPECT_EQ(controller->puzzle_select_panel(), nullptr);
    // Closing a drawer on the way does not build one.
    EXPECT_EQ(controller->find_child("DictionaryVisualPanel", false), nullptr);
    loop.step();  // then the setup panel, built hidden, the hub's status line kept
    ASSERT_NE(controller->puzzle_select_panel(), nullptr);
    EXPECT_FALSE(controller->puzzle_select_panel()->is_visible());
    EXPECT_EQ(controller->status_text(), "Home");
    int frames = 0;
    while (!controller->deferred_boot_complete() && frames < 30) {
        // The generator's warm-up waits for the screens.
        EXPECT_EQ(count_lines("PRESTART RESOURCE WARMUP AAA"), 0) << frames;
        loop.step();
        ++frames;
    }
    // Seven more screens (the drawer with the dictionary's), then the
    // companions (all in one frame on the test clock), their polish a frame
    // later, and the four passes over every screen a frame each.
    EXPECT_EQ(frames, 13);
    EXPECT_NE(controller->find_child("DictionaryVisualPanel", false), nullptr);
    EXPECT_EQ(count_lines("[Starlingmoor] POST-HOME DEFERRED BOOT COMPLETE AAA"), 1);
    loop.step_frames(40);
    EXPECT_GE(count_lines("PRESTART RESOURCE WARMUP AAA"), 1);
}

TEST_F(Startup, ASecondHandOffIsIgnoredAndTheHubIsBuiltOnce) {
    start_on_hub();
    eng::Control* hub = controller->home_hub_panel();
    controller->_on_intro_handoff_requested(nullptr);
    loop.step_frames(3);
    EXPECT_EQ(count_lines("[Starlingmoor] handoff received from"), 1);
    EXPECT_EQ(count_lines("[Starlingmoor] POST-INTRO BOOT START AAA"), 1);
    EXPECT_EQ(controller->home_hub_panel(), hub);
    EXPECT_EQ(controller->runtime_root()->find_children("QuillbrookHomeHubAAA").size(), 1u);
}

TEST_F(Startup, ANewPlayersHudShowsTheStarterWalletAndFollowsUpdates) {
    start_on_hub();
    // The economy strip shows the HUD values: a new player's five starter dollars.
    auto* economy = dynamic_cast<eng::Label*>(
        controller->home_hub_panel()->find_child("QuillbrookHomeEconomyStripAAA")->get_child(0));
    ASSERT_NE(economy, nullptr);
    EXPECT_EQ(economy->get_text(), "Wallet: $5.00   •   Bank: $0.00   •   Score: 0   •   Progress: 0%");
    EXPECT_EQ(controller->hud_value("wallet"), "$5.00");
    controller->update_hud("7", "$5.00", "$1.25", "40%");
    EXPECT_EQ(economy->get_text(), "Wallet: $5.00   •   Bank: $1.25   •   Score: 7   •   Progress: 40%");
    // A value that changes keeps the strip's look as it was, drawn once: the
    // wide strip is not painted afresh for every new value.
    loop.step();
    const auto strip_look = [&] { return controller->hud_strip()->get_theme_stylebox("panel"); };
    const auto look = strip_look();
    ASSERT_NE(look, nullptr);
    const std::uint64_t generation = look->get_generation();
    controller->update_hud("8", "$5.00", "$1.25", "45%");
    loop.step();
    EXPECT_EQ(strip_look(), look);
    EXPECT_EQ(look->get_generation(), generation);
}

TEST_F(Startup, TheHudCaptionKeepsItsNameOnACompactScreen) {
    start_on_hub();
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    ASSERT_NE(viewport, nullptr);
    auto* strip = controller->hud_strip();
    auto caption = [&] { return dynamic_cast<eng::Label*>(strip->get_child(0)->get_child(0)->get_child(0)); };
    for (const eng::Vector2i size : {eng::Vector2i(1280, 760), eng::Vector2i(1280, 761), eng::Vector2i(390, 844)}) {
        viewport->set_size(size);
        loop.step();
        controller->_qbk_finalize_stage2_asset_hud_aaa();
        EXPECT_EQ(caption()->get_text(), "ASSET POINTS") << size.y;
        // Over the hub the pass leaves the strip hidden: it belongs to a puzzle in play.
        EXPECT_FALSE(strip->is_visible());
    }
}

}  // namespace
}  // namespace hub_test
