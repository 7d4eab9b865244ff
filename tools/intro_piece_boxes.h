// Reads the intro's piece boxes file: one "name x y width height" line per
// piece, in flying order, measured on the intro picture drawn at 1248 x 831.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/rect2i.h"

namespace tools {

struct IntroPieceBox {
    std::string name;
    eng::Rect2i box;
};

// Nothing when the file is missing or a line is malformed (named on stderr).
inline std::optional<std::vector<IntroPieceBox>> read_intro_piece_boxes(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<IntroPieceBox> boxes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(fields >> name)) continue;
        if (!(fields >> x >> y >> w >> h) || w <= 0 || h <= 0) {
            std::fprintf(stderr, "%s: bad box line: %s\n", path.c_str(), line.c_str());
            return std::nullopt;
        }
        boxes.push_back({name, eng::Rect2i(x, y, w, h)});
    }
    return boxes;
}

}  // namespace tools
