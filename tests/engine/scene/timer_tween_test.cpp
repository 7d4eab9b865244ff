// Timers and tweens on the fake clock: one-shot and repeating timers, tree
// timers while paused, tweens in sequence and in parallel, easing values at
// known times, loops, kill, and tweens that outlive their node's updates or
// end with their target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/os/log.h"
#include "engine/scene/easing.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"

namespace {

using eng::EaseType;
using eng::TransitionType;
using eng::Variant;

// Tweens reach these fields by property name, so each one they animate must be bound below.
// process_calls shows whether per-frame processing ran.
class Mover : public eng::Node {
    ENG_CLASS(Mover, eng::Node)
    double value = 0.0;
    eng::Vector2 position;
    eng::Color modulate{1, 1, 1, 1};
    int process_calls = 0;
    void _process(double) override { ++process_calls; }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.property("value", &Mover::value);
        c.property("position", &Mover::position);
        c.property("modulate", &Mover::modulate);
    }
};

// SetUp hands the mover to the tree, so there is no teardown for it. A test that frees it leaves
// the pointer dangling and must not use it again.
struct TimeFixture : ::testing::Test {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree, 0.01};
    Mover* mover = nullptr;
    void SetUp() override {
        mover = new Mover();
        mover->set_name("Mover");
        tree.get_root()->add_child(mover);
    }
};

TEST_F(TimeFixture, TimerNodeOneShotRepeatingAutostartAndStop) {
    auto* repeating = new eng::Timer();
    repeating->set_wait_time(0.1);
    // Has to be set before add_child, because the timer starts itself on entering the tree; it is
    // already running when checked below.
    repeating->set_autostart(true);
    int repeats = 0;
    repeating->connect("timeout", eng::Callable::from(nullptr, [&] { ++repeats; }));
    auto* once = new eng::Timer();
    once->set_one_shot(true);
    int onces = 0;
    once->connect("timeout", eng::Callable::from(nullptr, [&] { ++onces; }));
    mover->add_child(repeating);
    mover->add_child(once);
    EXPECT_FALSE(repeating->is_stopped());
    EXPECT_TRUE(once->is_stopped());
    once->start(0.25);
    loop.advance_seconds(0.2);
    // 0.25 less the 0.2 that has passed.
    EXPECT_NEAR(once->get_time_left(), 0.05, 1e-9);
    loop.advance_seconds(0.35);
    // 0.55 seconds have passed in total: the repeating timer fired at 0.1, 0.2, 0.3, 0.4 and 0.5,
    // the other once at 0.25.
    EXPECT_EQ(repeats, 5);
    EXPECT_EQ(onces, 1);
    EXPECT_TRUE(once->is_stopped());
    repeating->stop();
    loop.advance_seconds(0.5);
    EXPECT_EQ(repeats, 5);
    // A paused tree stops pausable timers.
    repeating->start();
    // Paused straight after the start, so the full 0.1 is still to run; it fires for the sixth
    // time only after the pause ends.
    tree.set_pause(true);
    loop.advance_seconds(0.5);
    EXPECT_EQ(repeats, 5);
    tree.set_pause(false);
    loop.advance_seconds(0.1);
    EXPECT_EQ(repeats, 6);
}

TEST_F(TimeFixture, TreeTimersRunWhilePausedOnlyWhenAskedTo) {
    int always = 0, pausable = 0;
    // The second argument says whether the timer runs while the tree is paused.
    tree.create_timer(0.05, true)->connect("timeout", eng::Callable::from(nullptr, [&] { ++always; }));
    tree.create_timer(0.05, false)->connect("timeout", eng::Callable::from(nullptr, [&] { ++pausable; }));
    tree.set_pause(true);
    loop.advance_seconds(0.1);
    EXPECT_EQ(always, 1);
    EXPECT_EQ(pausable, 0);
    tree.set_pause(false);
    loop.advance_seconds(0.1);
    // The pause held the timer back without dropping it, and its 0.05 fits into the 0.1 after
    // resuming.
    EXPECT_EQ(pausable, 1);
}

TEST(Easing, KnownValuesAndEndpoints) {
    struct Case {
        TransitionType trans;
        EaseType ease;
        double t;
        double expected;
    };
    // The expected numbers come from the curve formulas. Cubic InOut at 0.25 is half of 0.5 cubed,
    // 0.0625. Quart OutIn at 0.75 is halfway through its second half, so 0.5 plus half of 0.0625.
    // Circ In at 0.6 is 1 minus the root of 0.64, 0.2.
    const Case cases[] = {
        {TransitionType::Linear, EaseType::In, 0.3, 0.3},
        {TransitionType::Quad, EaseType::Out, 0.5, 0.75},
        {TransitionType::Quad, EaseType::In, 0.5, 0.25},
        {TransitionType::Cubic, EaseType::InOut, 0.25, 0.0625},
        {TransitionType::Sine, EaseType::InOut, 0.25, (1.0 - std::cos(eng::kPi / 4.0)) / 2.0},
        {TransitionType::Sine, EaseType::Out, 0.5, std::sin(eng::kPi / 4.0)},
        {TransitionType::Quart, EaseType::OutIn, 0.75, 0.5 + 0.0625 / 2.0},
        {TransitionType::Quint, EaseType::In, 0.5, 0.03125},
        {TransitionType::Circ, EaseType::In, 0.6, 0.2},
        {TransitionType::Expo, EaseType::In, 0.5, std::pow(2.0, -5.0) - 0.001},
        {TransitionType::Back, EaseType::In, 0.5, 0.125 * (2.70158 - 2 * 1.70158)},
        {TransitionType::Bounce, EaseType::Out, 0.5, 0.765625},
        {TransitionType::Elastic, EaseType::Out, 0.5, 1.0 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * eng::kPi / 0.3)},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(eng::ease(k.trans, k.ease, k.t), k.expected, 1e-9) << int(k.trans) << "/" << int(k.ease);
    }
    // Walks the enumerators by number, so they must run without gaps from 0; a transition placed
    // after Back would not be covered.
    for (int trans = 0; trans <= int(TransitionType::Back); ++trans) {
        for (int e = 0; e <= int(EaseType::OutIn); ++e) {
            const auto tt = TransitionType(trans);
            const auto et = EaseType(e);
            // The tolerance is this wide because of Expo, whose formula subtracts 0.001: In ends
            // at 0.999 instead of 1.
            EXPECT_NEAR(eng::ease(tt, et, 0.0), 0.0, 1.1e-3) << trans << "/" << e;
            EXPECT_NEAR(eng::ease(tt, et, 1.0), 1.0, 1.1e-3) << trans << "/" << e;
        }
    }
}

TEST_F(TimeFixture, PropertyTweensFollowTheirEasingAtKnownTimes) {
    auto tween = mover->create_tween();
    // Without from() the tween starts at the property's current value, here 0. Tweeners run one
    // after the other by default, so the position waits until this one has used its second.
    tween->tween_property(mover, "value", 100.0, 1.0).set_trans(TransitionType::Quad).set_ease(EaseType::Out);
    tween->tween_property(mover, "position", eng::Vector2(10, 20), 1.0)
        .from(eng::Vector2(0, 0))
        .set_trans(TransitionType::Sine)
        .set_ease(EaseType::InOut);
    loop.advance_seconds(0.5);
    // Quad Out gives 0.75 at half time, so 75 of 100.
    EXPECT_NEAR(mover->value, 75.0, 1e-6);
    loop.advance_seconds(0.5);
    EXPECT_DOUBLE_EQ(mover->value, 100.0);
    loop.advance_seconds(0.25);
    // A quarter into the second tweener s is about 0.146, which puts the position near (1.46,
    // 2.93).
    const double s = (1.0 - std::cos(eng::kPi / 4.0)) / 2.0;
    EXPECT_NEAR(mover->position.x, 10 * s, 1e-6);
    EXPECT_NEAR(mover->position.y, 20 * s, 1e-6);
    // Runs past the end at 2.0 seconds: the position must stop exactly on its target, and a
    // finished tween is no longer valid.
    loop.advance_seconds(1.0);
    EXPECT_EQ(mover->position, eng::Vector2(10, 20));
    EXPECT_FALSE(tween->is_valid());
}

TEST_F(TimeFixture, ParallelDelayRelativeColourAndCallbacks) {
    std::vector<std::string> order;
    auto tween = mover->create_tween();
    tween->set_parallel(true);
    // As a relative tween its target is the starting value plus 10.
    tween->tween_property(mover, "value", 10.0, 0.2).as_relative();
    tween->tween_property(mover, "modulate", eng::Color(1, 1, 1, 0), 0.2).set_delay(0.1);
    // chain() makes the callback wait for both parallel tweeners, including the delay of the
    // second.
    tween->chain().tween_callback(eng::Callable::from(nullptr, [&] { order.push_back("after both"); }));
    tween->connect("finished", eng::Callable::from(nullptr, [&] { order.push_back("finished"); }));
    // Set after the tween was described but before its first step. The value then runs from 5 to
    // 15, so the start is read when the tweener begins and not when it is created.
    mover->value = 5.0;
    loop.advance_seconds(0.1);
    EXPECT_NEAR(mover->value, 10.0, 1e-6);
    // The delay of 0.1 has only just passed, so the fade has not moved yet.
    EXPECT_DOUBLE_EQ(mover->modulate.a, 1.0);
    loop.advance_seconds(0.1);
    EXPECT_NEAR(mover->value, 15.0, 1e-6);
    EXPECT_NEAR(mover->modulate.a, 0.5, 1e-6);
    EXPECT_TRUE(order.empty());
    // Brings the total to 0.31, just past the 0.3 at which the delayed fade ends.
    loop.advance_seconds(0.11);
    EXPECT_DOUBLE_EQ(mover->modulate.a, 0.0);
    EXPECT_EQ(order, (std::vector<std::string>{"after both", "finished"}));
}

TEST_F(TimeFixture, LoopsKillAndIsRunning) {
    int calls = 0;
    auto tween = mover->create_tween();
    tween->set_loops(3);
    tween->tween_interval(0.1);
    tween->tween_callback(eng::Callable::from(nullptr, [&] { ++calls; }));
    // Time enough for five rounds of 0.1, so a count of 3 shows that the loop limit held.
    loop.advance_seconds(0.55);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(tween->is_running());

    auto endless = mover->create_tween();
    // Without a number the tween repeats until it is killed.
    endless->set_loops();
    endless->tween_interval(0.1);
    endless->tween_callback(eng::Callable::from(nullptr, [&] { ++calls; }));
    loop.advance_seconds(0.35);
    EXPECT_TRUE(endless->is_running());
    endless->kill();
    // Compared with the count at the kill rather than a fixed number, because only the absence of
    // further calls matters here.
    const int at_kill = calls;
    loop.advance_seconds(0.5);
    EXPECT_EQ(calls, at_kill);
    EXPECT_FALSE(endless->is_valid());
}

TEST_F(TimeFixture, EndlessTweenThatTakesNoTimeIsStopped) {
    int calls = 0;
    auto tween = mover->create_tween();
    tween->set_loops();
    // The callback takes no time, so looping endlessly within one step would not return. The tween
    // has to be stopped after a few rounds, with a logged message containing "endless".
    tween->tween_callback(eng::Callable::from(nullptr, [&] { ++calls; }));
    eng::log::Capture capture;
    loop.step();
    EXPECT_FALSE(tween->is_valid());
    EXPECT_LT(calls, 5);
    EXPECT_TRUE(capture.contains("endless"));
}

TEST_F(TimeFixture, TweensRunWithProcessingOffPauseWithTheNodeAndEndWithIt) {
    mover->set_process(false);
    auto tween = mover->create_tween();
    tween->tween_property(mover, "value", 1.0, 0.5);
    loop.advance_seconds(0.25);
    EXPECT_NEAR(mover->value, 0.5, 1e-6);
    EXPECT_EQ(mover->process_calls, 0);

    tree.set_pause(true);
    // While paused the tween keeps its place halfway through, at 0.5.
    loop.advance_seconds(0.2);
    EXPECT_NEAR(mover->value, 0.5, 1e-6);
    tree.set_pause(false);

    auto* target = new Mover();
    mover->add_child(target);
    auto other = mover->create_tween();
    other->tween_property(target, "value", 3.0, 1.0);
    // Comes second in the sequence, so it can start only when the tweener on target is over.
    other->tween_property(mover, "position", eng::Vector2(1, 1), 0.1);
    loop.advance_seconds(0.1);
    target->free();  // its tweener ends at once; the next one runs
    // The first tweener had 0.9 seconds left. The position can arrive within 0.2 only because
    // freeing the target gave up that time.
    loop.advance_seconds(0.2);
    EXPECT_EQ(mover->position, eng::Vector2(1, 1));

    auto bound = mover->create_tween();
    bound->tween_interval(1.0);
    // Ends the tween bound to the node, though its interval of 1.0 has barely begun. The test's
    // own references keep the tween objects readable afterwards.
    mover->free();
    loop.step();
    EXPECT_FALSE(bound->is_valid());
    EXPECT_FALSE(tween->is_valid());
}

TEST(TweenClock, DelaysDurationsAndLeftoverTimeCarryFromTweenerToTweener) {
    std::vector<double> values;
    std::vector<std::string> events;
    // Belongs to no node or tree, so it moves only through custom_step. The schedule is: delay to
    // 0.25, method to 0.75, callback at 0.875, interval to 1.125, last callback. The times are
    // binary fractions, so the doubles can be compared exactly.
    auto tween = eng::make_ref<eng::Tween>();
    tween->set_trans(TransitionType::Sine);  // the method tweener's own Linear wins
    tween->tween_method(eng::Callable::from(nullptr, [&](double v) { values.push_back(v); }), 0.0, 8.0, 0.5)
        .set_delay(0.25)
        .set_trans(TransitionType::Linear);
    tween->tween_callback(eng::Callable::from(nullptr, [&] { events.push_back("after delay"); })).set_delay(0.125);
    tween->tween_interval(0.25);
    tween->tween_callback(eng::Callable::from(nullptr, [&] { events.push_back("end"); }));

    EXPECT_TRUE(tween->custom_step(0.125));  // still in the delay
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(tween->custom_step(0.25));  // a quarter through
    // 0.375 has passed, which is 0.125 into the 0.5 after the delay: a quarter of 8. The step that
    // stayed within the delay made no call.
    EXPECT_EQ(values, (std::vector<double>{2.0}));
    EXPECT_TRUE(tween->custom_step(0.5));  // ends with 0.125 left: just the callback's delay
    EXPECT_EQ(values, (std::vector<double>{2.0, 8.0}));
    EXPECT_EQ(events, (std::vector<std::string>{"after delay"}));
    // The interval uses 0.25 of the 0.375, and the last callback runs in the same step. False
    // means that nothing is left to run.
    EXPECT_FALSE(tween->custom_step(0.375));  // the interval, then the last callback
    EXPECT_EQ(events, (std::vector<std::string>{"after delay", "end"}));
    EXPECT_TRUE(tween->is_finished());

    // A method whose object is freed ends at once and leaves all the time to the next tweener.
    auto* owner = new eng::Node();
    int method_calls = 0;
    auto orphaned = eng::make_ref<eng::Tween>();
    // Passing owner as the receiver ties the method to that node, so freeing it ends this tweener.
    orphaned->tween_method(eng::Callable::from(owner, [&](double) { ++method_calls; }), 0.0, 1.0, 1.0);
    orphaned->tween_interval(0.25);
    orphaned->tween_callback(eng::Callable::from(nullptr, [&] { events.push_back("orphaned end"); }));
    EXPECT_TRUE(orphaned->custom_step(0.125));
    EXPECT_EQ(method_calls, 1);
    owner->free();
    // Had the method kept its remaining 0.875 seconds, this step would still return true. Instead
    // the interval of 0.25 fits and the callback follows.
    EXPECT_FALSE(orphaned->custom_step(0.375));
    EXPECT_EQ(method_calls, 1);
    EXPECT_EQ(events.back(), "orphaned end");
}

TEST(TweenValues, InterpolateAndAdd) {
    EXPECT_EQ(eng::interpolate_variant(Variant(0), Variant(10), 0.25), Variant(3));  // 2.5 rounds away from zero
    EXPECT_EQ(eng::interpolate_variant(Variant(0.0), Variant(1.0), 0.25), Variant(0.25));
    EXPECT_EQ(eng::interpolate_variant(Variant(eng::Vector2(0, 0)), Variant(eng::Vector2(4, 8)), 0.5),
              Variant(eng::Vector2(2, 4)));
    EXPECT_EQ(eng::interpolate_variant(Variant(eng::Color(0, 0, 0, 0)), Variant(eng::Color(1, 1, 1, 1)), 0.5),
              Variant(eng::Color(0.5, 0.5, 0.5, 0.5)));
    // Text cannot be blended, so the start value stays at half weight and the end value appears at
    // weight 1.
    EXPECT_EQ(eng::interpolate_variant(Variant("a"), Variant("b"), 0.5), Variant("a"));
    EXPECT_EQ(eng::interpolate_variant(Variant("a"), Variant("b"), 1.0), Variant("b"));
    EXPECT_EQ(eng::add_variants(Variant(eng::Vector2(1, 2)), Variant(eng::Vector2(3, 4))), Variant(eng::Vector2(4, 6)));
    // An integer plus a real gives a real, so the half is kept.
    EXPECT_EQ(eng::add_variants(Variant(2), Variant(0.5)), Variant(2.5));
}

}  // namespace
