// The mobile runtime optimizer's profile and frame-rate cap decisions under
// a fake frame-rate source, view and system name, on the headless loop's
// fake clock.
#include <gtest/gtest.h>

#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/mobile_runtime_optimizer.h"

using game::app::MobileRuntimeOptimizer;

namespace {

// Tests steer the optimizer through replaced sources and read the outcome from the recorded
// levels, the budgets and the tree's frame-rate cap.
class OptimizerTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    MobileRuntimeOptimizer* optimizer = nullptr;
    // Read through the captured this pointer whenever the optimizer asks, so assigning to it in
    // mid-test changes the samples that follow.
    double fps = 60.0;
    // One entry per reported evaluation, in order. Its size therefore doubles as the evaluation
    // counter.
    std::vector<std::string> levels;

    MobileRuntimeOptimizer& start(const std::string& os, eng::Vector2i view) {
        optimizer = new MobileRuntimeOptimizer();
        optimizer->debug_prints = false;
        // The sources and the signal handler are in place before add_child, because the profile
        // and its cap are decided as the node enters the tree. View and system name are copied
        // into their lambdas and stay fixed.
        optimizer->fps_source = [this] { return fps; };
        optimizer->view_size_source = [view] { return view; };
        optimizer->os_name_source = [os] { return os; };
        optimizer->connect("runtime_pressure_detected",
                           eng::Callable::from(nullptr, [this](std::string level) { levels.push_back(level); }));
        tree.get_root()->add_child(optimizer);
        return *optimizer;
    }

    // Steps until `count` more evaluations have been reported.
    void run_evaluations(std::size_t count) {
        // The target is a total, so reports from earlier calls do not count. The time limit grows
        // with the request: five evaluations may take 10 * 5 + 10 = 60 seconds of loop time.
        const std::size_t wanted = levels.size() + count;
        ASSERT_TRUE(loop.run_until([&] { return levels.size() >= wanted; }, 10.0 * double(count) + 10.0));
    }
};

}  // namespace

TEST_F(OptimizerTest, ProfilesFromSystemAndViewSetTheirCaps) {
    struct Row {
        const char* os;
        eng::Vector2i view;
        const char* profile;
        int cap;
        bool tablet, portrait;
    };
    // The two iOS rows share the 800 side and differ only in the long one, 1600 against 1280, yet
    // land in different profiles. So the short side alone does not decide.
    for (const Row& row : std::initializer_list<Row>{{"Linux", {1920, 1080}, "desktop", 60, true, false},
                                                      {"Android", {1080, 1920}, "high_end", 90, true, true},
                                                      {"Android", {720, 1280}, "low_end", 60, false, true},
                                                      {"iOS", {1600, 800}, "mid_range", 60, false, false},
                                                      {"iOS", {1280, 800}, "low_end", 60, false, false}}) {
        // A new tree per row keeps the cap of one row from showing up in the next. It dies at the
        // end of the loop body, before the row that the lambdas hold by reference.
        eng::SceneTree own;
        auto* o = new MobileRuntimeOptimizer();
        o->debug_prints = false;
        o->view_size_source = [&] { return row.view; };
        o->os_name_source = [&] { return std::string(row.os); };
        own.get_root()->add_child(o);
        EXPECT_EQ(o->get_device_profile(), row.profile) << row.os << " " << row.view.x;
        EXPECT_EQ(own.get_max_fps(), row.cap) << row.profile;
        EXPECT_EQ(o->is_tablet_device(), row.tablet) << row.profile;
        EXPECT_EQ(o->is_portrait_mode(), row.portrait) << row.profile;
    }
}

TEST_F(OptimizerTest, StableAverageLeavesOutTheLowestSixOfMoreThanTwelve) {
    MobileRuntimeOptimizer& o = start("Linux", {1920, 1080});
    EXPECT_DOUBLE_EQ(o.stable_average_fps(), 60.0);  // no samples
    fps = 0.5;
    loop.step_frames(3);  // dropped while fewer than three are held
    EXPECT_DOUBLE_EQ(o.stable_average_fps(), 60.0);
    // The values 2 to 13 add up to 90, and 90 / 12 = 7.5. Had a 0.5 sample been kept, the average
    // would be lower.
    for (int value = 2; value <= 13; ++value) {
        fps = value;
        loop.step();
    }
    EXPECT_DOUBLE_EQ(o.stable_average_fps(), 7.5);  // twelve usable: all averaged
    // With 14 there are thirteen samples, so the six lowest, 2 to 7, drop out. The rest, 8 to 14,
    // add up to 77, and 77 / 7 = 11; averaging all thirteen would give 8.
    fps = 14;
    loop.step();
    EXPECT_DOUBLE_EQ(o.stable_average_fps(), 11.0);  // thirteen: 8 to 14
}

TEST_F(OptimizerTest, DesktopRisesToHeadroomAndNeverLowersItsCap) {
    start("Linux", {1920, 1080});
    EXPECT_EQ(tree.get_max_fps(), 60);
    // A single stable evaluation is enough to lift the cap from 60 to 144.
    run_evaluations(1);
    EXPECT_EQ(levels.back(), "stable");
    EXPECT_EQ(tree.get_max_fps(), 144);

    fps = 20.0;
    run_evaluations(5);
    // Six entries: the one from before the drop and five at 20 fps. The score of 0.44 stays under
    // the 0.45 limit, so the level does not change.
    EXPECT_EQ(levels, std::vector<std::string>(6, "stable"));
    EXPECT_DOUBLE_EQ(optimizer->get_runtime_pressure_score(), 0.44);
    EXPECT_EQ(tree.get_max_fps(), 144);
    EXPECT_FALSE(optimizer->is_emergency_active());
}

TEST_F(OptimizerTest, HighEndPhoneConfirmsCriticalThenRecovers) {
    fps = 20.0;
    MobileRuntimeOptimizer& o = start("Android", {1080, 1920});
    EXPECT_EQ(tree.get_max_fps(), 90);
    // The first two evaluations at 20 fps still report stable with the same 0.44 as on the
    // desktop. The third turns critical, so that level needs repeated low readings and not a
    // higher score.
    run_evaluations(2);
    EXPECT_EQ(levels, (std::vector<std::string>{"stable", "stable"}));
    EXPECT_DOUBLE_EQ(o.get_runtime_pressure_score(), 0.44);
    EXPECT_EQ(tree.get_max_fps(), 90);

    run_evaluations(1);
    EXPECT_EQ(levels.back(), "critical");
    EXPECT_EQ(o.get_max_active_particles(), 41);
    EXPECT_EQ(o.get_max_runtime_effects(), 20);
    EXPECT_EQ(tree.get_max_fps(), 60);
    // A second critical evaluation cuts the budgets again, from 41 to 26 and from 20 to 13, so the
    // cuts add up while the pressure lasts.
    run_evaluations(1);
    EXPECT_EQ(o.get_max_active_particles(), 26);
    EXPECT_EQ(o.get_max_runtime_effects(), 13);

    // 37 fps is stable but not enough to end the emergency; the budgets step up.
    fps = 37.0;
    // The level and the emergency are separate states: the level is back to stable while the
    // emergency still holds the cap at 60.
    run_evaluations(2);
    EXPECT_EQ(levels.back(), "stable");
    EXPECT_TRUE(o.is_emergency_active());
    EXPECT_EQ(tree.get_max_fps(), 60);
    EXPECT_GT(o.get_max_active_particles(), 26);

    fps = 60.0;
    run_evaluations(1);
    EXPECT_FALSE(o.is_emergency_active());
    EXPECT_EQ(tree.get_max_fps(), 90);
}

TEST_F(OptimizerTest, PressureBoundariesAndTouchReports) {
    fps = 25.0;
    MobileRuntimeOptimizer& o = start("Android", {720, 1280});
    run_evaluations(1);
    EXPECT_EQ(levels.back(), "stable");  // exactly 25: score 0.45 is not above 0.45
    EXPECT_DOUBLE_EQ(o.get_runtime_pressure_score(), 0.45);
    EXPECT_FALSE(o.should_reduce_effects());

    fps = 30.0;
    // The touch reports are what lift this evaluation to medium. The next one, at the same 30 fps
    // without them, is stable again.
    for (int i = 0; i < 41; ++i) o.register_touch_event();
    run_evaluations(1);
    EXPECT_EQ(levels.back(), "medium");  // 0.45 + 0.15
    // Products are cut to whole numbers: 22 * 0.85 = 18.7 becomes 18, and 12 * 0.85 = 10.2 becomes
    // 10.
    EXPECT_EQ(o.get_max_active_particles(), 18);  // 22 * 0.85
    EXPECT_EQ(o.get_max_runtime_effects(), 10);   // 12 * 0.85
    EXPECT_TRUE(o.should_reduce_particles());
    EXPECT_EQ(tree.get_max_fps(), 60);

    run_evaluations(1);  // the touch count was reset
    EXPECT_EQ(levels.back(), "stable");
}
