// The home hub's fit to the window. The hub is built for a large screen;
// this scales its header texts, gives the slogan and the note's room to the
// buttons on small windows, and picks the column count and button size that
// keep every shown button on screen, clear of the top bar and of the MUSIC
// button. Where it fits, the hub keeps its three columns of buttons of 300
// to 360 by 112 to 132. The result depends only on the window and on what
// the hub shows, so a second run changes nothing.
#include <algorithm>
#include <cmath>

#include "engine/render/text.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_texts.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// The hub panel's anchors and the column's gap (set where the hub is built).
constexpr double kPanelLeft = 0.025, kPanelTop = 0.082, kPanelBottom = 0.955;

// The gap between the hub's rows: tighter on a short window, so its buttons keep a finger's height.
double column_gap(eng::Vector2 view) { return view.y < 600 ? 4 : 10; }
constexpr int kMinFont = 14, kMaxButtonFont = 40;
// The selection line's font shrinks to no less than this share of its own.
constexpr double kSelectionShrink = 0.8;
const eng::Vector2 kFullButton{420, 150};
constexpr double kButtonRight = 12, kButtonTopBottom = 4, kButtonBorder = 4;

int scaled(int base, double scale) { return std::max(kMinFont, int(std::lround(base * scale))); }

double text_height(std::string_view text, int font, double width) { return eng::text::measure(text, font, width).y; }

struct ButtonFit {
    int columns = 0, font = 0;
    eng::Vector2 size;
    double icon = 0, icon_left = 0;
};

// The largest caption font that fits a button of this size beside its icon.
// A button's own frame adds its content margins and its 4 px border. A
// caption too wide for a narrow button (a small phone's) at the smallest font
// gets the room of a smaller icon nearer the edge.
ButtonFit fit_buttons(int columns, int count, eng::Vector2 area, double gap, const std::vector<std::string>& captions) {
    const int rows = (count + columns - 1) / columns;
    ButtonFit fit{columns, 0, {std::min(kFullButton.x, (area.x - (columns - 1) * gap) / columns),
                               std::min(kFullButton.y, (area.y - (rows - 1) * gap) / rows)}};
    // Heights and widths grow with the font, so the font is the largest whose
    // line fits the button's height, lowered to each caption's own largest:
    // a few measures per caption rather than one per size tried.
    const int tallest = tallest_caption_font(fit.size.y, kMaxButtonFont);
    for (const bool small_icon : {false, true}) {
        fit.icon = small_icon ? 24.0 : std::clamp(std::min(fit.size.y * 0.6, fit.size.x * 0.2), 24.0, 58.0);
        fit.icon_left = small_icon ? 8.0 : std::clamp(fit.size.y * 0.16, 8.0, 24.0);
        const double text_room = fit.size.x - (fit.icon_left + fit.icon + 8) - kButtonRight - 2 * kButtonBorder;
        int font = tallest;
        for (const std::string& caption : captions) {
            if (font < kMinFont) break;
            font = eng::text::size_to_fit(caption, font, text_room, kMinFont);
            if (eng::text::measure(caption, font).x > text_room) font = 0;  // too wide even at the smallest font
        }
        fit.font = font >= kMinFont ? font : 0;
        if (fit.font > 0) break;
    }
    return fit;
}

}  // namespace

int tallest_caption_font(double button_height, int largest) {
    int font = largest;
    while (font >= kMinFont && eng::text::measure("Ag", font).y + 2 * (kButtonTopBottom + kButtonBorder) > button_height) {
        --font;
    }
    return font;
}

double StarlingmoorGameController::fit_home_header(eng::Vector2 view, double inner_width) {
    const double scale = std::clamp(std::min(view.x / 1280, view.y / 720), 0.5, 1.0);
    const bool roomy = view.x >= 600 && view.y >= 600;
    // The note would sit beside the MUSIC button on windows up to 720 high.
    const bool note_room = view.x >= 600 && view.y >= 900;
    double height = 0;
    int shown = 0;
    const auto add = [&](double h) {
        height += h;
        ++shown;
    };
    if (eng::Label* title = _qbk_home_hub_title.get()) {
        const int font = scaled(std::min(view.x, view.y) <= 820 || view.y > view.x ? 44 : 48, scale);
        title->add_theme_font_size_override("font_size", font);
        add(text_height(title->get_text(), font, inner_width));
    }
    if (eng::RichTextLabel* slogan = _qbk_home_slogan.get()) {
        slogan->set_visible(roomy);
        const int normal = scaled(24, scale), bold = scaled(26, scale);
        slogan->add_theme_font_size_override("normal_font_size", normal);
        slogan->add_theme_font_size_override("bold_font_size", bold);
        if (roomy) add(text_height(kHubSloganHeadline, bold, inner_width) + text_height(kHubSloganLine, normal, inner_width));
    }
    if (eng::Label* selection = _qbk_home_selection_label.get()) {
        const double room = fit_selection_line(*selection, scaled(24, scale), inner_width);
        add(room);
    }
    if (eng::Label* economy = _qbk_home_economy_label.get(); economy != nullptr && _qbk_home_economy_strip) {
        const int font = scaled(24, scale);
        economy->add_theme_font_size_override("font_size", font);
        const double strip = std::max(28.0, text_height(economy->get_text(), font, inner_width - 16) + 10);
        _qbk_home_economy_strip->set_custom_minimum_size({0, strip});
        add(strip);
    }
    if (eng::Label* note = _qbk_home_note.get()) {
        if (auto* row = dynamic_cast<eng::CanvasItem*>(note->get_parent())) row->set_visible(note_room);
        const int font = scaled(22, scale);
        note->add_theme_font_size_override("font_size", font);
        if (note_room) add(text_height(note->get_text(), font, inner_width));
    }
    const double gap = column_gap(view);
    if (eng::VBoxContainer* column = _qbk_home_column.get()) column->add_theme_constant_override("separation", int(gap));
    return height + shown * gap;
}

// The selection line keeps the room its longest choice needs, so the
// buttons under it stay where they are whatever world is chosen; its font
// shrinks a little where that lets the longest choice take no more lines
// than the shortest. Measured by the label itself at the column's width.
double StarlingmoorGameController::fit_selection_line(eng::Label& line, int full_font, double width) {
    line.set_custom_minimum_size({0, 0});
    line.set_size({width, line.get_size().y});
    const std::string shown = line.get_text();
    const std::vector<std::string> texts = widest_setup_status_texts(full_font);
    const auto heights_at = [&](int font) {
        line.add_theme_font_size_override("font_size", font);
        double tallest = line.get_combined_minimum_size().y, shortest = 1e9;
        for (const std::string& text : texts) {
            line.set_text(text);
            const double height = line.get_combined_minimum_size().y;
            shortest = std::min(shortest, height);
            tallest = std::max(tallest, height);
        }
        line.set_text(shown);
        return std::pair{shortest, tallest};
    };
    const double lines_wanted = heights_at(full_font).first / eng::text::line_height(full_font);
    const int smallest = std::max(kMinFont, int(std::floor(full_font * kSelectionShrink)));
    int font = full_font;
    double room = heights_at(font).second;
    while (font > smallest && room / eng::text::line_height(font) > lines_wanted + 0.5) room = heights_at(--font).second;
    line.set_custom_minimum_size({0, room});
    line.set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return room;
}

void StarlingmoorGameController::fit_home_grid() {
    if (!_qbk_home_hub_grid || !_qbk_home_hub_panel) return;
    std::vector<eng::Button*> shown;
    std::vector<std::string> captions;
    for (eng::Button* button : home_buttons()) {
        if (button->is_visible() && button->get_parent() == _qbk_home_hub_grid.get()) {
            shown.push_back(button);
            captions.push_back(button->get_text());
        }
    }
    if (shown.empty()) return;
    const eng::Vector2 view = get_viewport_rect().size;
    const bool narrow = view.x < 600, short_screen = view.y < 600;
    const double side = narrow ? 12 : 34, top = short_screen ? 6 : 16, bottom = short_screen ? 6 : 18;
    if (eng::MarginContainer* margins = _qbk_home_margins.get()) {
        margins->add_theme_constant_override("margin_left", int(side));
        margins->add_theme_constant_override("margin_right", int(side));
        margins->add_theme_constant_override("margin_top", int(top));
        margins->add_theme_constant_override("margin_bottom", int(bottom));
    }
    // Below the top bar and its HOME button, whatever the window's height.
    const double panel_top = std::max(view.y * kPanelTop, StarlingmoorGameController::top_bar_height(view));
    _qbk_home_hub_panel->set_offset(eng::SIDE_TOP, panel_top - view.y * kPanelTop);
    const double inner_width = view.x * (1 - 2 * kPanelLeft) - 2 * side;
    const double header = fit_home_header(view, inner_width);
    // The panel ends above the MUSIC button, so its border does not run under it.
    double panel_bottom = view.y * kPanelBottom;
    if (_qbk_global_music_button && qbk_global_music_button_visible) {
        panel_bottom = std::min(panel_bottom, music_button_rect(view).position.y - 6);
    }
    _qbk_home_hub_panel->set_offset(eng::SIDE_BOTTOM, panel_bottom - view.y * kPanelBottom);
    const double grid_bottom = panel_bottom - bottom;
    const double gap = short_screen || narrow ? 14 : 28;
    const eng::Vector2 area{inner_width, grid_bottom - (panel_top + top + header)};
    const int count = int(shown.size());
    ButtonFit best;
    // The three columns of the readability pass where they fit at its sizes.
    if (const ButtonFit three = fit_buttons(3, count, area, gap, captions);
        three.font > 0 && three.size.x >= 300 && three.size.y >= 112) {
        best = three;
        best.size = {std::min(360.0, three.size.x), std::min(132.0, three.size.y)};
    } else {
        for (int columns = 1; columns <= 4; ++columns) {
            const ButtonFit fit = fit_buttons(columns, count, area, gap, captions);
            const double score = fit.font * 1e6 + fit.size.x * fit.size.y;
            if (fit.font > 0 && fit.size.y >= 48 && score > best.font * 1e6 + best.size.x * best.size.y) best = fit;
        }
        if (best.font == 0) best = fit_buttons(count <= 4 ? count : 4, count, area, gap, captions);
        best.font = std::max(best.font, kMinFont);
    }
    _qbk_home_hub_grid->set_columns(best.columns);
    _qbk_home_hub_grid->add_theme_constant_override("h_separation", int(gap));
    _qbk_home_hub_grid->add_theme_constant_override("v_separation", int(gap));
    // The icon stands where the caption starts: at the right in a right-to-left language.
    const bool rtl = reads_right_to_left();
    const eng::Side icon_side = rtl ? eng::SIDE_RIGHT : eng::SIDE_LEFT, far_side = rtl ? eng::SIDE_LEFT : eng::SIDE_RIGHT;
    for (eng::Button* button : shown) {
        button->set_custom_minimum_size(best.size);
        button->set_size(best.size);
        for (const char* state : {"normal", "hover", "pressed", "focus", "disabled"}) {
            if (eng::Ref<eng::StyleBox> style = button->get_theme_stylebox(state)) {
                style->set_content_margin(icon_side, best.icon_left + best.icon + 8);
                style->set_content_margin(far_side, kButtonRight);
                style->set_content_margin(eng::SIDE_TOP, kButtonTopBottom);
                style->set_content_margin(eng::SIDE_BOTTOM, kButtonTopBottom);
            }
        }
        if (auto* badge = dynamic_cast<eng::Control*>(button->find_child("QuillbrookHomeOwnedIconAAA", false))) {
            const double half = std::round(best.icon / 2);
            badge->set_custom_minimum_size({2 * half, 2 * half});
            badge->set_anchor(eng::SIDE_LEFT, rtl ? 1 : 0);
            badge->set_anchor(eng::SIDE_RIGHT, rtl ? 1 : 0);
            badge->set_offset(eng::SIDE_LEFT, rtl ? -best.icon_left - 2 * half : best.icon_left);
            badge->set_offset(eng::SIDE_RIGHT, rtl ? -best.icon_left : best.icon_left + 2 * half);
            badge->set_offset(eng::SIDE_TOP, -half);
            badge->set_offset(eng::SIDE_BOTTOM, half);
        }
    }
    // The measured frame of a real button has the last word on the caption font.
    fit_button_font(shown, best.size, best.font, kMinFont);
}

}  // namespace game::hub
