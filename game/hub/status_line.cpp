// The status line at the bottom of the screen: in the strip beside the
// bottom buttons (left of MUSIC, below or beside BACK HOME), never under one,
// its font as large as lets the whole text fit there.
#include <algorithm>
#include <array>

#include "game/hub/control_layout.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

eng::Rect2 StarlingmoorGameController::status_line_place(eng::Vector2 view) const {
    constexpr double kEdge = 12, kGap = 8, kNarrowest = 160;
    eng::Rect2 place{{kEdge, view.y - kStatusLineFoot - kStatusLineHeight}, {view.x - 2 * kEdge, kStatusLineHeight}};
    // BACK HOME keeps its place whether shown or not, so the line does not
    // jump when it comes and goes; MUSIC only where it is shown.
    std::vector<eng::Rect2> controls;
    if (_qbk_global_music_button && qbk_global_music_button_visible) controls.push_back(music_button_rect(view));
    controls.push_back(back_home_rect(view));
    for (const eng::Rect2& control : controls) {
        if (!place.intersects(control)) continue;
        const double room_left = control.position.x - kGap - place.position.x;
        if (room_left >= kNarrowest) {
            // Beside it, on its left, as tall as it reaches down to the edge.
            place.size.x = room_left;
            const double top = std::min(place.position.y, control.position.y);
            place.size.y += place.position.y - top;
            place.position.y = top;
        } else {
            const double top = control.position.y + control.size.y + 2;
            place.size.y = std::max(1.0, view.y - 2 - top);
            place.position.y = top;
        }
    }
    return place;
}

void StarlingmoorGameController::fit_status_line() {
    eng::Label* status = _status_label.get();
    if (status == nullptr || get_viewport() == nullptr) return;
    const eng::Vector2 view = get_viewport_rect().size;
    if (view.x <= 1 || view.y <= 1) return;
    const eng::Rect2 place = status_line_place(view);
    set_anchors(status, 0, 0, 0, 0);
    set_offsets(status, place.position.x, place.position.y, place.position.x + place.size.x,
                place.position.y + place.size.y);
    status->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    status->set_vertical_alignment(VERTICAL_ALIGNMENT_BOTTOM);
    if (_status_fit_queued) return;
    status->set_clip_text(false);  // measured whole
    // A short window's lower buttons leave the line less height: its
    // longest texts go down to 10 px there.
    const int least = short_window_scale(view.y) < 1 ? 10 : 12;
    for (const int font : std::array{22, 20, 18, 16, 14, 13, 12, 11, 10}) {
        if (font < least) break;
        status->add_theme_font_size_override("font_size", font);
        if (status->get_minimum_size().y <= place.size.y) break;
    }
    // What still does not fit is cut at its place rather than drawn over a button.
    status->set_clip_text(status->get_minimum_size().y > place.size.y);
}

}  // namespace game::hub
