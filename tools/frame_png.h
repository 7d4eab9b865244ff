// Writes the renderer's last frame as a PNG and names it on stdout.
#pragma once

#include <cstdio>
#include <string>

#include "engine/render/renderer.h"

namespace tools {

inline bool save_frame_png(eng::OffscreenRenderer& renderer, const std::string& path) {
    renderer.render();
    if (!renderer.get_image().save_png(path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace tools
