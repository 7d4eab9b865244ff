// A small fixed pool of worker threads that runs queued tasks in order of
// submission. The main loop never waits on it: results travel back through
// main_thread_queue().
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class TaskPool {
public:
    explicit TaskPool(std::size_t thread_count);
    ~TaskPool();  // finishes the tasks already queued, then joins
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Queues a task. False once the pool is shutting down.
    bool submit(std::function<void()> task);
    // Blocks until every queued task has run (for tests and shutdown only).
    void wait_idle();
    // Drops the tasks not yet started, lets the running ones finish and joins
    // the workers. For the end of the program, so no load is still decoding
    // while the platform's own globals are torn down. Later submits fail.
    void stop();
    std::size_t thread_count() const { return threads_.size(); }

private:
    void run_worker();
    void join_workers();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The process-wide pool for background loading and decoding. It stops by
// itself when the program ends (main returns or exit is called on the
// game's thread), before any static object or exit handler goes.
TaskPool& task_pool();

}  // namespace eng
