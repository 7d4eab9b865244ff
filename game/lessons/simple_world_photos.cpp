/*
 * Answers questions about a photo by its path: what it is called, which words it holds, whether a
 * simple world may show it. Most tests lower-case the path first and work on the base name or the
 * folders, with word lists read from one lesson table. There are two kinds of token match: whole
 * words between blanks, and plain substrings. photo_exists is the one test that goes to the disk.
 */
#include "game/lessons/simple_world_photos.h"

#include <algorithm>
#include <map>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lesson_tables.h"
#include "game/services/record_fields.h"

namespace game::lessons {
namespace {

constexpr std::string_view kTable = "simple_world_photos";
constexpr std::string_view kPictureRoot = "assets/backgrounds/puzzle/";

std::string slashes(std::string_view path) { return eng::replace(eng::trim(path), "\\", "/"); }

// An empty needle is skipped because it would be found in every text.
bool contains_any(std::string_view text, const std::vector<std::string>& needles) {
    return std::any_of(needles.begin(), needles.end(),
                       [&](const std::string& needle) { return !needle.empty() && eng::contains(text, needle); });
}

}  // namespace

const std::vector<std::string>& simple_world_token_list(std::string_view name) {
    // Each list is read from the table at its first use and kept for the rest of the run. Map
    // entries do not move when others are added, so a returned reference stays valid.
    static std::map<std::string, std::vector<std::string>, std::less<>> lists;
    auto found = lists.find(name);
    if (found == lists.end()) found = lists.emplace(std::string(name), table_list(kTable, name)).first;
    return found->second;
}

std::vector<std::string> simple_world_relaxed_tokens(std::string_view mode) {
    const eng::Variant tokens = table_record(kTable, "relaxed_tokens").get(generator::normalize_puzzle_mode(mode));
    std::vector<std::string> out;
    if (tokens.is_array()) {
        for (const eng::Variant& token : tokens.as_array()) out.push_back(services::text_of(token));
    }
    return out;
}

// The folders are cut before the extension, so a dot in a folder name does no harm:
// "Birds.v2\Blue.Tit.PNG" gives "blue.tit".
std::string photo_base_name(std::string_view path) {
    std::string name = eng::to_lower(slashes(path));
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

bool pim_is_image_file(std::string_view path) {
    const std::string lower = eng::to_lower(path);
    return eng::ends_with(lower, ".png") || eng::ends_with(lower, ".jpg") || eng::ends_with(lower, ".jpeg") ||
           eng::ends_with(lower, ".webp");
}

std::string pim_normalize_token_text(std::string_view text) {
    std::string out = eng::to_lower(eng::trim(text));
    for (char& ch : out) {
        // Each sign becomes one blank and runs are not joined: "Blue-Tit_(2)" turns into " blue
        // tit  2  ". A token of two words therefore matches where a single sign or blank stands
        // between them.
        if (std::string_view("_-()[].,").find(ch) != std::string_view::npos) ch = ' ';
    }
    return " " + out + " ";
}

bool pim_text_has_any_token(std::string_view text, const std::vector<std::string>& tokens) {
    const std::string haystack = pim_normalize_token_text(text);
    return std::any_of(tokens.begin(), tokens.end(), [&](const std::string& token) {
        // The token gets the same treatment as the text, then one blank on each side, so "cat" is
        // found in "black_cat" but not in "catalog".
        const std::string needle = eng::trim(pim_normalize_token_text(token));
        return !needle.empty() && eng::contains(haystack, " " + needle + " ");
    });
}

bool simple_world_path_has_any_token(std::string_view path, const std::vector<std::string>& tokens) {
    const std::string base = photo_base_name(path);
    return std::any_of(tokens.begin(), tokens.end(), [&](const std::string& token) {
        // Here "cat" does match "catalog", because no word borders are asked for.
        const std::string needle = eng::to_lower(eng::trim(token));
        return !needle.empty() && eng::contains(base, needle);
    });
}

bool simple_world_block_language_or_psychology_image(std::string_view path) {
    const std::string base = photo_base_name(path);
    // A path without a name, such as one ending in a slash, counts as blocked.
    if (base.empty()) return true;
    if (base.size() == 1 && base[0] >= 'a' && base[0] <= 'z') return true;
    if (eng::begins_with(base, "alphabet") || eng::begins_with(base, "language_")) return true;
    return contains_any(base, {"kids_az", "letter_atlas", "psychology", "matched_visual_card"});
}

bool pim_is_curated_animals_folder_path(std::string_view path) {
    // Searches the whole path, since the folder is what matters here.
    return contains_any(eng::to_lower(slashes(path)), simple_world_token_list("curated_animal_folders"));
}

bool is_numbered_historic_puzzle_photo(std::string_view path, std::int64_t numbered_count) {
    const std::string base = photo_base_name(path);
    if (!eng::begins_with(base, "puzzle")) return false;
    // For "puzzle12.jpg" the rest is "12", which passes when numbered_count is 12 or more;
    // "puzzle_12.jpg" fails as "_12" is no number. A count of 0 or less still admits puzzle1.
    const std::string rest = base.substr(6);
    if (!eng::is_valid_int(rest)) return false;
    const std::int64_t number = eng::Variant(rest).to_int();
    return number >= 1 && number <= std::max<std::int64_t>(1, numbered_count);
}

std::string pim_prepare_runtime_candidate_path(std::string_view path) {
    std::string prepared = slashes(path);
    if (prepared.empty()) return "";
    const std::size_t first = prepared.find(kPictureRoot);
    const std::size_t second = first == std::string::npos ? first : prepared.find(kPictureRoot, first + 1);
    if (second != std::string::npos) prepared = "res://" + prepared.substr(second);
    if (contains_any(eng::to_lower(prepared), simple_world_token_list("blocked_folders")) ||
        contains_any(photo_base_name(prepared), simple_world_token_list("blocked_name_parts")))
        return "";
    return prepared;
}

bool photo_exists(std::string_view path) {
    // The extension is tested first, so other files cost no disk access.
    if (!pim_is_image_file(path)) return false;
    const std::optional<std::string> file = eng::files::resolve_resource_path(path);
    return file && eng::files::is_file(*file);
}

}  // namespace game::lessons
