#include "game/wordhelp/drawer_layout.h"

#include <algorithm>

namespace game::wordhelp {

namespace {

constexpr double kBottomGap = 18.0;
constexpr double kSheetSide = 8.0;
// Below this height a side drawer cannot show the word and its meaning above the language grid.
constexpr double kShortLandscape = 480.0;

}  // namespace

DrawerPlacement place_drawer(eng::Vector2 screen, double desktop_panel_width) {
    const double W = screen.x > 0 ? screen.x : 1280.0;
    const double H = screen.y > 0 ? screen.y : 720.0;
    DrawerPlacement p;
    if (W <= 760 && H > W) {
        p.shape = DrawerShape::BottomSheet;
        p.height = std::clamp(0.62 * H, 430.0, 680.0);
        p.width = W - 2 * kSheetSide;
        p.top = H - kBottomGap - p.height;
        p.right_margin = kSheetSide;
        p.minimum_size = {std::max(280.0, W - 16), p.height};
        p.grid_columns = 5;
        p.entry_first = true;
        p.languages_in_footer = true;
        return p;
    }
    const bool phone_landscape = W < 1100 && W >= H;
    if (phone_landscape || W < 1400 || H < 850) {
        p.shape = DrawerShape::SideDrawer;
        p.width = std::clamp(0.38 * W, 460.0, 560.0);
        p.top = std::clamp(0.13 * H, 84.0, 132.0);
        p.right_margin = 8;
        p.minimum_size = {p.width, 460};
    } else {
        p.shape = DrawerShape::Desktop;
        p.width = std::clamp(desktop_panel_width, 500.0, 560.0);
        p.top = std::clamp(0.155 * H, 150.0, 190.0);
        p.right_margin = 10;
        p.minimum_size = {p.width, 480};
    }
    p.height = H - kBottomGap - p.top;
    p.grid_columns = 4;
    p.entry_first = p.shape == DrawerShape::SideDrawer && H < kShortLandscape;
    return p;
}

}  // namespace game::wordhelp
