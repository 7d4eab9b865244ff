// The country search, row text and program selection that the account and
// language screens share over the packaged country table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/account/country_table.h"

namespace eng {
class LineEdit;
class OptionButton;
}

namespace game::account {

// Table positions of the rows whose lower-case name or code contains the
// trimmed, lower-cased needle, in table order; every row for an empty needle.
std::vector<int> filtered_country_indexes(const CountryTable& table, std::string_view filter);
// "<flag>  <name>  [<code>]", with the white flag for a row without a flag.
std::string country_row_text(const CountryRegion& row);
// Clears the list and adds one row text per position.
void fill_country_list(eng::OptionButton& list, const CountryTable& table, const std::vector<int>& positions);
// Selects the first listed row with the code (case ignored), else nothing;
// the program's choice, never the player's. True when a row has the code.
bool select_country_in_list(eng::OptionButton& list, const CountryTable& table, const std::vector<int>& positions,
                            std::string_view code);
// A list's search over the shared table: `positions` takes the rows the
// filter finds, and the list (when there is one) shows them with the code
// selected. True when the list shows the code.
bool refill_country_list(eng::OptionButton* list, std::vector<int>& positions, std::string_view filter,
                         std::string_view code);
// The code of the row the player chose at a list position, upper case; empty
// when the position is outside the list.
std::string chosen_country_code(const CountryTable& table, const std::vector<int>& positions, int list_position);

// What a screen shows as its chosen country is what its SAVE keeps:
// The player's search refills the list; when it hides `chosen`, its first
// row is shown selected and becomes `chosen` (kept when nothing is found).
void search_country_list(eng::OptionButton* list, std::vector<int>& positions, std::string_view filter,
                         std::string& chosen);
// The screen shows `code` as its choice: the list under the filter, or under
// none (the search box emptied) when the filter hides the code; nothing is
// selected for a code the table lacks.
void show_country_in_list(eng::LineEdit* search, eng::OptionButton* list, std::vector<int>& positions,
                          std::string_view filter, const std::string& code);

}  // namespace game::account
