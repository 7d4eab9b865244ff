/*
 * Alternates between processing platform events and testing a condition, on the calling thread,
 * with a short sleep between rounds.
 */
#include "tests/support/platform_pump.h"

#include <chrono>
#include <thread>

#include "engine/platform/application.h"

namespace qbk_test {

bool pump_until(const std::function<bool()>& done, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        eng::platform::process_platform_events();
        // Checked after pumping but before the deadline, so even a timeout of 0 gives one full
        // try.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pump_for(int duration_ms) {
    pump_until([] { return false; }, duration_ms);
}

}  // namespace qbk_test
