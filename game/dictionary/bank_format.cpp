/*
 * Turns parsed word banks into dictionaries that lead from a normalised word key to a map of
 * language code to text. One reader walks a bank of any nesting, the other takes a single table of
 * entries and returns either its priority records or the rest; both clean each map the same way.
 * The merge functions then fold such maps into a store, filling gaps and replacing filler without
 * touching good texts. The last functions find bank files under loosely written names, group
 * copies of one file and read bounded numbers.
 */
#include "game/dictionary/bank_format.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

std::string text_value(const eng::Variant& value) {
    // Nil becomes an empty text here, so callers can treat a missing member and an empty one
    // alike.
    if (value.is_nil()) return {};
    return value.is_string() ? value.as_string() : value.to_string();
}

// Built at its own size: the stores keep one map a word, so no spare room.
eng::Dictionary clean_translation_map(const eng::Dictionary& raw, std::string_view key) {
    std::array<std::string, kLanguageCodes.size()> texts;
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        texts[i] = eng::trim(text_value(raw.get(kLanguageCodes[i])));
        // "en" leads the language order: a map without it takes the key there.
        if (kLanguageCodes[i] == "en" && texts[i].empty()) texts[i] = std::string(key);
    }
    // Empty languages are dropped, but "en" stays even if the key is empty too. Members of the raw
    // map that are not language codes were never read.
    const auto kept = [&texts](std::size_t i) { return !texts[i].empty() || kLanguageCodes[i] == "en"; };
    std::size_t count = 0;
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) count += kept(i);
    std::vector<eng::Dictionary::Entry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kept(i)) entries.emplace_back(std::string(kLanguageCodes[i]), std::move(texts[i]));
    return eng::Dictionary::from_entries(std::move(entries));
}

// Tells a translation from filler: notices that a text is missing, the word itself repeated, or a
// "key = ..." line, such as "cat = gato" for the key "Cat".
bool is_real_text(std::string_view value, std::string_view key) {
    const std::string text = eng::trim(value);
    if (text.empty()) return false;
    const std::string lowered = eng::to_lower(text);
    if (eng::contains(lowered, "not available") || eng::contains(lowered, "not added")) return false;
    // The Persian words for "yet" and "added" mark filler only together; either one may occur in a
    // real text.
    if (eng::contains(text, "هنوز") && eng::contains(text, "اضافه")) return false;
    if (repeats_word_key(text, word_key(key))) return false;
    if (eng::begins_with(lowered, eng::to_lower(key) + " = ")) return false;
    return true;
}

// The parameter hides the function word_key in this body, so the caller must pass a key that is
// already normalised. A word with no map yet takes the incoming one as it is, uncleaned.
void merge_translation_map(eng::Dictionary& store, const std::string& word_key, const eng::Dictionary& incoming) {
    const eng::Variant* stored_value = store.find(word_key);
    if (!stored_value || !stored_value->is_dictionary()) {
        store.set(word_key, incoming);
        return;
    }
    eng::Dictionary stored = stored_value->as_dictionary();
    bool changed = false;
    for (const auto& [code, value] : incoming) {
        const std::string text = eng::trim(text_value(value));
        if (text.empty()) continue;
        const std::string old = eng::trim(text_value(stored.get(code)));
        // An old text gives way if it is empty, equals the key, or is filler while the new one is
        // real. Under "dog", "es": "dog" yields to "perro", but "perro" then stays when "can"
        // arrives. In the first two cases the new text is not tested for filler.
        if (old.empty() || eng::to_lower(old) == word_key ||
            (!is_real_text(old, word_key) && is_real_text(text, word_key))) {
            stored.set(code, text);
            changed = true;
        }
    }
    if (changed) store.set(word_key, stored);
}

void merge_localized_source(eng::Dictionary& store, const eng::Dictionary& source) {
    for (const auto& [name, value] : source) {
        const std::string key = word_key(name);
        if (key.empty() || !value.is_dictionary()) continue;
        merge_translation_map(store, key, value.as_dictionary());
    }
}

namespace {

// Members whose objects are a record's own texts, never word records.
bool is_record_text_member(std::string_view name) {
    return name == "translations" || name == "sentence_translations";
}

int language_text_count(const eng::Dictionary& object) {
    int count = 0;
    for (const std::string_view code : kLanguageCodes)
        if (!eng::trim(text_value(object.get(code))).empty()) ++count;
    return count;
}

// The hint is the member name an object was found under, used as its word when it has no "word"
// member. Array items get an empty hint, since they have no name.
void collect_word_translations(const eng::Variant& value, eng::Dictionary& out, std::string_view hint) {
    if (value.is_array()) {
        for (const eng::Variant& item : value.as_array()) collect_word_translations(item, out, "");
        return;
    }
    if (!value.is_dictionary()) return;
    const eng::Dictionary& object = value.as_dictionary();
    const std::string key = object.has("word") ? word_key(text_value(object.get("word"))) : word_key(hint);
    if (!key.empty()) {
        // A record holds its texts under "translations" or directly, as in {"en": "cat", "es":
        // "gato"}. The direct form needs two languages, so one stray member named like a code does
        // not make a record. If "translations" exists but is not a dictionary, nothing is stored
        // for this object.
        const eng::Variant* translations = object.find("translations");
        if (translations && translations->is_dictionary())
            out.set(key, clean_translation_map(translations->as_dictionary(), key));
        else if (!translations && language_text_count(object) >= 2)
            out.set(key, clean_translation_map(object, key));
    }
    // The walk goes on below a record too, since more words may be nested there. Without the skip,
    // a text map with two languages would be stored as a word named "translations".
    for (const auto& [name, member] : object) {
        if (is_record_text_member(name)) continue;
        if (member.is_dictionary()) collect_word_translations(member, out, name);
        else if (member.is_array()) collect_word_translations(member, out, "");
    }
}

}  // namespace

eng::Dictionary walk_bank(const eng::Variant& parsed) {
    eng::Dictionary out;
    collect_word_translations(parsed, out, "");
    return out;
}

namespace {

// Only a real boolean counts; the number 1 or the text "true" does not.
bool is_true(const eng::Variant& value) { return value.is_bool() && value.to_bool(); }

}  // namespace

// The order of the tests decides: a placeholder mark rejects even a verified record, while
// verification outweighs a pending review and the count at the end. A record without
// "translations" has a count of 0, so it passes only if verified.
bool is_priority_real_entry(const eng::Dictionary& record) {
    if (eng::contains(eng::to_lower(eng::trim(text_value(record.get("translation_quality")))), "placeholder"))
        return false;
    const bool verified = is_true(record.get("verified_translation"));
    if (is_true(record.get("needs_translation_review")) && !verified) return false;
    const eng::Variant* translations = record.find("translations");
    if (translations && !translations->is_dictionary()) return false;
    const eng::Dictionary map = translations ? translations->as_dictionary() : eng::Dictionary();
    const std::string word = word_key(text_value(record.get("word")));
    int count = 0;
    for (const std::string_view code : kLanguageCodes) {
        if (code == "en") continue;
        const std::string text = eng::trim(text_value(map.get(code)));
        // English and texts that merely repeat the word do not count, so five other languages plus
        // English are not enough without verification.
        if (!text.empty() && !repeats_word_key(text, word)) ++count;
    }
    return verified || count >= 6;
}

// Looks for the table in the root, then in its direct members, where the first hit wins, as in
// {"bank": {"entries": {...}}}. Without one, the root itself is taken as the table.
eng::Dictionary extract_entries_root(const eng::Dictionary& root) {
    if (const eng::Variant* entries = root.find("entries"); entries && entries->is_dictionary())
        return entries->as_dictionary();
    for (const auto& [name, member] : root) {
        if (!member.is_dictionary()) continue;
        const eng::Variant* entries = member.as_dictionary().find("entries");
        if (entries && entries->is_dictionary()) return entries->as_dictionary();
    }
    return root;
}

eng::Dictionary read_entries_by_priority(const eng::Variant& parsed, bool priority) {
    eng::Dictionary out;
    if (!parsed.is_dictionary()) return out;
    for (const auto& [name, value] : extract_entries_root(parsed.as_dictionary())) {
        if (!value.is_dictionary()) continue;
        const eng::Dictionary& record = value.as_dictionary();
        // Calls with true and with false split the records between them, so none is read by both.
        if (is_priority_real_entry(record) != priority) continue;
        const std::string key = word_key(record.has("word") ? text_value(record.get("word")) : name);
        if (key.empty()) continue;
        // A record without "translations" serves as its own map; cleaning then keeps just the
        // language codes.
        const eng::Variant translations = record.has("translations") ? record.get("translations") : value;
        if (translations.is_dictionary()) out.set(key, clean_translation_map(translations.as_dictionary(), key));
    }
    return out;
}

namespace {

std::string relaxed_name(std::string_view name) { return eng::replace(eng::to_lower(eng::trim(name)), " ", ""); }

}  // namespace

std::string resolve_json_path(std::string_view path) {
    const std::string asked = eng::trim(path);
    if (asked.empty()) return {};
    // Packaged paths resolve inside the content root, never outside it.
    const auto inside = eng::files::resolve_resource_path(asked);
    if (!inside) return {};
    // An exact hit wins; the folder is listed only after it fails, and then "Word Bank.json" also
    // answers to "wordbank.json".
    if (eng::files::is_file(*inside)) return *inside;
    const std::size_t slash = inside->rfind('/');
    if (slash == std::string::npos) return {};
    const std::string folder = inside->substr(0, slash + 1);
    const std::string target = relaxed_name(inside->substr(slash + 1));
    const auto listing = eng::files::list_dir(folder);
    if (!listing) return {};
    for (const std::string& name : listing->files) {
        if (!eng::ends_with(eng::to_lower(name), ".json")) continue;
        if (relaxed_name(name) == target) return folder + name;
    }
    return {};
}

std::string file_family_key(std::string_view path) {
    const std::string normal = eng::replace(eng::trim(path), "\\", "/");
    const std::size_t slash = normal.rfind('/');
    std::string name = eng::trim(eng::to_lower(slash == std::string::npos ? normal : normal.substr(slash + 1)));
    if (eng::ends_with(name, ".json")) name.resize(name.size() - 5);
    static constexpr std::string_view kCopySuffixes[] = {
        " (1)", " (2)", " (3)", " (4)", " (5)", " (6)", " (7)", " (8)", " (9)", "_copy", "-copy", " copy",
        "_backup", "-backup", " backup", "_min", "-min"};
    // Suffixes can be stacked in any order, so passes repeat until one removes nothing: "words
    // (1)_copy" loses "_copy" in the first and " (1)" in the second.
    for (bool removed = true; removed;) {
        removed = false;
        for (const std::string_view suffix : kCopySuffixes) {
            if (!eng::ends_with(name, suffix)) continue;
            name = eng::trim(std::string_view(name).substr(0, name.size() - suffix.size()));
            removed = true;
        }
    }
    // Versions 1 to 3 share one key, "words_v2" becoming "words_v", which still differs from plain
    // "words".
    for (const std::string_view version : {"_v1", "_v2", "_v3"}) name = eng::replace(name, version, "_v");
    return name;
}

// Values that are not numbers, and NaN or infinity, give the fallback, which is not clamped
// itself. A float is clamped first and then loses its fraction: within 0 to 10, 2.9 gives 2 and
// 12.5 gives 10.
std::int64_t clamped_whole_number(const eng::Variant& value, std::int64_t fallback, std::int64_t lo, std::int64_t hi) {
    if (value.is_int()) return std::clamp(value.to_int(), lo, hi);
    if (!value.is_float()) return fallback;
    const double real = value.to_float();
    if (!std::isfinite(real)) return fallback;
    return std::int64_t(std::clamp(real, double(lo), double(hi)));
}

}  // namespace game::dictionary
