// Headless tests pump the platform's events (network replies, timers) the way
// the frame loop does, until a condition holds or a real-time limit passes.
#pragma once

#include <functional>

namespace qbk_test {

// True when the condition became true within timeout_ms of real time.
bool pump_until(const std::function<bool()>& done, int timeout_ms = 5000);
// Pumps for the whole duration.
void pump_for(int duration_ms);

}  // namespace qbk_test
