/*
 * Edits one line of UTF-8 text, with the caret and the selection counted in characters, not bytes.
 * Input events become caret moves or edits; the edits run through replace_selection or
 * delete_text, which change the text, collapse the selection and end in changed_by_player, where
 * text_changed is emitted. set_text and set_max_length change the same state without that signal.
 * refresh then scrolls the caret into view and redraws both the control, which paints the frame
 * and the clear button, and an inner child, which paints the text. Hit testing, scrolling and
 * drawing all measure the string from shown_text, so they agree on positions.
 */
#include "engine/ui/line_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/draw_body.h"

namespace eng {

namespace {

constexpr const char* kClearGlyph = "\u2715";

std::string repeat(std::string_view unit, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

// A key held with ctrl, meta or alt is not text, nor are control codes: "a" (0x61) passes, a tab
// (0x09) does not.
bool is_typed_character(const InputEventKey& key) {
    if (key.modifiers.ctrl || key.modifiers.meta || (key.modifiers.alt && !key.modifiers.ctrl)) return false;
    return key.unicode >= 0x20 && key.unicode != 0x7F;
}

}  // namespace

LineEdit::LineEdit() {
    set_focus_mode(FOCUS_ALL);
    set_default_cursor_shape(CURSOR_IBEAM);
    auto* body = new DrawBody();
    body->set_name("_text");
    body->set_painter([this](CanvasItem& item) { draw_text(item); });
    add_child(body);
    // The child is kept by id and looked up at each use; if the lookup yields nothing, the null
    // check skips it.
    body_ = body->get_instance_id();
}

void LineEdit::bind_members(ClassInfo& c) {
    c.signal("text_changed", {"new_text"});
    c.signal("text_submitted", {"new_text"});
    c.signal("text_change_rejected", {"rejected_substring"});
    c.property("text", [](const LineEdit& e) { return e.get_text(); }, &LineEdit::set_text);
    c.property("placeholder_text", [](const LineEdit& e) { return e.get_placeholder(); }, &LineEdit::set_placeholder);
    c.property("max_length", &LineEdit::get_max_length, &LineEdit::set_max_length);
    c.property("editable", &LineEdit::is_editable, &LineEdit::set_editable);
    c.property("secret", &LineEdit::is_secret, &LineEdit::set_secret);
    c.property("secret_character", [](const LineEdit& e) { return e.get_secret_character(); },
               &LineEdit::set_secret_character);
    c.property("clear_button_enabled", &LineEdit::is_clear_button_enabled, &LineEdit::set_clear_button_enabled);
    c.property("alignment", &LineEdit::get_horizontal_alignment, &LineEdit::set_horizontal_alignment);
    c.property("select_all_on_focus", &LineEdit::is_select_all_on_focus, &LineEdit::set_select_all_on_focus);
    c.property("virtual_keyboard_enabled", &LineEdit::is_virtual_keyboard_enabled,
               &LineEdit::set_virtual_keyboard_enabled);
    c.property("caret_column", &LineEdit::get_caret_column, &LineEdit::set_caret_column);
    c.method("clear", &LineEdit::clear);
    c.method("select_all", &LineEdit::select_all);
    c.method("deselect", &LineEdit::deselect);
    c.method("get_selected_text", &LineEdit::get_selected_text);
    c.method("insert_text_at_caret", [](LineEdit& e, const std::string& t) { e.insert_text_at_caret(t); }, {"text"});
}

// ---- state ----

int LineEdit::length() const { return int(utf8::length(text_)); }

void LineEdit::refresh() {
    // Comes first because draw_text starts from scroll_x_.
    keep_caret_visible();
    queue_redraw();
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->queue_redraw();
}

void LineEdit::set_text(std::string text) {
    text = utf8::sanitized(text);
    // Cut before comparing: with a limit of 3 and "abc" present, setting "abcd" changes nothing.
    if (max_length_ > 0 && int(utf8::length(text)) > max_length_) text = substr(text, 0, max_length_);
    if (text == text_) return;
    text_ = std::move(text);
    // The caret must be in range before deselect, which collapses the selection onto it.
    caret_ = std::min(caret_, length());
    deselect();
    update_minimum_size();
    refresh();
}

void LineEdit::set_placeholder(std::string text) {
    placeholder_ = std::move(text);
    refresh();
}

void LineEdit::set_max_length(int length) {
    // A negative limit becomes 0, which means no limit.
    max_length_ = std::max(0, length);
    if (max_length_ > 0 && this->length() > max_length_) {
        text_ = substr(text_, 0, max_length_);
        caret_ = std::min(caret_, max_length_);
        deselect();
        refresh();
    }
}

void LineEdit::set_editable(bool editable) {
    editable_ = editable;
    refresh();
}

void LineEdit::set_secret(bool secret) {
    secret_ = secret;
    refresh();
}

void LineEdit::set_secret_character(std::string c) {
    // Only the first character is kept, so the mask has as many characters as the text and columns
    // match; an empty string brings back the bullet.
    secret_char_ = c.empty() ? std::string("\u2022") : substr(c, 0, 1);
    refresh();
}

void LineEdit::set_clear_button_enabled(bool on) {
    clear_button_ = on;
    update_minimum_size();
    refresh();
}

void LineEdit::set_horizontal_alignment(HorizontalAlignment a) {
    align_ = a;
    refresh();
}

void LineEdit::set_caret_column(int column) {
    caret_ = std::clamp(column, 0, length());
    refresh();
}

// A negative or too large end means the end of the text, and the ends may come in either order:
// select(4, 1) on five characters selects 1 to 4. The caret stays where it is, while the anchor
// goes to the lower end, from which a later extending move grows.
void LineEdit::select(int from, int to) {
    const int n = length();
    if (to < 0 || to > n) to = n;
    from = std::clamp(from, 0, n);
    sel_from_ = std::min(from, to);
    sel_to_ = std::max(from, to);
    sel_anchor_ = sel_from_;
    refresh();
}

// Collapses the range onto the caret, so callers that move the caret do so first. The scroll
// offset is not updated here; that is left to refresh.
void LineEdit::deselect() {
    sel_from_ = sel_to_ = caret_;
    sel_anchor_ = caret_;
    queue_redraw();
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->queue_redraw();
}

std::string LineEdit::get_selected_text() const { return substr(text_, sel_from_, sel_to_ - sel_from_); }

void LineEdit::changed_by_player() {
    update_minimum_size();
    refresh();
    // Emitted last, when size and view already match the new text, because a receiver may change
    // or free this input.
    emit_signal("text_changed", text_);
}

void LineEdit::replace_selection(std::string_view with) {
    std::string insert = utf8::sanitized(with);
    // Line breaks have no place in one line.
    insert = replace(replace(insert, "\r", ""), "\n", " ");
    const int selected = sel_to_ - sel_from_;
    if (max_length_ > 0) {
        // Selected characters count as room because they are about to go. With a limit of 5, five
        // characters present and two selected, room is 5 - (5 - 2) = 2: inserting "xyz" keeps "xy"
        // and rejects "z".
        const int room = std::max(0, max_length_ - (length() - selected));
        const int wanted = int(utf8::length(insert));
        if (wanted > room) {
            const std::string rejected = substr(insert, room);
            insert = substr(insert, 0, room);
            emit_signal("text_change_rejected", rejected);
        }
    }
    // Without this, a no-op would emit text_changed. An empty insert with a selection continues
    // and deletes it, which is how Backspace and Delete remove a selection.
    if (insert.empty() && selected == 0) return;
    const int at = selected ? sel_from_ : caret_;
    text_ = substr(text_, 0, at) + insert + substr(text_, at + selected);
    caret_ = at + int(utf8::length(insert));
    deselect();
    changed_by_player();
}

void LineEdit::insert_text_at_caret(std::string_view text) {
    if (!has_selection()) sel_from_ = sel_to_ = caret_;
    replace_selection(text);
}

// Removes the characters from the first position up to, but not including, the second. A reversed
// range is clamped to an empty one, so delete_text(4, 2) does nothing. editable_ is not consulted
// here; _gui_input checks it before calling.
void LineEdit::delete_text(int from, int to) {
    from = std::clamp(from, 0, length());
    to = std::clamp(to, from, length());
    if (from == to) return;
    text_ = substr(text_, 0, from) + substr(text_, to);
    caret_ = from;
    deselect();
    changed_by_player();
}

void LineEdit::clear() {
    if (text_.empty()) return;
    delete_text(0, length());
}

void LineEdit::move_caret(int column, bool extend) {
    column = std::clamp(column, 0, length());
    if (extend) {
        // The anchor is set when a selection starts and then stays, so the range can flip sides:
        // from 3, moving to 5 selects 3 to 5, and moving on to 1 selects 1 to 3.
        if (!has_selection()) sel_anchor_ = caret_;
        caret_ = column;
        sel_from_ = std::min(sel_anchor_, caret_);
        sel_to_ = std::max(sel_anchor_, caret_);
        refresh();
    } else {
        caret_ = column;
        deselect();
        refresh();
    }
}

// ---- geometry ----

text::TextOptions LineEdit::text_options() const {
    text::TextOptions o;
    o.font_size = theme_font_size();
    return o;
}

std::string LineEdit::shown_text() const {
    const std::string base = secret_ ? repeat(secret_char_, length()) : text_;
    if (ime_.empty()) return base;
    // A secret field masks the composition still being typed as well.
    const std::string composing = secret_ ? repeat(secret_char_, int(utf8::length(ime_))) : ime_;
    // The composition sits at the caret without being part of text_. With "abcd", the caret at 2
    // and "xy" being composed, this gives "abxycd", so the caret is drawn at column 2 + 2 = 4.
    return substr(base, 0, caret_) + composing + substr(base, caret_);
}

Rect2 LineEdit::content_rect() const {
    Rect2 r = style_content_rect(editable_ ? "normal" : "read_only");
    if (clear_button_) r.size.x = std::max(0.0, r.size.x - clear_button_rect().size.x);
    return r;
}

// Works from the control's size and the style margin, not from content_rect, which calls this
// method and would recurse. The rect spans the full height, so a press above or below the glyph
// counts too.
Rect2 LineEdit::clear_button_rect() const {
    const double w = std::ceil(text::measure(kClearGlyph, theme_font_size()).x) + 8;
    double right = get_size().x;
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) right -= style->get_margin(SIDE_RIGHT);
    return {right - w, 0, w, get_size().y};
}

double LineEdit::caret_x(int column) const {
    return text::layout(shown_text(), text_options())->caret_position(column).x;
}

int LineEdit::column_at(double x) const {
    auto layout = text::layout(shown_text(), text_options());
    // The layout may hold composed text as well, so its index can pass the end of text_; the clamp
    // keeps it a valid caret column. Half the height picks a point inside the line.
    return std::clamp(layout->char_index_at({x, layout->get_size().y / 2}), 0, length());
}

// Scrolls just far enough to show the caret, and not at all when the text fits. With a width of
// 100, a text width of 250 and the caret at 180, the offset goes from 0 to 180 - 100 + 2 = 82. The
// final clamp, here to at most 152, removes empty space at the right after text was deleted.
void LineEdit::keep_caret_visible() {
    const double width = content_rect().size.x;
    const double text_width = text::layout(shown_text(), text_options())->get_natural_width();
    if (text_width <= width) {
        scroll_x_ = 0.0;
        return;
    }
    const double x = caret_x(caret_ + int(utf8::length(ime_)));
    if (x - scroll_x_ < 0) scroll_x_ = x;
    if (x - scroll_x_ > width - 2) scroll_x_ = x - width + 2;
    scroll_x_ = std::clamp(scroll_x_, 0.0, std::max(0.0, text_width - width + 2));
}

Vector2 LineEdit::_get_minimum_size() const {
    Vector2 size;
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) size = style->get_minimum_size();
    const int font_size = theme_font_size();
    // The width comes from a theme constant and the letter M, not from the text, so typing does
    // not widen the field.
    size.x += get_theme_constant("minimum_character_width") * text::measure("M", font_size).x;
    size.y += std::ceil(text::line_height(font_size));
    if (clear_button_) size.x += clear_button_rect().size.x;
    return size;
}

void LineEdit::size_changed_notify() {
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->set_rect(content_rect());
    refresh();
}

void LineEdit::theme_changed() {
    Control::theme_changed();
    // New margins or a new font size move the content rect without a resize, so the child has to
    // be placed again.
    size_changed_notify();
}

// ---- focus ----

void LineEdit::_focus_entered() {
    if (select_all_on_focus_) select_all();
    refresh();
}

void LineEdit::_focus_exited() {
    // A composition left unfinished is dropped, not inserted.
    ime_.clear();
    deselect();
    refresh();
}

// ---- input ----

void LineEdit::_gui_input(InputEvent& event) {
    // Receivers of text_changed / text_submitted may free this input.
    const WeakRef<LineEdit> self(this);
    const Rect2 content = content_rect();
    // Matches the alignment in draw_text, so a click finds the column drawn under it. Text that
    // fills the width is scrolled instead of aligned.
    auto align_offset = [&] {
        const double text_width = text::layout(shown_text(), text_options())->get_natural_width();
        if (text_width >= content.size.x) return 0.0;
        if (align_ == HORIZONTAL_ALIGNMENT_CENTER) return std::floor((content.size.x - text_width) / 2);
        if (align_ == HORIZONTAL_ALIGNMENT_RIGHT) return content.size.x - text_width;
        return 0.0;
    };
    // From control to text coordinates: with left alignment, content starting at 10 and a scroll
    // of 30, a click at 25 is at 25 - 10 + 30 = 45 in the text.
    auto column_under = [&](Vector2 p) { return column_at(p.x - content.position.x + scroll_x_ - align_offset()); };
    auto on_clear_button = [&](Vector2 p) { return clear_button_ && !text_.empty() && clear_button_rect().has_point(p); };

    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->button_index != MouseButton::Left) return;
        if (mb->pressed) {
            if (on_clear_button(mb->position)) {
                clear_pressed_ = true;
            } else {
                move_caret(column_under(mb->position), mb->modifiers.shift);
                selecting_ = true;
                if (mb->double_click) select_all();
            }
        } else {
            accept_event();
            // The press only arms the button; clearing also needs the release to be over it, so
            // sliding off cancels. The flags are reset before clear, whose signal may free this
            // input.
            const bool clearing = clear_pressed_ && on_clear_button(mb->position) && editable_;
            clear_pressed_ = false;
            selecting_ = false;
            if (clearing) clear();
            return;
        }
        accept_event();
        return;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        // selecting_ is set only by a press on the text, so a drag that began on the clear button
        // selects nothing.
        if (selecting_ && (mm->button_mask & mouse_button_mask_bit(MouseButton::Left))) move_caret(column_under(mm->position), true);
        return;
    }
    if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        if (touch->pressed) {
            clear_pressed_ = on_clear_button(touch->position);
            // Unlike a mouse press, a touch does not set selecting_, so it only places the caret.
            if (!clear_pressed_) move_caret(column_under(touch->position), false);
        } else {
            accept_event();
            const bool clearing = clear_pressed_ && on_clear_button(touch->position) && editable_;
            clear_pressed_ = false;
            if (clearing) clear();
            return;
        }
        accept_event();
        return;
    }
    if (auto* ime = dynamic_cast<InputEventTextInput*>(&event)) {
        if (!editable_) return;
        accept_event();
        // Stored before the commit is inserted, so the refresh during insertion already lays out
        // the new composition, or none if it has ended.
        ime_ = ime->preedit;
        if (!ime->commit.empty())
            insert_text_at_caret(ime->commit);
        else
            refresh();
        return;
    }
    auto* key = dynamic_cast<InputEventKey*>(&event);
    if (!key || !key->pressed) return;
    const bool shift = key->modifiers.shift;
    bool handled = true;
    switch (key->keycode) {
        // With a selection and no Shift, the arrows jump to its edge instead of stepping: for 2 to
        // 5, Left goes to 2 and Right to 5. move_caret clamps steps past either end.
        case Key::Left: move_caret(has_selection() && !shift ? sel_from_ : caret_ - 1, shift); break;
        case Key::Right: move_caret(has_selection() && !shift ? sel_to_ : caret_ + 1, shift); break;
        case Key::Home: move_caret(0, shift); break;
        case Key::End: move_caret(length(), shift); break;
        case Key::Backspace:
            // Leaves handled true, so a read-only field still accepts the key.
            if (!editable_) break;
            if (has_selection())
                replace_selection("");
            else if (caret_ > 0)
                delete_text(caret_ - 1, caret_);
            break;
        case Key::Delete:
            if (!editable_) break;
            if (has_selection())
                replace_selection("");
            else if (caret_ < length())
                delete_text(caret_, caret_ + 1);
            break;
        case Key::Enter:
        case Key::KpEnter: emit_signal("text_submitted", text_); break;
        default:
            if (key->keycode == Key::A && (key->modifiers.ctrl || key->modifiers.meta)) {
                select_all();
            } else if (is_typed_character(*key)) {
                if (editable_) {
                    std::string typed;
                    utf8::append(typed, key->unicode);
                    insert_text_at_caret(typed);
                }
            } else {
                // Keys without a use here are not accepted.
                handled = false;
            }
    }
    // The handlers above may have emitted signals, so self is tested before this object is touched
    // again.
    if (handled && self) accept_event();
}

// ---- drawing ----

void LineEdit::draw_builtin() {
    draw_frame(get_theme_stylebox(editable_ ? "normal" : "read_only"));
    if (clear_button_ && !text_.empty()) {
        const Rect2 button = clear_button_rect();
        auto layout = text::layout(kClearGlyph, text_options());
        text::TextPaint paint;
        paint.color = get_theme_color(clear_pressed_ ? "clear_button_color_pressed" : "clear_button_color");
        draw_text_layout({button.position.x + std::floor((button.size.x - layout->get_size().x) / 2),
                          std::floor((button.size.y - layout->get_size().y) / 2)},
                         layout, paint);
    }
}

// Paints in the child's coordinates, where 0 is the left edge of the content rect.
void LineEdit::draw_text(CanvasItem& body) {
    const Rect2 content = content_rect();
    const bool show_placeholder = text_.empty() && ime_.empty();
    const std::string shown = show_placeholder ? placeholder_ : shown_text();
    text::TextPaint paint = theme_text_paint();
    if (show_placeholder)
        paint.color = get_theme_color("font_placeholder_color");
    else if (!editable_)
        paint.color = get_theme_color("font_uneditable_color");
    auto layout = text::layout(shown, text_options());
    const double text_width = layout->get_natural_width();
    double x = -scroll_x_;
    // Text that fits is aligned: 80 wide in 200 starts at 60 when centred and at 120 when
    // right-aligned.
    if (text_width < content.size.x) {
        if (align_ == HORIZONTAL_ALIGNMENT_CENTER) x = std::floor((content.size.x - text_width) / 2);
        if (align_ == HORIZONTAL_ALIGNMENT_RIGHT) x = content.size.x - text_width;
    }
    const double y = std::floor((content.size.y - layout->get_size().y) / 2);
    // Drawn before the text so that the glyphs stay on top.
    if (!show_placeholder && has_selection() && has_focus()) {
        // In right-to-left text the later column can have the smaller x, hence the minimum and the
        // absolute width below.
        const double x0 = caret_x(sel_from_), x1 = caret_x(sel_to_);
        body.draw_rect({x + std::min(x0, x1), y, std::abs(x1 - x0), layout->get_size().y},
                       get_theme_color("selection_color"));
    }
    if (!shown.empty()) body.draw_text_layout({x, y}, layout, paint);
    if (!ime_.empty()) {
        // Underline the composition still being typed.
        const double a = caret_x(caret_), b = caret_x(caret_ + int(utf8::length(ime_)));
        body.draw_line({x + a, y + layout->get_size().y - 1}, {x + b, y + layout->get_size().y - 1}, paint.color, 1.0);
    }
    if (has_focus() && editable_) {
        // With the placeholder showing, the caret belongs at its start, since text_ has no columns
        // to measure.
        const double cx = show_placeholder ? 0.0 : caret_x(caret_ + int(utf8::length(ime_)));
        const double h = std::ceil(text::line_height(theme_font_size()));
        // At least 1 wide, so a theme value of 0 still shows a caret.
        body.draw_rect({x + cx, std::floor((content.size.y - h) / 2), double(std::max(1, get_theme_constant("caret_width"))), h},
                       get_theme_color("caret_color"));
    }
}

}  // namespace eng
