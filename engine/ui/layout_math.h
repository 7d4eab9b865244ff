// Sharing a length among items that each need a minimum, as rows, columns
// and grids do: items that expand split what is left over by their ratios,
// and an item whose share would fall below its minimum keeps the minimum
// (the rest is shared again among the others).
#pragma once

#include <vector>

namespace eng::layout_math {

struct Item {
    double min = 0.0;
    bool expand = false;
    double ratio = 1.0;
};

// The length of each item. Items that do not expand get their minimum;
// when the minimums do not fit, every item still gets its minimum.
std::vector<double> distribute(const std::vector<Item>& items, double total);

}  // namespace eng::layout_math
