#include "game/board/words_apart.h"

#include <algorithm>

namespace game::board {

std::vector<double> widths_apart(const std::vector<RowWord>& row, double gap) {
    std::vector<double> widths;
    widths.reserve(row.size());
    for (const RowWord& word : row) widths.push_back(word.width);
    // Left to right: a word only ever gets narrower, so a pair set right
    // stays right when the next pair narrows its right-hand word.
    for (std::size_t k = 1; k < row.size(); ++k) {
        double& left = widths[k - 1];
        double& right = widths[k];
        const double together = 2.0 * std::max(0.0, row[k].centre - row[k - 1].centre - gap);
        if (left + right <= together) continue;
        const double half = together / 2.0;
        if (left <= half) {
            right = together - left;
        } else if (right <= half) {
            left = together - right;
        } else {
            left = right = half;
        }
    }
    return widths;
}

}  // namespace game::board
