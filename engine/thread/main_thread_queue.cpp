/*
 * Collects functions from other threads under a mutex and runs them, in posting order, on the
 * thread that drains.
 */
#include "engine/thread/main_thread_queue.h"

namespace eng {

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Run with the mutex released, so a function may itself call post() without deadlocking.
    for (auto& fn : batch) fn();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

MainThreadQueue& main_thread_queue() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace eng
