/*
 * Turns packaged JSON word files into dictionaries keyed by normalized word and merges such
 * dictionaries into a target table. The loaders share one reader that yields a parsed root object
 * or nothing; they then normalize the keys and skip entries that are not objects. No state is kept
 * between calls: the caller owns the tables, supplies the report callback and chooses the merge
 * order, which matters because a later bank can replace earlier texts. Finding a file is a
 * separate step, whose resulting path is then given to a loader.
 */
#include "game/wordhelp/dictionary_bank_loaders.h"

#include <algorithm>
#include <optional>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"
#include "engine/os/files.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/wordhelp/word_key_rules.h"

namespace game::wordhelp {

namespace {

constexpr std::string_view kFinalMergedName = "quillbrook_dictionary_final_merged_13lang_v3_min.json";
constexpr std::string_view kFinalMergedFamily = "quillbrook_dictionary_final_merged_13lang_v3";

// Lets callers join folder and file name directly: "data/dictionary" becomes "data/dictionary/".
// An empty folder stays empty, so it does not turn into the root "/".
std::string with_final_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

bool is_json_name(const std::string& name) { return eng::ends_with(eng::to_lower(name), ".json"); }

// The form in which file names are compared: " My Bank.JSON" becomes "mybank.json".
std::string name_key(const std::string& name) { return eng::replace(eng::to_lower(eng::trim(name)), " ", ""); }

// Gives nothing both for a folder that does not resolve and for one that cannot be listed, so
// callers have one failure case to handle.
std::optional<eng::files::DirListing> list_packaged(const std::string& folder) {
    const auto resolved = eng::files::resolve_resource_path(folder);
    if (!resolved) return std::nullopt;
    return eng::files::list_dir(*resolved);
}

std::string text_of(const eng::Variant& value) {
    return value.is_string() ? value.as_string() : eng::variant_to_text(value);
}

// The parsed root object of a bank; nothing for an empty path, a missing or
// blank file (no line) or a file that is not an object (a line each).
std::optional<eng::Dictionary> read_bank_object(const std::string& raw_path, std::string_view missing_line,
                                                std::string_view invalid_line, const BankReport& report) {
    const std::string path = eng::trim(raw_path);
    if (path.empty()) return std::nullopt;
    const auto resolved = eng::files::resolve_resource_path(path);
    const auto text = resolved ? eng::files::read_text(*resolved) : std::nullopt;
    if (!text) {
        // An unresolvable path and an unreadable file end in this same line. The callback has to
        // hold a function, since calling an empty std::function throws.
        report(std::string(missing_line) + path);
        return std::nullopt;
    }
    if (eng::trim(*text).empty()) return std::nullopt;
    eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        report(std::string(invalid_line) + path);
        return std::nullopt;
    }
    return parsed.value.as_dictionary();
}

// The entries of a 13-language bank, by the bank's three accepted shapes.
eng::Dictionary bank_entries(const eng::Dictionary& root) {
    // The shapes are tried in this order: {"entries": {...}}, then {"bank": {"entries": {...}}}
    // under whatever outer key, then the root itself as the word map. In the second shape the
    // first object with inner entries wins and later ones are not read.
    const eng::Variant* entries = root.find("entries");
    if (entries != nullptr && entries->is_dictionary()) return entries->as_dictionary();
    for (const auto& [key, value] : root) {
        if (!value.is_dictionary()) continue;
        const eng::Variant* inner = value.as_dictionary().find("entries");
        if (inner != nullptr && inner->is_dictionary()) return inner->as_dictionary();
    }
    return root;
}

std::string lower_trim_text(const eng::Variant& value) { return eng::to_lower(eng::trim(text_of(value))); }

}  // namespace

std::vector<std::string> dictionary_scan_json_paths(const std::string& folder_path, const BankReport& report) {
    const std::string folder = with_final_slash(eng::trim(folder_path));
    if (folder.empty()) return {};
    const auto listing = list_packaged(folder);
    if (!listing) {
        report("dictionary folder scan skipped -> " + folder);
        return {};
    }
    std::vector<std::string> paths;
    for (const std::string& name : listing->files) {
        if (is_json_name(name)) paths.push_back(folder + name);
    }
    // Sorting makes the order independent of the directory listing, which matters because the
    // caller merges the banks in this order and later ones can replace texts.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// An existing file gives back its trimmed path unchanged. Otherwise the file name is looked up
// loosely: for a missing "data/x/My Bank.json" the folder "data/x/" is listed, and "mybank.JSON"
// matches. A bare name without a slash is looked up in the scan folder. An empty result means
// nothing was found.
std::string dictionary_find_existing_json_path(const std::string& raw_path, const std::string& scan_folder) {
    const std::string path = eng::trim(raw_path);
    if (path.empty()) return {};
    const auto resolved = eng::files::resolve_resource_path(path);
    if (resolved && eng::files::is_file(*resolved)) return path;
    const std::size_t slash = path.rfind('/');
    const std::string wanted = name_key(slash == std::string::npos ? path : path.substr(slash + 1));
    const std::string folder =
        with_final_slash(slash == std::string::npos ? eng::trim(scan_folder) : path.substr(0, slash + 1));
    const auto listing = list_packaged(folder);
    if (!listing) return {};
    // When the wanted name is the final merged bank, a JSON file whose name contains the family
    // name is accepted too, such as one ending in "_v3_full.json". The first match in listing
    // order is taken, whether exact or of the family.
    const bool final_family = eng::contains(wanted, kFinalMergedName);
    for (const std::string& name : listing->files) {
        if (!is_json_name(name)) continue;
        const std::string key = name_key(name);
        if (key == wanted || (final_family && eng::contains(key, kFinalMergedFamily))) return folder + name;
    }
    return {};
}

eng::Dictionary dictionary_clean_translation_map(const eng::Dictionary& raw_map, const std::string& word_key) {
    eng::Dictionary clean;
    // Walking the known codes and not the raw map leaves out other fields, such as "word", when an
    // entry itself serves as the map.
    for (std::string_view code : dictionary::kLanguageCodes) {
        const eng::Variant* value = raw_map.find(code);
        if (value == nullptr || value->is_nil()) continue;
        std::string text = eng::trim(text_of(*value));
        if (!text.empty()) clean.set(code, std::move(text));
    }
    if (!clean.has("en")) clean.set("en", word_key);
    return clean;
}

// Tells a translated entry from one that repeats the English text as filler. {"en": "apple", "fr":
// "Apple"} gives false, because case and outer blanks are ignored; changing "fr" to "pomme" gives
// true. A blank English value is replaced by the word key for the comparison.
bool dictionary_translation_is_real(const eng::Dictionary& item, const std::string& word_key) {
    std::string english = lower_trim_text(item.get("en", word_key));
    if (english.empty()) english = word_key;
    for (const auto& [code, value] : item) {
        if (code == "en") continue;
        const std::string text = lower_trim_text(value);
        if (!text.empty() && text != english) return true;
    }
    return false;
}

int merge_dictionary_localized_source(eng::Dictionary& target, const eng::Dictionary& source) {
    int merged = 0;
    for (const auto& [raw_key, value] : source) {
        const std::string key = normalize_dictionary_word(raw_key);
        if (key.empty() || !value.is_dictionary()) continue;
        const eng::Dictionary incoming = dictionary_clean_translation_map(value.as_dictionary(), key);
        const eng::Variant* existing_value = target.find(key);
        // A word the target lacks, or holds in a form other than a language map, takes the
        // incoming map whole.
        if (existing_value == nullptr || !existing_value->is_dictionary()) {
            target.set(key, incoming);
            ++merged;
            continue;
        }
        eng::Dictionary existing = existing_value->as_dictionary();
        // Both judgments are made before the loop changes the existing map, so the result does not
        // depend on the order of the languages.
        const bool incoming_real = dictionary_translation_is_real(incoming, key);
        const bool existing_real = dictionary_translation_is_real(existing, key);
        for (const auto& [code, incoming_text] : incoming) {
            const std::string text = eng::trim(text_of(incoming_text));
            if (text.empty()) continue;
            const bool existing_empty = eng::trim(text_of(existing.get(code, ""))).empty();
            // A blank slot is filled whatever the source. Otherwise the incoming bank must be
            // really translated, and its text replaces the old one if the old map is filler or the
            // text is not the word itself. With "fr": "pomme" stored in a real map, an incoming
            // "fr": "apple" for the key "apple" therefore changes nothing.
            if (existing_empty || (incoming_real && !existing_real) || (incoming_real && eng::to_lower(text) != key)) {
                existing.set(code, text);
            }
        }
        target.set(key, existing);
        // The word counts as merged even when none of its texts changed.
        ++merged;
    }
    return merged;
}

eng::Dictionary load_dictionary_any_13lang_json(const std::string& path, const BankReport& report) {
    const auto root = read_bank_object(path, "missing dictionary source -> ", "invalid dictionary source -> ", report);
    if (!root) return {};
    eng::Dictionary out;
    for (const auto& [raw_key, value] : bank_entries(*root)) {
        if (!value.is_dictionary()) continue;
        const eng::Dictionary& entry = value.as_dictionary();
        const eng::Variant* word = entry.find("word");
        // The entry's own "word" field goes before the outer key, so banks keyed by something
        // other than the word still work. When two entries normalize to the same key, the later
        // one replaces the earlier.
        const std::string key = normalize_dictionary_word(word != nullptr ? text_of(*word) : raw_key);
        if (key.empty()) continue;
        const eng::Variant* translations = entry.find("translations");
        // The languages may sit in a "translations" object or directly in the entry; the cleaning
        // step sorts out the non-language fields in the second case.
        const eng::Dictionary& raw_map =
            translations != nullptr && translations->is_dictionary() ? translations->as_dictionary() : entry;
        out.set(key, dictionary_clean_translation_map(raw_map, key));
    }
    return out;
}

eng::Dictionary load_dictionary_entries_json(const std::string& path, const BankReport& report) {
    const auto root =
        read_bank_object(path, "missing dictionary entries json -> ", "invalid dictionary entries json -> ", report);
    if (!root) return {};
    eng::Dictionary out;
    for (const auto& [raw_key, value] : *root) {
        const std::string key = normalize_dictionary_word(raw_key);
        if (key.empty() || !value.is_dictionary()) continue;
        const eng::Dictionary& entry = value.as_dictionary();
        const eng::Variant* full = entry.find("full");
        // "english_meaning" is read when "full" is absent. A "full" that is present but blank goes
        // on to "simple" and then to the stock sentence, so the stored meaning is not empty;
        // "simple" itself may stay empty.
        std::string meaning = eng::trim(text_of(full != nullptr ? *full : entry.get("english_meaning", "")));
        const std::string simple = eng::trim(text_of(entry.get("simple", "")));
        std::string example = eng::trim(text_of(entry.get("example", "")));
        if (meaning.empty()) meaning = simple;
        if (meaning.empty()) meaning = "A simple English meaning is not available yet.";
        if (example.empty()) example = "Example is not available yet.";
        out.set(key, eng::Dictionary{{"english_meaning", meaning}, {"simple", simple}, {"example", example}});
    }
    return out;
}

eng::Dictionary load_dictionary_localized_json(const std::string& path, const BankReport& report) {
    const auto root =
        read_bank_object(path, "missing localized dictionary json -> ", "invalid localized dictionary json -> ", report);
    if (!root) return {};
    eng::Dictionary out;
    for (const auto& [raw_key, value] : *root) {
        const std::string key = normalize_dictionary_word(raw_key);
        // The entry is stored as it came, without the language cleaning that the 13-language
        // loader does.
        if (!key.empty() && value.is_dictionary()) out.set(key, value);
    }
    return out;
}

}  // namespace game::wordhelp
