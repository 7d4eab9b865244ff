// The manifests that list the library's pictures: the packaged one beside
// the pictures and the runtime one in the per-user folder. Every entry is
// kept only when it names an existing picture inside an allowed folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::pictures {

// Trimmed, picture extension, first occurrence, existing inside the roots.
eng::PackedStringArray unique_valid_paths(const eng::PackedStringArray& paths, const std::vector<std::string>& roots);

std::string packaged_manifest_path(std::string_view root);
std::string runtime_manifest_path(std::string_view root);

// The pictures that one manifest lists (an object with "paths" or a bare list).
eng::PackedStringArray read_manifest_file(std::string_view manifest_path, const std::vector<std::string>& roots);
// The runtime manifest's entries, then the packaged one's, filtered once more.
eng::PackedStringArray load_manifest_paths(std::string_view root, const std::vector<std::string>& roots);

struct ManifestWrite {
    bool attempted = false;  // false when no valid path was given
    bool written = false;
    std::string path;
    std::size_t count = 0;
};
// Writes the runtime manifest (version 2, the root, the paths in their
// order, the writable flag) atomically, indented by tabs.
ManifestWrite write_runtime_manifest(std::string_view root, const eng::PackedStringArray& paths,
                                     const std::vector<std::string>& roots);

// Appends the pictures of a folder (its own files first, then, when
// recursive, each subfolder not starting with "."), as folder + "/" + name.
void scan_picture_folder(const std::string& folder, bool recursive, eng::PackedStringArray& out);

}  // namespace game::pictures
