/*
 * Loads the psychology manifest and source bank on demand and looks texts up in two indexes, one
 * of phrases and one of terms. Index keys and queries both go through normalize_key, which is what
 * lets them meet. Public queries call ensure_loaded first and give an empty result or 0 when the
 * source bank is not available.
 */
#include "game/dictionary/psychology_dictionary_bridge.h"

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/dictionary/bank_format.h"

namespace game::dictionary {

namespace {

// Each failure is logged and gives an empty dictionary, so callers can't tell a failed read from a
// file holding an empty object.
eng::Dictionary read_json_object(std::string_view relative) {
    const auto path = eng::files::resolve_resource_path(relative);
    if (!path || !eng::files::is_file(*path)) {
        eng::log::warning("PsychologyDictionaryBridge: missing file: " + std::string(relative));
        return {};
    }
    const auto text = eng::files::read_text(*path);
    if (!text) {
        eng::log::warning("PsychologyDictionaryBridge: cannot open file: " + std::string(relative));
        return {};
    }
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        eng::log::warning("PsychologyDictionaryBridge: invalid JSON object: " + std::string(relative));
        return {};
    }
    return parsed.value.as_dictionary();
}

// Skips items that are not dictionaries or have a blank key, which lets matched() call
// as_dictionary without a check. When two keys normalise alike, the later item replaces the
// earlier.
eng::Dictionary index_by_key(const eng::Variant& list) {
    eng::Dictionary index;
    if (!list.is_array()) return index;
    for (const eng::Variant& item : list.as_array()) {
        if (!item.is_dictionary()) continue;
        const std::string key = PsychologyDictionaryBridge::normalize_key(text_value(item.as_dictionary().get("key")));
        if (!key.empty()) index.set(key, item);
    }
    return index;
}

// Tags a copy, so the indexed entry keeps its original fields.
eng::Dictionary matched(const eng::Variant& object, std::string_view type) {
    eng::Dictionary out = object.as_dictionary();
    out.set("match_type", std::string(type));
    return out;
}

}  // namespace

std::string PsychologyDictionaryBridge::normalize_key(std::string_view text) {
    std::string out = eng::to_lower(eng::trim(text));
    out = eng::replace(out, "\u2019", "'");
    out = eng::replace(eng::replace(out, "\u2013", "-"), "\u2014", "-");
    while (out.find("  ") != std::string::npos) out = eng::replace(out, "  ", " ");
    return out;
}

// The endings are tested from longest to shortest: "memories" gives "memory", "boxes" gives "box",
// "habits" gives "habit". Lengths are counted in characters, while the cuts are in bytes, which is
// fine for these ASCII endings.
std::string PsychologyDictionaryBridge::simple_singular(const std::string& key) {
    const std::size_t n = eng::char_count(key);
    if (n > 4 && eng::ends_with(key, "ies")) return key.substr(0, key.size() - 3) + "y";
    if (n > 3 && eng::ends_with(key, "es")) return key.substr(0, key.size() - 2);
    if (n > 2 && eng::ends_with(key, "s") && !eng::ends_with(key, "ss")) return key.substr(0, key.size() - 1);
    return key;
}

bool PsychologyDictionaryBridge::ensure_loaded() {
    if (loaded_) return true;
    manifest_ = read_json_object(MANIFEST_PATH);
    const eng::Dictionary source = read_json_object(SOURCE_PATH);
    // loaded_ stays false here, so the next query reads both files again. A missing manifest does
    // not stop loading; it just leaves all_track_paths with nothing to list.
    if (source.empty()) {
        eng::log::warning("PsychologyDictionaryBridge: source bank was not loaded.");
        return false;
    }
    terms_ = index_by_key(source.get("terms"));
    phrases_ = index_by_key(source.get("phrases"));
    loaded_ = true;
    return true;
}

eng::Dictionary PsychologyDictionaryBridge::lookup_context(const std::string& query) {
    if (!ensure_loaded()) return {};
    const std::string key = normalize_key(query);
    if (key.empty()) return {};
    // Phrases win over terms when both hold the key, and the singular form is tried last, against
    // terms alone.
    if (const eng::Variant* phrase = phrases_.find(key)) return matched(*phrase, "psychology_phrase");
    if (const eng::Variant* term = terms_.find(key)) return matched(*term, "psychology_term");
    const std::string singular = simple_singular(key);
    if (singular != key) {
        if (const eng::Variant* term = terms_.find(singular)) {
            eng::Dictionary out = matched(*term, "psychology_singular");
            // Holds the normalised query, not the caller's spelling.
            out.set("matched_from", key);
            return out;
        }
    }
    return {};
}

std::vector<std::string> PsychologyDictionaryBridge::all_track_paths() {
    std::vector<std::string> paths;
    if (!ensure_loaded()) return paths;
    const eng::Variant tracks = manifest_.get("tracks");
    if (!tracks.is_array()) return paths;
    for (const eng::Variant& track : tracks.as_array()) {
        if (!track.is_dictionary()) continue;
        std::string path = text_value(track.as_dictionary().get("path"));
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

// Counts distinct normalised keys, not rows in the bank, and may trigger the load.
std::int64_t PsychologyDictionaryBridge::term_count() { return ensure_loaded() ? std::int64_t(terms_.size()) : 0; }
std::int64_t PsychologyDictionaryBridge::phrase_count() { return ensure_loaded() ? std::int64_t(phrases_.size()) : 0; }

}  // namespace game::dictionary
