// The status line at the bottom of the screen: in the strip beside the
// bottom buttons, never under one, its font as large as lets the whole text
// fit there. Its usual place is left of MUSIC (below or beside BACK HOME);
// where BACK HOME is not shown, the row right of MUSIC is free too, and a
// text that would read smaller or in more lines in the usual place takes
// that wider one.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/text.h"
#include "game/hub/control_layout.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

constexpr double kEdge = 12, kGap = 8, kNarrowest = 160;
constexpr std::array kStatusFonts{22, 20, 18, 16, 14, 13, 12, 11, 10};

struct StatusFit {
    int font = 0;  // 0: fits at none of the fonts
    int lines = 0;
    // Larger type first, then fewer lines.
    bool reads_better_than(const StatusFit& other) const {
        return font != other.font ? font > other.font : lines < other.lines;
    }
};

// The largest of the status fonts at which the text fits the place, down to
// `least`, and its lines there.
StatusFit fit_in(const std::string& text, const eng::Rect2& place, int least) {
    for (const int font : kStatusFonts) {
        if (font < least) break;
        const double height = eng::text::measure(text, font, place.size.x).y;
        if (height <= place.size.y) return {font, int(std::lround(height / eng::text::line_height(font)))};
    }
    return {};
}

}  // namespace

// The usual place: the strip along the bottom, beside (or below) each bottom
// control it would reach under.
eng::Rect2 StarlingmoorGameController::usual_status_line_place(eng::Vector2 view) const {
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

// The row right of MUSIC, as tall as MUSIC, while BACK HOME is hidden (on
// the hub and the setup pages); none where that row is narrow or taken.
std::optional<eng::Rect2> StarlingmoorGameController::wide_status_line_place(eng::Vector2 view) const {
    if (!_qbk_global_music_button || !qbk_global_music_button_visible) return std::nullopt;
    if (_qbk_back_home_button && _qbk_back_home_button->is_visible()) return std::nullopt;
    const eng::Rect2 music = music_button_rect(view);
    const double left = music.position.x + music.size.x + kGap;
    const double top = std::min(music.position.y, view.y - kStatusLineFoot - kStatusLineHeight);
    const eng::Rect2 place{{left, top}, {view.x - kEdge - left, view.y - kStatusLineFoot - top}};
    if (place.size.x < kNarrowest || place.size.y < 1) return std::nullopt;
    return place;
}

eng::Rect2 StarlingmoorGameController::status_line_place(eng::Vector2 view) const {
    const eng::Rect2 usual = usual_status_line_place(view);
    const std::optional<eng::Rect2> wide = wide_status_line_place(view);
    if (!wide || !_status_label) return usual;
    // The wider row only for a text that reads larger there, or in fewer lines.
    const std::string text = _status_label->get_text();
    const int least = short_window_scale(view.y) < 1 ? 10 : 12;
    return fit_in(text, *wide, least).reads_better_than(fit_in(text, usual, least)) ? *wide : usual;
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
    for (const int font : kStatusFonts) {
        if (font < least) break;
        status->add_theme_font_size_override("font_size", font);
        if (status->get_minimum_size().y <= place.size.y) break;
    }
    // What still does not fit is cut at its place rather than drawn over a button.
    status->set_clip_text(status->get_minimum_size().y > place.size.y);
}

}  // namespace game::hub
