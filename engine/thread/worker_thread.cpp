#include "engine/thread/worker_thread.h"

namespace eng {

WorkerThread::~WorkerThread() {
    // A thread that drops its own owner cannot join itself; let it end alone.
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) thread_.detach();
    wait_to_finish();
}

bool WorkerThread::start(std::function<void()> work) {
    if (thread_.joinable() || !work) return false;
    running_ = true;
    thread_ = std::thread([this, work = std::move(work)] {
        work();
        running_ = false;
    });
    return true;
}

void WorkerThread::wait_to_finish() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace eng
