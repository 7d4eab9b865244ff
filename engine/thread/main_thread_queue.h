// Results from worker threads are posted here and run on the main loop when
// the frame loop drains the queue (once per frame, at the deferred-call step).
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    // Thread-safe. The function runs later on the main thread.
    void post(std::function<void()> fn);
    // Runs everything posted so far, in order. Functions posted while
    // draining wait for the next drain, so a drain always ends.
    // Returns how many functions ran.
    std::size_t drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

MainThreadQueue& main_thread_queue();

}  // namespace eng
