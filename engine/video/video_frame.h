// One decoded video picture: tightly packed 8-bit RGBA rows, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::video {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    double time = 0.0;               // presentation time in seconds from the start
    double duration = 0.0;           // how long it stays on screen
    bool empty() const { return rgba.empty(); }
};

}  // namespace eng::video
