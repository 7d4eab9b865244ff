/*
 * Turns stored JSON lists of picture paths into checked path lists, writes such a list back, and
 * collects pictures by walking folders. Reading runs from manifest text through parsing to raw
 * entries, and a failure at any step yields an empty list, not an error. Both reading and writing
 * pass their paths through unique_valid_paths, so the rules for an accepted path live there. The
 * folder walk bypasses that filter and checks extensions only.
 */
#include "game/pictures/picture_manifests.h"

#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;

constexpr std::string_view kPackagedManifestName = "quillbrook_puzzle_manifest.json";
constexpr std::string_view kRuntimeManifestPrefix = "user://quillbrook_puzzle_manifest_";
// Stored when writing; the reading code here does not look at it.
constexpr int kRuntimeManifestVersion = 2;
// A list of 16 paths is still checked one by one; 17 paths trigger the listing.
constexpr std::size_t kListedCheckFrom = 16;

std::optional<std::string> manifest_text(std::string_view manifest_path) {
    const std::string text = eng::trim(manifest_path);
    if (text.empty()) return std::nullopt;
    const std::optional<std::string> file = eng::files::resolve_resource_path(text);
    if (!file || !eng::files::is_file(*file)) return std::nullopt;
    return eng::files::read_text(*file);
}

eng::Array listed_entries(const eng::Variant& parsed) {
    if (parsed.is_array()) return parsed.as_array();
    if (parsed.is_dictionary()) {
        const eng::Variant paths = parsed.as_dictionary().get(k::paths);
        if (paths.is_array()) return paths.as_array();
    }
    return {};
}

// The manifest's entries as written, not yet checked against the disk.
eng::PackedStringArray manifest_entries(std::string_view manifest_path) {
    const std::optional<std::string> text = manifest_text(manifest_path);
    if (!text || eng::trim(*text).empty()) return {};
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok) return {};
    eng::PackedStringArray entries;
    // Non-text entries become text here, and later drop out unless that text names an existing
    // picture.
    for (const eng::Variant& entry : listed_entries(parsed.value)) entries.push_back(entry.to_string());
    return entries;
}

}  // namespace

eng::PackedStringArray unique_valid_paths(const eng::PackedStringArray& paths, const std::vector<std::string>& roots) {
    eng::PackedStringArray out;
    // Holds accepted paths in trimmed form, so "a.png" and " a.png " count as one, while "a.PNG"
    // stays separate.
    std::unordered_set<std::string> taken;
    // A long list is checked against one listing of each root; a short one path by path.
    const std::optional<PictureFileCheck> listing =
        paths.size() > kListedCheckFrom ? std::optional<PictureFileCheck>(roots) : std::nullopt;
    for (const std::string& raw : paths) {
        std::string path = eng::trim(raw);
        // These tests need no disk access, so they run before the existence check.
        if (path.empty() || !has_picture_extension(path) || taken.count(path) != 0) continue;
        if (!(listing ? listing->exists(path) : picture_exists(path, roots))) continue;
        // The copy into the set must come before the move, which leaves path without a dependable
        // value.
        taken.insert(path);
        out.push_back(std::move(path));
    }
    return out;
}

std::string packaged_manifest_path(std::string_view root) {
    return clean_root(root) + "/" + std::string(kPackagedManifestName);
}

// The root is trimmed but not stripped of trailing slashes before hashing, so writer and loader
// must spell it the same way. The absolute value keeps a minus sign out of the file name.
std::string runtime_manifest_path(std::string_view root) {
    return std::string(kRuntimeManifestPrefix) + std::to_string(std::llabs(eng::stable_hash(eng::trim(root)))) +
           ".json";
}

eng::PackedStringArray read_manifest_file(std::string_view manifest_path, const std::vector<std::string>& roots) {
    return unique_valid_paths(manifest_entries(manifest_path), roots);
}

eng::PackedStringArray load_manifest_paths(std::string_view root, const std::vector<std::string>& roots) {
    // Both lists joined and each path checked once: checking a path touches the disk.
    eng::PackedStringArray joined = manifest_entries(runtime_manifest_path(root));
    // Looping over the items member itself keeps the temporary array alive until the loop ends.
    for (std::string& path : manifest_entries(packaged_manifest_path(root)).items) joined.push_back(std::move(path));
    return unique_valid_paths(joined, roots);
}

ManifestWrite write_runtime_manifest(std::string_view root, const eng::PackedStringArray& paths,
                                     const std::vector<std::string>& roots) {
    ManifestWrite result;
    const eng::PackedStringArray valid = unique_valid_paths(paths, roots);
    // With nothing valid to store, an existing runtime manifest stays untouched.
    if (valid.empty()) return result;
    result.attempted = true;
    result.path = runtime_manifest_path(root);
    result.count = valid.size();
    const eng::Dictionary manifest{{k::version, kRuntimeManifestVersion},
                                   {k::root, std::string(root)},
                                   {k::paths, valid},
                                   {k::writable_runtime_manifest, true}};
    // Path and count are already set, so after a failed resolve or write they tell what was tried,
    // with written still false.
    const std::optional<std::string> file = eng::files::resolve_resource_path(result.path);
    result.written = file && eng::files::write_text_atomic(*file, eng::json_stringify(manifest, eng::JsonStyle::Tabs));
    return result;
}

// Output keeps the caller's spelling of the folder, not the resolved disk location. Pass the
// folder without a trailing slash, since "/" is added before each name. A folder that cannot be
// resolved or listed adds nothing, and entries already in out stay.
void scan_picture_folder(const std::string& folder, bool recursive, eng::PackedStringArray& out) {
    const std::optional<std::string> place = eng::files::resolve_resource_path(folder);
    if (!place) return;
    const std::optional<eng::files::DirListing> listing = eng::files::list_dir(*place);
    if (!listing) return;
    for (const std::string& name : listing->files)
        if (has_picture_extension(name)) out.push_back(folder + "/" + name);
    if (!recursive) return;
    for (const std::string& name : listing->folders)
        if (!eng::begins_with(name, ".")) scan_picture_folder(folder + "/" + name, recursive, out);
}

}  // namespace game::pictures
