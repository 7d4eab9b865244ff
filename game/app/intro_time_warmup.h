// IntroTimeWarmup: start-up work that is not the hub, done while the intro
// plays so the frame after SKIP AD does not carry it. The country table and
// the packaged puzzle pictures are looked up and the built-in icons drawn on
// workers; the fonts of the hub's symbols, and the text sizes the hub's
// pages try while fitting their words, in the regular and the bold weight,
// are loaded a few a frame on the main thread (fonts are kept per thread),
// what the hub's first frame needs first.
#pragma once

#include <iterator>

namespace game::app {

class IntroTimeWarmup {
public:
    struct SizeRange {
        int smallest, largest;
        bool bold;
    };
    // The sizes the hub fits its words in, the bold ones of its rich texts
    // (the slogan, the guide's headings), then the large sizes of the setup
    // pages, which come later. The thread's font cache keeps a bounded number
    // of fonts and lets the oldest go past it: a longer list would push out
    // the sizes the hub needs first.
    static constexpr SizeRange kSizeRanges[] = {{8, 48, false}, {12, 48, true}, {49, 80, false}};
    static constexpr int kSizeRangeCount = int(std::size(kSizeRanges));
    static constexpr int kFontSizesPerFrame = 3;

    // The hub's symbols, which come from later fonts of the chain, at the
    // sizes its buttons and status line show them: one a frame before the
    // sizes. The emoji font is loaded at each size its first use (the status
    // line greets with 🌱 and 🔥, and tries 26 before 22; the music button's
    // note shows at 16), so the frame after SKIP AD does not load it.
    struct SymbolText {
        const char* characters;
        int font_size;
    };
    static constexpr SymbolText kHubSymbols[] = {{"⌂ BACK HOME", 42}, {"♪🎵🔇🌱🔥", 22}, {"🎵", 16}, {"🌱🔥", 26}};
    static constexpr int kSymbolTexts = int(std::size(kHubSymbols));
    // The music button's note, laid out as the button lays it out when it is
    // made (at the default size) and once styled: a colour emoji's layout is
    // dear even with its font loaded, and the text engine keeps the layouts.
    static constexpr SymbolText kHubButtonCaptions[] = {{"🎵", 16}, {"🎵", 22}};
    static constexpr int kButtonCaptions = int(std::size(kHubButtonCaptions));
    // The greeting's emoji painted once in the status line's look: the text
    // engine scales the emoji afresh for each colour and size it meets.
    static constexpr const char* kGreetingEmoji = "🌱🔥";

    // Starts the worker's part; once per warm-up.
    void start();
    // One frame's slice; false once nothing is left.
    bool step();
    bool done() const {
        return next_symbol_ >= kSymbolTexts && next_caption_ >= kButtonCaptions && greeting_painted_ &&
               next_range_ >= kSizeRangeCount;
    }

private:
    bool started_ = false;
    int next_symbol_ = 0;
    int next_caption_ = 0;
    bool greeting_painted_ = false;
    int next_range_ = 0;
    int next_size_ = kSizeRanges[0].smallest;
};

}  // namespace game::app
