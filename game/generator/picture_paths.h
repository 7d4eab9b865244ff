// Picture names from payloads and the library, made into paths under the
// picture root: a name that is neither packaged ("res://") nor per-user
// ("user://") is joined under the root, and only a path that the engine's
// path helper keeps inside the packaged or per-user folder is accepted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::generator {

bool is_packaged_or_user_path(std::string_view path);
// The name under the root (unless already packaged or per-user); empty when
// the name is blank or the path would leave both folders.
std::string safe_picture_path(std::string_view root, std::string_view name);
// Whether a safe path names an existing picture file.
bool picture_exists(std::string_view path);

// Trimmed, lower-cased, only a-z and 0-9 kept.
std::string compact_asset_key(std::string_view text);
// File name in lower case without its last extension.
std::string base_name_lower(std::string_view path);
// The compact key of the file name without its last extension.
std::string file_key(std::string_view path);

// What the picture rules look at: the root, an existence test, and the
// sorted library list of all picture paths.
struct PictureSource {
    std::string root;
    std::function<bool(const std::string&)> exists;
    eng::PackedStringArray library;
};

}  // namespace game::generator
