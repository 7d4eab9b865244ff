/*
 * Reads the packaged country file into rows and two indexes, one by code and one by lower-case
 * name, that hold row positions. The loaders end in from_root, which drops unusable rows one by
 * one, so a bad row does not cost the rest of the table. The lookups normalise their input to the
 * form of the index keys and fall back to the given text or a default when no row matches. Nothing
 * changes a table once from_root has returned it, so the stored positions stay right.
 */
#include "game/account/country_table.h"

#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/os/files.h"
#include "engine/os/log.h"

namespace game::account {

namespace {

constexpr std::string_view kCountryFile = "data/countries/country_regions_13lang.json";
constexpr char32_t kRegionalIndicatorA = 0x1F1E6;

}  // namespace

bool is_country_code_shape(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

std::string flag_emoji_for_code(std::string_view code) {
    const std::string upper = eng::to_upper(eng::trim(code));
    if (!is_country_code_shape(upper)) return {};
    std::string flag;
    // Each letter is moved by its distance from A: for "CA", C gives 0x1F1E6 + 2 = 0x1F1E8 and A
    // gives 0x1F1E6 itself.
    for (const char letter : upper) eng::utf8::append(flag, kRegionalIndicatorA + char32_t(letter - 'A'));
    return flag;
}

CountryTable CountryTable::from_json(std::string_view text) {
    const eng::JsonParseResult parsed = eng::json_parse(text);
    return parsed.ok ? from_root(parsed.value) : CountryTable{};
}

CountryTable CountryTable::from_root(const eng::Variant& root) {
    CountryTable table;
    if (!root.is_dictionary()) return table;
    const eng::Variant rows = root.as_dictionary().get("rows");
    if (!rows.is_array()) return table;
    for (const eng::Variant& item : rows.as_array()) {
        if (!item.is_dictionary()) continue;
        const eng::Dictionary& row = item.as_dictionary();
        CountryRegion region;
        region.code = row.get("code", "").to_string();
        region.name = row.get("name", "").to_string();
        // Codes are not upper-cased here, so a row with "ca" is dropped. That keeps the keys of
        // by_code_ upper case, which index_of_code counts on. Of two rows with the same code the
        // first stays.
        if (!is_country_code_shape(region.code) || region.name.empty() || table.by_code_.count(region.code)) continue;
        region.flag = flag_emoji_for_code(region.code);
        const eng::Variant names = row.get("names");
        if (names.is_dictionary()) {
            for (const auto& [language, name] : names.as_dictionary()) {
                // Blank or non-text names are left out, so localized_name_of falls back to the
                // English name instead of showing nothing.
                if (name.is_string() && !name.as_string().empty()) region.localized_names[language] = name.as_string();
            }
        }
        // Taken before the push, the size is the position the row is about to get. Dropped rows
        // leave no gaps.
        const int index = int(table.rows_.size());
        table.by_code_[region.code] = index;
        // emplace keeps the first row when two share a name; the later one can still be found by
        // its code.
        table.by_name_.emplace(eng::to_lower(region.name), index);
        // The move comes last because both indexes read the region's code and name first.
        table.rows_.push_back(std::move(region));
    }
    return table;
}

CountryTable CountryTable::from_file(const std::string& path) {
    const std::optional<eng::Variant> parsed = eng::read_packaged_json(path, "[CountryTable]");
    CountryTable table = parsed ? from_root(*parsed) : CountryTable{};
    if (table.rows_.empty()) eng::log::error("[CountryTable] no countries could be read from " + path);
    return table;
}

const CountryTable& CountryTable::shared() {
    // A function-local static is built once, at the first call, so pointers that find returns from
    // this table hold for the rest of the run.
    static const CountryTable table = from_file(eng::files::content_path(kCountryFile));
    return table;
}

std::optional<int> CountryTable::index_of_code(std::string_view code) const {
    const auto found = by_code_.find(eng::to_upper(eng::trim(code)));
    if (found == by_code_.end()) return std::nullopt;
    return found->second;
}

std::optional<int> CountryTable::index_of_name(std::string_view name) const {
    const auto found = by_name_.find(eng::to_lower(eng::trim(name)));
    if (found == by_name_.end()) return std::nullopt;
    return found->second;
}

const CountryRegion* CountryTable::find(std::string_view code) const {
    const std::optional<int> index = index_of_code(code);
    return index ? &rows_[std::size_t(*index)] : nullptr;
}

std::string CountryTable::name_of(std::string_view code) const {
    const CountryRegion* row = find(code);
    return row ? row->name : std::string(code);
}

std::string CountryTable::label_of(std::string_view code) const {
    const CountryRegion* row = find(code);
    return row ? row->flag + " " + row->name : std::string(code);
}

std::string CountryTable::localized_name_of(std::string_view code, std::string_view language) const {
    const CountryRegion* row = find(code);
    if (!row) return std::string(code);
    const auto found = row->localized_names.find(std::string(language));
    return found != row->localized_names.end() ? found->second : row->name;
}

std::string CountryTable::accepted_code(std::string_view code, std::string_view fallback) const {
    // Only blanks are forgiven: " CA " is kept as "CA", but "ca" gives the fallback, so a caller
    // with mixed case must upper-case first.
    const std::string exact = eng::trim(code);
    if (is_country_code_shape(exact) && (rows_.empty() || by_code_.count(exact))) return exact;
    return std::string(fallback);
}

}  // namespace game::account
