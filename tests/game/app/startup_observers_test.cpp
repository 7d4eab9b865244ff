// The passive start-up observer and the hand-off forwarder on the headless loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/os/log.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/app/app_contract.h"
#include "game/app/intro_controller.h"
#include "game/app/main_game_controller.h"
#include "tests/support/named_child.h"

using namespace game::app;

namespace {

// Declares the intro signals it may emit.
class FakeIntroEmitter : public eng::Node {
    ENG_CLASS(FakeIntroEmitter, eng::Node)

private:
    // The tests emit these signals by name with a single argument, so each is declared with one
    // parameter.
    static void bind_members(eng::ClassInfo& c) {
        c.signal("dialogue_finished", {"dialogue_key"});
        c.signal("intro_finished", {"source"});
        c.signal("handoff_requested", {"source"});
    }
};

// A commander that records the first start operation it receives.
class FakeCommander : public eng::Node {
    ENG_CLASS(FakeCommander, eng::Node)

public:
    // Operations in the order they arrive. The whole list is compared later, so a start delivered
    // twice would show up as a second entry.
    std::vector<std::string> calls;

private:
    static void bind_members(eng::ClassInfo& c) {
        // The node handed over is accepted but not looked at; what counts is which operation was
        // chosen, since start_game is on offer too.
        c.method("begin_from_intro", [](FakeCommander& self, eng::Node*) { self.calls.push_back("begin_from_intro"); });
        c.method("start_game", [](FakeCommander& self) { self.calls.push_back("start_game"); });
        c.method("pause_game", [](FakeCommander& self) { self.calls.push_back("pause_game"); });
    }
};

// Matches a whole printed line, not a part of one. The lines are held in a local so that both
// iterators come from the same list.
bool has_line(const eng::log::Capture& capture, const std::string& line) {
    const auto lines = capture.printed();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ObserverTest : public ::testing::Test {
protected:
    // The loop is built over the tree, so the tree has to be declared first; it is then also
    // destroyed after the loop and the capture.
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    // Listening starts with the fixture, before a test body adds its nodes, so lines printed while
    // a node enters the tree are caught.
    eng::log::Capture capture;
    eng::Node* scene = nullptr;

    // Also called by hand in the camera test to build a new scene after the old one was freed, so
    // it must not rely on running only once.
    void SetUp() override {
        scene = new eng::Node();
        scene->set_name("Scene");
        tree.get_root()->add_child(scene);
        tree.set_current_scene(scene);
    }
};

}  // namespace

TEST_F(ObserverTest, SecondObserverIsBlockedAndTheMarkStaysWithTheFirst) {
    auto* first = add_named_child<IntroController>(scene, "First");
    // Held weakly because this observer is expected to be gone after the next frame; a plain
    // pointer could not be asked about that.
    eng::WeakRef<IntroController> second(add_named_child<IntroController>(scene, "Second"));
    // The mark is the owner's path as text. It is read after the second observer was added, so a
    // later arrival that overwrote it would fail here.
    EXPECT_EQ(tree.get_root()->get_meta(IntroController::kBootMark).to_string(), first->get_path());
    EXPECT_TRUE(has_line(capture, "[MainGameController] DUPLICATE BOOT BLOCKED"));
    loop.step();
    EXPECT_FALSE(second);
    // Removing without freeing shows that leaving the tree is enough to release the mark. The
    // detached node then belongs to the test, which frees it below.
    first->get_parent()->remove_child(first);
    EXPECT_FALSE(tree.get_root()->has_meta(IntroController::kBootMark)) << "leaving the tree gives the mark up";
    first->free();
}

TEST_F(ObserverTest, LeavingWhileAnotherOwnsTheMarkLeavesItAlone) {
    auto* observer = add_named_child<IntroController>(scene, "Observer");
    // Replaces the observer's own path with another one. On leaving, the observer has to compare
    // the mark with itself before erasing it, or it would wipe another owner's claim.
    tree.get_root()->set_meta(IntroController::kBootMark, "/root/Elsewhere");
    observer->free();
    EXPECT_EQ(tree.get_root()->get_meta(IntroController::kBootMark), eng::Variant("/root/Elsewhere"));
}

TEST_F(ObserverTest, PagesFoundThroughSecondNamesAndPrepared) {
    auto* holder = add_named_child<eng::Node2D>(scene, "QBK_BG2");
    auto* welcome = add_named_child<eng::Sprite2D>(holder, "BG_Welcome");
    auto* brand = add_named_child<eng::Sprite2D>(holder, "BG_Starlingmoor");
    auto* city = add_named_child<eng::Sprite2D>(holder, "BG_Vancouver");
    auto* not_sprite = add_named_child<eng::Node2D>(holder, "BG_Starling");
    // Position and z-index start away from zero so that the zeros expected below prove a reset and
    // not just defaults.
    brand->set_position({3, 4});
    brand->set_z_index(9);
    // Added after the pages, and no frame is run afterwards: the lookup and the preparation must
    // work without waiting for the loop.
    auto* observer = add_named_child<IntroController>(scene, "Observer");
    EXPECT_EQ(observer->get_page(PageSet::welcome), welcome);
    EXPECT_EQ(observer->get_page(PageSet::starling), brand) << "the 2D node named BG_Starling counts as absent";
    EXPECT_EQ(observer->get_page(PageSet::city), city);
    EXPECT_FALSE(brand->is_visible());
    EXPECT_EQ(brand->get_position(), eng::Vector2(0, 0));
    EXPECT_EQ(brand->get_z_index(), 0);
    EXPECT_TRUE(not_sprite->is_visible()) << "neither prepared nor hidden";
    EXPECT_FALSE(holder->is_visible());
    EXPECT_TRUE(has_line(capture, "bg_starling : true"));
}

TEST_F(ObserverTest, MissingPageHolderWarnsAndDialogueKeyIsLogged) {
    auto* dialogue = add_named_child<FakeIntroEmitter>(scene, "DialogueSystem");
    auto* observer = add_named_child<IntroController>(scene, "Observer");
    // Compares the full list, so an additional warning from the missing pages would fail as well.
    EXPECT_EQ(capture.warnings(), (std::vector<std::string>{"[MainGameController] QBK_BG2 not found"}));
    // No frame runs between adding the observer and this signal, so the connection must already
    // exist when the observer has entered the tree.
    dialogue->emit_signal("dialogue_finished", "intro_talk");
    EXPECT_TRUE(has_line(capture, "[MainGameController] DialogueSystem finished: intro_talk"));
    EXPECT_TRUE(observer->dialogue_finished);
    const auto lines = capture.printed();
    const auto header = std::find(lines.begin(), lines.end(), "=== INTRO DEBUG STATE ===");
    ASSERT_NE(header, lines.end());
    EXPECT_EQ(*(header + 12), "dialogue_system : true");
    EXPECT_EQ(*(header + 18), std::string(24, '-'));
}

TEST_F(ObserverTest, CameraSettingsZoomTheIntroCameraInAndThePageViewOut) {
    for (const bool with_intro_root : {true, false}) {
        SCOPED_TRACE(with_intro_root ? "the intro root's camera child" : "the first camera below the scene");
        // An earlier camera in tree order, switched off; the intro root's own camera wins over it.
        auto* puzzle = add_named_child<eng::Camera2D>(add_named_child<eng::Node2D>(scene, "PuzzleRoot"), "PuzzleCamera");
        puzzle->set_enabled(false);
        // Without an intro root the puzzle camera is the one expected to be picked, even though it
        // is switched off.
        eng::Camera2D* intro_camera = puzzle;
        if (with_intro_root) {
            intro_camera = add_named_child<eng::Camera2D>(add_named_child<eng::Node2D>(scene, "IntroRoot"), "IntroCamera");
            intro_camera->set_enabled(false);
        }
        // Anchor, position and offset are all set to something other than what the intro view
        // expects, so each reset is visible.
        intro_camera->set_anchor_mode(eng::Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
        intro_camera->set_position({40, 30});
        intro_camera->set_offset({5, 5});
        auto* observer = add_named_child<IntroController>(scene, "Observer");
        auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());

        // Called by its contract name, the way a caller without the controller's type would reach
        // it, so the binding is tested along with the effect.
        observer->call(contract::apply_intro_camera);
        EXPECT_TRUE(intro_camera->is_enabled());
        EXPECT_TRUE(intro_camera->is_current());
        EXPECT_EQ(intro_camera->get_anchor_mode(), eng::Camera2D::ANCHOR_MODE_DRAG_CENTER);
        EXPECT_EQ(intro_camera->get_position(), eng::Vector2(0, 0));
        EXPECT_EQ(intro_camera->get_offset(), eng::Vector2(0, 0));
        EXPECT_EQ(intro_camera->get_zoom(), eng::Vector2(1.4, 1.4));
        // The canvas origin sits at the viewport's centre, drawn 1.4 times larger.
        const eng::Vector2 centre = viewport->get_visible_rect().size / 2.0;
        // A point 10 right of the origin is drawn 10 x 1.4 = 14 right of the centre. The
        // comparison is approximate because 1.4 has no exact binary form.
        EXPECT_TRUE(viewport->get_canvas_transform().xform({10, 0}).is_equal_approx(centre + eng::Vector2(14, 0)));
        if (with_intro_root) {
            // The earlier camera must stay off, which shows that it was passed over and not
            // switched on as well.
            EXPECT_FALSE(puzzle->is_enabled());
        }

        // The intro view has just zeroed the offset, so it is moved again to show that the page
        // view does its own reset.
        intro_camera->set_offset({3, 3});
        observer->call(contract::apply_page_camera);
        EXPECT_FALSE(intro_camera->is_enabled());
        EXPECT_EQ(intro_camera->get_offset(), eng::Vector2(0, 0));
        EXPECT_EQ(intro_camera->get_zoom(), eng::Vector2(1, 1));
        EXPECT_EQ(viewport->get_camera_2d(), nullptr);
        EXPECT_EQ(viewport->get_canvas_transform(), eng::Transform2D()) << "the pages are drawn unmoved";
        // Frees the cameras and the observer along with the scene; the pointers of this round must
        // not be used past here.
        scene->free();  // a fresh scene, and so a fresh boot mark, for the next round
        SetUp();
    }
    // The last round left an empty scene behind, so this observer finds no camera at all.
    auto* observer = add_named_child<IntroController>(scene, "Observer");
    observer->call(contract::apply_intro_camera);  // no camera anywhere: nothing happens
    observer->call(contract::apply_page_camera);
}

// ---- hand-off forwarder ----

namespace {

class ForwarderTest : public ObserverTest {
protected:
    // Kept as a plain node for path lookups; the visibility check casts it to a canvas item.
    eng::Node* layer = nullptr;
    FakeIntroEmitter* intro_root = nullptr;
    MainGameController* forwarder = nullptr;

    // Builds the intro under the tree's root, outside the current scene, so the forwarder has to
    // find it by more than its own surroundings. The running clock gives the shutdown something to
    // stop.
    void build_intro() {
        auto* master = add_named_child(tree.get_root(), "qbk_root_master");
        auto* main_game = add_named_child(master, "MainGame");
        auto* ui = add_named_child(main_game, "UILayer");
        layer = add_named_child<eng::Node2D>(ui, "IntroLayer");
        intro_root = add_named_child<FakeIntroEmitter>(layer, "IntroRoot");
        add_named_child<eng::Timer>(layer, "Clock")->start(5.0);
    }

    // Call this last, once the intro and any commander are in place, because the frame run here is
    // the one after which the tests expect the forwarder to be bound.
    void start_forwarder() {
        forwarder = add_named_child<MainGameController>(scene, "MainGameController");
        loop.step();
    }
};

}  // namespace

TEST_F(ForwarderTest, HandOffReachesTheCommanderOnceThenTheIntroIsShutDown) {
    build_intro();
    auto* commander = add_named_child<FakeCommander>(tree.get_root()->get_node_or_null(eng::NodePath("qbk_root_master/MainGame")),
                                         "StarlingmoorGameController");
    start_forwarder();
    ASSERT_TRUE(forwarder->is_bound());
    intro_root->emit_signal("handoff_requested", intro_root);
    // A second ending signal before the frame has run. The commander's list must still hold one
    // start, so the forwarder has to remember that the hand-off was already taken.
    intro_root->emit_signal("intro_finished", intro_root);
    loop.step();
    EXPECT_EQ(commander->calls, (std::vector<std::string>{"begin_from_intro"}));
    EXPECT_TRUE(forwarder->is_intro_shut_down());
    EXPECT_FALSE(dynamic_cast<eng::CanvasItem*>(layer)->is_visible());
    auto* clock = dynamic_cast<eng::Timer*>(layer->get_node_or_null(eng::NodePath("Clock")));
    EXPECT_TRUE(clock->is_stopped());
    // Stopping the timer is not enough; processing below the layer is switched off too.
    EXPECT_EQ(clock->get_process_mode(), eng::Node::ProcessMode::Disabled);

    // Pausing goes to the same commander and must still work after the intro has been shut down.
    forwarder->pause_game_flow();
    loop.step();
    EXPECT_EQ(commander->calls.back(), "pause_game");
}

TEST_F(ForwarderTest, WithoutCommanderOnlyTheShutdownFollows) {
    build_intro();
    add_named_child<eng::Sprite2D>(scene, "BG_Starlingmoor");  // named after the brand world, offers nothing
    start_forwarder();
    // The search goes by name, so the sprite is found although it has no start operation. The
    // start below must cope with that and still shut the intro down.
    EXPECT_NE(forwarder->find_commander(), nullptr);
    forwarder->start_game();
    loop.step();
    EXPECT_TRUE(forwarder->is_intro_shut_down());
}

// The first candidate sits inside the scene, an earlier child of the root; the second is the
// root's last child. A walk from the first child onwards would return the wrong one.
TEST_F(ForwarderTest, CommanderWalkVisitsLastChildrenFirst) {
    add_named_child(scene, "starlingmoorA");
    auto* later = add_named_child(tree.get_root(), "LaterStarlingmoor");
    start_forwarder();
    EXPECT_EQ(forwarder->find_commander(), later);
}
