// Headless driver: steps a real tree frame by frame with a fixed delta on
// the fake clock, so tests run seconds of game time in microseconds and
// never sleep. Each step also lets the platform deliver pending events.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class SceneTree;

class HeadlessLoop {
public:
    // Switches the clock to the fake clock.
    explicit HeadlessLoop(SceneTree& tree, double delta = 1.0 / 60.0);

    SceneTree& tree() { return tree_; }
    double delta() const { return delta_; }
    double elapsed() const { return elapsed_; }  // game seconds stepped
    std::uint64_t frames() const { return frames_; }

    // One frame: the fake clock moves by delta, then the tree steps.
    void step();
    void step_frames(int count);
    // Steps whole frames until at least `seconds` more have passed.
    void advance_seconds(double seconds);
    // Steps until `done` holds (checked before each frame); false when
    // `max_seconds` of game time pass first.
    bool run_until(const std::function<bool()>& done, double max_seconds);

private:
    SceneTree& tree_;
    double delta_;
    double elapsed_ = 0.0;
    std::uint64_t frames_ = 0;
    std::uint64_t clock_usec_ = 0;  // fake microseconds this loop has added
};

}  // namespace eng
