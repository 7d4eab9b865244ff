// IntroTimeWarmup: start-up work that is not the hub, done while the intro
// plays so the frame after SKIP AD does not carry it. The country table is
// read and the built-in icons drawn on workers; the text sizes the hub's
// pages try while fitting their words, and the fonts of the hub's symbols,
// are loaded a few a frame on the main thread (fonts are kept per thread).
#pragma once

#include <iterator>

namespace game::app {

class IntroTimeWarmup {
public:
    static constexpr int kSmallestFontSize = 8;
    static constexpr int kLargestFontSize = 128;
    static constexpr int kFontSizesPerFrame = 3;

    // The hub's symbols, which come from later fonts of the chain, at the
    // sizes its buttons and status line show them: one a frame after the
    // sizes. The emoji font is loaded at each size its first use (the status
    // line greets with 🌱 and 🔥, and tries 26 before 22; the music button's
    // note shows at 16), so the frame after SKIP AD does not load it.
    struct SymbolText {
        const char* characters;
        int font_size;
    };
    static constexpr SymbolText kHubSymbols[] = {{"⌂ BACK HOME", 42}, {"♪🎵🔇🌱🔥", 22}, {"🎵", 16}, {"🌱🔥", 26}};
    static constexpr int kSymbolTexts = int(std::size(kHubSymbols));
    // The greeting's emoji painted once in the status line's look: the text
    // engine scales the emoji afresh for each colour and size it meets.
    static constexpr const char* kGreetingEmoji = "🌱🔥";

    // Starts the worker's part; once per warm-up.
    void start();
    // One frame's slice; false once nothing is left.
    bool step();
    bool done() const {
        return next_font_size_ > kLargestFontSize && next_symbol_ >= kSymbolTexts && greeting_painted_;
    }

private:
    bool started_ = false;
    int next_font_size_ = kSmallestFontSize;
    int next_symbol_ = 0;
    bool greeting_painted_ = false;
};

}  // namespace game::app
