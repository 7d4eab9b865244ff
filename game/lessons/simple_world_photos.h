// The path tests of the simple worlds' photo choice: image files, token
// matches on file names, pictures that belong to the language or
// psychology worlds, curated animal folders, the numbered historic photos,
// and the preparation every candidate path passes (previews, thumbnails
// and sheets refused).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::lessons {

// The token lists of the photo choice, by their table names.
const std::vector<std::string>& simple_world_token_list(std::string_view name);
// The relaxed tokens of a simple world; empty for any other mode.
std::vector<std::string> simple_world_relaxed_tokens(std::string_view mode);

// Last path element, lower case, without its last extension.
std::string photo_base_name(std::string_view path);
bool pim_is_image_file(std::string_view path);
// Lower case, _ - ( ) [ ] . , as blanks, one blank at each end.
std::string pim_normalize_token_text(std::string_view text);
// Some token, as token text, stands between blanks in the text.
bool pim_text_has_any_token(std::string_view text, const std::vector<std::string>& tokens);
// Some token is a substring of the path's base name.
bool simple_world_path_has_any_token(std::string_view path, const std::vector<std::string>& tokens);
bool simple_world_block_language_or_psychology_image(std::string_view path);
bool pim_is_curated_animals_folder_path(std::string_view path);
bool is_numbered_historic_puzzle_photo(std::string_view path, std::int64_t numbered_count);
// The path trimmed with "/" separators (a doubled picture root repaired), or "" when refused.
std::string pim_prepare_runtime_candidate_path(std::string_view path);
// An image file that resolves inside the packaged or per-user folder and exists.
bool photo_exists(std::string_view path);

}  // namespace game::lessons
