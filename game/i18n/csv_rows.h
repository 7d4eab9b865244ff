// Comma-separated rows: a cell in double quotes may hold commas, line breaks
// and doubled quotes ("" for one quote). Rows end at a line break (CR LF or
// LF) outside quotes; empty lines give no row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::i18n {

using CsvRow = std::vector<std::string>;

std::vector<CsvRow> parse_csv_rows(std::string_view text);

}  // namespace game::i18n
