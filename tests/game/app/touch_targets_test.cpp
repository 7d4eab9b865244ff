// Touch-target polish over a small control tree, the system registry and
// the disabled blocker stub.
#include <gtest/gtest.h>

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/link_button.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_button.h"
#include "game/app/game_setup.h"
#include "game/app/mobile_ux_polish_manager.h"
#include "game/app/starlingmoor_extraction_bridge.h"
#include "game/app/ui_blocker_killer.h"
#include "tests/support/named_child.h"

using namespace game::app;

namespace {

// A registered system with one operation.
class Doubler : public eng::Node {
    // Counts the calls that really arrive, which lets the test tell a refused call from one that
    // merely returned nothing.
    ENG_CLASS(Doubler, eng::Node)
    int calls = 0;
    int double_it(int x) {
        ++calls;
        return 2 * x;
    }

private:
    static void bind_members(eng::ClassInfo& c) { c.method("double_it", &Doubler::double_it, {"x"}); }
};

class TouchTargetsTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::Panel* home = nullptr;
    MobileUXPolishManager* polish = nullptr;

    // The clock is faked before the manager exists, so its interval is measured on time that moves
    // only when a test advances it.
    void SetUp() override {
        eng::clock::use_fake_clock(true);
        home = add_named_child<eng::Panel>(tree.get_root(), "Home");
        polish = add_named_child<MobileUXPolishManager>(tree.get_root(), "MobileUXPolishManager");
        polish->debug_prints = false;
    }
    void TearDown() override { eng::clock::use_fake_clock(false); }
};

}  // namespace

TEST_F(TouchTargetsTest, EveryButtonGetsTheTouchSizeNoFocusAndActsOnPress) {
    auto* start = add_named_child<eng::Button>(home, "Start");
    // Larger than the touch size in both directions. It still ends at 96 x 64, so the pass
    // replaces the minimum and does not just raise it.
    start->set_custom_minimum_size({520, 120});
    auto* row = add_named_child<eng::Panel>(home, "Row");
    auto* check = add_named_child<eng::CheckBox>(row, "Check");
    auto* option = add_named_child<eng::OptionButton>(row, "Option");
    auto* picture = add_named_child<eng::TextureButton>(row, "Picture");
    auto* link = add_named_child<eng::LinkButton>(row, "Link");

    // Counts Start, Check and Option. The picture and link buttons are neither counted nor
    // changed, as the release mode checked at the end shows.
    EXPECT_EQ(polish->apply_to_tree(home, {1280, 720}), 3);
    // The casts give the list a single element type; check boxes and option buttons are treated as
    // buttons here.
    for (eng::Button* button : {start, static_cast<eng::Button*>(check), static_cast<eng::Button*>(option)}) {
        EXPECT_EQ(button->get_custom_minimum_size(), eng::Vector2(96, 64)) << button->get_name();
        // The actual size follows at once, without a frame being run.
        EXPECT_EQ(button->get_size(), eng::Vector2(96, 64)) << button->get_name();
        EXPECT_EQ(button->get_focus_mode(), eng::Control::FOCUS_NONE) << button->get_name();
        EXPECT_EQ(button->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_PRESS) << button->get_name();
        EXPECT_EQ(button->get_default_cursor_shape(), eng::Control::CURSOR_POINTING_HAND) << button->get_name();
    }
    EXPECT_EQ(picture->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_RELEASE);
    EXPECT_EQ(link->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_RELEASE);
}

TEST_F(TouchTargetsTest, RepeatsWithinTheIntervalAreSkippedUnlessTheRootChanged) {
    add_named_child<eng::Button>(home, "Start");
    auto* row = add_named_child<eng::Panel>(home, "Row");
    EXPECT_EQ(polish->apply_to_tree(home, {1280, 720}), 1);

    auto* deep = add_named_child<eng::Button>(row, "Deep");  // deeper: the signature does not see it
    // Same size, same direct children and no time passed, so the whole pass is skipped and the new
    // button keeps its defaults.
    EXPECT_EQ(polish->apply_to_tree(home, {1280, 720}), 0);
    EXPECT_EQ(deep->get_action_mode(), eng::BaseButton::ACTION_MODE_BUTTON_RELEASE);

    // The changed size forces a pass although the interval is still running, and now the deep
    // button is reached too: Start and Deep make 2.
    EXPECT_EQ(polish->apply_to_tree(home, {1100, 800}), 2);  // another size (and no longer mobile)
    add_named_child<eng::Button>(home, "Direct");
    EXPECT_EQ(polish->apply_to_tree(home, {1100, 800}), 3);  // one more direct child
    EXPECT_EQ(polish->apply_to_tree(home, {1100, 800}), 0);
    // 60.001 seconds, just over a minute.
    eng::clock::advance_usec(60'001'000);
    EXPECT_EQ(polish->apply_to_tree(home, {1100, 800}), 3);  // the interval is over
    // The clock has not moved since the last pass, so without this the next call would return 0.
    polish->force_reapply_next_time();
    EXPECT_EQ(polish->apply_to_tree(home, {1100, 800}), 3);
    // A null root is accepted and counts as nothing done.
    EXPECT_EQ(polish->apply_to_tree(nullptr, {1100, 800}), 0);
}

TEST(ExtractionBridge, KeysAreTrimmedAndLowerCasedAndCallsAreGuarded) {
    eng::SceneTree tree;
    auto* bridge = add_named_child<StarlingmoorExtractionBridge>(tree.get_root(), "Bridge");
    bridge->debug_prints = false;
    auto* audio = add_named_child<Doubler>(tree.get_root(), "AudioNode");
    // Stored under the trimmed, lower-cased key "audio", which is why the differently written
    // lookups below all meet the same entry.
    bridge->register_system("  Audio ", audio);
    bridge->register_system("   ", audio);
    bridge->register_system("none", nullptr);
    EXPECT_TRUE(bridge->has_system("AUDIO"));
    EXPECT_FALSE(bridge->has_system("none"));
    EXPECT_EQ(bridge->get_system("audio"), audio);

    // The arguments travel as an array and the result comes back through the bridge: 2 x 21 = 42.
    EXPECT_EQ(bridge->call_system(" AUDIO", "double_it", eng::Array{21}), eng::Variant(42));
    EXPECT_TRUE(bridge->call_system("audio", "no_such_operation").is_nil());
    EXPECT_TRUE(bridge->call_system("missing", "double_it", eng::Array{1}).is_nil());
    // Of the three calls so far only the first reached the node; the unknown operation and the
    // unknown key each gave nil instead.
    EXPECT_EQ(audio->calls, 1);

    audio->free();
    EXPECT_TRUE(bridge->has_system("audio"));  // registered, though its node is gone
    // The bridge must notice that the node was freed. Handing out the old pointer would let
    // callers use a dead object.
    EXPECT_EQ(bridge->get_system("audio"), nullptr);
    EXPECT_TRUE(bridge->call_system("audio", "double_it", eng::Array{1}).is_nil());
}

TEST(UIBlockerKillerStub, SaysItIsDisabled) {
    eng::SceneTree tree;
    // Set up before the node is added, because the line is printed without a frame being run.
    eng::log::Capture capture;
    add_named_child<UIBlockerKiller>(tree.get_root(), "Killer");
    EXPECT_TRUE(capture.contains("UIBlockerKiller: disabled."));
}

TEST(PackagedComponents, TheHomeControllerFindsThemByTheirPaths) {
    // The paths are resolved through the class registry, so the classes have to be registered
    // before the first lookup.
    game::app::register_app_classes();
    // Pairs of lookup path and expected class. The class name is the last part of the path, with
    // or without folders in front.
    const std::pair<const char*, const char*> rows[] = {
        {"runtime/mobile/MobileRuntimeOptimizer", "MobileRuntimeOptimizer"},
        {"scripts/MobileUXPolishManager", "MobileUXPolishManager"},
        {"scripts/StarlingmoorExtractionBridge", "StarlingmoorExtractionBridge"},
        {"scripts/UIBlockerKiller", "UIBlockerKiller"},
        {"DailyLoopManager", "DailyLoopManager"},
        {"QBKGameKernel", "QBKGameKernel"},
        {"QBKHudBridge", "QBKHudBridge"},
    };
    for (const auto& [path, class_name] : rows) {
        eng::Node* node = eng::class_registry::create_node(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->get_class(), class_name);
        // The node was never added to a tree, so no parent will free it.
        node->free();
    }
}
