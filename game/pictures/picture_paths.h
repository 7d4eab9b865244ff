// Picture paths of the library: file-name rules, the check that keeps every
// path inside an allowed picture folder, and the world families that narrow
// a path list to the active world.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/variant.h"

namespace game::pictures {

// png, jpg, jpeg or webp, compared in lower case.
bool has_picture_extension(std::string_view path);
// The file name without folders and without its last extension, lower case.
std::string base_name(std::string_view path);
// The file name without folders.
std::string file_name(std::string_view path);

// The file behind a picture path, only when the path names a picture inside
// one of the roots ("res://...", "user://..." or a folder inside those):
// ".." segments, absolute paths elsewhere, links out of a root and other
// extensions are refused.
std::optional<std::string> resolve_picture_file(std::string_view path, const std::vector<std::string>& roots);
bool picture_exists(std::string_view path, const std::vector<std::string>& roots);

// picture_exists for many paths: each root folder is listed once, and a
// plain file the listing found exists without a look at the disk of its own.
// Any other path (through a link, missing, or not plainly inside a root)
// takes picture_exists.
class PictureFileCheck {
public:
    explicit PictureFileCheck(std::vector<std::string> roots);
    bool exists(std::string_view path) const;

private:
    struct ListedRoot {
        std::string root;                      // cleaned, as paths start with it
        std::unordered_set<std::string> files;  // relative paths, "/" between folders
    };
    std::vector<std::string> roots_;
    std::vector<ListedRoot> listed_;
};
// A root with its blanks and trailing slashes removed.
std::string clean_root(std::string_view root);
// True for "res://" and "user://" paths.
bool is_packaged_or_user_path(std::string_view path);

// When "assets/backgrounds/puzzle/" occurs again after its first occurrence,
// the packaged path that starts at the second one.
std::string collapse_doubled_picture_folder(std::string_view path);
// Trimmed, "/" for backslashes, the doubled folder collapsed; empty for
// previews, thumbnails, contact sheets, catalogs, atlases and stage posters.
std::string prepare_runtime_candidate_path(std::string_view path);

// The families of a world mode's dataset bucket, in order (a new list).
eng::PackedStringArray dataset_prefixes_for_mode(std::string_view mode);
// An empty list matches all; otherwise the base name begins with a prefix or
// holds the prefix followed by "_".
bool path_matches_dataset_prefix(std::string_view path, const eng::PackedStringArray& prefixes);

}  // namespace game::pictures
