/*
 * Checks how work moves between threads: a worker that runs one function until joined, a thread
 * turned to background scheduling, a pool that shares tasks among workers, and a queue that
 * carries functions back to the thread that drains it. Tasks write into locals of the test by
 * reference, so each test waits, joins or drains before it reads them. Where the order of two
 * threads matters, promises or short sleeps arrange it.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/thread/background_thread.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/mutex.h"
#include "engine/thread/task_pool.h"
#include "engine/thread/worker_thread.h"

namespace {

TEST(WorkerThread, RunsOnceAndJoins) {
    eng::WorkerThread worker;
    std::atomic<int> runs{0};
    // A plain variable will do: it is read after wait_to_finish, when the worker no longer writes.
    std::thread::id seen;
    ASSERT_TRUE(worker.start([&] {
        seen = std::this_thread::get_id();
        ++runs;
    }));
    // Must be refused even if the first function has already returned, as timing is open here:
    // what counts is the missing join.
    EXPECT_FALSE(worker.start([] {})) << "a second start before the join is refused";
    worker.wait_to_finish();
    EXPECT_EQ(runs, 1);
    EXPECT_NE(seen, std::this_thread::get_id());
    EXPECT_FALSE(worker.is_alive());
    EXPECT_FALSE(worker.is_started());
    EXPECT_TRUE(worker.start([&] { ++runs; })) << "a joined worker can start again";
    worker.wait_to_finish();
    EXPECT_EQ(runs, 2);
}

TEST(WorkerThread, DestructorJoinsARunningThread) {
    std::atomic<bool> finished{false};
    {
        eng::WorkerThread worker;
        worker.start([&] {
            // Makes it likely that the destructor runs while the function is still asleep; without
            // a join there, finished would still be false below.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

TEST(BackgroundThread, OnlyTheCallingThreadTurnsToBackgroundWork) {
    const int before = sched_getscheduler(0);
    // No policy has the value -1, so an unset result cannot pass for one. A pid of 0 asks about
    // the calling thread on Linux, hence the query inside the worker.
    int on_worker = -1;
    bool made = false;
    std::thread worker([&] {
        made = eng::run_calling_thread_in_background();
        on_worker = sched_getscheduler(0);
    });
    worker.join();
    ASSERT_TRUE(made);
    EXPECT_EQ(on_worker, SCHED_BATCH);
    EXPECT_EQ(sched_getscheduler(0), before) << "the game's thread keeps its own policy";
    // A thread started afterwards from the game's thread is not background work either.
    int later = -1;
    // A new thread inherits its creator's policy by default, so a policy leaked to this thread
    // would show here too.
    std::thread([&] { later = sched_getscheduler(0); }).join();
    EXPECT_EQ(later, before);
}

TEST(TaskPool, RunsEveryTaskOnWorkers) {
    eng::TaskPool pool(3);
    eng::Mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> sum{0};
    for (int i = 1; i <= 200; ++i) {
        // The loop variable is copied because the task may run after it has moved on. The sum is
        // atomic, while the set needs the mutex.
        ASSERT_TRUE(pool.submit([&, i] {
            sum += i;
            eng::MutexLock lock(mutex);
            threads.insert(std::this_thread::get_id());
        }));
    }
    pool.wait_idle();
    EXPECT_EQ(sum, 200 * 201 / 2);
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
    // Fewer than three is fine: quick workers may take all the tasks before another wakes.
    EXPECT_LE(threads.size(), 3u);
    EXPECT_FALSE(pool.submit(nullptr));
}

TEST(TaskPool, DestructorFinishesQueuedTasks) {
    std::atomic<int> done{0};
    {
        eng::TaskPool pool(1);
        // With one worker, tasks can pile up, so the destructor is likely to meet a queue that is
        // not empty.
        for (int i = 0; i < 20; ++i) pool.submit([&] { ++done; });
    }
    EXPECT_EQ(done, 20);
}

TEST(TaskPool, StopFinishesTheRunningTaskAndDropsTheQueuedOnes) {
    eng::TaskPool pool(1);
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<int> finished{0};
    std::atomic<int> dropped_ran{0};
    pool.submit([&] {
        started.set_value();
        release.get_future().wait();
        ++finished;
    });
    for (int i = 0; i < 5; ++i) pool.submit([&] { ++dropped_ran; });
    // Without this wait, stop() could find the first task still queued and drop it, leaving
    // finished at 0.
    started.get_future().wait();
    // The release has to come from another thread, since stop() blocks this one. The delay lets
    // stop() begin first; released earlier, the worker could go on to the queued tasks.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    pool.stop();  // returns only once the running task is done
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dropped_ran, 0);
    EXPECT_FALSE(pool.submit([&] { ++dropped_ran; }));
    pool.wait_idle();  // nothing left: does not block
    releaser.join();
}

// What a task holds is let go of before the pool's lock is taken again: a
// task whose captures take long to go (a worker to join) never holds up a
// submit from another thread.
TEST(TaskPool, LettingGoOfATaskHoldsUpNoSubmit) {
    struct Held {
        Held(std::promise<void>* letting_go, std::shared_future<void> released)
            : letting_go(letting_go), released(std::move(released)) {}
        // Reports that letting go has begun, then blocks the thread that does it until the test
        // releases it.
        ~Held() {
            letting_go->set_value();
            released.wait();
        }
        std::promise<void>* letting_go;
        std::shared_future<void> released;
    };
    eng::TaskPool pool(1);
    std::promise<void> letting_go, release;
    auto held = std::make_shared<Held>(&letting_go, release.get_future().share());
    // The pointer is moved into the task, so the test keeps no owner of its own and Held goes when
    // the task does.
    ASSERT_TRUE(pool.submit([held = std::move(held)] {}));
    letting_go.get_future().wait();
    std::atomic<bool> submitted{false};
    std::thread other([&] {
        pool.submit([] {});
        submitted = true;
    });
    // The wait is bounded, so a submit that is held up fails the check below instead of hanging
    // the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!submitted && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(submitted);
    // Comes before the join: a held-up submit could not end until the destructor does.
    release.set_value();
    other.join();
    pool.wait_idle();
}

TEST(MainThreadQueue, DeliversPostsFromWorkersInOrderOnDrain) {
    eng::MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&, t] {
            // Poster and item share one number: item 7 of poster 2 is 2007, split again by / 1000
            // and % 1000. The vector needs no lock, since the pushes run in drain() on this
            // thread.
            for (int i = 0; i < 50; ++i) queue.post([&order, t, i] { order.push_back(t * 1000 + i); });
        });
    }
    for (auto& p : posters) p.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.pending(), 200u);
    EXPECT_EQ(queue.drain(), 200u);
    ASSERT_EQ(order.size(), 200u);
    // Each poster's items keep their own order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : order)
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
    }
}

TEST(MainThreadQueue, PostsMadeWhileDrainingWaitForTheNextDrain) {
    eng::MainThreadQueue queue;
    int inner_runs = 0;
    // The first drain runs just the outer function, so it counts 1; the inner one, posted
    // meanwhile, is left for the second. Otherwise a function that posts itself again would keep a
    // drain from ending.
    queue.post([&] { queue.post([&] { ++inner_runs; }); });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(inner_runs, 0);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(inner_runs, 1);
    EXPECT_EQ(queue.drain(), 0u);
}

}  // namespace
