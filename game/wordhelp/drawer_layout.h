// Where the drawer's panel goes on each shape of screen: a bottom sheet on a
// portrait phone, a side drawer on a landscape phone or tablet, a desktop
// drawer otherwise. Pure, so each shape is tested without drawing.
#pragma once

#include "engine/core/math_types.h"

namespace game::wordhelp {

enum class DrawerShape { BottomSheet, SideDrawer, Desktop };

struct DrawerPlacement {
    DrawerShape shape = DrawerShape::SideDrawer;
    // Anchored to the bottom edge (sheet) or the right edge (drawers).
    double width = 0;         // the sheet spans the screen less 8 a side
    double height = 0;        // the sheet's height; drawers reach 18 above the bottom
    double top = 0;           // distance of the top edge from the screen's top
    double right_margin = 0;  // distance of the right side from the right edge
    eng::Vector2 minimum_size;
    int grid_columns = 4;
    // A landscape window too short for the whole entry even at its smallest
    // fonts: the meaning, the sentence and the related words come right
    // under the word, the search and the language grid after them.
    bool entry_first = false;
    // A portrait phone: the entry first too, and the language buttons in a
    // footer under it that does not scroll.
    bool languages_in_footer = false;
};

// The width the drawer's scrolled rows leave at their right for the scroll bar.
inline constexpr double kDrawerScrollBarRoom = 10;

DrawerPlacement place_drawer(eng::Vector2 screen, double desktop_panel_width);

}  // namespace game::wordhelp
