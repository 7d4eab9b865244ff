// Coroutines: frame, time, signal, tween and task waits, and what happens
// when the owner or the awaited object is freed while waiting.
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"

namespace {

// Runs coroutines on nodes and checks the exact moment they resume, finish or are cancelled. A
// coroutine starts inside the call that makes it and runs up to its first unfinished wait; after
// that a loop step, an emitted signal or the end of a tween carries it on. Sequencer's coroutines
// log to steps, with the frame number where timing matters, and the tests compare that log after
// stepping the headless loop. Freeing the node or emitter behind a wait destroys the suspended
// frame, which the tests see through destructor counts and the task handle.
class Sequencer : public eng::Node {
    ENG_CLASS(Sequencer, eng::Node)
    std::vector<std::string> steps;
    eng::RunToken run;

    // The nested wait_one() starts in the same frame as "built" and adds two waits of its own, so
    // the whole handoff spans three frames.
    eng::Task three_frame_handoff() {
        steps.push_back("accepted@" + frame());
        co_await eng::next_frame(this);
        steps.push_back("built@" + frame());
        co_await wait_one();
        steps.push_back("promoted@" + frame());
    }
    eng::Task wait_one() {
        co_await eng::next_frame(this);
        steps.push_back("called@" + frame());
        co_await eng::next_frame(this);
    }
    eng::Task timed(double s) {
        co_await eng::seconds(this, s);
        steps.push_back("timed@" + frame());
    }
    eng::Task wait_signal(eng::Object* emitter) {
        eng::Array args = co_await eng::signal(emitter, "scored");
        steps.push_back("got " + eng::Variant(args).to_string());
    }
    eng::Task guarded(double s) {
        // Taken before the wait, so that a later guarded() call on this node makes this number
        // stale and the older sequence returns without logging.
        const auto mine = run.begin();
        co_await eng::seconds(this, s);
        if (!run.is_current(mine)) co_return;
        steps.push_back("run " + std::to_string(mine));
    }
    // The tree's count goes up once a frame is complete, so code resumed during the first step
    // still reads 0.
    std::string frame() const { return std::to_string(get_tree()->get_frame()); }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.signal("scored", {"points"});
        c.method("timed", &Sequencer::timed, {"seconds"});
    }
};

// Counts its destructions, to see that a cancelled frame's locals go away.
struct Tracker {
    // Points outside the coroutine frame, so the count can still be read once the frame is
    // destroyed.
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};

struct CoroutineFixture : ::testing::Test {
    eng::SceneTree tree;
    // Must come after tree: members are initialised in declaration order and the loop is built
    // from the tree.
    eng::HeadlessLoop loop{tree};
    Sequencer* seq = nullptr;
    void SetUp() override {
        seq = new Sequencer();
        seq->set_name("Seq");
        tree.get_root()->add_child(seq);
    }
};

TEST_F(CoroutineFixture, FrameWaitsAndNestedTasks) {
    eng::Task task = seq->three_frame_handoff();  // runs at once until its first wait
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"accepted@0"}));
    EXPECT_FALSE(task.is_done());
    loop.step_frames(2);
    // Step one resumes the outer task at frame 0 and enters wait_one(); step two logs "called" at
    // frame 1 and waits again. The outer task goes on in step three.
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"accepted@0", "built@0", "called@1"}));
    loop.step();
    EXPECT_EQ(seq->steps.back(), "promoted@2");
    EXPECT_TRUE(task.is_done());
}

TEST_F(CoroutineFixture, FramesCountsAndZeroDoesNotWait) {
    int count = 0;
    // The state comes in as parameters because those are copied into the coroutine frame, while
    // captures would stay behind in the lambda object.
    auto body = [](eng::Node* owner, int* c) -> eng::Task {
        co_await eng::frames(owner, 0);
        ++*c;
        co_await eng::frames(owner, 3);
        ++*c;
    };
    // The returned task is dropped, yet the sequence still reaches its second increment: it
    // doesn't need its handle to keep running.
    body(seq, &count);
    EXPECT_EQ(count, 1);
    loop.step_frames(2);
    EXPECT_EQ(count, 1);
    loop.step();
    EXPECT_EQ(count, 2);
}

TEST_F(CoroutineFixture, SecondsUseTheTreeTimerOnTheFakeClock) {
    seq->timed(0.5);
    // At 60 frames a second, 0.5 s is 30 frames, so 29 steps fall just short.
    loop.step_frames(29);
    EXPECT_TRUE(seq->steps.empty());
    loop.step();
    ASSERT_EQ(seq->steps.size(), 1u);
    EXPECT_EQ(seq->steps[0], "timed@29");  // in the 30th frame (29 completed before it)
}

TEST_F(CoroutineFixture, ReflectedCoroutineMethodsStartAndGiveNil) {
    // The call goes by name through bind_members(). The caller gets nil instead of the task, while
    // the coroutine carries on by itself.
    EXPECT_TRUE(seq->call("timed", 0.1).is_nil());
    loop.advance_seconds(0.2);
    EXPECT_EQ(seq->steps.size(), 1u);
}

TEST_F(CoroutineFixture, SignalWaitGivesTheArguments) {
    auto* emitter = new Sequencer();
    tree.get_root()->add_child(emitter);
    seq->wait_signal(emitter);
    // Resumes the waiter inside the emit call: the log is checked with no loop step in between.
    emitter->emit_signal("scored", 7);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"got [7]"}));
    emitter->emit_signal("scored", 8);  // one wait, one resume
    EXPECT_EQ(seq->steps.size(), 1u);
}

TEST_F(CoroutineFixture, FreeingTheOwnerDestroysTheWaitingFrameWithoutResuming) {
    int destroyed = 0;
    bool resumed = false;
    auto body = [](eng::Node* owner, int* d, bool* r) -> eng::Task {
        Tracker t{d};
        co_await eng::seconds(owner, 1.0);
        *r = true;
    };
    eng::Task task = body(seq, &destroyed, &resumed);
    loop.step();
    seq->free();
    EXPECT_EQ(destroyed, 1);  // at that point, not later
    EXPECT_TRUE(task.is_cancelled());
    // Runs past the one-second wait, so a timer left behind would have had its chance to resume
    // the frame.
    loop.advance_seconds(2.0);
    EXPECT_FALSE(resumed);
}

TEST_F(CoroutineFixture, FreeingTheAwaitedEmitterOrAnAwaitedTaskCancelsToo) {
    auto* emitter = new Sequencer();
    tree.get_root()->add_child(emitter);
    seq->wait_signal(emitter);
    // The waiting node stays alive here and just the emitter goes. The deletion is queued, so it
    // takes a step to happen.
    emitter->queue_free();
    loop.step();
    EXPECT_TRUE(seq->steps.empty());

    // An outer task waiting on an inner task whose owner goes away ends too.
    auto* inner_owner = new Sequencer();
    tree.get_root()->add_child(inner_owner);
    bool outer_resumed = false;
    auto outer = [](eng::Node*, Sequencer* inner, bool* r) -> eng::Task {
        co_await inner->timed(1.0);
        *r = true;
    };
    // The outer lambda ignores its node, so its cancellation can come only through the inner task,
    // and it arrives within free(), before another step.
    eng::Task t = outer(seq, inner_owner, &outer_resumed);
    inner_owner->free();
    EXPECT_TRUE(t.is_cancelled());
    loop.advance_seconds(1.5);
    EXPECT_FALSE(outer_resumed);
}

TEST_F(CoroutineFixture, RunTokensEndOlderSequencesAtTheirNextWait) {
    // Run 1 is due at 0.5 s. Run 2 begins at 0.2 s and is due at 0.7 s. Both wake before 1.2 s,
    // but run 1 is no longer current by then.
    seq->guarded(0.5);
    loop.advance_seconds(0.2);
    seq->guarded(0.5);
    loop.advance_seconds(1.0);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"run 2"}));
}

TEST_F(CoroutineFixture, TweenFinishedWaitsForTheEndOrAKill) {
    int done = 0;
    // Taking the shared pointer by value keeps the tween alive for as long as the waiting frame
    // exists.
    auto body = [](eng::Node*, std::shared_ptr<eng::Tween> tw, int* d) -> eng::Task {
        co_await eng::tween_finished(tw);
        ++*d;
    };
    auto tween = seq->create_tween();
    tween->tween_interval(0.25);
    body(seq, tween, &done);
    loop.advance_seconds(0.2);
    EXPECT_EQ(done, 0);
    loop.advance_seconds(0.1);
    EXPECT_EQ(done, 1);
    body(seq, tween, &done);  // already ended: no wait
    EXPECT_EQ(done, 2);

    auto killed = seq->create_tween();
    killed->tween_interval(5.0);
    body(seq, killed, &done);
    // A kill counts as an end: the waiter resumes inside this call, unlike a waiter on a freed
    // emitter, which is cancelled.
    killed->kill();
    EXPECT_EQ(done, 3);
}

template <class Wait>
eng::Task wait_then_note(Wait wait, std::vector<std::string>* steps) {
    // The wait is built by the caller, which lets a test free the node between making the wait and
    // awaiting it.
    co_await wait;
    steps->push_back("after the wait");
}

TEST(CoroutineWithoutTree, TimedWaitsEndTheSequenceQuietlyOnlyWhenTheContextWasFreed) {
    // This test does without the fixture because a main tree would give the timed wait something
    // to run on.
    ASSERT_EQ(eng::SceneTree::get_main(), nullptr);
    std::vector<std::string> steps;
    eng::log::Capture capture;
    auto* loose = new eng::Node();  // alive, but in no tree
    wait_then_note(eng::next_frame(loose), &steps);
    wait_then_note(eng::seconds(nullptr, 0.5), &steps);
    EXPECT_TRUE(capture.contains("no tree to wait frames on"));
    EXPECT_TRUE(capture.contains("no tree for a timed wait"));

    auto* gone = new eng::Node();
    // Both waits are made while the node is alive and awaited after it is freed, so they have to
    // notice the loss themselves.
    auto frame_wait = eng::next_frame(gone);
    auto timed_wait = eng::seconds(gone, 0.5);
    gone->free();
    // The two messages above are already captured, so silence is checked as an unchanged line
    // count.
    const std::size_t lines_before = capture.printed().size();
    wait_then_note(frame_wait, &steps);
    wait_then_note(timed_wait, &steps);
    EXPECT_EQ(capture.printed().size(), lines_before);
    EXPECT_TRUE(steps.empty());
    // No tree holds this node, so the test has to free it.
    loose->free();
}

}  // namespace

// ---- sequences that give a value ----

eng::TaskOf<int> points_after(eng::Node* owner, double s, int points) {
    co_await eng::seconds(owner, s);
    co_return points;
}

eng::TaskOf<std::string> scoreboard(eng::Node* owner) {
    // The waits run one after the other, so the board is ready after 0.5 + 0.25 = 0.75 s.
    const int first = co_await points_after(owner, 0.5, 3);
    const int second = co_await points_after(owner, 0.25, 4);
    const int ready = co_await [](eng::Node*) -> eng::TaskOf<int> { co_return 10; }(owner);  // done before awaited
    co_return std::to_string(first) + "+" + std::to_string(second) + "+" + std::to_string(ready);
}

TEST_F(CoroutineFixture, ValuesPassUpThroughNestedAwaits) {
    eng::TaskOf<std::string> board = scoreboard(seq);
    EXPECT_EQ(board.result(), nullptr);
    loop.advance_seconds(0.6);
    EXPECT_FALSE(board.is_done());  // the second wait is still running
    std::vector<std::string> seen;
    auto outer = [](eng::Node* owner, std::vector<std::string>* out) -> eng::Task {
        out->push_back(co_await scoreboard(owner));
    };
    outer(seq, &seen);
    // The second board starts at 0.6 s and is due at 1.35 s; this advance reaches 1.6 s, which
    // covers both.
    loop.advance_seconds(1.0);
    ASSERT_TRUE(board.is_done());
    ASSERT_NE(board.result(), nullptr);
    EXPECT_EQ(*board.result(), "3+4+10");
    EXPECT_EQ(seen, (std::vector<std::string>{"3+4+10"}));
}

TEST_F(CoroutineFixture, FreeingTheOwnerWhileAwaitingAValueGivesNoValue) {
    int destroyed = 0;
    bool resumed = false;
    auto outer = [](eng::Node* owner, int* d, bool* r) -> eng::TaskOf<int> {
        Tracker t{d};
        // The outer task has no timed wait of its own: cancelling the inner one destroys this
        // frame too, along with its Tracker.
        const int points = co_await points_after(owner, 1.0, 7);
        *r = true;
        co_return points;
    };
    eng::TaskOf<int> task = outer(seq, &destroyed, &resumed);
    loop.step();
    seq->free();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(task.is_cancelled());
    EXPECT_EQ(task.result(), nullptr);
    loop.advance_seconds(2.0);
    EXPECT_FALSE(resumed);
}
