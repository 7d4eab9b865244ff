/*
 * Narrows the country table to the rows a search finds and keeps a drop-down in step with them.
 * The caller owns a vector of table positions in which entry i is the table row shown at list row
 * i, so list and vector have to be refilled together before a list position is turned back into a
 * code. A search by the player may move the choice to another country, while a choice made by the
 * program drops the filter rather than the code.
 */
#include "game/account/country_lists.h"

#include "engine/core/string_utils.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"

namespace game::account {

namespace {
constexpr std::string_view kWhiteFlag = "\xF0\x9F\x8F\xB3\xEF\xB8\x8F";  // U+1F3F3 U+FE0F
}

std::vector<int> filtered_country_indexes(const CountryTable& table, std::string_view filter) {
    // A filter of blanks trims to nothing and keeps the whole table. " Ca " becomes "ca", which
    // finds the code CA and also a name such as South Africa.
    const std::string needle = eng::to_lower(eng::trim(std::string(filter)));
    std::vector<int> kept;
    const std::vector<CountryRegion>& rows = table.rows();
    for (int i = 0; i < int(rows.size()); ++i) {
        const CountryRegion& row = rows[std::size_t(i)];
        if (needle.empty() || eng::to_lower(row.name).find(needle) != std::string::npos ||
            eng::to_lower(row.code).find(needle) != std::string::npos) {
            kept.push_back(i);
        }
    }
    return kept;
}

std::string country_row_text(const CountryRegion& row) {
    const std::string flag = row.flag.empty() ? std::string(kWhiteFlag) : row.flag;
    return flag + "  " + row.name + "  [" + row.code + "]";
}

void fill_country_list(eng::OptionButton& list, const CountryTable& table, const std::vector<int>& positions) {
    list.clear();
    for (const int position : positions) list.add_item(country_row_text(table.rows()[std::size_t(position)]));
}

bool select_country_in_list(eng::OptionButton& list, const CountryTable& table, const std::vector<int>& positions,
                            std::string_view code) {
    const std::string wanted = eng::to_upper(std::string(code));
    // The vector and the list can differ in length when they were not filled together, so the loop
    // stops at the shorter one.
    for (int i = 0; i < int(positions.size()) && i < list.get_item_count(); ++i) {
        const int position = positions[std::size_t(i)];
        if (position >= 0 && position < int(table.rows().size()) &&
            eng::to_upper(table.rows()[std::size_t(position)].code) == wanted) {
            list.select(i);
            return true;
        }
    }
    list.select(-1);
    return false;
}

std::string chosen_country_code(const CountryTable& table, const std::vector<int>& positions, int list_position) {
    // A list with nothing selected reports -1, which ends here as an empty code.
    if (list_position < 0 || list_position >= int(positions.size())) return {};
    const int position = positions[std::size_t(list_position)];
    if (position < 0 || position >= int(table.rows().size())) return {};
    const std::string code = eng::to_upper(table.rows()[std::size_t(position)].code);
    return code.empty() ? std::string(CountryTable::kDefaultCountry) : code;
}

bool refill_country_list(eng::OptionButton* list, std::vector<int>& positions, std::string_view filter,
                         std::string_view code) {
    const CountryTable& table = CountryTable::shared();
    // The positions are renewed even without a list, so they match the filter in either case.
    positions = filtered_country_indexes(table, filter);
    if (list == nullptr) return false;
    fill_country_list(*list, table, positions);
    return select_country_in_list(*list, table, positions, code);
}

void search_country_list(eng::OptionButton* list, std::vector<int>& positions, std::string_view filter,
                         std::string& chosen) {
    // The choice stays as it was when its row is still listed or when nothing was found to replace
    // it.
    if (refill_country_list(list, positions, filter, chosen) || list == nullptr || list->get_item_count() == 0) return;
    list->select(0);  // the first row found is the one the screen now shows chosen
    chosen = chosen_country_code(CountryTable::shared(), positions, 0);
}

void show_country_in_list(eng::LineEdit* search, eng::OptionButton* list, std::vector<int>& positions,
                          std::string_view filter, const std::string& code) {
    // Success here means the filter did not hide the code, so the search text can stay.
    if (refill_country_list(list, positions, filter, code) || list == nullptr) return;
    if (!eng::trim(std::string(filter)).empty()) {
        if (search != nullptr) search->set_text("");  // a program change: no search signal
        // The second pass lists the whole table. After a blank filter it would only repeat the
        // first, hence the test above.
        refill_country_list(list, positions, "", code);
    }
}

}  // namespace game::account
