/*
 * A multi-line plain text editor that keeps its content as one UTF-8 string and its caret as an
 * index in code points. Typing, deleting and input method commits pass through edit, which changes
 * text and caret together, refreshes, then signals. refresh scrolls the caret into view and queues
 * redraws. The text is painted by a child placed over the content rect, while this control draws
 * the frame. Caret movement, hit testing and drawing share text_layout, which also contains the
 * uncommitted input method text.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/draw_body.h"

namespace eng {

TextEdit::TextEdit() {
    set_focus_mode(FOCUS_ALL);
    set_default_cursor_shape(CURSOR_IBEAM);
    auto* body = new DrawBody();
    body->set_name("_text");
    // The painter runs for the child, so draw_text works in coordinates that start at the content
    // rect's corner, not at this control's.
    body->set_painter([this](CanvasItem& item) { draw_text(item); });
    add_child(body);
    body_ = body->get_instance_id();
}

void TextEdit::bind_members(ClassInfo& c) {
    c.signal("text_changed");
    c.signal("caret_changed");
    c.property("text", [](const TextEdit& e) { return e.get_text(); }, &TextEdit::set_text);
    c.property("placeholder_text", [](const TextEdit& e) { return e.get_placeholder(); }, &TextEdit::set_placeholder);
    c.property("editable", &TextEdit::is_editable, &TextEdit::set_editable);
    c.property("wrap_mode", &TextEdit::get_line_wrapping_mode, &TextEdit::set_line_wrapping_mode);
    c.method("get_line_count", &TextEdit::get_line_count);
    c.method("get_line", &TextEdit::get_line, {"line"});
    c.method("get_caret_line", &TextEdit::get_caret_line);
    c.method("get_caret_column", &TextEdit::get_caret_column);
    c.method("insert_text_at_caret", [](TextEdit& e, const std::string& t) { e.insert_text_at_caret(t); }, {"text"});
    c.method("clear", &TextEdit::clear);
}

// Code points, the unit of caret_, not the byte size of text_.
int TextEdit::length() const { return int(utf8::length(text_)); }

void TextEdit::refresh() {
    keep_caret_visible();
    queue_redraw();
    // The text belongs to a separate canvas item, so redrawing this control alone would leave it
    // stale.
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->queue_redraw();
}

void TextEdit::set_text(std::string text) {
    text = replace(utf8::sanitized(text), "\r\n", "\n");
    if (text == text_) return;
    text_ = std::move(text);
    // The caret must lie within the new text before refresh asks the layout for its position.
    // Unlike edit, this path emits no signal.
    caret_ = std::min(caret_, length());
    refresh();
}

void TextEdit::set_placeholder(std::string text) {
    placeholder_ = std::move(text);
    refresh();
}

void TextEdit::set_editable(bool editable) {
    editable_ = editable;
    refresh();
}

void TextEdit::set_line_wrapping_mode(LineWrappingMode mode) {
    wrap_ = mode;
    refresh();
}

int TextEdit::get_line_count() const { return int(split(text_, "\n").size()); }

std::string TextEdit::get_line(int line) const {
    const PackedStringArray lines = split(text_, "\n");
    return line >= 0 && line < int(lines.size()) ? lines[std::size_t(line)] : "";
}

int TextEdit::get_caret_line() const {
    const std::string before = substr(text_, 0, caret_);
    return int(std::count(before.begin(), before.end(), '\n'));
}

int TextEdit::get_caret_column() const {
    const std::string before = substr(text_, 0, caret_);
    // A byte search is enough, as no multi-byte UTF-8 sequence contains the byte of '\n'; the
    // remainder is then counted in code points.
    const std::size_t nl = before.rfind('\n');
    return int(utf8::length(nl == std::string::npos ? before : before.substr(nl + 1)));
}

void TextEdit::set_caret_index(int index) { move_caret(index); }

void TextEdit::move_caret(int index) {
    index = std::clamp(index, 0, length());
    // Clamping comes first, so Left at the start or Right at the end stops here without a signal.
    if (index == caret_) return;
    caret_ = index;
    refresh();
    emit_signal("caret_changed");
}

void TextEdit::edit(int from, int to, std::string_view insert) {
    from = std::clamp(from, 0, length());
    // Bounded below by the clamped from, so a reversed range becomes an insertion and Delete at
    // the end of the text becomes an empty edit that returns below.
    to = std::clamp(to, from, length());
    const std::string clean = replace(utf8::sanitized(insert), "\r", "");
    if (from == to && clean.empty()) return;
    // For "hello", replacing 1..3 with "X" joins "h", "X" and "lo" into "hXlo" and puts the caret
    // at 2.
    text_ = substr(text_, 0, from) + clean + substr(text_, to);
    caret_ = from + int(utf8::length(clean));
    refresh();
    // Comes last because a receiver may free this object; no member may be touched after it.
    emit_signal("text_changed");
}

void TextEdit::insert_text_at_caret(std::string_view text) { edit(caret_, caret_, text); }

void TextEdit::clear() { edit(0, length(), ""); }

Rect2 TextEdit::content_rect() const { return style_content_rect(editable_ ? "normal" : "read_only"); }

std::shared_ptr<const text::TextLayout> TextEdit::text_layout() const {
    text::TextOptions o;
    o.font_size = theme_font_size();
    o.line_spacing = get_theme_constant("line_spacing");
    if (wrap_ == LINE_WRAPPING_BOUNDARY) {
        o.width = content_rect().size.x;
        o.wrap = text::Wrap::WordSmart;
    }
    // The preedit text is spliced in at the caret without entering text_, so while it is present,
    // layout indices after the caret are larger than those of text_ by its length.
    const std::string shown = ime_.empty() ? text_ : substr(text_, 0, caret_) + ime_ + substr(text_, caret_);
    return text::layout(shown, o);
}

void TextEdit::keep_caret_visible() {
    const Rect2 content = content_rect();
    auto layout = text_layout();
    const double line = text::line_height(theme_font_size());
    // Follows the end of the preedit text, where the caret is drawn.
    const double top = layout->caret_position(caret_ + int(utf8::length(ime_))).y;
    if (top < scroll_y_) scroll_y_ = top;
    // With a content height of 100, a line height of 20 and a caret top of 130, the view moves to
    // 150 - 100 = 50. The clamp below also pulls the view back after the text has shrunk.
    if (top + line > scroll_y_ + content.size.y) scroll_y_ = top + line - content.size.y;
    scroll_y_ = std::clamp(scroll_y_, 0.0, std::max(0.0, layout->get_size().y - content.size.y));
}

void TextEdit::move_vertically(int lines) {
    auto layout = text_layout();
    const Vector2 at = layout->caret_position(caret_);
    const double line = text::line_height(theme_font_size()) + get_theme_constant("line_spacing");
    // Aims at the middle of the target row, so rounding at row edges cannot pick a neighbour. With
    // rows of 20 and the caret row at 40, down probes y = 70 and up probes y = 30. Rows are those
    // of the layout, so wrapped ones count.
    move_caret(layout->char_index_at({at.x, at.y + line * (lines + 0.5)}));
}

Vector2 TextEdit::_get_minimum_size() const {
    Vector2 size;
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) size = style->get_minimum_size();
    size.y += std::ceil(text::line_height(theme_font_size()));
    return size;
}

void TextEdit::size_changed_notify() {
    // Also reached from theme_changed, since a new theme can change the margins and so the content
    // rect.
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->set_rect(content_rect());
    refresh();
}

void TextEdit::theme_changed() {
    Control::theme_changed();
    size_changed_notify();
}

void TextEdit::_focus_exited() {
    // Leaving the field discards uncommitted input instead of inserting it.
    ime_.clear();
    refresh();
}

void TextEdit::_gui_input(InputEvent& event) {
    const WeakRef<TextEdit> self(this);  // receivers of text_changed may free it
    const Rect2 content = content_rect();
    auto index_under = [&](Vector2 p) {
        // Goes from control to layout coordinates: with the content at y = 8 and a scroll of 40, a
        // press at y = 20 probes y = 52.
        return text_layout()->char_index_at(p - content.position + Vector2{0, scroll_y_});
    };
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (!mb->pressed) return;
        const double line = text::line_height(theme_font_size());
        if (mb->button_index == MouseButton::WheelUp || mb->button_index == MouseButton::WheelDown) {
            const double max = std::max(0.0, text_layout()->get_size().y - content.size.y);
            const double before = scroll_y_;
            scroll_y_ = std::clamp(scroll_y_ + (mb->button_index == MouseButton::WheelUp ? -3 : 3) * line * mb->factor, 0.0, max);
            if (scroll_y_ != before) {
                // Not refresh, which would scroll straight back to the caret. At either end
                // nothing moves and the event stays unaccepted, so a surrounding scroller can use
                // it.
                if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->queue_redraw();
                accept_event();
            }
            return;
        }
        if (mb->button_index == MouseButton::Left) {
            accept_event();
            move_caret(index_under(mb->position));
        }
        return;
    }
    if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        accept_event();
        if (touch->pressed) move_caret(index_under(touch->position));
        return;
    }
    if (auto* ime = dynamic_cast<InputEventTextInput*>(&event)) {
        if (!editable_) return;
        accept_event();
        // Replaced before the commit goes in, so the refresh inside edit lays out the new preedit.
        // An empty commit needs its own refresh, because edit returns early on empty input.
        ime_ = ime->preedit;
        if (!ime->commit.empty())
            insert_text_at_caret(ime->commit);
        else
            refresh();
        return;
    }
    auto* key = dynamic_cast<InputEventKey*>(&event);
    if (!key || !key->pressed) return;
    bool handled = true;
    switch (key->keycode) {
        case Key::Left: move_caret(caret_ - 1); break;
        case Key::Right: move_caret(caret_ + 1); break;
        case Key::Up: move_vertically(-1); break;
        case Key::Down: move_vertically(1); break;
        // Home and End work on lines between breaks, not wrapped rows: in "ab\ncd" with the caret
        // at 4, Home goes to 4 - 1 = 3 and End to 3 + 2 = 5.
        case Key::Home: move_caret(caret_ - get_caret_column()); break;
        case Key::End: {
            const int line_length = int(utf8::length(get_line(get_caret_line())));
            move_caret(caret_ - get_caret_column() + line_length);
            break;
        }
        case Key::Backspace:
            if (editable_ && caret_ > 0) edit(caret_ - 1, caret_, "");
            break;
        case Key::Delete:
            if (editable_) edit(caret_, caret_ + 1, "");
            break;
        case Key::Enter:
        case Key::KpEnter:
            if (editable_) insert_text_at_caret("\n");
            break;
        default:
            // Ctrl and meta combinations and control codes stay unhandled for others to use. A
            // printable key counts as handled even in read-only mode, though it inserts nothing.
            if (!key->modifiers.ctrl && !key->modifiers.meta && key->unicode >= 0x20 && key->unicode != 0x7F) {
                if (editable_) {
                    std::string typed;
                    utf8::append(typed, key->unicode);
                    insert_text_at_caret(typed);
                }
            } else {
                handled = false;
            }
    }
    if (handled && self) accept_event();
}

void TextEdit::draw_builtin() { draw_frame(get_theme_stylebox(editable_ ? "normal" : "read_only")); }

void TextEdit::draw_text(CanvasItem& body) {
    const bool show_placeholder = text_.empty() && ime_.empty();
    text::TextPaint paint = theme_text_paint();
    std::shared_ptr<const text::TextLayout> layout;
    if (show_placeholder) {
        paint.color = get_theme_color("font_placeholder_color");
        text::TextOptions o;
        o.font_size = theme_font_size();
        // No width is set, so the placeholder does not wrap, whatever the wrap mode.
        layout = text::layout(placeholder_, o);
    } else {
        if (!editable_) paint.color = get_theme_color("font_uneditable_color");
        layout = text_layout();
    }
    body.draw_text_layout({0, -scroll_y_}, layout, paint);
    if (has_focus() && editable_) {
        // The placeholder's layout is no guide to the caret, which belongs at the origin of the
        // empty text.
        const Vector2 at = show_placeholder ? Vector2{} : layout->caret_position(caret_ + int(utf8::length(ime_)));
        const double h = std::ceil(text::line_height(theme_font_size()));
        body.draw_rect({at.x, at.y - scroll_y_, double(std::max(1, get_theme_constant("caret_width"))), h},
                       get_theme_color("caret_color"));
    }
}

}  // namespace eng
