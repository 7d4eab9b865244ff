// The launcher driven through the headless loop: the intro, the hand-off's
// three frame waits, the promotion, and every failure of the runtime build.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/app/event_bus.h"
#include "game/app/game_setup.h"
#include "game/app/global_services.h"
#include "game/app/qbk_game_kernel.h"
#include "game/app/qbk_launcher.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_skip.h"

using game::hub::StarlingmoorGameController;
using game::intro::IntroPieceLayer;
using game::app::QBKLauncher;

namespace {

// The prefix ends in a slash, so a test gets a full path by adding a bare file name.
const std::string kFixtures = "res://tests/game/app/fixtures/";
// The path is that of the intro's root. The two-source test relies on this, since there the signal
// comes from a node further down.
const std::string kHandoffFromIntro =
    "[Starlingmoor] handoff received from /root/QBKLauncher/IntroContainer/qbk_intro_standalone";

// Counts lines, not occurrences: a line that holds the fragment twice adds one. Tests use it where
// a message must appear exactly once, which a plain contains() could not show.
int count_lines(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

// Lists direct children only, in child order, so comparing the result with a vector checks order
// and the absence of extra nodes in one step.
std::vector<std::string> child_names(const eng::Node* node) {
    std::vector<std::string> names;
    for (const eng::Node* child : node->get_children()) names.push_back(child->get_name());
    return names;
}

class LauncherTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the capture outlives the tree and the loop that
    // refers to it. Keep the loop declared after the tree, because it is built from that tree.
    eng::log::Capture capture;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    // A weak reference, because promotion frees the launcher during a test. It then tests false,
    // where a raw pointer would dangle.
    eng::WeakRef<QBKLauncher> launcher;

    // Runs before each test, so registration is repeated within one process. It has to come before
    // a scene is loaded and its node is cast to QBKLauncher.
    void SetUp() override { game::app::register_app_classes(); }

    // The packaged launcher scene with other intro and runtime scenes.
    void start(const std::string& intro, const std::string& runtime) {
        // The services go in before the launcher, so they are already in the tree when the
        // launcher enters it.
        game::app::install_global_services(tree);
        auto* node = dynamic_cast<QBKLauncher*>(eng::load_scene(game::app::kLauncherScenePath)->instantiate());
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(node, nullptr);
        // The paths must be set before add_child: the intro is opened as the launcher enters the
        // tree, and the tests look at it right after start() without a frame step.
        node->set_scene_paths(intro, runtime);
        launcher = node;
        tree.get_root()->add_child(node);
        // The launcher is made the current scene by hand, so a test can tell from
        // get_current_scene() whether promotion has replaced it.
        tree.set_current_scene(node);
    }

    // Both container lookups go through the launcher, so call them only while it is alive, that
    // is, before the third frame wait has ended.
    eng::Node* runtime_container() const { return launcher->get_node_or_null("RuntimeContainer"); }
    eng::Node* intro_container() const { return launcher->get_node_or_null("IntroContainer"); }
    // The real game as it starts, and the intro player it shows first.
    IntroPieceLayer* create_real_game() {
        // Failure comes back as a null pointer rather than an assertion, so callers check the
        // result with ASSERT_NE before using it.
        if (!game::app::create_game(tree)) return nullptr;
        launcher = dynamic_cast<QBKLauncher*>(tree.get_current_scene());
        return launcher ? launcher->intro_instance()->get_node_as<IntroPieceLayer>("PieceLayer") : nullptr;
    }

    // Starts at zero for each test, because gtest builds a new fixture object every time. The
    // signal handler reaches it through the captured this pointer.
    int handoff_requests = 0;
    void count_handoff_requests(IntroPieceLayer* intro) {
        intro->connect(game::intro::contract::intro_handoff_requested,
                       eng::Callable::from(nullptr, [this] { ++handoff_requests; }));
    }

    StarlingmoorGameController* controller() const {
        // Looks below the root first, where a promoted runtime sits, and asks the launcher only if
        // nothing is there. That keeps it usable on both sides of the promotion; it gives null
        // while no runtime exists.
        eng::Node* runtime = tree.get_root()->get_node_or_null("qbk_root_master");
        if (runtime == nullptr && launcher) runtime = launcher->runtime_instance();
        return runtime ? runtime->get_node_as<StarlingmoorGameController>("MainGame/StarlingmoorRoot") : nullptr;
    }
};

}  // namespace

TEST_F(LauncherTest, AHandOffWaitsThreeFramesThenPromotesTheRuntime) {
    ASSERT_TRUE(game::app::create_game(tree));
    launcher = dynamic_cast<QBKLauncher*>(tree.get_current_scene());
    ASSERT_TRUE(launcher);
    eng::Node* intro = launcher->intro_instance();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->get_parent(), intro_container());
    EXPECT_TRUE(capture.contains("[QBKLauncher] Standalone Intro ready. Handoff sources connected = 1"));

    // Acceptance happens inside the signal call: the guard is set before any frame has run, while
    // the runtime is still unbuilt. The checks below pin both halves of that.
    ASSERT_NE(game::intro::skip_intro(intro), nullptr);
    EXPECT_TRUE(launcher->is_handoff_started());
    EXPECT_TRUE(capture.contains(
        "[QBKLauncher] Intro handoff accepted from /root/QBKLauncher/IntroContainer/qbk_intro_standalone"));
    EXPECT_EQ(launcher->runtime_instance(), nullptr);

    loop.step();  // wait 1 over: the runtime is built below RuntimeContainer
    eng::Node* runtime = launcher->runtime_instance();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->get_parent(), runtime_container());
    EXPECT_NE(runtime->get_node_or_null("Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard"), nullptr);
    // The runtime scene carries the game kernel, which boots on the global event bus.
    auto* kernel = runtime->get_node_as<game::app::QBKGameKernel>("Boot/GameKernel");
    ASSERT_NE(kernel, nullptr);
    EXPECT_TRUE(kernel->is_boot_ok());
    auto* bus = dynamic_cast<game::app::EventBus*>(tree.get_global("EventBus"));
    ASSERT_NE(bus, nullptr);
    // An ASSERT, because the next line reads element 0. The size of exactly one also shows that
    // booting published nothing else to the log.
    ASSERT_EQ(bus->get_debug_log().size(), 1u);
    const eng::Dictionary boot_record = bus->get_debug_log()[0].as_dictionary();
    EXPECT_EQ(boot_record.get("event"), eng::Variant("KERNEL_BOOT_COMPLETED"));
    EXPECT_EQ(boot_record.get("payload").as_dictionary().get("locale"), eng::Variant("en"));
    ASSERT_NE(controller(), nullptr);
    // The controller exists one frame before it hears of the hand-off, so the build and the
    // notification are separate steps.
    EXPECT_FALSE(controller()->handoff_seen());

    loop.step();  // wait 2 over: the controller has the intro's root
    EXPECT_TRUE(controller()->handoff_seen());
    EXPECT_TRUE(capture.contains(kHandoffFromIntro));
    ASSERT_NE(controller()->runtime_root(), nullptr);
    EXPECT_TRUE(controller()->runtime_root()->is_visible());
    // The runtime is already visible here but still sits in its container. Showing it comes one
    // frame before promotion.
    EXPECT_FALSE(launcher->is_runtime_promoted());
    EXPECT_EQ(runtime->get_parent(), runtime_container());

    loop.step();  // wait 3 over: promoted, and the launcher with the intro freed at the frame's end
    // The launcher is checked through its weak reference. The intro is a raw pointer that is now
    // stale, so it is only handed to is_instance_valid and must not be dereferenced.
    EXPECT_FALSE(launcher);
    EXPECT_FALSE(eng::is_instance_valid(intro));
    EXPECT_EQ(tree.get_current_scene(), runtime);
    // The global services, the music holder and the runtime owners' holder
    // the hand-off made, then the runtime.
    std::vector<std::string> expected_root;
    // The service names come from the table itself, so a new service does not break this test. The
    // three names after them are fixed, and their order under the root matters to the comparison.
    for (const auto& entry : game::app::global_service_table()) expected_root.push_back(entry.name);
    expected_root.push_back("QuillbrookPersistentAudioRoot");
    expected_root.push_back("QBK_RuntimeOwners_AAA");
    expected_root.push_back("qbk_root_master");
    EXPECT_EQ(child_names(tree.get_root()), expected_root);
    EXPECT_TRUE(capture.contains("[QBKLauncher] Runtime promoted to current scene. Launcher release requested."));

    // Further frames must repeat nothing. Moving the runtime from its container to the root must
    // not run the skeleton walk or the hand-off a second time.
    loop.step_frames(5);
    EXPECT_EQ(count_lines(capture.printed(), "[Starlingmoor] handoff received from"), 1);
    EXPECT_EQ(count_lines(capture.printed(), "[QBKRoot] Squirrel architecture verified/created."), 1);
    EXPECT_TRUE(capture.errors().empty());
}

TEST_F(LauncherTest, TheIntroHandsOverOnceByItselfAtTheEndOfItsSequence) {
    IntroPieceLayer* intro = create_real_game();
    ASSERT_NE(intro, nullptr);
    count_handoff_requests(intro);

    // The time checks start only when the intro is running, so start-up frames do not count
    // towards the 25 seconds.
    ASSERT_TRUE(loop.run_until([&] { return intro->is_running(); }, 1.0));
    loop.advance_seconds(25.0);
    EXPECT_EQ(handoff_requests, 0);
    // Up to 40 more seconds are allowed after the 25 that must stay silent. The condition also
    // holds once the launcher has been freed, because the weak reference then gives null while the
    // current scene is the runtime.
    EXPECT_TRUE(loop.run_until([&] { return tree.get_current_scene() != launcher.get(); }, 40.0));
    EXPECT_EQ(handoff_requests, 1);
    EXPECT_EQ(tree.get_current_scene()->get_name(), "qbk_root_master");
    EXPECT_TRUE(capture.contains("IntroPieceLayer: INSTANT HOME HANDOFF REQUEST AAA -> reason=auto_after_intro"));
}

TEST_F(LauncherTest, ASkipAfterTheHandOffEmitsNothingMore) {
    IntroPieceLayer* intro = create_real_game();
    ASSERT_NE(intro, nullptr);
    count_handoff_requests(intro);
    game::intro::skip_intro(launcher->intro_instance());
    // Calls the button's handler directly, once in the same frame as the skip and once a frame
    // later. The intro is still alive both times, as it is freed only after the third wait.
    intro->_qbk_on_skip_ad_button_pressed_aaa();
    loop.step();
    intro->_qbk_on_skip_ad_button_pressed_aaa();
    EXPECT_EQ(handoff_requests, 1);
    EXPECT_FALSE(intro->is_processing_input());
}

TEST_F(LauncherTest, AClickOnSkipAdEndsTheIntro) {
    IntroPieceLayer* intro = create_real_game();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(loop.run_until([&] { return intro->skip_ad_button() != nullptr; }, 2.0));
    loop.step();
    eng::Button* button = intro->skip_ad_button();
    // The middle of the button is its corner plus half its size: a button at (100, 40) sized 80 by
    // 20 is clicked at (140, 50).
    const eng::Vector2 centre = button->get_global_rect().position + button->get_global_rect().size * 0.5;
    // Press and release go to the same point, so together they make a click on the button.
    tree.push_input(eng::InputEventMouseButton::make(centre, eng::MouseButton::Left, true));
    tree.push_input(eng::InputEventMouseButton::make(centre, eng::MouseButton::Left, false));
    loop.step();
    EXPECT_FALSE(launcher->is_handoff_started());  // the press animation runs first
    // The limit of 0.3 seconds bounds the press animation. If the hand-off came later than that,
    // the test would stop here.
    ASSERT_TRUE(loop.run_until([&] { return launcher->is_handoff_started(); }, 0.3));
    EXPECT_TRUE(capture.contains("reason=skip_ad_button"));
    // The hand-off needs three frames after acceptance; the fourth is slack.
    loop.step_frames(4);
    EXPECT_EQ(tree.get_current_scene()->get_name(), "qbk_root_master");
}

TEST_F(LauncherTest, EverySourceIsConnectedAndOnlyTheFirstEmissionCounts) {
    start(kFixtures + "intro_two_sources.json", QBKLauncher::RUNTIME_SCENE_PATH);
    EXPECT_TRUE(capture.contains("[QBKLauncher] Standalone Intro ready. Handoff sources connected = 2"));
    eng::Node* intro = launcher->intro_instance();
    eng::Node* deep_source = intro->get_node_or_null("Deep/Deeper/SecondSource");
    ASSERT_NE(deep_source, nullptr);
    // Walking again finds nothing new to connect.
    EXPECT_EQ(launcher->_connect_handoff_signals_recursive(intro), 0);

    // Both sources emit before any frame runs, so only a guard set within the first emission can
    // reject the second. The deeper source goes first, which makes the emitter's path differ from
    // that of the intro's root.
    deep_source->emit_signal(game::intro::contract::intro_handoff_requested);
    intro->get_node_or_null("FirstSource")->emit_signal(game::intro::contract::intro_handoff_requested);
    // Two frames cover the build and the notification. The runtime is still in its container, so
    // controller() finds it through the launcher.
    loop.step_frames(2);
    EXPECT_EQ(count_lines(capture.printed(), "Intro handoff accepted from"), 1);
    EXPECT_TRUE(capture.contains("accepted from /root/QBKLauncher/IntroContainer/qbk_intro_standalone/Deep/Deeper/"
                                 "SecondSource"));
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(count_lines(capture.printed(), "[Starlingmoor] handoff received from"), 1);
    EXPECT_TRUE(capture.contains(kHandoffFromIntro));  // the intro's root, not the emitter
    loop.step();
    EXPECT_EQ(tree.get_current_scene(), tree.get_root()->get_node_or_null("qbk_root_master"));
}

TEST_F(LauncherTest, AnIntroThatCannotHandOverIsReported) {
    struct Case {
        std::string intro;
        std::string message;
        // Zero when nothing could be loaded, one when the intro was instantiated but holds no
        // source: such an intro stays in its container.
        int intro_children;
    };
    const Case cases[] = {
        {kFixtures + "no_such_intro.json",
         "[QBKLauncher] Intro scene could not be loaded: " + kFixtures + "no_such_intro.json", 0},
        {kFixtures + "intro_no_source.json",
         "[QBKLauncher] No intro_handoff_requested signal source was found in the standalone Intro scene.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intro);
        // Captured lines pile up across cases, so without this the count of one below would
        // include those from earlier cases.
        capture.clear();
        start(c.intro, QBKLauncher::RUNTIME_SCENE_PATH);
        EXPECT_EQ(count_lines(capture.errors(), c.message), 1);
        EXPECT_EQ(intro_container()->get_child_count(), c.intro_children);
        // Three frames are the full length of a hand-off, enough for a runtime to appear if one
        // had been started by mistake.
        loop.step_frames(3);
        EXPECT_EQ(launcher->runtime_instance(), nullptr);
        // The tree is shared by the cases, so the old launcher has to be gone before start() adds
        // the next one.
        launcher->free();
    }
}

TEST_F(LauncherTest, EveryRuntimeFailureIsReportedAndReopensTheGuard) {
    // A registered component that can no longer be made.
    eng::class_registry::register_factory("VanishingNode", &eng::Node::static_class_info(), [] {
        // The cast gives the lambda the return type eng::Object*. A bare nullptr would make it
        // std::nullptr_t.
        return static_cast<eng::Object*>(nullptr);
    });
    struct Case {
        std::string runtime;
        std::string message;
    };
    // The cases follow the stages of the build: file present, scene loaded, instance made,
    // controller found, method exposed. Each one gets past the stages before it and fails at its
    // own.
    const Case cases[] = {
        {kFixtures + "runtime_missing.json", "[QBKLauncher] Runtime file is missing: " + kFixtures + "runtime_missing.json"},
        {kFixtures + "runtime_malformed.json",
         "[QBKLauncher] Runtime scene could not be loaded: " + kFixtures + "runtime_malformed.json"},
        {kFixtures + "runtime_null_instance.json", "[QBKLauncher] Runtime scene instantiation failed."},
        {kFixtures + "runtime_no_controller.json",
         "[QBKLauncher] Runtime controller was not found at: MainGame/StarlingmoorRoot"},
        {kFixtures + "runtime_plain_controller.json",
         "[QBKLauncher] Starlingmoor controller does not expose the expected Intro handoff method."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime);
        capture.clear();
        start(kFixtures + "intro_waiting.json", c.runtime);
        eng::Node* intro = launcher->intro_instance();
        ASSERT_NE(intro, nullptr);
        // The second attempt is what proves the guard reopened. A launcher still holding it would
        // ignore the emission, and the error count would stay at one instead of reaching two.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            intro->emit_signal(game::intro::contract::intro_handoff_requested);
            loop.step_frames(3);
            EXPECT_EQ(count_lines(capture.errors(), c.message), attempt);
            EXPECT_FALSE(launcher->is_handoff_started());
            EXPECT_EQ(launcher->runtime_instance(), nullptr);
            EXPECT_EQ(runtime_container()->get_child_count(), 0);  // a built runtime is freed again
            EXPECT_EQ(intro->get_parent(), intro_container());     // the intro stays on screen
            EXPECT_FALSE(launcher->is_runtime_promoted());
            EXPECT_EQ(tree.get_current_scene(), launcher.get());
        }
        // Both emissions were accepted, so the second error comes from a fresh attempt and not
        // from a late report of the first.
        EXPECT_EQ(count_lines(capture.printed(), "Intro handoff accepted from"), 2);
        launcher->free();
    }
}

TEST_F(LauncherTest, TheIntroTimeWarmUpRunsAFewSizesAFrameAndYieldsToTheHandOff) {
    using game::app::IntroTimeWarmup;
    // Adds up the ranges at compile time, both ends included: a range from 10 to 12 gives 12 - 10
    // + 1 = 3 sizes. The expected frame count therefore follows the tables when they change.
    constexpr int kSizes = [] {
        int sizes = 0;
        for (const IntroTimeWarmup::SizeRange& range : IntroTimeWarmup::kSizeRanges) sizes += range.largest - range.smallest + 1;
        return sizes;
    }();
    // The hub's symbols and button captions one a frame, the greeting's look,
    // then the sizes a few a frame.
    constexpr int kFrames = IntroTimeWarmup::kSymbolTexts + IntroTimeWarmup::kButtonCaptions + 1 +
                            (kSizes + IntroTimeWarmup::kFontSizesPerFrame - 1) / IntroTimeWarmup::kFontSizesPerFrame;
    struct Case {
        const char* what;
        bool skip_at_once;
        int frames_processing;
    };
    // The last slice finds the sizes done; after SKIP AD the first frame stops it.
    for (const Case& c : {Case{"the intro plays on", false, kFrames}, Case{"SKIP AD at once", true, 1}}) {
        SCOPED_TRACE(c.what);
        // Each case gets its own tree and loop, so the count begins with a launcher that has done
        // no warm-up work.
        eng::SceneTree own_tree;
        eng::HeadlessLoop own_loop{own_tree};
        ASSERT_TRUE(game::app::create_game(own_tree));
        auto* started = dynamic_cast<QBKLauncher*>(own_tree.get_current_scene());
        ASSERT_NE(started, nullptr);
        EXPECT_TRUE(started->is_processing());
        if (c.skip_at_once) game::intro::skip_intro(started->intro_instance());
        int frames = 0;
        // The bound ends the loop if the warm-up never stops; the count is then 2 * kFrames and
        // the check below fails instead of hanging. In the skip case the expected stop after one
        // frame comes before the launcher is freed on the third.
        while (started->is_processing() && frames < 2 * kFrames) {
            own_loop.step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames_processing);
    }
}
