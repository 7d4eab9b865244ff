#include "game/review/review_card_layout.h"

#include <algorithm>
#include <cmath>

namespace game::review {

bool review_mobile_view(eng::Vector2 viewport) { return viewport.x <= 980.0 || viewport.y <= 760.0; }

namespace {

// Fonts and minimum sizes of the first pass: mobile, then desktop.
constexpr ReviewFirstLayout mobile_first_look{{}, 26, 22, 24, 18, 260, 140, 104, {92, 48}};
constexpr ReviewFirstLayout desktop_first_look{{}, 38, 30, 34, 25, 480, 170, 120, {260, 56}};

}  // namespace

// Mobile: the whole viewport below the top bar, 10 pixels in from the sides
// and 14 from the bottom. Desktop: from 13 % of the width (the side margin
// when that would leave the page under 880 pixels), with 364 pixels kept
// free on the right for the dictionary drawer.
ReviewFirstLayout review_first_layout(eng::Vector2 viewport, bool mobile) {
    ReviewFirstLayout layout = mobile ? mobile_first_look : desktop_first_look;
    const double w = viewport.x, h = viewport.y;
    if (mobile) {
        layout.frame = eng::Rect2(10, 90, std::max(0.0, w - 20), std::max(0.0, h - 90 - 14));
        return layout;
    }
    constexpr double side = 14, drawer_room = 364, top = 92, bottom_margin = 18;
    double left = std::round(w * 0.13);
    if (w - left - drawer_room < 880) left = side;
    layout.frame = eng::Rect2(left, top, std::max(0.0, w - drawer_room - left), std::max(0.0, h - top - bottom_margin));
    return layout;
}

ReviewCardLayout review_card_layout(eng::Vector2 viewport, double bottom_controls_top) {
    const double w = viewport.x, h = viewport.y;
    const bool portrait = h > w;
    const bool phone = w <= 760 || h <= 540;
    const bool tablet = w <= 1180 || h <= 780;
    ReviewCardLayout layout;
    layout.compact = phone || portrait;

    const double top = phone ? 88 : tablet ? 90 : 92;
    const double side = phone ? 8 : tablet ? 10 : 14;
    const double bottom_margin = phone ? 10 : tablet ? 12 : 18;
    double room = std::clamp(w * 0.205, 332.0, 430.0), gap = 18;
    if (w <= 1500) room = std::clamp(w * 0.22, 270.0, 345.0), gap = 12;
    if (layout.compact) room = 0, gap = 0;

    const double width = std::max(320.0, w - side - room - gap - side);
    constexpr double kGapAboveControls = 8;
    const double bottom = std::min(h - bottom_margin - (layout.compact ? 0 : 54), bottom_controls_top - kGapAboveControls);
    const double height = std::max(360.0, bottom - top);
    layout.frame = eng::Rect2(std::round(side), std::round(top), std::round(side + width) - std::round(side),
                              std::round(bottom) - std::round(top));
    layout.inner_width = std::max(280.0, width - 16);
    layout.scroll_height = std::max(260.0, height - 20);
    constexpr double scrollbar_room = 14;
    layout.column_width = std::min(layout.inner_width, width - 28 - scrollbar_room);
    layout.preview_height = layout.compact ? std::clamp(height * 0.58, 250.0, 455.0) : std::clamp(height * 0.62, 535.0, 675.0);
    layout.answer_button = layout.compact ? eng::Vector2{std::max(92.0, (layout.inner_width - 30) / 3), 50}
                                          : eng::Vector2{std::max(108.0, (layout.inner_width - 64) / 3), 58};
    // Half the scroll area's height for the replay's board (at least 210, so
    // a piece is 44 pixels or more on its short side), no wider than the
    // column and not much wider than a picture of 16:9 on it needs.
    constexpr double kStatusRoom = 28;
    const double board_height = std::clamp(layout.scroll_height * 0.5, 210.0, 460.0);
    layout.replay_target = {std::floor(std::min(layout.column_width - 4, board_height * 1.35)), board_height + kStatusRoom};
    // Titles and questions follow the window's height as the lesson text does.
    layout.header_font = int(std::clamp(h * 0.045, 24.0, 42.0));
    layout.question_font = int(std::clamp(h * 0.032, 19.0, 27.0));
    if (layout.compact) {
        layout.header_font = std::min(layout.header_font, 28), layout.lesson_font = 24, layout.lesson_bold_font = 26;
        layout.question_font = std::min(layout.question_font, 21), layout.answer_font = 19;
        layout.lesson_min_height = 150, layout.quiz_min_height = 108;
    }
    return layout;
}

}  // namespace game::review
