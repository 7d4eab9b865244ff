// The frame loop: the fixed order of one frame, input delivery, and the
// headless driver on the fake clock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/os/clock.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/input_event.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"

namespace {

// Records node callbacks and tree signals as lines in one vector and compares them with the exact
// order expected of a frame. Tests push Press events, which count as pressed and match
// "ui_accept", and these wait in the tree until HeadlessLoop::step() delivers them. Recorder nodes
// and connected signals append to the fixture's vector, so their relative order can be read from
// it. The last test measures time instead: it compares the loop's elapsed time with the fake clock
// and the real one.
class Press : public eng::InputEvent {
    ENG_CLASS(Press, eng::InputEvent)
    bool is_pressed() const override { return true; }
    bool is_action(std::string_view action) const override { return action == "ui_accept"; }
};

class Recorder : public eng::Node {
    ENG_CLASS(Recorder, eng::Node)
    std::vector<std::string>* out = nullptr;
    bool consume_input = false;

    void _input(eng::InputEvent& e) override {
        // Logged before the event is marked handled, so a node that consumes the event still shows
        // in the list.
        out->push_back("input " + get_name());
        if (consume_input) e.set_handled();
    }
    void _unhandled_input(eng::InputEvent& e) override {
        out->push_back(std::string("unhandled ") + get_name() + (e.is_action_pressed("ui_accept") ? " accept" : ""));
    }
    void _physics_process(double) override { out->push_back("physics " + get_name()); }
    void _process(double) override { out->push_back("process " + get_name()); }
    void _exit_tree() override { out->push_back("free " + get_name()); }
};

struct LoopFixture : ::testing::Test {
    // Declared before tree and so destroyed after it: a callback that runs while the tree is torn
    // down still has a vector to write to.
    std::vector<std::string> out;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};

    // `input_only` leaves the per-frame and fixed-step hooks off.
    Recorder* recorder(const std::string& name, eng::Node* parent, bool input_only = false) {
        auto* r = new Recorder();
        r->set_name(name);
        // Set before add_child(), because the callbacks write through this pointer without a null
        // check.
        r->out = &out;
        if (input_only) {
            r->set_physics_process(false);
            r->set_process(false);
        }
        parent->add_child(r);
        return r;
    }
    void note_signal(eng::Object* emitter, const std::string& signal) {
        // The signal name is captured by value, since the reference parameter is gone by the time
        // the signal fires.
        emitter->connect(signal, eng::Callable::from(nullptr, [this, signal] { out.push_back(signal); }));
    }
};

TEST_F(LoopFixture, OneFrameRunsItsStepsInTheFixedOrder) {
    Recorder* r = recorder("R", tree.get_root());
    // With all four of its hooks off, this node adds a single line, the one for leaving the tree.
    Recorder* doomed = recorder("Doomed", tree.get_root(), true);
    doomed->set_process_input(false);
    doomed->set_process_unhandled_input(false);
    r->set_process_unhandled_input(false);
    note_signal(&tree, "frame_started");
    note_signal(&tree, "physics_frame");
    note_signal(&tree, "process_frame");
    // A zero wait runs out in the very next step, which places timers after the process callbacks
    // and before deferred calls.
    note_signal(tree.create_timer(0.0).get(), "timeout");
    note_signal(&tree, "frame_drawn");
    tree.set_draw_hook([this] { out.push_back("draw"); });
    tree.push_input(std::make_shared<Press>());
    r->call_deferred_fn([this] { out.push_back("deferred"); });
    // Queued before the step, yet carried out after the deferred call and before drawing, so a
    // node freed this way is gone from the picture of that frame.
    doomed->queue_free();

    loop.step();
    EXPECT_EQ(out, (std::vector<std::string>{"frame_started", "input R", "physics_frame", "physics R", "process_frame", "process R",
                                             "timeout", "deferred", "free Doomed", "draw", "frame_drawn"}));
}

TEST_F(LoopFixture, InputGoesLastNodeFirstUntilHandledThenUnhandled) {
    eng::Node* parent = recorder("Parent", tree.get_root(), true);
    recorder("First", parent, true);
    Recorder* second = recorder("Second", parent, true);
    tree.push_input(std::make_shared<Press>());
    loop.step();
    // Later siblings come before earlier ones and children before their parent. The unhandled pass
    // starts again from the top of that order once the input pass ends with the event unhandled.
    EXPECT_EQ(out, (std::vector<std::string>{"input Second", "input First", "input Parent", "unhandled Second accept",
                                             "unhandled First accept", "unhandled Parent accept"}));
    out.clear();
    second->consume_input = true;
    tree.push_input(std::make_shared<Press>());
    loop.step();
    // Handling the event ends the input pass at once and also skips the unhandled pass.
    EXPECT_EQ(out, (std::vector<std::string>{"input Second"}));

    // An installed dispatcher replaces the default one.
    out.clear();
    int dispatched = 0;
    tree.set_input_dispatcher([&](eng::InputEvent& e) {
        ++dispatched;
        // Called on the tree, this marks the event being dispatched, as the check on the next line
        // shows.
        tree.set_input_as_handled();
        EXPECT_TRUE(e.is_handled());
    });
    tree.push_input(std::make_shared<Press>());
    loop.step();
    EXPECT_EQ(dispatched, 1);
    EXPECT_TRUE(out.empty());
}

// The walk is remembered between events: every change since the last one
// (a switch, a new node, a new order, a node gone) shows in the next.
TEST_F(LoopFixture, InputReachesTheTreeAsItIsAfterEachChange) {
    eng::Node* parent = recorder("Parent", tree.get_root(), true);
    // The parent starts deaf to both passes, so switching it on later has to change an order that
    // was already walked.
    parent->set_process_input(false);
    parent->set_process_unhandled_input(false);
    Recorder* first = recorder("First", parent, true);
    first->set_process_unhandled_input(false);
    // Clears the log, sends one event through one step and returns a copy of the lines, so results
    // don't run into each other.
    auto deliver = [&] {
        out.clear();
        tree.push_input(std::make_shared<Press>());
        loop.step();
        return out;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(deliver(), (Lines{"input First"}));

    parent->set_process_input(true);
    EXPECT_EQ(deliver(), (Lines{"input First", "input Parent"}));

    Recorder* second = recorder("Second", parent, true);
    // The new node listens just for unhandled input, so it must appear in the second pass and stay
    // out of the first.
    second->set_process_input(false);
    EXPECT_EQ(deliver(), (Lines{"input First", "input Parent", "unhandled Second accept"}));

    second->set_process_input(true);
    // At index 0 Second becomes the earlier sibling, so First now hears the event before it.
    parent->move_child(second, 0);
    EXPECT_EQ(deliver(), (Lines{"input First", "input Second", "input Parent", "unhandled Second accept"}));

    // Freed at once between two events, so a remembered walk that still held this node would reach
    // a deleted object.
    first->free();
    EXPECT_EQ(deliver(), (Lines{"input Second", "input Parent", "unhandled Second accept"}));
}

TEST_F(LoopFixture, HeadlessDriverAdvancesGameTimeOnTheFakeClockWithoutSleeping) {
    EXPECT_TRUE(eng::clock::is_fake_clock());
    auto* timer = new eng::Timer();
    timer->set_wait_time(3.55);
    timer->set_one_shot(true);
    timer->set_autostart(true);
    bool fired = false;
    timer->connect("timeout", eng::Callable::from(nullptr, [&] { fired = true; }));
    tree.get_root()->add_child(timer);

    const auto wall_start = std::chrono::steady_clock::now();
    const std::uint64_t ticks_start = eng::clock::ticks_msec();
    // 3.5 s stops short of the 3.55 s timer, so the run ends with the condition unmet. The next
    // run goes on from there and stops early, when the timer fires.
    EXPECT_FALSE(loop.run_until([&] { return fired; }, 3.5));
    EXPECT_TRUE(loop.run_until([&] { return fired; }, 1.0));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    // 3.55 s is 213 frames at 60 a second; the tolerance allows one frame either way.
    EXPECT_NEAR(loop.elapsed(), 3.55, 1.0 / 60.0);
    // The clock gives whole milliseconds, so it may differ from the loop's fractional time by up
    // to one.
    EXPECT_NEAR(double(eng::clock::ticks_msec() - ticks_start), loop.elapsed() * 1000.0, 1.0);
    EXPECT_LT(wall, 1.0);
    EXPECT_EQ(loop.frames(), tree.get_frame());

    const std::uint64_t before = loop.frames();
    loop.advance_seconds(1.0);
    EXPECT_EQ(loop.frames() - before, 60u);
}

}  // namespace
