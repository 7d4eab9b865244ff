// IntroTimeWarmup: start-up work that is not the hub, done while the intro
// plays so the frame after SKIP AD does not carry it. The country table is
// read and the built-in icons drawn on workers, and the text sizes the hub's pages try while fitting
// their words are loaded a few a frame on the main thread (fonts are kept
// per thread).
#pragma once

namespace game::app {

class IntroTimeWarmup {
public:
    static constexpr int kSmallestFontSize = 8;
    static constexpr int kLargestFontSize = 128;
    static constexpr int kFontSizesPerFrame = 3;

    // Starts the worker's part; once per warm-up.
    void start();
    // One frame's slice; false once nothing is left.
    bool step();
    bool done() const { return next_font_size_ > kLargestFontSize; }

private:
    bool started_ = false;
    int next_font_size_ = kSmallestFontSize;
};

}  // namespace game::app
