// The drawer's screen: its drawing layer, the control tree built once, the
// panel's place on each shape of screen, the fixed visibility set, the 13
// language buttons and the opening fade.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/files.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/tween.h"
#include "engine/ui/scroll_container.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/drawer_layout.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

// The fit shrinks no text a child reads below these: a phone is read closer.
constexpr int kSmallestTextFont = 12;
constexpr int kSmallestPhoneTextFont = 14;
// The word's meaning and sentence on a phone's sheet, which has the room to scroll.
constexpr int kPhoneEntryFont = 18;

constexpr int kDrawerLayer = 4400;
const eng::Vector2 kDesignChip{72, 52};
// A phone's footer chip: a sure touch target, five to a row on a narrow sheet.
const eng::Vector2 kFooterChip{44, 48};
constexpr int kRowGap = 8;
// A text line's gap before the scroll bar, so a right-aligned one keeps clear of it.
constexpr double kTextGapBeforeBar = 10;
constexpr int kFontSize = 32;
constexpr double kFadeSeconds = 0.16;
const eng::Color kNearWhite{0.97, 0.98, 0.96, 1.0};
const eng::Color kBlack{0, 0, 0, 1};

eng::Ref<eng::StyleBoxFlat> panel_style() {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color({0.04, 0.16, 0.09, 0.985});
    style->set_border_color({1.0, 0.8, 0.02, 1.0});
    style->set_border_width_all(5);
    style->set_border_width(eng::SIDE_LEFT, 8);
    style->set_corner_radius_all(16);
    style->set_shadow_color({0, 0, 0, 0.42});
    style->set_shadow_size(14);
    style->set_content_margin_all(14);
    return style;
}

eng::Ref<eng::StyleBoxFlat> red_close_style(bool pressed) {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color(pressed ? eng::Color{0.72, 0.0, 0.0, 1.0} : eng::Color{1.0, 0.02, 0.02, 1.0});
    style->set_border_color({1.0, 0.88, 0.04, 1.0});
    style->set_border_width_all(3);
    style->set_corner_radius_all(12);
    style->set_shadow_color({0, 0, 0, 0.58});
    style->set_shadow_size(8);
    style->set_shadow_offset({0, 3});
    return style;
}

void apply_red_close(eng::Button* button) {
    if (button == nullptr) return;
    const auto normal = red_close_style(false);
    for (const char* state : {"normal", "hover", "focus"}) button->add_theme_stylebox_override(state, normal);
    button->add_theme_stylebox_override("pressed", red_close_style(true));
    button->add_theme_color_override("font_color", {1, 1, 1, 1});
    button->add_theme_color_override("font_hover_color", {1.0, 1.0, 0.7, 1.0});
    button->add_theme_color_override("font_pressed_color", {1.0, 0.92, 0.42, 1.0});
    button->add_theme_color_override("font_outline_color", kBlack);
    button->add_theme_constant_override("outline_size", 5);
}

eng::Ref<eng::StyleBoxFlat> language_style(const eng::Color& fill, const eng::Color& border) {
    auto style = eng::make_ref<eng::StyleBoxFlat>();
    style->set_bg_color(fill);
    style->set_border_color(border);
    style->set_border_width_all(2);
    style->set_corner_radius_all(10);
    return style;
}


eng::Ref<eng::StyleBox> text_room() {
    auto box = eng::make_ref<eng::StyleBoxEmpty>();
    box->set_content_margin(eng::SIDE_RIGHT, kTextGapBeforeBar);
    return box;
}

eng::Label* make_label(const std::string& text, eng::Vector2 minimum, int outline, const eng::Color& colour) {
    auto* label = new eng::Label(text);
    label->add_theme_stylebox_override("normal", text_room());
    label->set_custom_minimum_size(minimum);
    label->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    label->add_theme_color_override("font_color", colour);
    label->add_theme_color_override("font_outline_color", kBlack);
    label->add_theme_constant_override("outline_size", outline);
    return label;
}

eng::RichTextLabel* make_rich_box(eng::Vector2 minimum) {
    auto* box = new eng::RichTextLabel();
    box->add_theme_stylebox_override("normal", text_room());
    box->set_custom_minimum_size(minimum);
    box->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);  // the room a tall drawer has left
    // As tall as its text, so no line hides under the next box.
    box->set_scroll_active(false);
    box->set_fit_content(true);
    box->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    box->add_theme_color_override("default_color", kNearWhite);
    box->add_theme_color_override("font_shadow_color", {0, 0, 0, 0.75});
    box->add_theme_constant_override("shadow_offset_x", 1);
    box->add_theme_constant_override("shadow_offset_y", 1);
    return box;
}

}  // namespace

eng::Button* DictionaryVisualPanel::make_button(const std::string& caption, eng::Vector2 minimum, int font_size) {
    auto* button = new eng::Button(caption);
    button->set_custom_minimum_size(minimum);
    button->set_focus_mode(eng::Control::FOCUS_NONE);
    if (font_size > 0) set_font(button, "font_size", font_size);
    return button;
}

void DictionaryVisualPanel::set_font(eng::Control* control, const char* theme_name, int design_size) {
    control->add_theme_font_size_override(theme_name, design_size);
    _design_fonts.push_back({control, theme_name, design_size, text_reader_for(*control)});
}

void DictionaryVisualPanel::_build_ui() {
    if (_root) return;
    auto* layer = new eng::CanvasLayer();
    layer->set_name("DictionaryVisualPanelLayer");
    layer->set_layer(kDrawerLayer);
    add_child(layer);
    _layer = layer;

    auto* root = new eng::Control();
    root->set_name(std::string(contract::drawer_root_name));
    root->set_anchors_preset(eng::Control::PRESET_FULL_RECT);
    root->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    layer->add_child(root);
    _root = root;

    auto* panel = new eng::PanelContainer();
    panel->set_name("DictionaryCompactLearningDrawer");
    panel->add_theme_stylebox_override("panel", panel_style());
    panel->set_clip_contents(true);
    panel->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    root->add_child(panel);
    _panel = panel;

    // The word's title with LISTEN and CLOSE heads the panel and stays there;
    // the rows under it are taller than a phone's sheet (and on the narrowest
    // phones wider), so they scroll below it and the panel keeps its place.
    auto* column = new eng::VBoxContainer();
    column->set_name("DictionaryDrawerColumn");
    column->add_theme_constant_override("separation", kRowGap);
    panel->add_child(column);
    auto* top = new eng::HBoxContainer();
    top->set_name("DictionaryDrawerHeader");
    top->add_theme_constant_override("separation", 8);
    column->add_child(top);
    _header = top;
    auto* scroll = new eng::ScrollContainer();
    scroll->set_name("DictionaryDrawerScroll");
    scroll->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    column->add_child(scroll);
    _scroll = scroll;
    auto* box = new eng::VBoxContainer();
    box->set_name("DictionaryCompactBox");
    box->add_theme_constant_override("separation", kRowGap);
    box->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    box->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    scroll->add_child(box);
    _box = box;
    // A phone's sheet keeps the language buttons here, under the scrolled
    // entry: the word's meaning comes first, and every language is one tap away.
    auto* footer = new eng::VBoxContainer();
    footer->set_name("DictionaryDrawerLanguages");
    footer->hide();
    column->add_child(footer);
    _footer = footer;

    auto* word = make_label("", {96, 52}, 6, kNearWhite);
    set_font(word, "font_size", kFontSize);
    word->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    word->set_clip_text(true);
    top->add_child(word);
    _word = word;
    auto* speak = make_button("🔊 LISTEN + REPEAT", {170, 52}, kFontSize);
    speak->connect(eng::signals::pressed, eng::Callable::from(this, [this] { speak_current(); }));
    top->add_child(speak);
    _speak_button = speak;
    auto* collapse = make_button("✕ CLOSE", {126, 52}, kFontSize);
    apply_red_close(collapse);
    collapse->connect(eng::signals::pressed, eng::Callable::from(this, [this] { hide_panel(); }));
    top->add_child(collapse);
    _collapse_button = collapse;

    auto* search_row = new eng::HBoxContainer();
    search_row->set_name("DictionaryFreeSearchRow13Lang");
    search_row->add_theme_constant_override("separation", 8);
    box->add_child(search_row);
    _search_row_aaa = search_row;
    auto* input = new eng::LineEdit();
    input->set_name("DictionaryFreeSearchInput13Lang");
    input->set_custom_minimum_size({220, 54});
    input->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    input->set_clear_button_enabled(true);
    set_font(input, "font_size", kFontSize);
    input->connect(eng::signals::text_submitted,
                   eng::Callable::from(this, [this](const std::string& text) { _on_search_text_submitted_aaa(text); }));
    search_row->add_child(input);
    _search_input_aaa = input;
    auto* search = make_button("🔎 SEARCH", {126, 54}, kFontSize);
    search->set_name("DictionaryFreeSearchButton13Lang");
    search->connect(eng::signals::pressed, eng::Callable::from(this, [this] { search_typed_word_13lang_aaa(); }));
    search_row->add_child(search);
    _search_button_aaa = search;

    auto* status = make_label(drawer_search_text("hint", "en"), {320, 42}, 2, {1.0, 0.92, 0.5, 1.0});
    status->set_name("DictionaryFreeSearchStatus13Lang");
    set_font(status, "font_size", kFontSize);
    box->add_child(status);
    _search_status_aaa = status;

    auto* compact = make_button("📘 Word", {320, 54}, 0);
    compact->connect(eng::signals::pressed, eng::Callable::from(this, [this] { expand_panel(); }));
    box->add_child(compact);
    _compact_button = compact;
    auto* focus = make_label("", {320, 44}, 0, kNearWhite);
    set_font(focus, "font_size", kFontSize);
    focus->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    box->add_child(focus);
    _visual_focus = focus;
    auto* image = new eng::TextureRect();
    image->set_name("UltraWorldVisualCardImage");
    image->set_custom_minimum_size({320, 80});
    box->add_child(image);
    _visual_image = image;
    auto* badge = make_label("", {320, 44}, 0, kNearWhite);
    badge->set_name("UltraWorldVisualCardBadge");
    set_font(badge, "font_size", kFontSize);
    badge->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    box->add_child(badge);
    _visual_badge = badge;

    auto* grid = new eng::GridContainer();
    grid->set_name("CompactLanguageGrid");
    grid->set_columns(4);
    grid->add_theme_constant_override("h_separation", 8);
    grid->add_theme_constant_override("v_separation", 8);
    box->add_child(grid);
    _language_grid = grid;
    for (const DrawerLanguage& language : drawer_languages()) {
        const std::string code(language.code);
        auto* button = make_button(std::string(language.short_caption), kDesignChip, kFontSize);
        button->set_name("Lang_" + code);
        button->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
        button->connect(eng::signals::pressed, eng::Callable::from(this, [this, code] { _on_language_button_pressed(code); }));
        grid->add_child(button);
        _language_buttons[code] = button;
    }

    auto* meaning = make_rich_box({320, 118});
    set_font(meaning, "normal_font_size", kFontSize);
    set_font(meaning, "bold_font_size", 35);
    box->add_child(meaning);
    _meaning = meaning;
    auto* examples = make_rich_box({320, 138});
    set_font(examples, "normal_font_size", kFontSize);
    set_font(examples, "bold_font_size", 35);
    box->add_child(examples);
    _examples = examples;
    auto* related = make_label("", {320, 52}, 3, {1.0, 0.96, 0.62, 1.0});
    set_font(related, "font_size", kFontSize);
    box->add_child(related);
    _related = related;

    auto* actions = new eng::HBoxContainer();
    actions->add_theme_constant_override("separation", 10);
    box->add_child(actions);
    auto* close = make_button("✕ CLOSE", {300, 64}, kFontSize);
    apply_red_close(close);
    close->connect(eng::signals::pressed, eng::Callable::from(this, [this] { hide_panel(); }));
    actions->add_child(close);
    _close_button = close;

    _apply_panel_layout();
    _update_language_buttons();
    _apply_collapsed_visibility();
}

void DictionaryVisualPanel::_apply_panel_layout() {
    if (!_panel) return;
    const eng::Viewport* viewport = eng::viewport_of(this);
    const eng::Vector2 screen = viewport != nullptr ? viewport->get_visible_rect().size : eng::Vector2{1280, 720};
    const DrawerPlacement p = place_drawer(screen, desktop_panel_width);
    constexpr double kInnerMargins = 2 * 14 + 8 + 5 + kDrawerScrollBarRoom;  // content margins, borders, scroll bar
    constexpr double kInnerHeightMargins = 2 * 14 + 2 * 5;
    const double inner_width = (p.shape == DrawerShape::BottomSheet ? screen.x - 16 : p.width) - kInnerMargins;
    eng::PanelContainer* panel = _panel.get();
    constexpr double kBottomGap = 18.0;
    if (p.shape == DrawerShape::BottomSheet) {
        panel->set_anchor(eng::SIDE_LEFT, 0);
        panel->set_anchor(eng::SIDE_RIGHT, 1);
        panel->set_anchor(eng::SIDE_TOP, 1);
        panel->set_anchor(eng::SIDE_BOTTOM, 1);
        panel->set_offset(eng::SIDE_LEFT, p.right_margin);
        panel->set_offset(eng::SIDE_RIGHT, -p.right_margin);
        panel->set_offset(eng::SIDE_TOP, -kBottomGap - p.height);
        panel->set_offset(eng::SIDE_BOTTOM, -kBottomGap);
    } else {
        panel->set_anchor(eng::SIDE_LEFT, 1);
        panel->set_anchor(eng::SIDE_RIGHT, 1);
        panel->set_anchor(eng::SIDE_TOP, 0);
        panel->set_anchor(eng::SIDE_BOTTOM, 1);
        panel->set_offset(eng::SIDE_LEFT, -p.right_margin - p.width);
        panel->set_offset(eng::SIDE_RIGHT, -p.right_margin);
        panel->set_offset(eng::SIDE_TOP, p.top);
        panel->set_offset(eng::SIDE_BOTTOM, -kBottomGap);
    }
    // The minimum height is reached by scrolling inside, so the panel keeps its place.
    panel->set_custom_minimum_size({p.minimum_size.x, 0});
    order_entry_rows(p.entry_first);
    place_language_grid(p.languages_in_footer);
    // A side drawer's text boxes share the room its rows leave; on a sheet
    // each is as tall as its text, so the sentence follows the meaning closely.
    for (eng::Control* text : {static_cast<eng::Control*>(_meaning.get()), static_cast<eng::Control*>(_examples.get())}) {
        if (text != nullptr) text->set_v_size_flags(p.languages_in_footer ? eng::Control::SIZE_FILL : eng::Control::SIZE_EXPAND_FILL);
    }
    // The footer has no scroll bar beside it.
    const double grid_width = p.languages_in_footer ? inner_width + kDrawerScrollBarRoom : inner_width;
    if (_language_grid) _language_grid->set_columns(grid_columns_for(p, grid_width));
    if (p.shape != DrawerShape::BottomSheet) {
        fit_fonts_to_panel({inner_width, p.height - kInnerHeightMargins}, kSmallestTextFont);
        return;
    }
    // A phone's sheet reaches up to the top bar whatever it shows, and its
    // fonts fit its width only: its texts stay a size a child reads on a
    // phone, and a longer entry scrolls above the language footer.
    constexpr double kTopBarRoom = 88;
    constexpr double kAnyHeight = 1e6;
    const double height = std::max(p.height, screen.y - kBottomGap - kTopBarRoom);
    panel->set_offset(eng::SIDE_TOP, -kBottomGap - height);
    fit_fonts_to_panel({inner_width, kAnyHeight}, kSmallestPhoneTextFont, kPhoneEntryFont);
}

// The entry (meaning, sentence, related words) first under the header on a
// short landscape window, else in its own place after the language grid,
// before the action row.
void DictionaryVisualPanel::order_entry_rows(bool entry_first) {
    eng::VBoxContainer* box = _box.get();
    const std::array<eng::Control*, 3> entry{_meaning.get(), _examples.get(), _related.get()};
    if (box == nullptr || std::ranges::find(entry, nullptr) != entry.end()) return;
    const bool first_now = entry[0]->get_index() == 0;
    if (first_now == entry_first) return;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        box->move_child(entry[i], entry_first ? int(i) : box->get_child_count() - 2);
    }
    box->queue_sort();
}

// The language grid in the sheet's footer, its buttons the compact chips
// there; else back in its place among the scrolled rows, its buttons the
// size they had there (the touch-size rule's).
void DictionaryVisualPanel::place_language_grid(bool in_footer) {
    eng::GridContainer* grid = _language_grid.get();
    eng::VBoxContainer* footer = _footer.get();
    eng::VBoxContainer* box = _box.get();
    if (grid == nullptr || footer == nullptr || box == nullptr || _visual_badge == nullptr) return;
    for (const auto& [code, ref] : _language_buttons) {
        eng::Button* button = ref.get();
        if (button == nullptr) continue;
        const eng::Vector2 minimum = button->get_custom_minimum_size();
        if (in_footer == (minimum == kFooterChip)) continue;  // its size here already
        _fit_stale = true;
        if (!in_footer) {
            const auto own = _chip_own_sizes.find(code);
            button->set_custom_minimum_size(own != _chip_own_sizes.end() ? own->second : kDesignChip);
            continue;
        }
        // Its own size, as a side drawer's fit would have it back (a later touch-size pass's too).
        eng::Vector2 own = minimum;
        std::erase_if(_lowered_controls, [&](const auto& lowered) {
            if (lowered.first.get() != button) return false;
            own.y = lowered.second;
            return true;
        });
        _chip_own_sizes[code] = own;
        button->set_custom_minimum_size(kFooterChip);
    }
    footer->set_visible(in_footer);
    eng::Node* home = in_footer ? static_cast<eng::Node*>(footer) : static_cast<eng::Node*>(box);
    if (grid->get_parent() != home) {
        grid->get_parent()->remove_child(grid);
        home->add_child(grid);
        if (!in_footer) box->move_child(grid, _visual_badge->get_index() + 1);
    }
}

// The shape's own column count where its buttons fit side by side; fewer on
// a panel too narrow for them, so no button lies past the panel's edge.
int DictionaryVisualPanel::grid_columns_for(const DrawerPlacement& placement, double inner_width) const {
    double button_width = 0;
    for (const auto& [code, ref] : _language_buttons) {
        if (const eng::Button* button = ref.get()) button_width = std::max(button_width, button->get_custom_minimum_size().x);
    }
    if (button_width <= 0) button_width = kDesignChip.x;
    constexpr double kGap = 8;
    const int fitting = std::max(1, int((inner_width + kGap) / (button_width + kGap)));
    return std::min(placement.grid_columns, fitting);
}

std::vector<eng::Control*> DictionaryVisualPanel::touch_controls() const {
    std::vector<eng::Control*> controls{_speak_button.get(), _collapse_button.get(), _search_input_aaa.get(),
                                        _search_button_aaa.get()};
    for (const auto& [code, ref] : _language_buttons) controls.push_back(ref.get());
    std::erase(controls, nullptr);
    return controls;
}

void DictionaryVisualPanel::_apply_collapsed_visibility() {
    if (_collapse_button) _collapse_button->set_text("✕ CLOSE");
    for (eng::CanvasItem* shown : std::initializer_list<eng::CanvasItem*>{
             _speak_button.get(), _search_row_aaa.get(), _search_status_aaa.get(), _language_grid.get(),
             _meaning.get(), _examples.get(), _related.get()}) {
        if (shown != nullptr) shown->show();
    }
    for (eng::CanvasItem* hidden : std::initializer_list<eng::CanvasItem*>{
             _compact_button.get(), _visual_focus.get(), _visual_image.get(), _visual_badge.get(),
             _close_button.get()}) {
        if (hidden != nullptr) hidden->hide();
    }
}

void DictionaryVisualPanel::_update_language_buttons() {
    for (const auto& [code, ref] : _language_buttons) {
        eng::Button* button = ref.get();
        if (button == nullptr) continue;
        // Each look made once: a button that keeps its look keeps its painted pixels too.
        const bool selected = code == _selected_locale;
        auto& style = _language_styles[selected ? std::string("selected") : code];
        if (!style) {
            style = selected ? language_style({0.05, 0.58, 0.95, 0.96}, {1.0, 0.84, 0.2, 1.0})
                             : language_style(drawer_language_color(code), {0.8, 0.95, 1.0, 0.8});
        }
        if (button->get_theme_stylebox("normal") == style) continue;  // its look already
        for (const char* state : {"normal", "hover", "pressed"}) button->add_theme_stylebox_override(state, style);
    }
    apply_text_language();
}

// The texts read in the drawer's language (right to left for Persian and
// Arabic, regional glyph forms); the rows and the language grid keep their
// places, so a button is where it was whatever language is chosen.
void DictionaryVisualPanel::apply_text_language() {
    const eng::Control::LayoutDirection direction = drawer_locale_is_rtl(_selected_locale)
                                                        ? eng::Control::LAYOUT_DIRECTION_RTL
                                                        : eng::Control::LAYOUT_DIRECTION_LTR;
    if (_panel) _panel->set_layout_direction(eng::Control::LAYOUT_DIRECTION_LTR);
    for (eng::RichTextLabel* box : {_meaning.get(), _examples.get()}) {
        if (box == nullptr) continue;
        box->set_language(_selected_locale);
        box->set_layout_direction(direction);
    }
    for (eng::Label* label : {_word.get(), _search_status_aaa.get(), _related.get()}) {
        if (label == nullptr) continue;
        label->set_language(_selected_locale);
        label->set_layout_direction(direction);
    }
    if (_search_input_aaa) _search_input_aaa->set_layout_direction(direction);
}

void DictionaryVisualPanel::show_view(const DrawerView& view, bool fade) {
    _prepared_rows.reset();
    _opened_prepared_rows = false;
    // A new word, or a drawer opened afresh, starts at the top: its meaning
    // first. A language press keeps the place the player scrolled to.
    if (_scroll && _word && (!is_open() || _word->get_text() != view.title)) _scroll->set_v_scroll(0);
    if (_word) _word->set_text(view.title);
    if (_compact_button) _compact_button->set_text(view.compact);
    if (_meaning) _meaning->set_text(view.meaning);
    if (_examples) _examples->set_text(view.examples);
    if (_related) _related->set_text(view.related);
    for (eng::Label* label : {_visual_focus.get(), _visual_badge.get()}) {
        if (label != nullptr) label->set_text("");
    }
    if (_visual_image) _visual_image->set_texture({});
    _update_language_buttons();
    _apply_collapsed_visibility();
    _fit_stale = true;
    _apply_panel_layout();  // the one layout of a render: its rows as they now read
    if (_rehearsing) return;
    if (_root) _root->show();
    if (fade) _play_open();
}

void DictionaryVisualPanel::_play_open() {
    if (!_panel) return;
    if (_fade) _fade->kill();
    _panel->set_modulate({1, 1, 1, 0});
    _fade = create_tween();
    _fade->tween_property(_panel.get(), "modulate", eng::Color{1, 1, 1, 1}, kFadeSeconds);
}

void DictionaryVisualPanel::_apply_ultra_visual_card_aaa(const std::string& image_path, const std::string& clean_word,
                                                         const std::string& emoji_text, const std::string& category_text,
                                                         const std::string& visual_priority,
                                                         const std::string& visual_type) {
    if (!_visual_image || !_visual_badge) return;
    const std::string k = eng::to_lower(eng::trim(clean_word));
    _visual_image->set_texture({});
    _visual_image->hide();
    _visual_badge->show();
    // Only a picture inside the packaged content is shown.
    std::shared_ptr<eng::Texture2D> picture;
    const std::string relative = eng::begins_with(image_path, "res://") ? image_path.substr(6) : image_path;
    if (!relative.empty()) {
        if (const auto path = eng::files::resolve_inside(eng::files::content_root(), relative);
            path && eng::files::is_file(*path)) {
            picture = std::dynamic_pointer_cast<eng::Texture2D>(eng::loader::load(*path));
        }
    }
    if (picture) {
        _visual_image->set_texture(picture);
        _visual_image->show();
    } else if (is_light_grammar_word(k)) {
        _visual_badge->set_text("🔤 Grammar word • quick meaning, no heavy picture");
        return;
    }
    std::string badge = picture ? "🌍 World visual memory • " + category_text + " • " + eng::title_case(visual_type)
                                : emoji_text + " Visual clue • " + eng::title_case(k) + " • " + category_text;
    if (visual_priority == "high") badge = "⭐ " + badge;
    _visual_badge->set_text(badge);
}

eng::Button* DictionaryVisualPanel::language_button(const std::string& code) const {
    const auto it = _language_buttons.find(code);
    return it == _language_buttons.end() ? nullptr : it->second.get();
}

}  // namespace game::wordhelp
