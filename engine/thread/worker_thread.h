// One worker thread running one function. The owner joins it; destroying a
// running WorkerThread joins first, so a thread never outlives its owner.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace eng {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the function on a new thread. False when a thread was already
    // started and not yet joined.
    bool start(std::function<void()> work);
    // True while the function runs.
    bool is_alive() const { return running_.load(); }
    // True between start and join.
    bool is_started() const { return thread_.joinable(); }
    // Waits for the function to end. Nothing happens when nothing was started.
    void wait_to_finish();

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
};

}  // namespace eng
