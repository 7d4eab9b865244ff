/*
 * Turns names from outside into checked resource paths, and paths into the compact keys that
 * pictures are compared by. Nothing here keeps state, and an empty string is the refusal callers
 * test for.
 */
#include "game/generator/picture_paths.h"

#include <cctype>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/render/texture.h"

namespace game::generator {

bool is_packaged_or_user_path(std::string_view path) {
    return eng::begins_with(path, "res://") || eng::begins_with(path, "user://");
}

std::string safe_picture_path(std::string_view root, std::string_view name) {
    const std::string trimmed = eng::trim(name);
    if (trimmed.empty()) return {};
    std::string path = is_packaged_or_user_path(trimmed) ? trimmed : std::string(root) + "/" + trimmed;
    // The check runs on the joined path, so a root without either prefix is refused too.
    if (!is_packaged_or_user_path(path) || !eng::files::resolve_resource_path(path)) return {};
    return path;
}

bool picture_exists(std::string_view path) { return !path.empty() && eng::texture_exists(std::string(path)); }

std::string compact_asset_key(std::string_view text) {
    std::string out;
    for (char ch : eng::to_lower(eng::trim(text))) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) out += ch;
    }
    return out;
}

std::string base_name_lower(std::string_view path) {
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // Cutting the folder first keeps a dot in a folder name out of this search: "a.b/c.d.png"
    // gives "c.d".
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return eng::to_lower(name);
}

std::string file_key(std::string_view path) { return compact_asset_key(base_name_lower(path)); }

}  // namespace game::generator
