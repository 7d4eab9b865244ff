/*
 * Decides which picture paths are acceptable and maps them to files on disk. A path must carry a
 * picture extension and start with a cleaned root before its remainder is resolved inside that
 * root's folder. PictureFileCheck answers the same question for many paths from a listing made in
 * its constructor, and hands every miss to the single-path check. Independently of the disk, the
 * name rules weed out preview images and match base names against the prefixes of a world mode.
 */
#include "game/pictures/picture_paths.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/generator/world_modes.h"
#include "game/pictures/lower_text.h"

namespace game::pictures {
namespace {

namespace fs = std::filesystem;

// Lower case and without the dot, because has_picture_extension compares the lowered text after
// the last dot.
constexpr std::array<std::string_view, 4> kPictureExtensions{"png", "jpg", "jpeg", "webp"};
constexpr std::string_view kPackagedPrefix = "res://";
constexpr std::string_view kUserPrefix = "user://";

struct BucketPrefixes {
    std::string_view bucket;
    std::vector<std::string_view> prefixes;
};

// Built once, on the first call. The views point at string literals, so they stay valid for the
// whole run. A prefix may serve several buckets, as "sport_fitness" does.
const std::vector<BucketPrefixes>& prefix_table() {
    static const std::vector<BucketPrefixes> table{
        {"language", {"alphabet", "language", "education_quillbrook"}},
        {"psychology",
         {"psychology_good_choices", "motivation_personality_growth", "family_honor_teacher", "education_quillbrook",
          "kindness_food_help", "success_graduation_factory", "weather_growth_farm", "play_team_individual",
          "sport_fitness"}},
        {"simple_animals", {"animals", "animal", "wild_animals", "farm_animals", "pets"}},
        {"simple_historic_buildings",
         {"history_civilization_landmarks", "historic", "historical", "landmark", "museum", "castle", "heritage"}},
        {"simple_general", {"simple", "general", "play_team_individual", "sport_fitness", "world_people_culture"}},
        {"simple_nature",
         {"nature_environment", "nature", "forest", "tree", "flower", "plant", "river", "mountain", "weather"}},
        {"simple_birds", {"wildlife_birds", "bird", "birds"}},
    };
    return table;
}

constexpr std::string_view kPictureFolderMarker = "assets/backgrounds/puzzle/";
// The slashes on both sides make each entry match a whole folder name, so "/atlas/" does not cover
// "/atlases/" and both are listed.
constexpr std::array<std::string_view, 13> kPreviewFolders{
    "/_stage_posters/", "/stage_posters/", "/_previews/", "/previews/", "/preview/", "/_thumbnails/", "/thumbnails/",
    "/thumbnail/", "/thumbs/", "/_catalog/", "/catalog/", "/atlases/", "/atlas/"};
// Matched anywhere in the base name, so "_thumb" also catches "oak_thumb_2".
constexpr std::array<std::string_view, 10> kPreviewNames{"preview", "thumbnail", "_thumb", "thumb_", "contact_sheet",
                                                         "catalog", "sprite_sheet", "spritesheet", "atlas",
                                                         "stage_poster"};

}  // namespace

std::string collapse_doubled_picture_folder(std::string_view path) {
    const std::size_t first = path.find(kPictureFolderMarker);
    if (first == std::string_view::npos) return std::string(path);
    const std::size_t second = path.find(kPictureFolderMarker, first + kPictureFolderMarker.size());
    if (second == std::string_view::npos) return std::string(path);
    return std::string(kPackagedPrefix) + std::string(path.substr(second));
}

std::string prepare_runtime_candidate_path(std::string_view path) {
    // Backslashes must become "/" first, or the folder marker would not be found in such a path.
    const std::string prepared = collapse_doubled_picture_folder(eng::replace(eng::trim(path), "\\", "/"));
    // The lowered copy serves comparison only; the returned path keeps its case.
    const std::string lower = eng::to_lower(prepared);
    for (std::string_view folder : kPreviewFolders)
        if (eng::contains(lower, folder)) return {};
    const std::string base = base_name(lower);
    for (std::string_view name : kPreviewNames)
        if (eng::contains(base, name)) return {};
    return prepared;
}

std::string file_name(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string base_name(std::string_view path) {
    std::string name = file_name(path);
    // Only the last extension goes: "Cat.v2.png" gives "cat.v2".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return eng::to_lower(name);
}

bool has_picture_extension(std::string_view path) {
    // Looking at the file name alone keeps a dot in a folder name from counting: "a.png/cat" has
    // no extension.
    const std::string name = file_name(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string extension = eng::to_lower(std::string_view(name).substr(dot + 1));
    for (std::string_view allowed : kPictureExtensions)
        if (extension == allowed) return true;
    return false;
}

std::string clean_root(std::string_view root) {
    std::string text = eng::trim(root);
    while (text.size() > 1 && text.back() == '/' && !eng::ends_with(text, ":/") && !eng::ends_with(text, "://"))
        text.pop_back();
    return text;
}

bool is_packaged_or_user_path(std::string_view path) {
    return eng::begins_with(path, kPackagedPrefix) || eng::begins_with(path, kUserPrefix);
}

std::optional<std::string> resolve_picture_file(std::string_view path, const std::vector<std::string>& roots) {
    const std::string text = eng::trim(path);
    if (text.empty() || !has_picture_extension(text)) return std::nullopt;
    for (const std::string& raw_root : roots) {
        const std::string root = clean_root(raw_root);
        if (root.empty() || !eng::begins_with(text, root + "/")) continue;
        const std::optional<std::string> folder = eng::files::resolve_resource_path(root);
        if (!folder) continue;
        // A refusal under one root does not end the search, as a later root may also contain the
        // path.
        if (auto file = eng::files::resolve_inside(*folder, std::string_view(text).substr(root.size() + 1))) return file;
    }
    return std::nullopt;
}

bool picture_exists(std::string_view path, const std::vector<std::string>& roots) {
    const std::optional<std::string> file = resolve_picture_file(path, roots);
    // A path can resolve inside a root without a file being there, hence the second test.
    return file && eng::files::is_file(*file);
}

namespace {

// The plain files below a folder, links neither followed nor listed.
std::unordered_set<std::string> plain_files_below(const std::string& folder) {
    std::unordered_set<std::string> files;
    std::error_code error;
    const fs::path base(folder);
    // The error code overloads keep disk errors from throwing. A missing folder gives an empty
    // set, and an error while advancing ends the walk with the files found so far.
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        // Reads the status of the link itself, so a linked file does not count as regular. After a
        // failed read the entry is skipped, and the next increment sets error afresh.
        const fs::file_status status = it->symlink_status(error);
        if (error || !fs::is_regular_file(status)) continue;
        // Below "/data/pics", the file "/data/pics/farm/cow.png" is stored as "farm/cow.png", the
        // same form plain_relative produces.
        files.insert(it->path().lexically_relative(base).generic_string());
    }
    return files;
}

// The relative part with "." and empty segments dropped; nothing when it
// is absolute or a segment is "..".
std::optional<std::string> plain_relative(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    std::string out;
    for (const std::string& segment : eng::split(std::string(relative), "/", true)) {
        // "farm/./cow.png" and "farm//cow.png" both become "farm/cow.png", so they hit the same
        // listed entry.
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return std::nullopt;
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

}  // namespace

// The listing is a snapshot: a file deleted later still counts as existing if it was listed, so
// keep the object for one pass only. The body reads roots_, because the parameter has been moved
// from.
PictureFileCheck::PictureFileCheck(std::vector<std::string> roots) : roots_(std::move(roots)) {
    for (const std::string& raw_root : roots_) {
        ListedRoot listed{clean_root(raw_root), {}};
        if (listed.root.empty()) continue;
        if (const std::optional<std::string> folder = eng::files::resolve_resource_path(listed.root))
            listed.files = plain_files_below(*folder);
        listed_.push_back(std::move(listed));
    }
}

bool PictureFileCheck::exists(std::string_view path) const {
    const std::string text = eng::trim(path);
    if (text.empty() || !has_picture_extension(text)) return false;
    for (const ListedRoot& listed : listed_) {
        if (!eng::begins_with(text, listed.root + "/")) continue;
        const std::optional<std::string> relative = plain_relative(std::string_view(text).substr(listed.root.size() + 1));
        if (relative && listed.files.count(*relative) != 0) return true;
    }
    // A miss in the listing is not final: links, ".." segments and files added since are settled
    // by the single-path check.
    return picture_exists(text, roots_);
}

// An unknown bucket gives an empty list, which path_matches_dataset_prefix treats as matching
// everything.
eng::PackedStringArray dataset_prefixes_for_mode(std::string_view mode) {
    const std::string bucket = generator::dataset_bucket_for_mode(generator::normalize_puzzle_mode(mode));
    eng::PackedStringArray out;
    for (const BucketPrefixes& row : prefix_table())
        if (row.bucket == bucket)
            for (std::string_view prefix : row.prefixes) out.push_back(std::string(prefix));
    return out;
}

bool path_matches_dataset_prefix(std::string_view path, const eng::PackedStringArray& prefixes) {
    if (prefixes.empty()) return true;
    const std::string base = base_name(path);
    for (const std::string& raw : prefixes) {
        const std::string prefix = eng::to_lower(eng::trim(raw));
        // A blank prefix would match every name, so it is skipped; a list of blanks alone
        // therefore matches nothing, unlike an empty list.
        if (prefix.empty()) continue;
        // With prefix "bird", both "birdhouse" and "blackbird_2" match, but "blackbird" does not.
        if (eng::begins_with(base, prefix) || eng::contains(base, prefix + "_")) return true;
    }
    return false;
}

}  // namespace game::pictures
