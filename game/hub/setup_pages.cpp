// The puzzle setup panel: page 1 (the ten world cards) and page 2 (piece
// count, piece shape, START), the player's selection, its status text and
// the visual record sent to a bound board.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/text.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "game/board/board_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

namespace own {
// Key of the mark build_options_page puts on page 2's world line. options_world_line and
// fit_setup_pages find the label by this mark, so its text can change freely, but without the mark
// it would be neither refitted nor hidden on a short page.
inline constexpr eng::KeyName options_world_label{"qbk_options_world_label_aaa"};
// This property name and the two below are used when a board has no qbk_apply_visual_config
// method. Each is set on the board after has_property confirms that the board has it.
inline constexpr eng::KeyName qbk_piece_count_mode{"qbk_piece_count_mode"};
inline constexpr eng::KeyName qbk_piece_style{"qbk_piece_style"};
inline constexpr eng::KeyName qbk_background_theme{"qbk_background_theme"};
}  // namespace own

// One entry of the world page. The id is the value stored as the selected mode; the other fields
// are handed to the card builder for the picture, the two captions and the card's colour.
struct WorldCard {
    std::string_view id, icon, title, subtitle;
    eng::Color colour;
};

// The order matters: build_world_page makes the buttons in this order, and mark_chosen_world_card
// and world_card_colour pair button i with entry i. A new world also needs its id in kWorldTitles,
// or its title falls back to "Language World".
const std::array<WorldCard, 10> kWorldCards{{
    {"language", "language", "LANGUAGE", "Language Learning", {0.03, 0.5, 0.96, 1}},
    {"psychology_general", "psychology", "PSYCHOLOGY", "Psychology Puzzle", {0.58, 0.12, 0.88, 1}},
    {"psychology_parenting", "parenting", "PARENTING", "Child Development", {0.66, 0.16, 0.82, 1}},
    {"psychology_career", "career", "CAREER", "Career Guidance", {0.5, 0.18, 0.88, 1}},
    {"psychology_educational_guidance", "study", "STUDY", "Learning Skills", {0.46, 0.22, 0.92, 1}},
    {"simple_general", "simple", "SIMPLE", "Fun Learning", {0.06, 0.62, 0.34, 1}},
    {"simple_animals", "animals", "ANIMALS", "Animal Puzzles", {0.05, 0.64, 0.28, 1}},
    {"simple_historic_buildings", "history", "HISTORY", "Civilizations", {0.05, 0.58, 0.36, 1}},
    {"simple_nature", "nature", "NATURE", "Environment", {0.02, 0.62, 0.4, 1}},
    {"simple_birds", "birds", "BIRDS", "Flying World", {0.02, 0.56, 0.44, 1}},
}};

// Looked up by id, so the order here need not follow kWorldCards. widest_setup_status_texts also
// walks this table to compose one status text per world.
const std::array<std::pair<std::string_view, std::string_view>, 10> kWorldTitles{{
    {"language", "Language World"},
    {"psychology_general", "Psychology: General"},
    {"psychology_parenting", "Psychology: Parenting"},
    {"psychology_career", "Psychology: Career"},
    {"psychology_educational_guidance", "Psychology: Educational Guidance"},
    {"simple_animals", "Simple: Animals"},
    {"simple_historic_buildings", "Simple: Historic Buildings"},
    {"simple_general", "Simple: General"},
    {"simple_nature", "Simple: Nature"},
    {"simple_birds", "Simple: Birds"},
}};

const eng::Color kSetupRed{0.9, 0.03, 0.03, 1.0};
constexpr int kCountChipFont = 30;  // the readability pass's font for the count chips
constexpr int kSmallestWorldLineFont = 22;  // below it the name wraps to a second line instead
constexpr double kSetupTopBelowHome = 58;  // HOME's line at the top, as the forced corrections leave it
constexpr double kSetupPanelTop = 0.055, kSetupPanelBottom = 0.97;  // the panel's edges, as parts of the window's height
constexpr int kSmallestCardFont = 14;  // the least a child reads on a phone
constexpr double kSmallestTapHeight = 44;  // BACK, NEXT, START and a scrolled world card stay this easy to tap
const eng::Color kSetupBlack{0.03, 0.04, 0.03, 1.0};
const eng::Color kNavigationOutline{0.02, 0.03, 0.08, 1.0};
constexpr int kSmallestNavigationFont = 18;
// Names under which mark_chosen_world_card finds the frame and tick it made earlier. If a name
// were changed after creation, the next call would miss the old mark and add a second one to the
// card.
constexpr std::string_view kChosenMarkName = "WorldChosenMarkAAA", kChosenTickName = "WorldChosenTickAAA";
const eng::Color kChosenFrame{1, 1, 1, 1};

// Each word's first letter upper case, the rest lower case; underscores read as blanks.
std::string title_words(const std::string& text) {
    std::string out;
    bool start = true;
    for (char ch : text) {
        // The swap comes before the test for a blank below, so an underscore also starts a new
        // word: "auto_fullscreen" becomes "Auto Fullscreen".
        if (ch == '_') ch = ' ';
        // The cast keeps a byte above 127 from reaching toupper or tolower as a negative value,
        // which the C library does not allow.
        out += start ? char(std::toupper(static_cast<unsigned char>(ch))) : char(std::tolower(static_cast<unsigned char>(ch)));
        start = ch == ' ';
    }
    return out;
}

// Overrides every colour, outline and shadow value that set_white_shadow_style sets, so a label
// that had the white look loses all of it. The font size is left alone, which lets the setup
// labels keep the size they were created with.
void set_plain_text_style(eng::Control* control, const eng::Color& colour) {
    control->add_theme_color_override("font_color", colour);
    control->add_theme_color_override("font_outline_color", {0, 0, 0, 0});
    control->add_theme_constant_override("outline_size", 0);
    control->add_theme_color_override("font_shadow_color", {0, 0, 0, 0});
    control->add_theme_constant_override("shadow_offset_x", 0);
    control->add_theme_constant_override("shadow_offset_y", 0);
}

// Also forces font size 32, so whoever calls this must set any other size afterwards. The panel
// builder does so with its table of sizes.
void set_white_shadow_style(eng::Control* control) {
    control->add_theme_font_size_override("font_size", 32);
    control->add_theme_color_override("font_color", {1, 1, 1, 1});
    control->add_theme_color_override("font_outline_color", {0.78, 0.95, 1.0, 0.95});
    control->add_theme_constant_override("outline_size", 2);
    control->add_theme_color_override("font_shadow_color", {0.01, 0.1, 0.28, 0.62});
    control->add_theme_constant_override("shadow_offset_x", 1);
    control->add_theme_constant_override("shadow_offset_y", 2);
}

// The label comes back without a parent, so the caller has to add it to a page. The name is more
// than a tag: the styling pass picks the colour by it, and fit_setup_pages finds several of these
// labels by it. Ignoring the mouse lets a touch on the text reach what lies beneath.
eng::Label* setup_label(const std::string& text, std::string_view name, int size) {
    auto* label = new eng::Label(text);
    label->set_name(name);
    label->add_theme_font_size_override("font_size", size);
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return label;
}

// A chip's caption takes the chip's height but for a thin edge, so a low
// chip on a short window still reads large.
void thin_vertical_margins(eng::Button* chip) {
    // The styles are changed in place through their references. On chips from
    // _qbk_make_visual_chip_aaa, hover shares its style with focus, and pressed shares with
    // hover_pressed, so those get the same margins twice, which changes nothing. Repeated calls
    // from fit_setup_pages are harmless for the same reason.
    for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "focus"}) {
        if (eng::Ref<eng::StyleBox> style = chip->get_theme_stylebox(state)) {
            style->set_content_margin(eng::SIDE_TOP, 3);
            style->set_content_margin(eng::SIDE_BOTTOM, 3);
        }
    }
}

// BACK, NEXT and START read like the hub's buttons: white captions in a dark
// outline (pale ones melt into the green of START), as large as the
// button's height allows by the hub's own rule, lowered only where the
// caption would not fit across.
// An acknowledged START keeps the dark caption of its own pale look.
void give_navigation_caption_look(eng::Button* button, eng::Vector2 size, bool own_colours) {
    constexpr int kLargestNavigationFont = 72;
    // The height alone decides this first size, held to at least 18. The width is considered in
    // the last step, which may bring the font down again.
    const int font = std::max(kSmallestNavigationFont, tallest_caption_font(size.y, kLargestNavigationFont));
    if (!own_colours) button->add_theme_color_override("font_color", {1, 1, 1, 1});
    button->add_theme_color_override("font_outline_color", kNavigationOutline);
    // The outline grows with the font but stays between 4 and 8: font 18 gives 3, raised to 4;
    // font 30 gives 6; font 72 gives 14, cut to 8.
    button->add_theme_constant_override("outline_size", std::clamp(font / 5, 4, 8));
    fit_button_font({button}, size, font, kSmallestNavigationFont, true);
}

eng::HBoxContainer* centred_row(int gap) {
    auto* row = new eng::HBoxContainer();
    row->set_alignment(eng::BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", gap);
    return row;
}

void on_press(eng::Button* button, eng::Object* target, std::function<void()> fn) {
    button->connect(eng::signals::pressed, eng::Callable::from(target, std::move(fn)));
}

}  // namespace

void StarlingmoorGameController::_qbk_apply_a22_big_touch_button_aaa(eng::Button* button, eng::Vector2 size_value,
                                                                     int font_size) {
    // Gives a button its size, font and touch behaviour in one go. Both the minimum size and the
    // current size are set, so the size holds as a lower limit when a container lays the button
    // out. fit_setup_pages later replaces the sizes given at build time with ones that suit the
    // window.
    if (button == nullptr) return;
    button->set_custom_minimum_size(size_value);
    button->set_size(size_value);
    button->add_theme_font_size_override("font_size", font_size);
    button->add_theme_constant_override("outline_size", 7);
    button->set_clip_text(false);
    button->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    button->set_autowrap_mode(eng::AutowrapMode::OFF);
    // The button acts when the finger goes down rather than when it lifts, so a touch that slides
    // off before lifting still counts.
    button->set_action_mode(eng::BaseButton::ACTION_MODE_BUTTON_PRESS);
    button->set_focus_mode(FOCUS_NONE);
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

// Chips are toggles because the pressed state is how the current choice is shown. The caption
// doubles as the key: _qbk_refresh_puzzle_visual_side_panel_aaa compares it with the selected
// count or style, so a chip whose caption differs from the stored value would not light up.
eng::Button* StarlingmoorGameController::_qbk_make_visual_chip_aaa(const std::string& label_text) {
    auto* chip = new eng::Button(label_text);
    chip->set_toggle_mode(true);
    chip->set_custom_minimum_size({122, 46});
    chip->set_focus_mode(FOCUS_NONE);
    chip->add_theme_font_size_override("font_size", 17);
    chip->add_theme_color_override("font_color", {1, 1, 1, 1});
    chip->add_theme_color_override("font_hover_color", {1.0, 1.0, 0.78, 1.0});
    chip->add_theme_color_override("font_outline_color", {0.02, 0.02, 0.0, 1.0});
    chip->add_theme_constant_override("outline_size", 4);
    auto normal = _qbk_make_glossy_button_style({0.96, 0.02, 0.04, 1.0});
    normal->set_border_color({1.0, 0.88, 0.2, 1.0});
    auto hover = _qbk_make_glossy_button_style({1.0, 0.22, 0.05, 1.0});
    hover->set_border_color({1.0, 1.0, 0.5, 1.0});
    auto pressed = _qbk_make_glossy_button_style({0.08, 0.72, 1.0, 1.0});
    pressed->set_border_color({1, 1, 1, 1});
    chip->add_theme_stylebox_override("normal", normal);
    chip->add_theme_stylebox_override("hover", hover);
    chip->add_theme_stylebox_override("pressed", pressed);
    // A chosen chip keeps the same look while the pointer is over it. Without this entry the hover
    // state of a pressed chip would not follow the chip's own colours.
    chip->add_theme_stylebox_override("hover_pressed", pressed);
    chip->add_theme_stylebox_override("focus", hover);
    return chip;
}

// The name given here is what later passes look for: the styling pass keeps the label red by it,
// and fit_setup_pages hides it by name on a short page.
eng::Label* StarlingmoorGameController::_qbk_make_setup_section_title_aaa(const std::string& title_text_value) {
    eng::Label* label = setup_label(title_text_value, "SetupSectionRedTextAAA", 32);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_LEFT);
    set_plain_text_style(label, kSetupRed);
    return label;
}

void StarlingmoorGameController::_qbk_build_puzzle_select_panel_aaa() {
    // The panel is built at most once, and not at all before _root exists. Callers therefore have
    // to test _qbk_puzzle_select_panel again afterwards, as _qbk_open_puzzle_select_panel_aaa
    // does.
    if (!_root || _qbk_puzzle_select_panel) return;
    auto* panel = new eng::Panel();
    panel->set_name("QuillbrookPuzzleSetupGlobalAAA");
    panel->set_anchor(eng::SIDE_LEFT, 0.015);
    panel->set_anchor(eng::SIDE_TOP, kSetupPanelTop);
    panel->set_anchor(eng::SIDE_RIGHT, 0.985);
    panel->set_anchor(eng::SIDE_BOTTOM, kSetupPanelBottom);
    panel->set_z_index(1505);
    panel->hide();
    panel->set_mouse_filter(MOUSE_FILTER_STOP);
    panel->add_theme_stylebox_override("panel", _qbk_make_home_panel_style_aaa());
    _root->add_child(panel);
    _qbk_puzzle_select_panel = panel;
    // Both pages are children of this one container and take turns being visible. Its side margins
    // of 22 are the 44 that fit_setup_pages and fit_options_world_line subtract from the panel's
    // width, so those numbers have to change together.
    auto* host = new eng::MarginContainer();
    host->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    host->add_theme_constant_override("margin_left", 22);
    host->add_theme_constant_override("margin_top", 16);
    host->add_theme_constant_override("margin_right", 22);
    host->add_theme_constant_override("margin_bottom", 16);
    panel->add_child(host);
    _qbk_puzzle_page_host_aaa = host;
    build_world_page(host);
    build_options_page(host);

    // Must run before the sizes below: it walks the whole panel and sets every button to font size
    // 32, which would wipe out the larger navigation and chip fonts if it came later.
    _qbk_apply_setup_font_32_white_shadow_aaa(panel);
    // Starting sizes for the texts and navigation buttons. Entries may be null when a label is not
    // found, so the loop tests each one. fit_setup_pages, called further down, then sets these
    // fonts again for the actual window.
    const std::pair<eng::Control*, int> sizes[] = {
        {_qbk_puzzle_select_title.get(), 46},
        {dynamic_cast<eng::Control*>(_qbk_puzzle_options_page_aaa->find_child("SetupMainRedTextAAA", false)), 46},
        {dynamic_cast<eng::Control*>(_qbk_puzzle_world_page_aaa->find_child("SetupHintBlackTextAAA", false)), 28},
        {_qbk_selected_puzzle_mode_label.get(), 30},
        {_qbk_puzzle_select_close_button.get(), 72},
        {_qbk_puzzle_world_next_button_aaa.get(), 72},
        {_qbk_puzzle_options_back_button_aaa.get(), 78},
        {_qbk_puzzle_setup_start_button_aaa.get(), 78},
    };
    for (const auto& [control, size] : sizes) {
        if (control != nullptr) control->add_theme_font_size_override("font_size", size);
    }
    for (eng::Button* chip : alive(_qbk_piece_count_buttons)) chip->add_theme_font_size_override("font_size", 38);
    for (eng::Button* chip : alive(_qbk_piece_style_buttons)) chip->add_theme_font_size_override("font_size", 36);
    _qbk_refresh_puzzle_visual_side_panel_aaa();
    relabel_home_screens();  // the player's words and reading direction
    // Comes after the relabelling because the fonts are chosen by measuring captions, and the
    // words in the player's language may be wider or narrower than those the pages were built
    // with.
    fit_setup_pages();
    // Built hidden (the start-up builds it over the hub), it leaves the status line to the page on screen.
    const std::string status = status_text();
    _qbk_show_puzzle_world_page_aaa();
    set_status(status);
}

void StarlingmoorGameController::build_world_page(eng::Control* host) {
    auto* page = new eng::VBoxContainer();
    page->set_name("QuillbrookWorldPageAAA");
    page->add_theme_constant_override("separation", 12);
    host->add_child(page);
    // Stored so that the page switch, the fitting code and the styling pass can reach this page.
    // The options page is kept in the same way, and the two are never shown together by the page
    // switch methods.
    _qbk_puzzle_world_page_aaa = page;
    eng::Label* title = setup_label("CHOOSE WORLD", "SetupMainRedTextAAA", 46);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    page->add_child(title);
    _qbk_puzzle_select_title = title;
    eng::Label* hint = setup_label("Choose one puzzle world, then tap NEXT.", "SetupHintBlackTextAAA", 28);
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    hint->set_autowrap_mode(eng::AutowrapMode::WORD);
    page->add_child(hint);
    eng::Label* selection = setup_label(_qbk_puzzle_setup_status_text_aaa(), "SetupSelectedRedTextAAA", 30);
    selection->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    selection->set_autowrap_mode(eng::AutowrapMode::WORD);
    page->add_child(selection);
    _qbk_selected_puzzle_mode_label = selection;

    // The scroll area takes the height left between the texts and the navigation row. Scrolling
    // starts switched off for the five-column layout; fit_setup_pages turns vertical scrolling on
    // when the window allows fewer columns.
    auto* scroll = new eng::ScrollContainer();
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
    page->add_child(scroll);
    auto* grid = new eng::GridContainer();
    grid->set_columns(5);
    grid->add_theme_constant_override("h_separation", 18);
    grid->add_theme_constant_override("v_separation", 18);
    grid->set_h_size_flags(SIZE_EXPAND_FILL);
    grid->set_v_size_flags(SIZE_EXPAND_FILL);
    scroll->add_child(grid);
    _qbk_puzzle_select_grid = grid;
    // Cleared first so that the list lines up with kWorldCards by index, which the chosen mark and
    // the card colours depend on.
    _qbk_world_card_buttons.clear();
    for (const WorldCard& world : kWorldCards) {
        eng::Button* card = _qbk_make_world_card_button_aaa(std::string(world.icon), std::string(world.title),
                                                           std::string(world.subtitle), world.colour);
        _qbk_apply_a22_big_touch_button_aaa(card, {280, 154}, 34);
        _qbk_world_card_readability_release_polish_aaa(card);
        card->set_h_size_flags(SIZE_EXPAND_FILL);
        // The handler captures its own copy of the id, so a tap selects this card's world however
        // late it comes.
        const std::string id(world.id);
        // The title passed along comes from kWorldTitles, not from the card: the card reading
        // "LANGUAGE" hands over "Language World".
        on_press(card, this, [this, id] { _qbk_select_puzzle_mode_custom_aaa(id, _qbk_puzzle_mode_title_aaa(id)); });
        grid->add_child(card);
        _qbk_world_card_buttons.emplace_back(card);
    }

    auto* row = centred_row(28);
    page->add_child(row);
    eng::Button* back = _qbk_make_home_big_button_aaa("BACK", {0.75, 0.05, 0.05, 1});
    eng::Button* next = _qbk_make_home_big_button_aaa("NEXT", {0.02, 0.48, 0.92, 1});
    for (eng::Button* button : {back, next}) {
        _qbk_apply_a22_big_touch_button_aaa(button, {520, 180}, 72);
        row->add_child(button);
    }
    on_press(back, this, [this] { _qbk_close_puzzle_select_panel_aaa(); });
    on_press(next, this, [this] { _qbk_show_puzzle_options_page_aaa(); });
    _qbk_puzzle_select_close_button = back;
    _qbk_puzzle_world_next_button_aaa = next;
}

void StarlingmoorGameController::build_options_page(eng::Control* host) {
    auto* page = new eng::VBoxContainer();
    page->set_name("QuillbrookPuzzleOptionsPageAAA");
    page->add_theme_constant_override("separation", 20);
    // The world page comes first, so this one starts hidden. If both were visible, they would
    // overlap, as they share one host.
    page->hide();
    host->add_child(page);
    _qbk_puzzle_options_page_aaa = page;
    eng::Label* title = setup_label("PUZZLE SETTINGS", "SetupMainRedTextAAA", 46);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    page->add_child(title);
    eng::Label* world = setup_label("World: " + _qbk_puzzle_mode_title_aaa(_qbk_selected_puzzle_mode),
                                    "SetupSelectedBlackTextAAA", 30);
    world->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    world->set_autowrap_mode(eng::AutowrapMode::WORD);  // a name too long even at the smallest font wraps
    // The mark by which options_world_line finds this label again among the page's children.
    world->set_meta(own::options_world_label, true);
    page->add_child(world);

    page->add_child(_qbk_make_setup_section_title_aaa("2. PIECES"));
    auto* counts = new eng::GridContainer();
    counts->set_columns(6);
    counts->add_theme_constant_override("h_separation", 18);
    counts->add_theme_constant_override("v_separation", 16);
    counts->set_h_size_flags(SIZE_SHRINK_CENTER);
    page->add_child(counts);
    _qbk_piece_count_grid_aaa = counts;
    _qbk_piece_count_buttons.clear();
    // The offered counts should lie between 12 and 192, because _qbk_select_piece_count_aaa clamps
    // to that range. A chip reading 200 would store 192, and then no chip's caption would match
    // the selection.
    for (int count : QBK_PUZZLE_VISUAL_COUNTS()) {
        eng::Button* chip = _qbk_make_visual_chip_aaa(std::to_string(count));
        _qbk_apply_a22_big_touch_button_aaa(chip, {220, 76}, 38);
        on_press(chip, this, [this, count] { _qbk_select_piece_count_aaa(count); });
        counts->add_child(chip);
        _qbk_piece_count_buttons.emplace_back(chip);
    }

    page->add_child(_qbk_make_setup_section_title_aaa("3. SHAPE"));
    auto* shapes = new eng::GridContainer();
    shapes->set_columns(2);
    shapes->add_theme_constant_override("h_separation", 24);
    shapes->add_theme_constant_override("v_separation", 16);
    shapes->set_h_size_flags(SIZE_SHRINK_CENTER);
    page->add_child(shapes);
    _qbk_piece_style_buttons.clear();
    // The lower-case key goes to the handler and the capitalised form to the chip, "classic" and
    // "Classic". The refresh lowers the caption again before comparing, so the two stay in step.
    for (const std::string style : {"classic", "rounded"}) {
        eng::Button* chip = _qbk_make_visual_chip_aaa(title_words(style));
        _qbk_apply_a22_big_touch_button_aaa(chip, {360, 82}, 36);
        on_press(chip, this, [this, style] { _qbk_select_piece_style_aaa(style); });
        shapes->add_child(chip);
        _qbk_piece_style_buttons.emplace_back(chip);
    }

    // An empty control that soaks up spare height and so pushes BACK and START to the bottom of
    // the page. It asks for no height itself, so it adds nothing but the page's spacing to the
    // minimum height that fit_setup_pages measures.
    auto* filler = new eng::Control();
    filler->set_v_size_flags(SIZE_EXPAND_FILL);
    filler->set_mouse_filter(MOUSE_FILTER_IGNORE);
    page->add_child(filler);
    auto* row = centred_row(30);
    page->add_child(row);
    eng::Button* back = _qbk_make_home_big_button_aaa("BACK", {0.75, 0.05, 0.05, 1});
    eng::Button* start = _qbk_make_home_big_button_aaa(ui_text("start"), {0.0, 0.7, 0.32, 1});
    for (eng::Button* button : {back, start}) {
        _qbk_apply_a22_big_touch_button_aaa(button, {560, 190}, 78);
        row->add_child(button);
    }
    on_press(back, this, [this] { _qbk_show_puzzle_world_page_aaa(); });
    // The touch acknowledgement hangs on button_down and the start itself on pressed, so the
    // feedback belongs to the touch and does not wait for the outcome of the start.
    start->connect(eng::signals::button_down, eng::Callable::from(this, [this] { _qbk_show_start_touch_ack_aaa(); }));
    on_press(start, this, [this] { _qbk_start_from_puzzle_setup_aaa(); });
    _qbk_puzzle_options_back_button_aaa = back;
    _qbk_puzzle_setup_start_button_aaa = start;
}

// The pages are built for a large screen (five 280 px cards in a row, six
// 220 px chips, 180 px navigation buttons). This sizes cards, chips and the
// navigation buttons to the viewport so nothing runs off the panel, and
// keeps the bottom strip free for the status line.
eng::Label* StarlingmoorGameController::options_world_line() const {
    // Searches just the page's direct children, which is where build_options_page adds the label.
    // Moving the label into a nested container would make this return null, and the callers would
    // then quietly skip it.
    if (!_qbk_puzzle_options_page_aaa) return nullptr;
    for (eng::Node* child : _qbk_puzzle_options_page_aaa->get_children()) {
        auto* label = dynamic_cast<eng::Label*>(child);
        if (label != nullptr && label->get_meta(own::options_world_label, false).to_bool()) return label;
    }
    return nullptr;
}

// One line across the page where the world's name allows ("World:
// Psychology: Educational Guidance" on a phone takes a smaller font), so the
// line never widens the page past the panel.
void StarlingmoorGameController::fit_options_world_line() {
    eng::Label* line = options_world_line();
    if (line == nullptr) return;
    // 0.97 is the panel's width as a part of the window, from 0.015 to 0.985, and 44 is the host's
    // two side margins. A window 1280 wide leaves 1197.6 and allows font 30; one 1000 wide leaves
    // 926 and starts from 26.
    const double inner_width = get_viewport_rect().size.x * 0.97 - 44;
    const int largest = inner_width < 1000 ? 26 : 30;
    line->add_theme_font_size_override("font_size",
                                       eng::text::size_to_fit(line->get_text(), largest, inner_width, kSmallestWorldLineFont));
}

// Lays out both pages for the current viewport, including the hidden one. The order matters: panel
// edges and usable height first, then navigation buttons, texts, cards and chips, and last a
// correction from measured page heights. It can be called repeatedly, since it sets each size and
// visibility anew from the viewport rather than adjusting the previous result.
void StarlingmoorGameController::fit_setup_pages() {
    if (!_qbk_puzzle_select_panel) return;
    const eng::Vector2 view = get_viewport_rect().size;
    // The panel ends above the bottom strip, which holds the status line and
    // the MUSIC button, so neither lies on its border.
    double strip_top = view.y - kStatusLineFoot - kStatusLineHeight;
    if (_qbk_global_music_button && qbk_global_music_button_visible) {
        // The smaller y is the higher of the two, so the panel clears whichever of the status line
        // and the music button reaches further up.
        strip_top = std::min(strip_top, music_button_rect(view).position.y);
    }
    const double panel_bottom = std::min(view.y * kSetupPanelBottom, strip_top - 6);
    // The offset counts from the bottom anchor, so the anchor's position is subtracted again. The
    // result is zero when the strip leaves the panel alone and negative when the panel has to end
    // higher.
    _qbk_puzzle_select_panel->set_offset(eng::SIDE_BOTTOM, panel_bottom - view.y * kSetupPanelBottom);
    const double bottom = 12;
    const double inner_width = view.x * 0.97 - 44;
    // 16 is the host's top margin and bottom its lower one, which is applied to the host a few
    // lines down. If one changes without the other, the pages are measured against a height they
    // do not have.
    double inner_height = panel_bottom - view.y * kSetupPanelTop - 16 - bottom;
    // The panel starts below HOME's caption, which its top edge would cross.
    // A short window drops the options page's world line and section titles
    // and the world page's hint (the chips and cards say what they are) and
    // takes lower buttons.
    const bool cramped = inner_height < 450;
    // The panel's top anchor moves down with the window's height, so the extra offset shrinks as
    // the window grows. At 720 high the anchor lies at 39.6 and 18.4 are added; at 1080 it lies at
    // 59.4 and nothing is added.
    const double below_home = std::max(0.0, kSetupTopBelowHome - view.y * kSetupPanelTop);
    _qbk_puzzle_select_panel->set_offset(eng::SIDE_TOP, below_home);
    inner_height -= below_home;
    if (_qbk_puzzle_page_host_aaa) _qbk_puzzle_page_host_aaa->add_theme_constant_override("margin_bottom", int(bottom));
    // Examples: a window 720 high gives 108, one 1200 or higher gives 180, and a cramped one gets
    // 52 whatever its exact height.
    const double nav_height = cramped ? 52 : std::clamp(view.y * 0.15, 86.0, 180.0);
    // Kept as a lambda because it may run twice: now with the intended height, and again near the
    // end if a page turns out too tall.
    const auto size_navigation = [&](double height) {
        // Two buttons share the width. The 40 held back covers the rows' gaps of 28 and 30 with a
        // little to spare: an inner width of 926 gives 443 each, and one of 1197.6 reaches the
        // limit of 520.
        const eng::Vector2 nav{std::min(520.0, (inner_width - 40) / 2), height};
        for (eng::Button* button : alive({_qbk_puzzle_select_close_button, _qbk_puzzle_world_next_button_aaa,
                                          _qbk_puzzle_options_back_button_aaa, _qbk_puzzle_setup_start_button_aaa})) {
            button->set_custom_minimum_size(nav);
            button->set_size(nav);
            give_navigation_caption_look(
                button, nav, button == _qbk_puzzle_setup_start_button_aaa.get() && _qbk_start_touch_ack_active_aaa);
        }
    };
    size_navigation(nav_height);
    // A narrow window gets smaller page texts, fewer card columns with the
    // cards scrolling, and the count chips in two rows.
    const bool narrow = inner_width < 1000;
    // Cramped takes precedence over narrow, so a window that is both gets the title at 24, not 32.
    const int title_font_size = cramped ? 24 : (narrow ? 32 : 46);
    const std::pair<eng::Control*, int> texts[] = {
        {_qbk_puzzle_select_title.get(), title_font_size},
        {_qbk_puzzle_options_page_aaa ? dynamic_cast<eng::Control*>(_qbk_puzzle_options_page_aaa->find_child("SetupMainRedTextAAA", false)) : nullptr, title_font_size},
        {_qbk_puzzle_world_page_aaa ? dynamic_cast<eng::Control*>(_qbk_puzzle_world_page_aaa->find_child("SetupHintBlackTextAAA", false)) : nullptr, narrow ? 20 : 28},
        {_qbk_selected_puzzle_mode_label.get(), cramped ? 16 : (narrow ? 20 : 30)},
    };
    for (const auto& [text, font] : texts) {
        if (text != nullptr) text->add_theme_font_size_override("font_size", font);
    }
    if (auto* hint = _qbk_puzzle_world_page_aaa ? dynamic_cast<eng::CanvasItem*>(_qbk_puzzle_world_page_aaa->find_child("SetupHintBlackTextAAA", false)) : nullptr) {
        hint->set_visible(!cramped);
    }
    // A short window's world page keeps the selection to one line, so the cards keep their room.
    if (auto* selection = _qbk_puzzle_world_page_aaa ? dynamic_cast<eng::Label*>(_qbk_puzzle_world_page_aaa->find_child("SetupSelectedRedTextAAA", false)) : nullptr) {
        selection->set_autowrap_mode(cramped ? eng::AutowrapMode::OFF : eng::AutowrapMode::WORD);
        selection->set_text_overrun_behavior(cramped ? eng::OverrunBehavior::TRIM_WORD_ELLIPSIS : eng::OverrunBehavior::NO_TRIMMING);
        selection->set_clip_text(cramped);
    }
    // Five columns need an inner width of 1072, three need 576, and anything less gets two. So
    // 1197.6 gives five columns and 926 gives three.
    const int columns = inner_width >= 5 * 200 + 4 * 18 ? 5 : (inner_width >= 3 * 180 + 2 * 18 ? 3 : 2);
    if (eng::GridContainer* grid = _qbk_puzzle_select_grid.get()) {
        grid->set_columns(columns);
        if (auto* scroll = dynamic_cast<eng::ScrollContainer*>(grid->get_parent())) {
            scroll->set_vertical_scroll_mode(columns < 5 ? eng::ScrollContainer::SCROLL_MODE_AUTO
                                                         : eng::ScrollContainer::SCROLL_MODE_DISABLED);
        }
    }
    // A fixed estimate of what stands above the cards, 232 in all. Texts that turn out taller are
    // caught further down, where the pages' real minimum heights are measured.
    const double header = 62 + 38 + 2 * 42 + 4 * 12;  // title, hint, two-line selection and gaps
    // Every row of cards above BACK and NEXT where the cards stay big enough
    // to tap; a window too short for that scrolls the cards.
    const int rows = (int(kWorldCards.size()) + columns - 1) / columns;
    const double grid_height = inner_height - header - nav_height - 18;
    // The gaps between columns come off first, and another 16 when the cards can scroll. An inner
    // width of 926 with three columns gives (926 - 36 - 16) / 3, about 291. The height is kept
    // from 96 to 210, so on a short window the rows may add up to more than the grid's space and
    // have to scroll.
    const eng::Vector2 card{std::min(336.0, (inner_width - (columns - 1) * 18 - (columns < 5 ? 16 : 0)) / columns),
                            std::clamp((grid_height - (rows - 1) * 18) / rows, 96.0, 210.0)};
    size_world_cards(card);
    // The count chips take one row where six fit a number's caption; the
    // shape chips take what the options page leaves.
    const int chip_columns = inner_width >= 6 * 72 + 5 * 18 ? 6 : 3;
    if (_qbk_piece_count_grid_aaa) _qbk_piece_count_grid_aaa->set_columns(chip_columns);
    const double chip_width = std::min(220.0, (inner_width - (chip_columns - 1) * 18) / chip_columns);
    const bool short_page = inner_height < 700;
    const std::vector<eng::Button*> shape_chips = alive(_qbk_piece_style_buttons);
    const double shape_width = std::min(340.0, (inner_width - 24) / 2);
    // Also run more than once: first at the smallest height so the page can be measured, then at
    // the height the measurement allows.
    const auto size_shape_chips = [&](double height) {
        for (eng::Button* chip : shape_chips) {
            thin_vertical_margins(chip);
            chip->set_custom_minimum_size({shape_width, height});
            chip->set_size({shape_width, height});
        }
        // One font for both, so Classic and Rounded read alike.
        fit_button_font(shape_chips, {shape_width, height}, 40, 14);
    };
    // The options page gives way in steps until its rows fit above BACK and
    // START at their smallest: first lower count chips, then no section
    // titles and tighter gaps, then no world line (the chips say what they
    // are and the status line names the page).
    for (int step = cramped ? 3 : 0; step <= 3 && _qbk_puzzle_options_page_aaa; ++step) {
        const double chip_height = step == 0 ? 76 : kSmallestTapHeight;
        _qbk_piece_count_grid_aaa->add_theme_constant_override("v_separation", step == 0 ? 16 : 8);
        for (eng::Button* chip : alive(_qbk_piece_count_buttons)) {
            thin_vertical_margins(chip);
            chip->set_custom_minimum_size({chip_width, chip_height});
            chip->set_size({chip_width, chip_height});
            fit_button_font({chip}, {chip_width, chip_height}, kCountChipFont, 16);
        }
        _qbk_puzzle_options_page_aaa->add_theme_constant_override("separation", step >= 2 ? 4 : (short_page ? 10 : 20));
        for (eng::Node* child : _qbk_puzzle_options_page_aaa->get_children()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            if (label == nullptr) continue;
            // Visibility is set from the step both ways, not just switched off, so labels hidden
            // for a short window come back when a later call finds a taller one.
            if (label->get_meta(own::options_world_label, false).to_bool()) label->set_visible(step < 3);
            if (label->get_name().find("SetupSectionRedTextAAA") != std::string::npos) label->set_visible(step < 2);
        }
        // Done before the measurement, because a world name that wraps onto a second line would
        // make the page taller.
        fit_options_world_line();
        size_shape_chips(kSmallestTapHeight);
        // What is left of the panel with the shape chips at their smallest. A negative value means
        // the page is too tall by that much. Measuring before the chips are shrunk would count the
        // height from the previous call.
        const double spare = inner_height - _qbk_puzzle_options_page_aaa->get_combined_minimum_size().y;
        // The step is accepted if the navigation buttons could give up the missing height and
        // still be 44 high. With buttons of 108 and a spare of -50, 58 remains, so the step passes
        // and the correction below takes the 50 off the buttons. Step 3 is taken in any case, as
        // nothing more can be dropped.
        if (spare + nav_height - kSmallestTapHeight >= 0 || step == 3) {
            // Spare height goes to the shape chips: a spare of 30 makes them 74 high, one of 200
            // stops at 128, and a negative one leaves them at 44. Both chips stand in one row, so
            // the page grows by just this difference.
            size_shape_chips(std::clamp(kSmallestTapHeight + spare, kSmallestTapHeight, 128.0));
            break;
        }
    }
    // Cards and chips at their smallest and texts that wrap can still ask for
    // more than the panel holds: that comes off the navigation buttons, so
    // they stay inside the panel.
    double over = 0;
    // Both pages are measured because their navigation buttons share one size. The taller page
    // decides, so BACK stays the same size when the player moves between them.
    for (eng::Control* page : {_qbk_puzzle_world_page_aaa.get(), _qbk_puzzle_options_page_aaa.get()}) {
        if (page != nullptr) over = std::max(over, page->get_combined_minimum_size().y - inner_height);
    }
    // Half a pixel of excess is ignored, so rounding alone does not resize the buttons. The height
    // never falls below 44, even if that leaves part of the excess in place.
    if (over > 0.5) size_navigation(std::max(kSmallestTapHeight, nav_height - over));
    // Scrolled cards are no taller than the room the page leaves them, so a
    // card brought into view shows whole, clear of BACK and NEXT.
    if (columns < 5 && _qbk_puzzle_world_page_aaa) {
        // Measured again after the buttons have had their final size, since smaller buttons leave
        // more room. The 4 is a small gap kept free.
        const double room = inner_height - _qbk_puzzle_world_page_aaa->get_combined_minimum_size().y - 4;
        if (room < card.y) size_world_cards({card.x, std::max(kSmallestTapHeight, room)});
    }
}

void StarlingmoorGameController::mark_chosen_world_card() {
    constexpr double kFrame = 6, kTickInset = 4;
    const bool rtl = reads_right_to_left();
    // Stops at the shorter of the two lists, as button i is compared with table entry i. Before
    // the pages are built the button list is empty and the loop does nothing.
    for (std::size_t i = 0; i < _qbk_world_card_buttons.size() && i < kWorldCards.size(); ++i) {
        eng::Button* card = _qbk_world_card_buttons[i].get();
        if (card == nullptr) continue;
        auto* mark = dynamic_cast<eng::Panel*>(card->find_child(kChosenMarkName, false));
        // Frame and tick are built the first time a card is seen and kept as its children. Later
        // calls just show or hide them and resize the tick, so this can run on every refresh
        // without adding nodes.
        if (mark == nullptr) {
            mark = new eng::Panel();
            mark->set_name(kChosenMarkName);
            // The mark covers the whole card, so it has to let touches through or the card could
            // no longer be tapped.
            mark->set_mouse_filter(MOUSE_FILTER_IGNORE);
            mark->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
            auto frame = eng::make_ref<eng::StyleBoxFlat>();
            frame->set_draw_center(false);
            frame->set_border_color(kChosenFrame);
            frame->set_border_width_all(int(kFrame));
            frame->set_corner_radius_all(20);
            frame->set_expand_margin_all(2);  // mostly over the card's own thin border, clear of its captions
            mark->add_theme_stylebox_override("panel", frame);
            eng::Control* tick = _qbk_create_export_safe_icon_node_aaa("chosen", {32, 32});
            tick->set_name(kChosenTickName);
            mark->add_child(tick);
            card->add_child(mark);
        }
        // The ids in the table differ from one another, so at most one card is marked. A selected
        // mode that matches no id leaves them all unmarked.
        mark->set_visible(kWorldCards[i].id == _qbk_selected_puzzle_mode);
        // The tick at the card's upper corner on the icon's side, where it
        // covers part of the picture rather than a letter, sized with the card.
        if (auto* tick = dynamic_cast<eng::Control*>(mark->find_child(kChosenTickName, false))) {
            // About a third of the card's height, from 24 to 44: a card 96 high gets a tick of 33,
            // one 154 high reaches the limit of 44.
            const double side = std::round(std::clamp(card->get_size().y * 0.34, 24.0, 44.0));
            tick->set_anchors_preset(rtl ? PRESET_TOP_RIGHT : PRESET_TOP_LEFT);
            tick->set_custom_minimum_size({side, side});
            // The offsets count from the corner chosen above, so they are negative when that is
            // the right one. A tick of 33 spans 4 to 37 from the left edge, or -37 to -4 from the
            // right edge when reading right to left.
            set_offsets(tick, rtl ? -kTickInset - side : kTickInset, kTickInset, rtl ? -kTickInset : kTickInset + side,
                        kTickInset + side);
        }
    }
}

// Finds the card by its place in the button list and takes the colour of the same place in
// kWorldCards. A control that is not a world card gets the general blue.
eng::Color StarlingmoorGameController::world_card_colour(const eng::Control* card) const {
    for (std::size_t i = 0; i < _qbk_world_card_buttons.size() && i < kWorldCards.size(); ++i) {
        if (_qbk_world_card_buttons[i].get() == card) return kWorldCards[i].colour;
    }
    return QBK_GLOBAL_RELEASE_BLUE_AAA;
}

// The world cards at one size, their icons and captions to match. The
// captions take the largest size at which every card's title fits, never
// below what a child reads on a phone: a card too narrow for its title beside
// its icon puts the icon above the captions, and one too short for that as
// well shows the captions alone.
void StarlingmoorGameController::size_world_cards(eng::Vector2 card) {
    constexpr double kCardInsets = 24;  // the row's margins and its gap between icon and captions
    constexpr double kSmallestSideIcon = 44, kSmallestTopIcon = 24;
    const auto outline_of = [](int font) { return std::max(2, font / 4); };  // thin on small text
    // The size reached for one title is the upper limit for the next, so the result suits the most
    // demanding title and all cards read alike. It does not go below 14, so a very long title may
    // still be too wide at the returned size; that is why widest_title is checked afterwards.
    const auto fitted_font = [&](double width, int largest) {
        int font = largest;
        for (const WorldCard& world : kWorldCards) {
            font = std::min(font, eng::text::size_to_fit(world.title, font, width - 2 * outline_of(font) - 2,
                                                         kSmallestCardFont));
        }
        return font;
    };
    // The captions' height: the title and the subtitle's lines at `width`.
    const auto captions_height = [&](double width, int title_font, int subtitle_font) {
        double lines = 1;
        for (const WorldCard& world : kWorldCards) {
            // Estimates the wrapped lines from the text's width: a subtitle 150 wide in a space of
            // 100 gives 1.5, rounded up to 2. The lower limit of 1.0 avoids dividing by zero or a
            // negative width on a very narrow card. The height calculation below counts two lines
            // at most.
            lines = std::max(lines, std::ceil(eng::text::measure(world.subtitle, subtitle_font).x /
                                              std::max(1.0, width - 2 * outline_of(subtitle_font))));
        }
        return eng::text::line_height(title_font) + 2 + std::min(2.0, lines) * eng::text::line_height(subtitle_font);
    };
    // The icon is limited by both sides of the card. For a card of 225 by 154, the height allows
    // 124 and the width 76.5, so it becomes 76.5 and leaves about 124 for the captions.
    const double side_icon = std::clamp(std::min(card.y - 30, card.x * 0.34), kSmallestSideIcon, 116.0);
    double text_width = card.x - side_icon - kCardInsets;
    int title_font = fitted_font(text_width, 34);
    const auto widest_title = [&](int font) {
        double widest = 0;
        for (const WorldCard& world : kWorldCards) widest = std::max(widest, eng::text::measure(world.title, font).x);
        return widest + 2 * outline_of(font);
    };
    // Decides the layout for all cards together: the icon stands beside the captions if even the
    // widest title fits there with its outline. Otherwise the captions get nearly the full width,
    // and their font is worked out again with a lower limit of 24 at the top.
    const bool beside = widest_title(title_font) <= text_width;
    double icon = side_icon;
    if (!beside) {
        text_width = card.x - 16;
        title_font = fitted_font(text_width, 24);
    }
    // About three quarters of the title's size, from 14 to 24: a title of 34 gives 24 after the
    // limit, one of 24 gives 17, and one of 14 gives 14, the same as the title.
    const int subtitle_font = std::clamp(int(title_font * 0.74), kSmallestCardFont, 24);
    // Above the captions, the icon gets the height they leave. On a card 96 high with captions of
    // 60 that is 22, less than the 24 needed, so the icon is hidden.
    if (!beside) icon = std::min(64.0, card.y - 8 - 6 - captions_height(text_width, title_font, subtitle_font));
    bool icon_shown = beside || icon >= kSmallestTopIcon;
    // A card too low for the captions' lines beside its icon (a phone held
    // sideways, where the subtitle would wrap) gives the icon's room to them.
    if (beside && captions_height(text_width, title_font, subtitle_font) > card.y - 8) icon_shown = false;
    for (eng::Button* world : alive(_qbk_world_card_buttons)) {
        world->set_custom_minimum_size(card);
        world->set_size(card);
        if (auto* row = dynamic_cast<eng::BoxContainer*>(world->find_child("WorldCardLayoutAAA", false))) {
            row->set_vertical(!beside);
        }
        if (auto* holder = dynamic_cast<eng::Control*>(world->find_child("WorldIconAAA"))) {
            // The hidden icon's minimum size is cleared too, and a size set for a larger card does
            // not linger as a demand for space.
            holder->set_custom_minimum_size(icon_shown ? eng::Vector2(icon, icon) : eng::Vector2());
            holder->set_visible(icon_shown);
            holder->set_h_size_flags(beside ? SIZE_FILL : SIZE_SHRINK_CENTER);
        }
        if (auto* title = dynamic_cast<eng::Label*>(world->find_child("WorldTitleAAA"))) {
            title->add_theme_font_size_override("font_size", title_font);
            title->add_theme_constant_override("outline_size", outline_of(title_font));
        }
        if (auto* subtitle = dynamic_cast<eng::Label*>(world->find_child("WorldSubtitleAAA"))) {
            subtitle->add_theme_font_size_override("font_size", subtitle_font);
            subtitle->add_theme_constant_override("outline_size", outline_of(subtitle_font));
        }
    }
    // The chosen mark's tick is sized from the card's height, so it has to be redone once the
    // cards have their new size.
    mark_chosen_world_card();
}

// Visits the node and then its children, so one call on the panel restyles everything in it.
// Buttons get the white look, setup labels are coloured by name and keep their font size, and
// other labels get the white look with its size 32, which is why sizes must be set after this
// pass.
void StarlingmoorGameController::_qbk_apply_setup_font_32_white_shadow_aaa(eng::Node* node) {
    if (node == nullptr) return;
    const std::string& name = node->get_name();
    if (auto* button = dynamic_cast<eng::Button*>(node)) {
        set_white_shadow_style(button);
        button->add_theme_color_override("font_pressed_color", {0.9, 0.98, 1.0, 1.0});
        button->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
        button->set_clip_text(false);
    } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
        // Siblings of one name are renamed apart by the tree, so names are matched by what they hold.
        const auto named = [&name](std::string_view key) { return name.find(key) != std::string::npos; };
        if (named("SetupMainRedTextAAA") || named("SetupSectionRedTextAAA") || named("SetupSelectedRedTextAAA")) {
            set_plain_text_style(label, kSetupRed);
        } else if (named("SetupHintBlackTextAAA") || named("SetupSelectedBlackTextAAA")) {
            set_plain_text_style(label, kSetupBlack);
        } else if (name != "WorldIconAAA") {
            set_white_shadow_style(label);
        }
        label->set_clip_text(false);
    }
    for (eng::Node* child : node->get_children()) _qbk_apply_setup_font_32_white_shadow_aaa(child);
}

// Unlike the styling pass above, this goes by the label's text, not its name. Just these two
// captions, compared after trimming, are turned red; labels with other wording keep the colour
// they have.
void StarlingmoorGameController::_qbk_force_only_2_3_red_aaa(eng::Node* node) {
    if (node == nullptr) return;
    if (auto* label = dynamic_cast<eng::Label*>(node)) {
        const std::string text = eng::trim(label->get_text());
        if (text == "2. PIECES" || text == "3. SHAPE") set_plain_text_style(label, kSetupRed);
    }
    for (eng::Node* child : node->get_children()) _qbk_force_only_2_3_red_aaa(child);
}

void StarlingmoorGameController::_qbk_open_puzzle_select_panel_aaa() {
    // Runs before any of the early returns, so START loses its acknowledged look even if this tap
    // goes no further.
    _qbk_restore_start_touch_ack_aaa();
    // Tested before the lock is requested, so a second tap during the opening does not take the
    // lock.
    if (_world_page_opening) return;  // already on its way
    if (!_qbk_try_page_action_lock_aaa("open_puzzle_setup")) return;
    if (!_qbk_puzzle_select_panel) _qbk_build_puzzle_select_panel_aaa();
    if (!_qbk_puzzle_select_panel) {
        // The builder gives up without a root node. Releasing the lock here keeps a failed opening
        // from blocking the page actions that come after it.
        _qbk_release_page_action_lock_aaa("puzzle_setup_missing");
        return;
    }
    // A hidden panel first gets its pixels painted, for no longer than one time slice. If that is
    // not enough, the remaining work is handed over and this call ends without showing the page. A
    // panel already visible skips the painting.
    if (!_qbk_puzzle_select_panel->is_visible()) {
        eng::PixelsAhead pixels = world_page_pixels_left();
        if (!pixels.paint_until(std::chrono::steady_clock::now() + kWorldPagePaintSlice)) {
            open_world_page_once_painted(std::move(pixels));
            return;
        }
    }
    show_puzzle_select_panel();
}

// Requires the panel to exist, as it is used here without a test. Shows the setup in place of the
// board, HUD strip and hub, always starting with the world page, and finally lets go of the page
// lock the opening took.
void StarlingmoorGameController::show_puzzle_select_panel() {
    set_hidden(_runtime_puzzle_host.get(), true);
    if (auto* board = dynamic_cast<eng::CanvasItem*>(_active_puzzle_board.get())) board->hide();
    if (_hud_strip) _hud_strip->hide();
    // Fitted while still hidden, so the page already has its proper sizes when it appears, even if
    // the window changed since the last time.
    fit_setup_pages();
    _qbk_puzzle_select_panel->show();
    _qbk_puzzle_select_panel->move_to_front();
    _qbk_show_puzzle_world_page_aaa();
    if (_qbk_home_hub_panel) _qbk_home_hub_panel->hide();
    if (_qbk_puzzle_visual_panel) _qbk_puzzle_visual_panel->hide();
    if (_qbk_back_home_button) set_hidden(_qbk_back_home_button.get(), true);
    _qbk_refresh_puzzle_visual_side_panel_aaa();
    // Set after the switch to the world page, which writes its own status text; in the other order
    // that text would replace this one.
    set_status("Puzzle setup");
    _qbk_keep_global_music_alive_aaa("puzzle_setup");
    defer([this] { _qbk_apply_5sec_boot_warmup_budget_aaa("puzzle_setup_stage"); });
    // The panel is looked up when the deferred call runs, not now. If it is gone by then, the pass
    // gets null and returns at once.
    defer([this] { _qbk_force_only_2_3_red_aaa(_qbk_puzzle_select_panel.get()); });
    _qbk_release_page_action_lock_deferred_aaa("puzzle_setup_ready");
    log_line("PUZZLE SETUP OPENED AAA -> clean single setup panel");
}

// Takes no page lock, which lets the panel builder and show_puzzle_select_panel call it as part of
// their own work. The page members are tested one by one, so it does no harm before they exist.
void StarlingmoorGameController::_qbk_show_puzzle_world_page_aaa() {
    _qbk_force_requested_ui_final_corrected_deferred_aaa();
    if (_qbk_puzzle_world_page_aaa) _qbk_puzzle_world_page_aaa->show();
    if (_qbk_puzzle_options_page_aaa) _qbk_puzzle_options_page_aaa->hide();
    if (_qbk_puzzle_select_title) _qbk_puzzle_select_title->set_text("CHOOSE WORLD");
    set_status("Puzzle setup • World");
}

void StarlingmoorGameController::_qbk_show_puzzle_options_page_aaa() {
    _qbk_force_requested_ui_final_corrected_deferred_aaa();
    // When the lock is refused, the method leaves before touching either page, so the world page
    // stays on screen.
    if (!_qbk_try_page_action_lock_aaa("open_puzzle_options")) return;
    if (_qbk_puzzle_world_page_aaa) _qbk_puzzle_world_page_aaa->hide();
    if (_qbk_puzzle_options_page_aaa) {
        _qbk_puzzle_options_page_aaa->show();
        if (eng::Label* world = options_world_line()) {
            // The line was written when the page was built, and the refresh does not update it, so
            // the current world is filled in on each opening. The font is fitted again because the
            // new name may be longer.
            world->set_text("World: " + _qbk_puzzle_mode_title_aaa(_qbk_selected_puzzle_mode));
            fit_options_world_line();
        }
    }
    _qbk_refresh_puzzle_visual_side_panel_aaa();
    set_status("Puzzle setup • Pieces and shape");
    _qbk_ready_start_confirm_overlay_aaa();
    _qbk_release_page_action_lock_deferred_aaa("puzzle_options_ready");
}

void StarlingmoorGameController::_qbk_close_puzzle_select_panel_aaa() {
    if (!_qbk_try_page_action_lock_aaa("close_puzzle_setup")) return;
    if (_qbk_puzzle_select_panel) _qbk_puzzle_select_panel->hide();
    if (_qbk_home_hub_panel) {
        fit_home_grid();  // the selection line may have changed its length
        _qbk_home_hub_panel->show();
        _qbk_home_hub_panel->set_mouse_filter(MOUSE_FILTER_STOP);
        _qbk_home_hub_panel->move_to_front();
    }
    if (_qbk_back_home_button) set_hidden(_qbk_back_home_button.get(), true);
}

void StarlingmoorGameController::_qbk_select_piece_count_aaa(int count_value) {
    if (!_qbk_try_page_action_lock_aaa("select_piece_count")) return;
    // Any value is brought into the range 12 to 192, so 5 becomes 12 and 300 becomes 192. The
    // stored value is then shown on the panel and sent to the bound board with a request to
    // rebuild; with no board, that last step does nothing.
    qbk_selected_piece_count = std::clamp(count_value, 12, 192);
    _qbk_refresh_puzzle_visual_side_panel_aaa();
    _qbk_apply_universal_puzzle_viewport_fit_aaa();
    _qbk_apply_puzzle_visual_preferences_aaa(_active_puzzle_board.get(), true);
    _qbk_release_page_action_lock_deferred_aaa("piece_count_selected");
}

void StarlingmoorGameController::_qbk_select_piece_style_aaa(const std::string& style_key) {
    if (!_qbk_try_page_action_lock_aaa("select_piece_style")) return;
    // Trimmed and lowered, so " Rounded " is stored as "rounded", the form the refresh compares
    // with. The key is not checked against a list of known shapes.
    qbk_selected_piece_style = eng::to_lower(eng::trim(style_key));
    _qbk_refresh_puzzle_visual_side_panel_aaa();
    _qbk_apply_universal_puzzle_viewport_fit_aaa();
    _qbk_apply_puzzle_visual_preferences_aaa(_active_puzzle_board.get(), true);
    _qbk_release_page_action_lock_deferred_aaa("piece_style_selected");
}

void StarlingmoorGameController::_qbk_select_background_theme_aaa(const std::string& theme_key) {
    if (!_qbk_try_page_action_lock_aaa("select_background")) return;
    // Stored in the same trimmed, lower-case form as the shape. The refresh that follows recolours
    // the background at once, and the bound board then gets the new theme.
    qbk_selected_background_theme = eng::to_lower(eng::trim(theme_key));
    _qbk_refresh_puzzle_visual_side_panel_aaa();
    _qbk_apply_puzzle_visual_preferences_aaa(_active_puzzle_board.get(), true);
    _qbk_release_page_action_lock_deferred_aaa("background_selected");
}

void StarlingmoorGameController::_qbk_select_puzzle_size_mode_aaa(const std::string& size_key) {
    if (!_qbk_try_page_action_lock_aaa("select_size")) return;
    const std::string key = eng::to_lower(eng::trim(size_key));
    const auto& modes = QBK_PUZZLE_SIZE_MODES();
    // Unlike shape and theme, the size mode is checked against the known list, and an unknown key
    // becomes "auto_fullscreen". This method does not send the visual record to the board itself.
    qbk_selected_puzzle_size_mode = std::ranges::find(modes, key) != modes.end() ? key : "auto_fullscreen";
    _qbk_apply_selected_puzzle_mode_label_aaa();
    _qbk_apply_universal_puzzle_viewport_fit_aaa();
    _qbk_release_page_action_lock_deferred_aaa("size_selected");
}

// The argument is ignored: the text is composed from the stored selection, so a caller cannot make
// the label or status line disagree with it.
void StarlingmoorGameController::_qbk_apply_selected_puzzle_mode_label_aaa(const std::string&) {
    const std::string text = _qbk_puzzle_setup_status_text_aaa();
    if (_qbk_selected_puzzle_mode_label) _qbk_selected_puzzle_mode_label->set_text(text);
    set_status(text);
    _qbk_refresh_puzzle_visual_side_panel_aaa();
}

// Brings the views into line with the stored selection: background, selection lines, chosen card
// and chips. It changes no selection itself, so it can be called after any change, and also before
// the panel exists, since missing controls are skipped.
void StarlingmoorGameController::_qbk_refresh_puzzle_visual_side_panel_aaa() {
    if (_bg_rect) {
        _bg_rect->set_color(_qbk_visual_background_color_aaa(qbk_selected_background_theme));
    }
    const std::string selection = _qbk_puzzle_setup_status_text_aaa();
    if (_qbk_selected_puzzle_mode_label) _qbk_selected_puzzle_mode_label->set_text(selection);
    // Once the pages are built they hold their own selection line; the hub's still shows the choice.
    if (_qbk_home_selection_label) _qbk_home_selection_label->set_text(selection);
    const std::string count_text = std::to_string(qbk_selected_piece_count);
    mark_chosen_world_card();
    // Pressed states are set without a signal. With one, marking a chip could run its handler,
    // which would select again and come back here.
    for (eng::Button* chip : alive(_qbk_piece_count_buttons)) chip->set_pressed_no_signal(chip->get_text() == count_text);
    const std::string style = eng::to_lower(qbk_selected_piece_style);
    for (eng::Button* chip : alive(_qbk_piece_style_buttons)) {
        chip->set_pressed_no_signal(eng::to_lower(chip->get_text()) == style);
    }
    const std::string theme = eng::to_lower(qbk_selected_background_theme);
    for (eng::Button* chip : alive(_qbk_bg_theme_buttons)) {
        chip->set_pressed_no_signal(eng::to_lower(chip->get_text()) == theme);
    }
    const std::string size = eng::to_lower(qbk_selected_puzzle_size_mode);
    std::string first_word = size.substr(0, size.find('_'));
    for (eng::Button* chip : alive(_qbk_puzzle_size_buttons)) {
        std::string caption = eng::to_lower(chip->get_text());
        std::string underscored = caption;
        std::ranges::replace(underscored, ' ', '_');
        // A size chip matches by its whole caption or just by the mode's first word. For
        // "auto_fullscreen", "Auto Fullscreen" matches in full, and a shorter "Auto" matches
        // through the first word.
        chip->set_pressed_no_signal(underscored == size || caption.find(first_word) != std::string::npos);
    }
    _qbk_apply_final_text_readability_polish_aaa();
}

std::string StarlingmoorGameController::_qbk_puzzle_setup_status_text_aaa() const {
    return setup_status_text(_qbk_selected_puzzle_mode, qbk_selected_piece_count, qbk_selected_piece_style,
                             qbk_selected_puzzle_size_mode);
}

// Takes the choices as arguments instead of reading the members, so widest_setup_status_texts can
// compose lines for choices that are not selected. For "simple_birds", 48, "rounded" and
// "auto_fullscreen" it gives "Selected: Simple: Birds | 48 pieces | Rounded shape | Auto
// Fullscreen screen | Simple image puzzle".
std::string StarlingmoorGameController::setup_status_text(const std::string& mode, int piece_count,
                                                          const std::string& piece_style, const std::string& size_mode) {
    const std::string world = eng::to_lower(eng::trim(mode));
    std::string kind = "Global puzzle world";
    if (world == "language") {
        kind = "Language A-Z course";
    } else if (world.starts_with("psychology_")) {
        kind = "Psychology module";
    } else if (world.starts_with("simple_")) {
        kind = "Simple image puzzle";
    }
    return "Selected: " + _qbk_puzzle_mode_title_aaa(mode) + " | " + std::to_string(piece_count) + " pieces | " +
           title_words(piece_style) + " shape | " + title_words(size_mode) + " screen | " + kind;
}

// Finds the widest count, shape and size mode separately, as each fills its own place in the line,
// then combines them with every world. The worlds are not narrowed down here because each brings
// its own title and kind; the caller gets one candidate per world.
std::vector<std::string> StarlingmoorGameController::widest_setup_status_texts(int font) {
    const auto width = [font](const std::string& text) { return eng::text::measure(text, font).x; };
    const auto widest = [&](const auto& options, const auto& shown) {
        // The result of the search is read directly, so the three option lists must not be empty.
        return *std::ranges::max_element(options, {}, [&](const auto& option) { return width(shown(option)); });
    };
    const int count = widest(QBK_PUZZLE_VISUAL_COUNTS(), [](int n) { return std::to_string(n); });
    const std::string style = widest(QBK_PUZZLE_VISUAL_STYLES(), title_words);
    const std::string size = widest(QBK_PUZZLE_SIZE_MODES(), title_words);
    std::vector<std::string> texts;
    for (const auto& [world, title] : kWorldTitles) texts.push_back(setup_status_text(std::string(world), count, style, size));
    return texts;
}

std::string StarlingmoorGameController::_qbk_puzzle_mode_title_aaa(const std::string& mode_key) {
    for (const auto& [id, title] : kWorldTitles) {
        if (id == mode_key) return std::string(title);
    }
    // An unknown or empty key reads as the language world, so the captions built from this are
    // never blank.
    return "Language World";
}

// The keys come from the shared contracts, which is how the board knows where to look. This is the
// full record; the property route in _qbk_apply_puzzle_visual_preferences_aaa leaves out the
// screen size mode.
eng::Dictionary StarlingmoorGameController::puzzle_visual_config() const {
    eng::Dictionary config;
    config.set(board::contract::piece_count, qbk_selected_piece_count);
    config.set(board::contract::piece_style, qbk_selected_piece_style);
    config.set(board::contract::background_theme, qbk_selected_background_theme);
    config.set(contract::screen_size_mode, qbk_selected_puzzle_size_mode);
    return config;
}

void StarlingmoorGameController::_qbk_apply_puzzle_visual_preferences_aaa(eng::Node* board, bool rebuild_now) {
    // No board bound, or one already freed, is a normal case: the selection stays stored and
    // nothing is sent.
    if (board == nullptr || !eng::is_instance_valid(board)) return;
    // A board with this method gets the whole record and the rebuild flag in one call and handles
    // the rebuild itself. Other boards go through the branch below, where each property and method
    // is used if the board has it.
    if (board->has_method(board::contract::qbk_apply_visual_config)) {
        board->call(board::contract::qbk_apply_visual_config, puzzle_visual_config(), rebuild_now);
    } else {
        if (board->has_property(own::qbk_piece_count_mode)) board->set(own::qbk_piece_count_mode, qbk_selected_piece_count);
        if (board->has_property(own::qbk_piece_style)) board->set(own::qbk_piece_style, qbk_selected_piece_style);
        if (board->has_property(own::qbk_background_theme)) {
            board->set(own::qbk_background_theme, qbk_selected_background_theme);
        }
        // Comes before the rebuild is scheduled, so the reset has already been done when
        // build_puzzle runs.
        if (board->has_method(board::contract::qbk_force_payload_signature_reset)) {
            board->call(board::contract::qbk_force_payload_signature_reset);
        }
        if (rebuild_now && board->has_method(board::contract::build_puzzle)) {
            // The rebuild runs later, and the board may be freed in between. The weak reference
            // does not keep it alive, and the test inside the deferred call skips the rebuild when
            // it is gone.
            eng::WeakRef<eng::Node> target(board);
            defer([target] {
                if (target) target->call(board::contract::build_puzzle);
            });
        }
    }
    log_line("PUZZLE VISUAL STYLE AAA -> pieces=" + std::to_string(qbk_selected_piece_count) +
             " style=" + qbk_selected_piece_style + " size=" + qbk_selected_puzzle_size_mode +
             " bg=" + qbk_selected_background_theme);
}

void StarlingmoorGameController::_qbk_hide_puzzle_visual_panel_for_gameplay_aaa() {
    // The flag is set even if there is no panel to hide, so the hidden state is on record in
    // either case.
    _qbk_visual_panel_gameplay_hidden_aaa = true;
    if (_qbk_puzzle_visual_panel) _qbk_puzzle_visual_panel->hide();
}

void StarlingmoorGameController::_qbk_show_puzzle_visual_panel_before_gameplay_aaa() {
    _qbk_visual_panel_gameplay_hidden_aaa = true;
    if (_qbk_puzzle_visual_panel) _qbk_puzzle_visual_panel->hide();
}

}  // namespace game::hub
