// A grid of `columns` columns filled row by row. A column is as wide as its
// widest child's minimum and a row as tall as its tallest; columns (rows)
// holding a child that expands horizontally (vertically) share the spare
// room. Gaps: the "h_separation" and "v_separation" theme constants. In
// right-to-left layout the first column is the rightmost.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class GridContainer : public Container {
    ENG_CLASS(GridContainer, Container)

    void set_columns(int columns);  // at least 1
    int get_columns() const { return columns_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;

private:
    struct Table;
    Table measure() const;
    int columns_ = 1;
};

}  // namespace eng
