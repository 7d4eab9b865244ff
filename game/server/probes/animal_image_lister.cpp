/*
 * Looks through a fixed list of group folders under the animal picture path, keeps the files whose
 * names end in a known image extension, and hands back their paths through one method bound for
 * calls by name.
 */
#include "game/server/probes/animal_image_lister.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include <array>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/scene/class_info.h"

namespace game::server {

namespace {
namespace own {
constexpr eng::MethodName get_animal_image_paths{"get_animal_image_paths"};
}
constexpr std::array<const char*, 8> kGroups = {"dogs",          "cats",         "horses",
                                                "farm_animals",  "wild_animals", "other_wild_animals",
                                                "other_animals_part2", "mythical_prehistoric"};
constexpr std::array<const char*, 4> kExtensions = {".png", ".jpg", ".jpeg", ".webp"};
}  // namespace

void AnimalImageLister::bind_members(eng::ClassInfo& c) {
    c.method(own::get_animal_image_paths, &AnimalImageLister::get_animal_image_paths);
}

eng::PackedStringArray AnimalImageLister::get_animal_image_paths() const {
    eng::PackedStringArray paths;
    for (const char* group : kGroups) {
        const std::string folder = std::string("assets/backgrounds/puzzle/animals/") + group + "/";
        const auto listing = eng::files::list_dir(eng::files::content_path(folder));
        // A folder that can't be listed is skipped without a message, so the result may be shorter
        // than expected, or empty.
        if (!listing) continue;
        for (const std::string& name : listing->files) {
            // Only the comparison uses lower case. The path keeps the file's own spelling, so
            // "Cat.PNG" matches ".png" and comes back as "Cat.PNG" under its folder.
            const std::string lower = eng::to_lower(name);
            for (const char* extension : kExtensions) {
                if (eng::ends_with(lower, extension)) {
                    paths.push_back(folder + name);
                    break;
                }
            }
        }
    }
    return paths;
}

}  // namespace game::server

#endif
