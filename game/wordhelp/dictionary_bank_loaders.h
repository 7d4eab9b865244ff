// Readers of the packaged dictionary banks in 13 languages for the
// controller's runtime word tables, and the merge rule between banks. A
// missing or malformed bank gives an empty result and, through `report`, one
// diagnostic line; nothing stops on a bad file. Paths are packaged paths
// ("data/dictionary/x.json" or "res://..."), resolved inside the content root.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace game::wordhelp {

using BankReport = std::function<void(const std::string& line)>;

// Bank files (".json", any case) of a packaged folder, as folder + name, sorted.
std::vector<std::string> dictionary_scan_json_paths(const std::string& folder_path, const BankReport& report);
// The path itself when it exists; else a file of its folder whose name differs
// only in case or blanks (any third version of the final merged bank counts).
std::string dictionary_find_existing_json_path(const std::string& path, const std::string& scan_folder);

// The 13 languages of a raw map as trimmed texts, empty ones dropped; "en"
// always present (the word key when missing).
eng::Dictionary dictionary_clean_translation_map(const eng::Dictionary& raw_map, const std::string& word_key);
// At least one language other than English differs from the English value.
bool dictionary_translation_is_real(const eng::Dictionary& item, const std::string& word_key);
// Merges a bank (word to language map) into `target`; the count of words merged.
int merge_dictionary_localized_source(eng::Dictionary& target, const eng::Dictionary& source);

// Word key to cleaned language map.
eng::Dictionary load_dictionary_any_13lang_json(const std::string& path, const BankReport& report);
// Word key to {"english_meaning", "simple", "example"}.
eng::Dictionary load_dictionary_entries_json(const std::string& path, const BankReport& report);
// Word key to the raw entry object.
eng::Dictionary load_dictionary_localized_json(const std::string& path, const BankReport& report);

}  // namespace game::wordhelp
