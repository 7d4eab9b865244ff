#include "game/review/review_card_layout.h"

#include <algorithm>
#include <cmath>

namespace game::review {

bool review_mobile_view(eng::Vector2 viewport) { return viewport.x <= 980.0 || viewport.y <= 760.0; }

ReviewCardLayout review_card_layout(eng::Vector2 viewport) {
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
    const double bottom = h - bottom_margin - (layout.compact ? 0 : 54);
    const double height = std::max(360.0, bottom - top);
    layout.frame = eng::Rect2(std::round(side), std::round(top), std::round(side + width) - std::round(side),
                              std::round(bottom) - std::round(top));
    layout.inner_width = std::max(280.0, width - 16);
    layout.scroll_height = std::max(260.0, height - 20);
    layout.preview_height = layout.compact ? std::clamp(height * 0.58, 250.0, 455.0) : std::clamp(height * 0.62, 535.0, 675.0);
    layout.answer_button = layout.compact ? eng::Vector2{std::max(92.0, (layout.inner_width - 30) / 3), 50}
                                          : eng::Vector2{std::max(108.0, (layout.inner_width - 64) / 3), 58};
    if (layout.compact) {
        layout.header_font = 28, layout.lesson_font = 24, layout.lesson_bold_font = 26;
        layout.question_font = 21, layout.answer_font = 19;
        layout.lesson_min_height = 150, layout.quiz_min_height = 108;
    }
    return layout;
}

}  // namespace game::review
