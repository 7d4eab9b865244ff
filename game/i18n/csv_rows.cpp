/*
 * Reads the text once, byte by byte, collecting characters into a cell, cells into a row and rows
 * into the result, while in_quotes decides whether commas and line breaks are data.
 */
#include "game/i18n/csv_rows.h"

namespace game::i18n {

std::vector<CsvRow> parse_csv_rows(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string cell;
    bool in_quotes = false;
    bool row_has_content = false;
    auto end_cell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
    };
    auto end_row = [&] {
        // A line holding just "," has content and gives two empty cells.
        if (row_has_content) {
            end_cell();
            rows.push_back(std::move(row));
        }
        row.clear();
        cell.clear();
        row_has_content = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_quotes) {
            // Tested before the closing quote, or the first of a doubled pair would end the quoted
            // part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                in_quotes = false;
            } else {
                cell += c;
            }
            continue;
        }
        // Skipped so that CR LF ends the row once, at the LF.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            end_row();
            continue;
        }
        row_has_content = true;
        if (c == '"') {
            in_quotes = true;
        } else if (c == ',') {
            end_cell();
        } else {
            cell += c;
        }
    }
    // Stores a last row that has no line break after it.
    end_row();
    return rows;
}

}  // namespace game::i18n
