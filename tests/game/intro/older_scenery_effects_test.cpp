/*
 * Plays effect presets and bundles through an FXController on a small picture of named 2D figures,
 * then checks the figures' visibility, scale, position and rotation. The fixture builds the
 * picture first and adds the controller last, so the figures exist when it enters the tree.
 * Started and finished signals both arrive during the play call, whereas the movement itself needs
 * frames from the loop. Tests therefore check signals at once and the figures' end state after
 * stepping.
 */
#include <gtest/gtest.h>

#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/intro/older_scenery_effects.h"
#include "tests/support/signal_log.h"

namespace game::intro {
namespace {

class SceneryEffects : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    SignalLog signals;
    FXController* fx = nullptr;
    // Plain pointers for lookup by node name; the nodes hang in the tree, so an entry is stale
    // once its figure has been freed.
    std::map<std::string, eng::Node2D*> figures;

    eng::Node2D* add_figure(eng::Node* parent, const std::string& name) {
        auto* figure = new eng::Node2D();
        figure->set_name(name);
        parent->add_child(figure);
        return figure;
    }

    void SetUp() override {
        auto* picture = new eng::Node();
        picture->set_name("IntroPicture");
        tree.get_root()->add_child(picture);
        // The decoy is the picture's first child, so a search in tree order meets its plain
        // RobotOverlay before the real one. A lookup by name alone would bind the wrong node.
        auto* decoy = new eng::Node();
        decoy->set_name("Decoy");
        picture->add_child(decoy);
        auto* plain_robot = new eng::Node();  // not a 2D node: passed over
        plain_robot->set_name("RobotOverlay");
        decoy->add_child(plain_robot);
        for (const char* name : {"RobotOverlay", "MobileOverlay", "RocketOverlay", "StarOverlayRoot",
                                 "CoinOverlayRoot", "FerrisWheelOverlay", "WindmillOverlay"}) {
            figures[name] = add_figure(picture, name);
        }
        for (int i = 0; i < 3; ++i) {
            add_figure(figures["StarOverlayRoot"], "Star" + std::to_string(i));
            // Coins start at rotations 0, 0.5 and 1.0, so a turn that set an absolute angle would
            // show up against one that adds to the start.
            add_figure(figures["CoinOverlayRoot"], "Coin" + std::to_string(i))->set_rotation(0.5 * i);
        }
        fx = new FXController();
        fx->debug_prints = false;
        signals.watch(*fx, {contract::fx_started, contract::fx_finished});
        tree.get_root()->add_child(fx);
    }
};

TEST_F(SceneryEffects, BindsTheFirst2DFigureOfEachName) {
    EXPECT_EQ(fx->figure("robot"), figures["RobotOverlay"]);
    EXPECT_EQ(fx->figure("windmill"), figures["WindmillOverlay"]);
    EXPECT_EQ(fx->figure("moon"), nullptr);
    // An unknown figure gives no signals, unlike an unknown preset on a known figure, which still
    // gives both.
    fx->play_fx_preset("moon", "robot_blink_on_off_on");
    EXPECT_TRUE(signals.lines.empty());
}

// Hidden beforehand to show two things: the finished signal does not wait for the blink, and the
// blink ends with the robot shown instead of restoring its earlier hidden state.
TEST_F(SceneryEffects, RobotBlinkFinishesSignalWhileHiddenAndEndsShown) {
    eng::Node2D* robot = figures["RobotOverlay"];
    robot->set_visible(false);
    fx->play_fx_preset("robot", "robot_blink_on_off_on");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"fx_started robot robot_blink_on_off_on",
                                                       "fx_finished robot robot_blink_on_off_on"}));
    EXPECT_FALSE(robot->is_visible());
    loop.advance_seconds(0.2);
    EXPECT_TRUE(robot->is_visible());
    loop.advance_seconds(1.0);
    EXPECT_TRUE(robot->is_visible());
}

TEST_F(SceneryEffects, UnknownPresetSignalsAndMovesNothing) {
    // The robot exists but the preset does not. Whoever waits for fx_finished still gets it,
    // though nothing about the figure changes.
    fx->play_fx_preset("robot", "spin");
    EXPECT_EQ(signals.lines.size(), 2u);
    loop.advance_seconds(0.5);
    EXPECT_TRUE(figures["RobotOverlay"]->is_visible());
    EXPECT_EQ(figures["RobotOverlay"]->get_rotation(), 0.0);
}

// Start values differ from the defaults so that the way back can be told from a reset: the scale
// must return to 2 and the rocket's y to 100.
TEST_F(SceneryEffects, CelebrationRunsAllSevenAndTurnsEndWhereTheyStop) {
    figures["MobileOverlay"]->set_scale({2, 2});
    figures["RocketOverlay"]->set_position({10, 100});
    fx->play_fx_bundle("celebration");
    // A bundle name that is not known plays nothing and sends no signal.
    EXPECT_TRUE(signals.lines.empty());
    fx->play_fx_bundle("celebration_world");
    EXPECT_EQ(signals.named("fx_started").size(), 7u);
    EXPECT_EQ(signals.named("fx_finished")[6], "fx_finished windmill windmill_rotate_loop");
    // The first change is made inside the call, before any frame: scale 2 to 2.3, and y from 100
    // to 75.
    EXPECT_DOUBLE_EQ(figures["MobileOverlay"]->get_scale().x, 2.3);
    EXPECT_DOUBLE_EQ(figures["RocketOverlay"]->get_position().y, 75);
    loop.step_frames(200);
    EXPECT_DOUBLE_EQ(figures["MobileOverlay"]->get_scale().x, 2.0);
    EXPECT_DOUBLE_EQ(figures["RocketOverlay"]->get_position().y, 100);
    // Turning figures are not put back: 200 frames leave the windmill at 6.0 and the wheel at 2.4.
    EXPECT_NEAR(figures["WindmillOverlay"]->get_rotation(), 6.0, 1e-9);
    EXPECT_NEAR(figures["FerrisWheelOverlay"]->get_rotation(), 2.4, 1e-9);
    int k = 0;
    for (eng::Node* coin : figures["CoinOverlayRoot"]->get_children()) {
        // Each coin gains 15.0 on top of its own start, giving 15.0, 15.5 and 16.0. This relies on
        // the children being listed in the order they were added. The cast holds because
        // add_figure made every child a Node2D.
        EXPECT_NEAR(static_cast<eng::Node2D*>(coin)->get_rotation(), 0.5 * k++ + 15.0, 1e-9);
    }
    for (eng::Node* star : figures["StarOverlayRoot"]->get_children()) {
        EXPECT_TRUE(static_cast<eng::Node2D*>(star)->is_visible());
    }
}

// The rocket goes away while its effect is under way. Stepping on must not touch the freed node,
// and the lookup has to answer null instead of a dangling pointer.
TEST_F(SceneryEffects, FreeingAFigureEndsItsEffect) {
    fx->play_fx_preset("rocket", "rocket_light_move_short");
    figures["RocketOverlay"]->queue_free();
    loop.step_frames(60);
    EXPECT_EQ(fx->figure("rocket"), nullptr);
}

}  // namespace
}  // namespace game::intro

namespace game::intro {
namespace {

TEST_F(SceneryEffects, StaysInsideItsOwnScene) {
    auto* scene = new eng::Node();
    scene->set_name("OtherIntroScene");
    tree.get_root()->add_child(scene);
    // The current scene is set and its robot added before the second controller enters, since its
    // search is expected to stay within that scene. The fixture's picture hangs beside it under
    // the root.
    tree.set_current_scene(scene);
    auto* own_robot = new eng::Node2D();
    own_robot->set_name("RobotOverlay");
    scene->add_child(own_robot);
    auto* scoped = new FXController();
    scoped->debug_prints = false;
    scene->add_child(scoped);
    EXPECT_EQ(scoped->figure("robot"), own_robot);
    EXPECT_EQ(scoped->figure("windmill"), nullptr);  // the other picture's windmill is not its own
}

}  // namespace
}  // namespace game::intro
