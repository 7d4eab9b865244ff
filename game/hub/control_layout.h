// Small layout helpers the controller's screens share: four anchors or
// four offsets at once, an opacity, and a caption font that fits its buttons.
#pragma once

#include "engine/render/canvas_item.h"
#include "engine/render/sides.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::hub {

// The status line's strip at the foot of the screen: its height, and its gap
// to the bottom edge.
inline constexpr double kStatusLineHeight = 40, kStatusLineFoot = 4;

// A window too short for the play screen's fixed heights (HOME, the HUD
// strip, BACK HOME and MUSIC, and with them the status line beside them)
// shrinks them by this factor, never below a finger's 44 px, so the picture
// keeps its room; 720 px high and more, they keep their own sizes.
inline constexpr double kTallEnoughWindow = 720, kLeastTouchHeight = 44;
// The coin counter's gap to the window's edge and to HOME beside it.
inline constexpr double kCoinCounterGap = 12;
inline double short_window_scale(double view_height) { return std::clamp(view_height / kTallEnoughWindow, 0.5, 1.0); }
inline double short_window_height(double height, double view_height, double least = kLeastTouchHeight) {
    return std::max(std::min(height, least), std::round(height * short_window_scale(view_height)));
}

inline void set_offsets(eng::Control* control, double left, double top, double right, double bottom) {
    control->set_offset(eng::SIDE_LEFT, left);
    control->set_offset(eng::SIDE_TOP, top);
    control->set_offset(eng::SIDE_RIGHT, right);
    control->set_offset(eng::SIDE_BOTTOM, bottom);
}

inline void set_anchors(eng::Control* control, double left, double top, double right, double bottom) {
    control->set_anchor(eng::SIDE_LEFT, left);
    control->set_anchor(eng::SIDE_TOP, top);
    control->set_anchor(eng::SIDE_RIGHT, right);
    control->set_anchor(eng::SIDE_BOTTOM, bottom);
}

// Sets the item's opacity, keeping its tint.
inline void set_opacity(eng::CanvasItem* item, double alpha) {
    eng::Color colour = item->get_modulate();
    colour.a = alpha;
    item->set_modulate(colour);
}

// The caption size rule of the hub's buttons: the largest font, up to
// `largest`, whose line fits a button of this height inside its frame (its
// border and a thin margin above and below); 13 when not even a child's
// 14 px fits.
int tallest_caption_font(double button_height, int largest);

// Lowers the buttons' caption font from `font` until every button's own
// frame fits `size`, never below `min_font`; returns the font used. With
// `with_outline` the caption's outline must fit too (it is drawn half
// outside the glyphs, beyond the text's own size): for thick outlines.
inline int fit_button_font(const std::vector<eng::Button*>& buttons, eng::Vector2 size, int font, int min_font,
                           bool with_outline = false) {
    for (;; --font) {
        bool fits = true;
        for (eng::Button* button : buttons) {
            button->add_theme_font_size_override("font_size", font);
            eng::Vector2 need = button->get_combined_minimum_size();
            if (with_outline) {
                const double outline = std::max(0, button->get_theme_constant("outline_size"));
                const eng::Vector2 content = button->get_minimum_size();
                need = {std::max(need.x, content.x + outline), std::max(need.y, content.y + outline)};
            }
            fits = fits && need.x <= size.x + 0.5 && need.y <= size.y + 0.5;
        }
        if (fits || font <= min_font) return font;
    }
}

}  // namespace game::hub
