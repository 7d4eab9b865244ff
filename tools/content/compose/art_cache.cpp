/*
 * Loads or rasterises a drawing on the first request for a path, size and trim flag, then answers
 * repeats from a map. A path that source_file does not resolve, or a file that cannot be read,
 * gives an empty image, which is stored as well and not tried again.
 */
#include "tools/content/compose/art_cache.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "tools/content/compose/source_paths.h"

namespace content {
namespace {

// The smallest box holding every pixel that is not almost clear.
eng::Image without_clear_margin(const eng::Image& image) {
    // The bounds start inverted, so right is still -1 when no pixel passes the alpha test.
    int left = image.get_width(), top = image.get_height(), right = -1, bottom = -1;
    for (int y = 0; y < image.get_height(); ++y)
        for (int x = 0; x < image.get_width(); ++x)
            if (image.get_pixel(x, y).a > 0.04) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return image;
    return image.get_region(eng::Rect2i(left, top, right - left + 1, bottom - top + 1));
}

}  // namespace

// The returned reference survives later calls, because std::map does not move its entries when new
// ones are added.
const eng::Image& ArtCache::get(const std::string& relative, int size, bool trimmed) {
    const auto key = std::make_tuple(relative, size, trimmed);
    if (auto found = drawn_.find(key); found != drawn_.end()) return found->second;
    eng::Image drawn;
    if (const std::optional<std::string> file = source_file(root_, relative)) {
        const std::string prerendered = file->substr(0, file->size() - 4) + ".png";
        if (eng::ends_with(eng::to_lower(relative), ".svg") && eng::files::is_file(prerendered)) {
            // Only the SVG rasteriser uses size; a picture loaded from a file keeps its own pixel
            // dimensions.
            drawn = eng::Image::load_from_file(prerendered);
        } else if (eng::ends_with(eng::to_lower(relative), ".svg")) {
            if (const std::optional<std::string> text = eng::files::read_text(*file))
                drawn = eng::Image::from_svg(*text, size, size);
        } else {
            drawn = eng::Image::load_from_file(*file);
        }
    }
    if (trimmed && !drawn.is_empty()) drawn = without_clear_margin(drawn);
    return drawn_.emplace(key, std::move(drawn)).first->second;
}

}  // namespace content
