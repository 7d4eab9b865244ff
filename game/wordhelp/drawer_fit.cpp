// The drawer's font fit: the rows' texts are set for a wide drawer; on a
// smaller panel every font shrinks by one factor, so the rows fit its width
// and, down to a readable size, its height: the whole entry shows without
// scrolling where it can. Measuring takes several layouts of every row, so
// each outcome is kept by what it was measured for (the panel's inner size
// and the rows' texts, looks and sizes), and the same content again only
// applies it.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/render/text.h"
#include "engine/ui/container.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/drawer_texts.h"

namespace game::wordhelp {

namespace {

// The panel's fonts shrink to fit its height down to half their size.
constexpr double kSmallestFactor = 0.5;
// The design size of the entry's body text, whose floor the fit is given.
constexpr int kEntryBodyDesignFont = 32;
// A button's caption or the search field's text shrinks no further.
constexpr int kSmallestControlFont = 12;
constexpr double kLowButtonHeight = 48;
// The search field's placeholder is read by a child on any screen.
constexpr int kSmallestPlaceholderFont = 14;
// Outcomes kept; past this many the store starts afresh.
constexpr std::size_t kFitsKept = 64;

// "|" and a size to a tenth, as "%.1fx%.1f" writes it: the key is built at
// every opening, so without a format call per control.
void append_size(std::string& key, double x, double y) {
    char digits[64];
    char* end = digits;
    *end++ = '|';
    end = std::to_chars(end, digits + sizeof digits, x, std::chars_format::fixed, 1).ptr;
    *end++ = 'x';
    end = std::to_chars(end, digits + sizeof digits, y, std::chars_format::fixed, 1).ptr;
    key.append(digits, end);
}

}  // namespace

// The kind of a control is told once, when its font is set: the key is
// built at every opening.
DictionaryVisualPanel::TextReader DictionaryVisualPanel::text_reader_for(const eng::Control& control) {
    if (dynamic_cast<const eng::Label*>(&control) != nullptr) {
        return [](std::string& key, const eng::Control& c) { key += static_cast<const eng::Label&>(c).get_text(); };
    }
    if (dynamic_cast<const eng::Button*>(&control) != nullptr) {
        return [](std::string& key, const eng::Control& c) { key += static_cast<const eng::Button&>(c).get_text(); };
    }
    if (dynamic_cast<const eng::RichTextLabel*>(&control) != nullptr) {
        return [](std::string& key, const eng::Control& c) { key += static_cast<const eng::RichTextLabel&>(c).get_text(); };
    }
    if (dynamic_cast<const eng::LineEdit*>(&control) != nullptr) {
        return [](std::string& key, const eng::Control& c) {
            const auto& input = static_cast<const eng::LineEdit&>(c);
            key += input.get_text();
            key += '\1';
            key += input.get_placeholder();
        };
    }
    return [](std::string&, const eng::Control&) {};
}

void DictionaryVisualPanel::apply_font_factor(double factor) {
    for (const DesignFont& font : _design_fonts) {
        eng::Control* control = font.control.get();
        if (control == nullptr) continue;
        const bool read = dynamic_cast<const eng::Label*>(control) != nullptr ||
                          dynamic_cast<const eng::RichTextLabel*>(control) != nullptr;
        const bool entry = control == _meaning.get() || control == _examples.get() || control == _related.get();
        // The entry's floor is its body text's; its headings keep their larger size over it.
        const int floor = !read ? kSmallestControlFont
                                : entry ? int(_smallest_entry_font * font.size / kEntryBodyDesignFont)
                                        : _smallest_text_font;
        const int size = std::max(floor, int(font.size * factor));
        // The same size again would only make the control measure its text again.
        if (control->get_theme_font_size(font.theme_name) != size) control->add_theme_font_size_override(font.theme_name, size);
    }
    // The text rows' own minimum heights are set for the full fonts too.
    const std::array<std::pair<eng::Control*, double>, 4> text_rows{
        {{_search_status_aaa.get(), 42}, {_meaning.get(), 118}, {_examples.get(), 138}, {_related.get(), 52}}};
    for (const auto& [control, height] : text_rows) {
        if (control != nullptr) control->set_custom_minimum_size({control->get_custom_minimum_size().x, std::round(height * factor)});
    }
}

// The rows' heights follow their wrapped texts, so the header and the
// scrolled rows are laid out at the panel's width before they are measured:
// the header over the whole width, the rows beside the scroll bar's room.
// What they need together, in the scrolled rows' width.
eng::Vector2 DictionaryVisualPanel::rows_needed(eng::Vector2 inner) {
    const auto lay_out = [](eng::Container* container, double width) {
        container->set_size({width, container->get_size().y});
        for (eng::Node* row : container->get_children()) {
            if (auto* inner_row = dynamic_cast<eng::Container*>(row)) inner_row->sort_now();
        }
        container->sort_now();
        return container->get_combined_minimum_size();
    };
    eng::Vector2 needed = lay_out(_box.get(), inner.x);
    if (eng::HBoxContainer* header = _header.get()) {
        const eng::Vector2 head = lay_out(header, inner.x + kDrawerScrollBarRoom);
        needed.x = std::max(needed.x, head.x - kDrawerScrollBarRoom);
        needed.y += head.y + _box->get_theme_constant("separation");
    }
    return needed;
}

void DictionaryVisualPanel::lower_touch_controls() {
    for (eng::Control* control : touch_controls()) {
        const eng::Vector2 minimum = control->get_custom_minimum_size();
        if (minimum.y <= kLowButtonHeight) continue;
        _lowered_controls.emplace_back(control, minimum.y);
        control->set_custom_minimum_size({minimum.x, kLowButtonHeight});
    }
}

void DictionaryVisualPanel::restore_lowered_controls() {
    for (const auto& [ref, height] : _lowered_controls) {
        if (eng::Control* control = ref.get()) control->set_custom_minimum_size({control->get_custom_minimum_size().x, height});
    }
    _lowered_controls.clear();
}

std::string DictionaryVisualPanel::fit_key(eng::Vector2 inner) const {
    std::string key;
    key.reserve(1024);
    append_size(key, inner.x, inner.y);
    key += '|';
    key += std::to_string(_smallest_text_font);
    key += '/';
    key += std::to_string(_smallest_entry_font);
    key += '|';
    key += _selected_locale;
    key += '|';
    key += std::to_string(_language_grid ? _language_grid->get_columns() : 0);
    for (const DesignFont& font : _design_fonts) {
        const eng::Control* control = font.control.get();
        if (control == nullptr) continue;
        key += '|';
        key += control->is_visible() ? '1' : '0';
        key += std::to_string(int(control->get_layout_direction()));
        key += '|';
        font.append_text(key, *control);
    }
    // The text rows' heights follow the factor; the touch controls' own ones
    // count (a lowered control's from before it was lowered).
    for (const eng::Control* control : touch_controls()) {
        eng::Vector2 minimum = control->get_custom_minimum_size();
        for (const auto& [ref, height] : _lowered_controls) {
            if (ref.get() == control) minimum.y = height;
        }
        append_size(key, minimum.x, minimum.y);
    }
    return key;
}

// Text sizes do not scale exactly with the font: a few passes settle it.
// Where even the smallest fonts leave the rows too tall, the buttons take a
// lower height that is still a sure touch target.
eng::TaskOf<DictionaryVisualPanel::DrawerFit> DictionaryVisualPanel::measure_fit(eng::Vector2 inner,
                                                                                std::int64_t rehearsal) {
    DrawerFit fit;
    if (_search_row_aaa) _search_row_aaa->set_vertical(false);  // SEARCH beside the field until measured
    // Lays the rows out and measures them, a frame later in a rehearsal.
    const auto measured = [this, inner, rehearsal]() -> eng::TaskOf<std::optional<eng::Vector2>> {
        co_await eng::frames(this, rehearsal != 0 ? 1 : 0);
        if (rehearsal != 0 && !rehearsal_wanted(rehearsal)) co_return std::nullopt;
        co_return rows_needed(inner);
    };
    for (int round = 0; round < 2; ++round) {  // the second one with the buttons lowered
        double factor = 1.0;
        apply_font_factor(factor);
        for (int pass = 0; pass < 6; ++pass) {
            const std::optional<eng::Vector2> size = co_await measured();
            if (!size) co_return DrawerFit{fit.factor, fit.lowered, false};
            const double shrink = std::min(size->x > 0 ? inner.x / size->x : 1.0, size->y > 0 ? inner.y / size->y : 1.0);
            if (shrink >= 1.0 || factor <= kSmallestFactor) break;
            factor = std::max(kSmallestFactor, factor * std::max(0.7, shrink * 0.98));
            apply_font_factor(factor);
        }
        fit.factor = factor;
        if (round == 1) break;
        const std::optional<eng::Vector2> size = co_await measured();
        if (!size) co_return DrawerFit{fit.factor, fit.lowered, false};
        if (size->y <= inner.y) break;
        lower_touch_controls();
        fit.lowered = true;
    }
    // Past the readable size the width still wins: no row runs off the panel.
    for (int pass = 0; pass < 4; ++pass) {
        const std::optional<eng::Vector2> size = co_await measured();
        if (!size) co_return DrawerFit{fit.factor, fit.lowered, false};
        if (size->x <= inner.x || size->x <= 0) break;
        fit.factor *= inner.x / size->x * 0.98;
        apply_font_factor(fit.factor);
    }
    fit_search_field(fit, inner);
    co_return fit;
}

// The search field's placeholder shows whole: the field's font shrinks to
// it, down to the size a child reads; on a sheet too narrow for the longest
// of the 13 languages' hints there beside SEARCH, down to the field's own
// smallest text, since a SEARCH row under the field would push the entry's
// sentence below the sheet's fold; only where even that does not fit does
// SEARCH go under the field. Decided for every language at once, so the rows
// below keep their places when the language changes.
void DictionaryVisualPanel::fit_search_field(DrawerFit& fit, eng::Vector2 inner) {
    eng::LineEdit* field = _search_input_aaa.get();
    eng::BoxContainer* row = _search_row_aaa.get();
    if (field == nullptr || row == nullptr) return;
    const auto width_at = [this](std::string_view text, int size) {
        eng::text::TextOptions options;
        options.font_size = size;
        options.language = _selected_locale;
        return eng::text::layout(text, options)->get_natural_width();
    };
    const auto longest_at = [&](int size) {
        double longest = 0;
        for (const DrawerLanguage& language : drawer_languages())
            longest = std::max(longest, width_at(drawer_search_text("placeholder", language.code), size));
        return longest;
    };
    const auto set_size = [&](int size) {
        if (field->get_theme_font_size("font_size") != size) field->add_theme_font_size_override("font_size", size);
        rows_needed(inner);
        row->sort_now();  // at the width the column just gave it
        return field->get_text_rect().size.x;
    };
    const int readable = std::max(_smallest_text_font, kSmallestPlaceholderFont);
    const int fitted = std::max(readable, field->get_theme_font_size("font_size"));
    row->set_vertical(false);
    int smallest = readable;
    if (longest_at(readable) > set_size(readable)) {
        smallest = kSmallestControlFont;
        if (longest_at(smallest) > set_size(smallest)) {
            row->set_vertical(true);
            smallest = readable;
        }
    }
    const std::string placeholder = field->get_placeholder();
    int size = fitted;
    while (size > smallest && width_at(placeholder, size) > set_size(size)) --size;
    set_size(size);
    fit.search_font = size;
    fit.search_stacked = row->is_vertical();
}

void DictionaryVisualPanel::apply_search_fit(const DrawerFit& fit) {
    if (_search_row_aaa) _search_row_aaa->set_vertical(fit.search_stacked);
    if (eng::LineEdit* field = _search_input_aaa.get(); field != nullptr && fit.search_font > 0 &&
                                                        field->get_theme_font_size("font_size") != fit.search_font) {
        field->add_theme_font_size_override("font_size", fit.search_font);
    }
}

void DictionaryVisualPanel::remember_fit(std::string key, const DrawerFit& fit) {
    if (_fits.size() >= kFitsKept) _fits.clear();
    _fits.insert_or_assign(std::move(key), fit);
}

void DictionaryVisualPanel::fit_fonts_to_panel(eng::Vector2 inner, int smallest_text_font, int smallest_entry_font) {
    smallest_entry_font = std::max(smallest_entry_font, smallest_text_font);
    if (smallest_text_font != _smallest_text_font || smallest_entry_font != _smallest_entry_font) {
        _smallest_text_font = smallest_text_font;
        _smallest_entry_font = smallest_entry_font;
        _fit_stale = true;
    }
    if (_box == nullptr || (std::abs(inner.x - _fitted_size.x) < 0.5 && std::abs(inner.y - _fitted_size.y) < 0.5 &&
                            !_fit_stale)) {
        return;
    }
    _fitted_size = inner;
    _fit_stale = false;
    std::string key = fit_key(inner);
    if (const auto kept = _fits.find(key); kept != _fits.end()) {
        // Lowered controls stay lowered rather than grow and shrink again.
        if (kept->second.lowered) {
            lower_touch_controls();
        } else {
            restore_lowered_controls();
        }
        apply_font_factor(kept->second.factor);
        apply_search_fit(kept->second);
        return;
    }
    restore_lowered_controls();
    if (_rehearsing) {  // measured over the next frames (drawer_rehearsal.cpp)
        _rehearsal_fit.emplace(std::move(key), inner);
        return;
    }
    remember_fit(std::move(key), *measure_fit(inner, 0).result());
}

}  // namespace game::wordhelp
