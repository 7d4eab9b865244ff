// Vector art drawn once per file and size: the same drawing is placed on
// many pictures (a subject on its own picture, on its letter's sheet, and
// among the supporting objects of others).
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/image.h"

namespace content {

class ArtCache {
public:
    explicit ArtCache(std::string sources_root) : root_(std::move(sources_root)) {}
    // The drawing of an SVG file (or a PNG/JPEG picture) at size x size
    // pixels, or an empty image when the file is missing or unreadable. A
    // large PNG copy beside an SVG (for drawings Qt's SVG reader cannot
    // draw) is taken instead of the SVG; the placing scales it down.
    // `trimmed` cuts away the clear margin around the drawing, so drawings
    // whose page is much larger than the figure fill their box like the rest.
    const eng::Image& get(const std::string& relative, int size, bool trimmed = false);
    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::map<std::tuple<std::string, int, bool>, eng::Image> drawn_;
};

}  // namespace content
