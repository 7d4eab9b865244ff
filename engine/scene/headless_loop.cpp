/*
 * Drives a scene tree in fixed steps on a fake clock. Each step moves the clock, delivers platform
 * events and then steps the tree, so code in that frame already sees the new time. The other
 * stepping methods all repeat step.
 */
#include "engine/scene/headless_loop.h"

#include <cmath>

#include "engine/os/clock.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_tree.h"

namespace eng {

namespace {
// Steps stop this close to the wanted time, so that sums of 1/60 land.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// A zero or negative delta becomes 1/60; otherwise the timed loops would never reach their end.
HeadlessLoop::HeadlessLoop(SceneTree& tree, double delta) : tree_(tree), delta_(delta > 0.0 ? delta : 1.0 / 60.0) {
    clock::use_fake_clock(true);
}

void HeadlessLoop::step() {
    elapsed_ += delta_;
    ++frames_;
    // Whole microseconds, without drift over many frames.
    const auto wanted = std::uint64_t(std::llround(elapsed_ * 1e6));
    if (wanted > clock_usec_) {
        clock::advance_usec(wanted - clock_usec_);
        clock_usec_ = wanted;
    }
    platform::process_platform_events();
    tree_.step(delta_);
}

void HeadlessLoop::step_frames(int count) {
    for (int i = 0; i < count; ++i) step();
}

void HeadlessLoop::advance_seconds(double seconds) {
    const double end = elapsed_ + seconds;
    while (elapsed_ + kTimeEpsilon < end) step();
}

bool HeadlessLoop::run_until(const std::function<bool()>& done, double max_seconds) {
    const double end = elapsed_ + max_seconds;
    while (true) {
        if (done()) return true;
        // Tested after done, so a condition met on the last frame still counts as success.
        if (elapsed_ + kTimeEpsilon >= end) return false;
        step();
    }
}

}  // namespace eng
