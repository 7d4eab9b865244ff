/*
 * Lays children out row by row in a fixed number of columns. One measuring pass finds the minimum
 * and expand flag of each column and row; both the minimum size and the placement start from it,
 * so they agree on the grid's shape.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_math.h"

namespace eng {

struct GridContainer::Table {
    std::vector<Control*> children;
    std::vector<layout_math::Item> cols, rows;
};

void GridContainer::bind_members(ClassInfo& c) {
    c.property("columns", &GridContainer::get_columns, &GridContainer::set_columns);
}

void GridContainer::set_columns(int columns) {
    // Zero and negative counts become 1, since measure() divides by the column count.
    columns = std::max(1, columns);
    if (columns == columns_) return;
    columns_ = columns;
    update_minimum_size();
    queue_sort();
}

GridContainer::Table GridContainer::measure() const {
    Table t;
    t.children = get_sortable_children();
    const std::size_t n = t.children.size();
    // Fewer children than columns shrink the grid: 2 children with 5 columns make 2 columns, so
    // unused ones add no gaps.
    const std::size_t cols = std::min<std::size_t>(std::size_t(columns_), n);
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const std::size_t rows = cols ? (n + cols - 1) / cols : 0;
    t.cols.resize(cols);
    t.rows.resize(rows);
    for (std::size_t i = 0; i < n; ++i) {
        const Control* child = t.children[i];
        const Vector2 m = child->get_combined_minimum_size();
        layout_math::Item& col = t.cols[i % cols];
        layout_math::Item& row = t.rows[i / cols];
        col.min = std::max(col.min, m.x);
        row.min = std::max(row.min, m.y);
        // One expanding child makes its whole column expand.
        col.expand = col.expand || (child->get_h_size_flags() & SIZE_EXPAND);
        row.expand = row.expand || (child->get_v_size_flags() & SIZE_EXPAND);
    }
    return t;
}

namespace {

double total_with_gaps(const std::vector<layout_math::Item>& items, double gap) {
    double sum = 0.0;
    for (const auto& item : items) sum += item.min;
    // Gaps lie between items only. The size test matters because size() - 1 is unsigned and would
    // wrap on an empty list.
    if (items.size() > 1) sum += gap * double(items.size() - 1);
    return sum;
}

}  // namespace

Vector2 GridContainer::_get_minimum_size() const {
    const Table t = measure();
    const double hsep = std::max(0, get_theme_constant("h_separation"));
    const double vsep = std::max(0, get_theme_constant("v_separation"));
    return {total_with_gaps(t.cols, hsep), total_with_gaps(t.rows, vsep)};
}

void GridContainer::_sort_children() {
    const Table t = measure();
    // Also keeps the size() - 1 terms below from wrapping at zero.
    if (t.children.empty()) return;
    const double hsep = std::max(0, get_theme_constant("h_separation"));
    const double vsep = std::max(0, get_theme_constant("v_separation"));
    const Vector2 size = get_size();
    const std::vector<double> widths =
        layout_math::distribute(t.cols, size.x - hsep * double(t.cols.size() - 1));
    const std::vector<double> heights =
        layout_math::distribute(t.rows, size.y - vsep * double(t.rows.size() - 1));
    std::vector<double> col_x(widths.size()), row_y(heights.size());
    for (std::size_t c = 1; c < widths.size(); ++c) col_x[c] = col_x[c - 1] + widths[c - 1] + hsep;
    for (std::size_t r = 1; r < heights.size(); ++r) row_y[r] = row_y[r - 1] + heights[r - 1] + vsep;
    const std::size_t cols = t.cols.size();
    for (std::size_t i = 0; i < t.children.size(); ++i) {
        const std::size_t c = i % cols, r = i / cols;
        // Rounds edges, not widths, so errors do not add up: three columns of 33.33 without gaps
        // get edges 0, 33, 67, 100 and widths 33, 34, 33.
        const double x0 = std::round(col_x[c]), x1 = std::round(col_x[c] + widths[c]);
        const double y0 = std::round(row_y[r]), y1 = std::round(row_y[r] + heights[r]);
        fit_child_in_rect(t.children[i], cell_for_direction(Rect2(x0, y0, x1 - x0, y1 - y0)));
    }
}

}  // namespace eng
