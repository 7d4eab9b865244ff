/*
 * Holds the fallback looks in four read-only maps, one per item sort: colours, integer constants,
 * font sizes and style boxes. Each map is a function-local static, filled on the first query that
 * needs it and kept from then on. The four public functions join kind and item into one string
 * key, search their map through the shared lookup helper and return a copy, or an empty result on
 * a miss. Matching is exact: nothing here tries a base kind, so a caller that wants one asks again
 * with that kind's name.
 */
#include "engine/ui/default_theme.h"

#include <map>
#include <string>

#include "engine/render/style_box_flat.h"

namespace eng::default_theme {

namespace {

// Joins the two parts with a slash, so "Button" and "font_color" give "Button/font_color". The
// separator keeps different pairs apart: without it "AB" + "C" and "A" + "BC" would be the same
// key. Tables and queries must both build keys here, or entries would not be found.
std::string key(std::string_view type, std::string_view name) {
    std::string k(type);
    k += '/';
    k += name;
    return k;
}

constexpr Color kText{0.875, 0.875, 0.875, 1.0};
constexpr Color kTextHover{0.95, 0.95, 0.95, 1.0};
constexpr Color kTextPressed{1.0, 1.0, 1.0, 1.0};
// The normal text colour at half opacity, so a change to kText's grey has to be repeated here.
constexpr Color kTextDisabled{0.875, 0.875, 0.875, 0.5};
constexpr Color kOutline{0.0, 0.0, 0.0, 1.0};
// Fully transparent. Storing it still makes the lookup succeed, which a missing entry would not:
// the caller gets an invisible colour, not an empty optional.
constexpr Color kNoShadow{0.0, 0.0, 0.0, 0.0};

// A new box per call, so two entries share one only where the tables below copy a Ref. Margins are
// set in pairs: margin_x 8 and margin_y 4 take 16 units across and 8 down. They are set apart from
// the border width, so a wider border does not change them. With draw_center false only the border
// is left to see.
Ref<StyleBox> flat(Color bg, int radius, double margin_x, double margin_y, int border = 0,
                   Color border_color = Color(1, 1, 1, 0.75), bool draw_center = true) {
    auto box = make_ref<StyleBoxFlat>();
    box->set_bg_color(bg);
    box->set_corner_radius_all(radius);
    box->set_border_width_all(border);
    box->set_border_color(border_color);
    box->set_draw_center(draw_center);
    box->set_content_margin(SIDE_LEFT, margin_x);
    box->set_content_margin(SIDE_RIGHT, margin_x);
    box->set_content_margin(SIDE_TOP, margin_y);
    box->set_content_margin(SIDE_BOTTOM, margin_y);
    return box;
}

Ref<StyleBox> empty_box() { return make_ref<StyleBoxEmpty>(); }

const std::map<std::string, Color>& colors() {
    // The lambda runs once, when control first reaches this line, and the finished map is const
    // afterwards. Entries are assigned through operator[], so if a key is written twice the later
    // value wins.
    static const std::map<std::string, Color> table = [] {
        std::map<std::string, Color> t;
        // Gives one kind the full set of button colours. Hovered and focused text share a colour,
        // as do pressed and hover-pressed text.
        auto button_like = [&](std::string_view type) {
            t[key(type, "font_color")] = kText;
            t[key(type, "font_hover_color")] = kTextHover;
            t[key(type, "font_pressed_color")] = kTextPressed;
            t[key(type, "font_hover_pressed_color")] = kTextPressed;
            t[key(type, "font_focus_color")] = kTextHover;
            t[key(type, "font_disabled_color")] = kTextDisabled;
            t[key(type, "font_outline_color")] = kOutline;
            t[key(type, "icon_normal_color")] = Color(1, 1, 1, 1);
            t[key(type, "icon_disabled_color")] = Color(1, 1, 1, 0.4);
        };
        button_like("Button");
        button_like("LinkButton");
        button_like("PopupMenu");
        t[key("Label", "font_color")] = Color(1, 1, 1, 1);
        t[key("Label", "font_shadow_color")] = kNoShadow;
        t[key("Label", "font_outline_color")] = kOutline;
        for (std::string_view type : {"LineEdit", "TextEdit"}) {
            t[key(type, "font_color")] = kText;
            t[key(type, "font_placeholder_color")] = Color(0.875, 0.875, 0.875, 0.6);
            t[key(type, "font_selected_color")] = Color(1, 1, 1, 1);
            t[key(type, "font_uneditable_color")] = kTextDisabled;
            t[key(type, "font_outline_color")] = kOutline;
            t[key(type, "selection_color")] = Color(0.5, 0.5, 0.5, 0.5);
            t[key(type, "caret_color")] = kTextHover;
            t[key(type, "clear_button_color")] = kText;
            t[key(type, "clear_button_color_pressed")] = Color(1, 1, 1, 1);
        }
        t[key("RichTextLabel", "default_color")] = Color(1, 1, 1, 1);
        t[key("RichTextLabel", "font_outline_color")] = kOutline;
        t[key("RichTextLabel", "font_shadow_color")] = kNoShadow;
        t[key("RichTextLabel", "selection_color")] = Color(0.1, 0.1, 1, 0.8);
        t[key("TooltipLabel", "font_color")] = Color(1, 1, 1, 1);
        t[key("TooltipLabel", "font_outline_color")] = kOutline;
        t[key("AcceptDialog", "title_color")] = Color(1, 1, 1, 1);
        t[key("AcceptDialog", "dim_color")] = Color(0, 0, 0, 0.5);
        return t;
    }();
    return table;
}

const std::map<std::string, int>& constants() {
    // Built from an initializer list, where std::map keeps the first of two equal keys and drops
    // the second without a word. Check for an existing entry before adding one, since a repeated
    // key lower down has no effect.
    static const std::map<std::string, int> table = {
        {key("BoxContainer", "separation"), 4},
        {key("GridContainer", "h_separation"), 4},
        {key("GridContainer", "v_separation"), 4},
        {key("MarginContainer", "margin_left"), 0},
        {key("MarginContainer", "margin_top"), 0},
        {key("MarginContainer", "margin_right"), 0},
        {key("MarginContainer", "margin_bottom"), 0},
        {key("Button", "h_separation"), 4},
        {key("Button", "icon_max_width"), 0},
        {key("Button", "outline_size"), 0},
        {key("CheckBox", "check_size"), 18},
        {key("OptionButton", "arrow_margin"), 6},
        {key("LinkButton", "underline_spacing"), 2},
        {key("LinkButton", "outline_size"), 0},
        {key("Label", "line_spacing"), 3},
        {key("Label", "outline_size"), 0},
        {key("Label", "shadow_offset_x"), 1},
        {key("Label", "shadow_offset_y"), 1},
        {key("Label", "shadow_outline_size"), 1},
        {key("RichTextLabel", "line_separation"), 0},
        {key("RichTextLabel", "outline_size"), 0},
        {key("RichTextLabel", "shadow_offset_x"), 1},
        {key("RichTextLabel", "shadow_offset_y"), 1},
        {key("RichTextLabel", "shadow_outline_size"), 1},
        {key("LineEdit", "minimum_character_width"), 4},
        {key("LineEdit", "caret_width"), 1},
        {key("LineEdit", "outline_size"), 0},
        {key("TextEdit", "caret_width"), 1},
        {key("TextEdit", "line_spacing"), 4},
        {key("TextEdit", "outline_size"), 0},
        {key("PopupMenu", "v_separation"), 4},
        {key("AcceptDialog", "buttons_separation"), 10},
        {key("TooltipLabel", "outline_size"), 0},
    };
    return table;
}

const std::map<std::string, int>& font_sizes() {
    // Just two kinds have a size of their own. A query such as "Button" / "font_size" comes back
    // empty, so callers need their own default.
    static const std::map<std::string, int> table = {
        {key("AcceptDialog", "title_font_size"), 20},
        {key("TooltipLabel", "font_size"), 14},
    };
    return table;
}

const std::map<std::string, Ref<StyleBox>>& styleboxes() {
    static const std::map<std::string, Ref<StyleBox>> table = [] {
        std::map<std::string, Ref<StyleBox>> t;
        // Control::draw_frame paints the focus box over the control's own box, so this one has a
        // clear background, no centre and a 2-unit border: a filled centre could cover what lies
        // beneath.
        const Ref<StyleBox> focus = flat(Color(0, 0, 0, 0), 3, 8, 4, 2, Color(1, 1, 1, 0.75), false);
        // The Button states keep the same radius and margins and differ in colour alone, so the
        // content area stays put when the state changes.
        t[key("Button", "normal")] = flat(Color(0.1, 0.1, 0.1, 0.6), 3, 8, 4);
        t[key("Button", "hover")] = flat(Color(0.225, 0.225, 0.225, 0.6), 3, 8, 4);
        t[key("Button", "pressed")] = flat(Color(0.0, 0.0, 0.0, 0.6), 3, 8, 4);
        // Copies the Ref, so both names give the same box object. The "pressed" entry must be
        // assigned first: operator[] on a missing key would insert a null Ref and copy that.
        t[key("Button", "hover_pressed")] = t[key("Button", "pressed")];
        t[key("Button", "disabled")] = flat(Color(0.1, 0.1, 0.1, 0.3), 3, 8, 4);
        t[key("Button", "focus")] = focus;
        for (std::string_view type : {"CheckBox", "LinkButton"}) {
            for (std::string_view state : {"normal", "hover", "pressed", "hover_pressed", "disabled"}) {
                // A separate box for each kind and state, with margins that depend on the kind
                // alone: 4 on each side for CheckBox, 0 for LinkButton.
                auto box = empty_box();
                box->set_content_margin_all(type == "CheckBox" ? 4 : 0);
                t[key(type, state)] = box;
            }
            // An explicit empty entry is not the same as none: the query finds a box, so a caller
            // that tries base kinds after a miss stops here.
            t[key(type, "focus")] = empty_box();
        }
        t[key("Label", "normal")] = empty_box();
        t[key("Panel", "panel")] = flat(Color(0.1, 0.1, 0.1, 0.6), 0, 0, 0);
        t[key("PanelContainer", "panel")] = flat(Color(0.1, 0.1, 0.1, 0.6), 0, 0, 0);
        t[key("ScrollContainer", "panel")] = empty_box();
        for (std::string_view type : {"LineEdit", "TextEdit"}) {
            // The three field boxes share margins of 6 and 4 although their borders are 1 or 2
            // wide, so gaining focus or turning read-only does not move the text.
            t[key(type, "normal")] = flat(Color(0.1, 0.1, 0.1, 0.6), 3, 6, 4, 1, Color(0.3, 0.3, 0.3, 0.8));
            t[key(type, "focus")] = flat(Color(0, 0, 0, 0), 3, 6, 4, 2, Color(1, 1, 1, 0.75), false);
            t[key(type, "read_only")] = flat(Color(0.1, 0.1, 0.1, 0.3), 3, 6, 4, 1, Color(0.3, 0.3, 0.3, 0.5));
        }
        t[key("RichTextLabel", "normal")] = empty_box();
        t[key("RichTextLabel", "focus")] = empty_box();
        t[key("ScrollBar", "scroll")] = flat(Color(0.1, 0.1, 0.1, 0.5), 4, 5, 5);
        // The same box under a second name, which relies on the line above having filled "scroll".
        t[key("ScrollBar", "scroll_focus")] = t[key("ScrollBar", "scroll")];
        // The grabber states are the same white at opacity 0.4, 0.6 and 0.8.
        t[key("ScrollBar", "grabber")] = flat(Color(1, 1, 1, 0.4), 4, 5, 5);
        t[key("ScrollBar", "grabber_highlight")] = flat(Color(1, 1, 1, 0.6), 4, 5, 5);
        t[key("ScrollBar", "grabber_pressed")] = flat(Color(1, 1, 1, 0.8), 4, 5, 5);
        t[key("PopupMenu", "panel")] = flat(Color(0.15, 0.15, 0.17, 0.97), 4, 4, 4, 1, Color(0.4, 0.4, 0.45, 1));
        t[key("PopupMenu", "hover")] = flat(Color(1, 1, 1, 0.15), 3, 8, 4);
        t[key("TooltipPanel", "panel")] = flat(Color(0.1, 0.1, 0.1, 0.92), 4, 8, 4, 1, Color(0.4, 0.4, 0.4, 1));
        t[key("AcceptDialog", "panel")] = flat(Color(0.13, 0.13, 0.15, 1), 6, 12, 12, 2, Color(0.35, 0.35, 0.4, 1));
        return t;
    }();
    return table;
}

// Returns a pointer into the map, or nullptr when the pair is absent. The pointer stays good
// because the tables are static and do not change once built. Each call builds a temporary string,
// as the maps are keyed by std::string.
template <class Map>
auto lookup(const Map& map, std::string_view type, std::string_view name) -> const typename Map::mapped_type* {
    auto it = map.find(key(type, name));
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<Color> color(std::string_view type, std::string_view name) {
    if (const Color* c = lookup(colors(), type, name)) return *c;
    return std::nullopt;
}

// The optional separates a stored zero from a missing entry: "Button" / "outline_size" gives 0,
// while an unknown name gives nullopt.
std::optional<int> constant(std::string_view type, std::string_view name) {
    if (const int* v = lookup(constants(), type, name)) return *v;
    return std::nullopt;
}

std::optional<int> font_size(std::string_view type, std::string_view name) {
    if (const int* v = lookup(font_sizes(), type, name)) return *v;
    return std::nullopt;
}

// Here a miss is a null Ref, so test the result before using it. A hit hands out the table's own
// box, and changing it would alter every control that uses that entry.
Ref<StyleBox> stylebox(std::string_view type, std::string_view name) {
    if (const Ref<StyleBox>* box = lookup(styleboxes(), type, name)) return *box;
    return nullptr;
}

}  // namespace eng::default_theme
