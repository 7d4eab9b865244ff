// Where the review page sits and how big its parts are, by viewport size:
// phones and portrait screens get a compact page, desktops keep room on the
// right for the dictionary drawer.
#pragma once

#include "engine/core/math_types.h"

namespace game::review {

// The mobile breakpoint of the review's first layout pass.
bool review_mobile_view(eng::Vector2 viewport);

// The first pass's frame and sizes, for a phone-like (mobile) or a desktop
// screen; the picture-card pass that follows replaces them wherever the
// viewport is larger than a pixel.
struct ReviewFirstLayout {
    eng::Rect2 frame;
    int header_font = 0, lesson_font = 0, lesson_bold_font = 0, answer_font = 0;
    double preview_min_height = 0, lesson_min_height = 0, quiz_min_height = 0;
    eng::Vector2 answer_button;
};
ReviewFirstLayout review_first_layout(eng::Vector2 viewport, bool mobile);

struct ReviewCardLayout {
    bool compact = false;
    eng::Rect2 frame;  // the review panel, whole pixels
    double inner_width = 0, scroll_height = 0;
    // What the content may fill: the inner width, kept clear of the scroll
    // area's scrollbar.
    double column_width = 0;
    double preview_height = 0;
    eng::Vector2 answer_button;
    int header_font = 42, lesson_font = 32, lesson_bold_font = 36, question_font = 27, answer_font = 27;
    double lesson_min_height = 170, quiz_min_height = 124;
    // The replay's panel: its board is tall enough for pieces a finger can
    // take, and shares the page's height with the lesson and the quiz.
    eng::Vector2 replay_target;
};
// `bottom_controls_top`: where the host's own bottom controls (BACK HOME,
// MUSIC) begin; the page ends above them so that it covers none of them.
ReviewCardLayout review_card_layout(eng::Vector2 viewport, double bottom_controls_top = 1e9);

}  // namespace game::review
