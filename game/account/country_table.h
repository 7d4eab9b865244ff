// The fixed table of 254 countries and regions that both country lists, the
// registration record and the language choice share. It is read once from
// the packaged country file and never changes while the game runs, so row
// positions are stable for the filtered lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"

namespace game::account {

struct CountryRegion {
    std::string name;  // English display name, stored and sent as country_name
    std::string code;  // two upper-case letters, unique
    std::string flag;  // regional-indicator pair of the code
    std::unordered_map<std::string, std::string> localized_names;  // language code -> name
};

class CountryTable {
public:
    // The packaged table, loaded on first use; empty (and named in the log)
    // when the file is unusable.
    static const CountryTable& shared();
    // The table of a country file; empty, with a log line naming the file,
    // when it is missing, damaged or holds no country.
    static CountryTable from_file(const std::string& path);
    // Builds a table from the packaged country file's text; rows with a bad
    // or repeated code are dropped.
    static CountryTable from_json(std::string_view text);

    const std::vector<CountryRegion>& rows() const { return rows_; }
    std::optional<int> index_of_code(std::string_view code) const;  // matched after upper-casing
    std::optional<int> index_of_name(std::string_view name) const;  // matched after lower-casing
    const CountryRegion* find(std::string_view code) const;

    // The row's name, or the code itself when no row has it.
    std::string name_of(std::string_view code) const;
    // The row's flag, a blank and its name, or the code itself.
    std::string label_of(std::string_view code) const;
    // The name in a language of the table, else the English name, else the code.
    std::string localized_name_of(std::string_view code, std::string_view language) const;
    // A code from a file, a record or the server: kept only when it is two
    // upper-case letters of the table, else the fallback. Without a table
    // (its file damaged) any two upper-case letters are kept, so a saved
    // country is never lost to the fallback.
    std::string accepted_code(std::string_view code, std::string_view fallback = kDefaultCountry) const;

    static constexpr std::string_view kDefaultCountry = "CA";

private:
    static CountryTable from_root(const eng::Variant& root);

    std::vector<CountryRegion> rows_;
    std::unordered_map<std::string, int> by_code_, by_name_;
};

// The two regional-indicator symbols of a two-letter A..Z code (trimmed and
// upper-cased first), else the empty text.
std::string flag_emoji_for_code(std::string_view code);
// Two upper-case letters A..Z, nothing else.
bool is_country_code_shape(std::string_view code);

}  // namespace game::account
