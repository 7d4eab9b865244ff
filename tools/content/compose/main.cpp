// The content pipeline's picture tool. Draws every picture of a recipe file
// (or the frames of a reward clip) with the engine's SVG rasteriser,
// Lanczos resizing and JPEG/PNG writers. The same recipe gives the same files.
//
//   compose_pictures pictures RECIPE.json SOURCES_DIR OUT_ROOT
//   compose_pictures clip CLIP.json SOURCES_DIR FRAMES_DIR
#include <cstdio>
#include <string>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/platform/application.h"
#include "tools/content/compose/picture_recipe.h"
#include "tools/content/compose/reward_clip.h"

namespace {

eng::Variant read_recipe(const std::string& path) {
    const std::optional<std::string> text = eng::files::read_text(path);
    if (!text) return {};
    eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), parsed.error_line, parsed.error_message.c_str());
    return parsed.value;
}

int compose_all(const eng::Dictionary& recipes, content::ArtCache& art, const std::string& out_root) {
    int failures = 0, written = 0;
    for (const eng::Variant& picture : recipes.get("pictures", eng::Array()).as_array()) {
        const content::PictureResult result = content::compose_picture(picture.as_dictionary(), art, out_root);
        if (result.ok) {
            ++written;
        } else {
            ++failures;
            std::fprintf(stderr, "%s\n", result.error.c_str());
        }
    }
    std::printf("%d pictures written, %d failed\n", written, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s pictures|clip RECIPE.json SOURCES_DIR OUT\n", argv[0]);
        return 2;
    }
    eng::platform::ensure_application();
    const std::string mode = argv[1];
    const eng::Variant recipe = read_recipe(argv[2]);
    if (!recipe.is_dictionary()) return 1;
    content::ArtCache art(argv[3]);
    if (mode == "pictures") return compose_all(recipe.as_dictionary(), art, argv[4]);
    if (mode == "clip") return content::render_reward_clip(recipe.as_dictionary(), art, argv[4]) > 0 ? 0 : 1;
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
