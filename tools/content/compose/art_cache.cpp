#include "tools/content/compose/art_cache.h"

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "tools/content/compose/source_paths.h"

namespace content {

const eng::Image& ArtCache::get(const std::string& relative, int size) {
    const auto key = std::make_pair(relative, size);
    if (auto found = drawn_.find(key); found != drawn_.end()) return found->second;
    eng::Image drawn;
    if (const std::optional<std::string> file = source_file(root_, relative)) {
        const std::string prerendered = file->substr(0, file->size() - 4) + ".png";
        if (eng::ends_with(eng::to_lower(relative), ".svg") && eng::files::is_file(prerendered)) {
            drawn = eng::Image::load_from_file(prerendered);
        } else if (eng::ends_with(eng::to_lower(relative), ".svg")) {
            if (const std::optional<std::string> text = eng::files::read_text(*file))
                drawn = eng::Image::from_svg(*text, size, size);
        } else {
            drawn = eng::Image::load_from_file(*file);
        }
    }
    return drawn_.emplace(key, std::move(drawn)).first->second;
}

}  // namespace content
