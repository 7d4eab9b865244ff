#include "engine/thread/task_pool.h"

#include <algorithm>

#include "engine/thread/game_thread.h"
#include "engine/thread/main_thread_queue.h"

namespace eng {

TaskPool::TaskPool(std::size_t thread_count) {
    thread_count = std::max<std::size_t>(thread_count, 1);
    threads_.reserve(thread_count);
    for (std::size_t i = 0; i < thread_count; ++i) threads_.emplace_back([this] { run_worker(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    join_workers();
}

void TaskPool::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    idle_.notify_all();
    join_workers();
}

void TaskPool::join_workers() {
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

bool TaskPool::submit(std::function<void()> task) {
    if (!task) return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

void TaskPool::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && busy_ == 0; });
}

void TaskPool::run_worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping and drained
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        ++busy_;
        lock.unlock();
        task();
        // What the task holds goes before the lock is taken again: letting go
        // of it may take a while (a worker to join), and a submit waits on the lock.
        task = nullptr;
        lock.lock();
        --busy_;
        if (tasks_.empty() && busy_ == 0) idle_.notify_all();
    }
}

namespace {

// Stops the shared pool when the game's thread ends the program. A program
// ends by leaving main (or calling exit) on that thread, and the objects of
// that thread's own storage go first, before any object of static storage
// and any exit handler: so no task still runs while the caches, the fonts
// and the platform's globals it uses are torn down, whichever of them was
// made first and whoever owns main. A task that had not started is dropped.
struct StopAtExit {
    TaskPool& pool;
    ~StopAtExit() { pool.stop(); }
};

}  // namespace

TaskPool& task_pool() {
    // Workers post results to the main thread queue, so it must outlive the
    // pool: made first, it is destroyed last.
    main_thread_queue();
    // Leave a core to the main loop; four workers are plenty for media loads.
    static TaskPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 5) - 1);
    if (on_game_thread()) {
        thread_local const StopAtExit stop_at_exit{pool};
        (void)stop_at_exit;
    }
    return pool;
}

}  // namespace eng
