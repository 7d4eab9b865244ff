/*
 * Compares a lower-cased copy, so "A.JPG" counts, while "a.png.txt" does not because only the
 * ending matters.
 */
#include "game/app/picture_files.h"

#include "engine/core/string_utils.h"

namespace game::app {

bool is_picture_file_name(std::string_view name) {
    const std::string lower = eng::to_lower(name);
    for (const char* extension : {".png", ".jpg", ".jpeg", ".webp"}) {
        if (eng::ends_with(lower, extension)) return true;
    }
    return false;
}

}  // namespace game::app
