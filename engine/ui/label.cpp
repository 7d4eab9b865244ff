/*
 * Shows a text inside a style box, working out its layout from the label's properties and theme
 * when it is needed. The setters share one macro that reports the text change, updates the minimum
 * size and asks for a redraw. Drawing and line counting go through get_text_layout(), which joins
 * shown_text() and options_for() at the current content width. _get_minimum_size() measures the
 * uncut text instead, so trimming to the current size never feeds back into the size asked for.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/string_utils.h"
#include "engine/ui/text_trim.h"

namespace eng {

text::HAlign to_text_align(Control::HorizontalAlignment a) {
    switch (a) {
        case Control::HORIZONTAL_ALIGNMENT_CENTER: return text::HAlign::Center;
        case Control::HORIZONTAL_ALIGNMENT_RIGHT: return text::HAlign::Right;
        default: return text::HAlign::Left;
    }
}

text::Direction to_text_direction(Control::TextDirection d) {
    switch (d) {
        case Control::TEXT_DIRECTION_LTR: return text::Direction::LeftToRight;
        case Control::TEXT_DIRECTION_RTL: return text::Direction::RightToLeft;
        default: return text::Direction::Auto;
    }
}

text::Wrap to_text_wrap(AutowrapMode mode) {
    switch (mode) {
        case AutowrapMode::ARBITRARY: return text::Wrap::Anywhere;
        case AutowrapMode::WORD: return text::Wrap::Word;
        case AutowrapMode::WORD_SMART: return text::Wrap::WordSmart;
        // Listed without a default case, so compilers that check enum switches can point out a
        // mode added later.
        case AutowrapMode::OFF: break;
    }
    return text::Wrap::None;
}

// Ignoring the pointer keeps labels out of hit testing: presses go to what lies behind, and a
// label shows no tooltip of its own until its filter is changed.
Label::Label() { set_mouse_filter(MOUSE_FILTER_IGNORE); }

// Sets the member directly; the change notices sent by set_text() are not needed during
// construction.
Label::Label(std::string text) : Label() { text_ = std::move(text); }

void Label::bind_members(ClassInfo& c) {
    c.property("text", [](const Label& l) { return l.get_text(); }, &Label::set_text);
    c.property("horizontal_alignment", &Label::get_horizontal_alignment, &Label::set_horizontal_alignment);
    c.property("vertical_alignment", &Label::get_vertical_alignment, &Label::set_vertical_alignment);
    c.property("autowrap_mode", &Label::get_autowrap_mode, &Label::set_autowrap_mode);
    c.property("clip_text", &Label::is_clipping_text, &Label::set_clip_text);
    c.property("text_overrun_behavior", &Label::get_text_overrun_behavior, &Label::set_text_overrun_behavior);
    c.property("text_direction", &Label::get_text_direction, &Label::set_text_direction);
    c.property("language", [](const Label& l) { return l.get_language(); }, &Label::set_language);
    c.property("uppercase", &Label::is_uppercase, &Label::set_uppercase);
    c.method("get_line_count", &Label::get_line_count);
}

// An equal value returns early, so setting the same text every frame causes no new measuring or
// drawing. The member is stored before the three calls, which may read it.
#define ENG_LABEL_SETTER(name, member, type)  \
    void Label::name(type value) {            \
        if (member == value) return;          \
        member = std::move(value);            \
        note_text_change();                   \
        update_minimum_size();                \
        queue_redraw();                       \
    }
ENG_LABEL_SETTER(set_text, text_, std::string)
ENG_LABEL_SETTER(set_horizontal_alignment, h_align_, HorizontalAlignment)
ENG_LABEL_SETTER(set_vertical_alignment, v_align_, VerticalAlignment)
ENG_LABEL_SETTER(set_autowrap_mode, autowrap_, AutowrapMode)
ENG_LABEL_SETTER(set_clip_text, clip_text_, bool)
ENG_LABEL_SETTER(set_text_overrun_behavior, overrun_, OverrunBehavior)
ENG_LABEL_SETTER(set_text_direction, direction_, TextDirection)
ENG_LABEL_SETTER(set_language, language_, std::string)
ENG_LABEL_SETTER(set_uppercase, uppercase_, bool)
#undef ENG_LABEL_SETTER

Rect2 Label::content_rect() const { return style_content_rect("normal"); }

// Callers pass a width of 0 to measure the text without a limit.
text::TextOptions Label::options_for(double width) const {
    text::TextOptions o;
    o.font_size = theme_font_size();
    o.width = width;
    o.wrap = to_text_wrap(autowrap_);
    o.align = to_text_align(resolve_horizontal_alignment(h_align_));
    o.direction = to_text_direction(resolve_text_direction(direction_));
    o.language = language_;
    o.line_spacing = get_theme_constant("line_spacing");
    return o;
}

// The text as shown at a content width: upper-cased, and cut when clipping
// or trimming applies to a single line that is too long.
std::string Label::shown_text(double width) const {
    std::string text = uppercase_ ? to_upper(text_) : text_;
    // Wrapped text is never cut here, and a label without any content width yet keeps its whole
    // text.
    if (autowrap_ != AutowrapMode::OFF || width <= 0) return text;
    if (overrun_ == OverrunBehavior::NO_TRIMMING && !clip_text_) return text;
    const bool words = overrun_ == OverrunBehavior::TRIM_WORD || overrun_ == OverrunBehavior::TRIM_WORD_ELLIPSIS;
    const bool ellipsis =
        overrun_ == OverrunBehavior::TRIM_ELLIPSIS || overrun_ == OverrunBehavior::TRIM_WORD_ELLIPSIS;
    // clip_text with NO_TRIMMING also ends up here and is cut between characters without an
    // ellipsis. The text is measured at width 0, unlimited, and fitted to the real width.
    return text_trim::fit(text, options_for(0), width, words ? text_trim::Mode::Words : text_trim::Mode::Chars,
                          ellipsis);
}

// The same width goes to the cutting and to the layout, so the two agree on what fits.
std::shared_ptr<const text::TextLayout> Label::get_text_layout() const {
    const double width = content_rect().size.x;
    return text::layout(shown_text(width), options_for(width));
}

int Label::get_line_count() const { return get_text_layout()->get_line_count(); }

Vector2 Label::_get_minimum_size() const {
    Vector2 style_min;
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) style_min = style->get_minimum_size();
    const int font_size = theme_font_size();
    const double one_line = text::line_height(font_size);
    const std::string text = uppercase_ ? to_upper(text_) : text_;
    Vector2 content;
    if (autowrap_ != AutowrapMode::OFF) {
        // As wide as anything; as tall as the text wrapped at the current width.
        const double width = std::max(1.0, get_size().x - style_min.x);
        // With a box minimum of 8 and a label 108 wide, the text wraps at 100 and the width
        // reported is 9. The wrap width is kept at 1 or more, as 0 would mean no limit. Empty text
        // still takes one line.
        content = {1.0, text.empty() ? one_line : text::layout(text, options_for(width))->get_size().y};
    } else {
        const Vector2 natural = text.empty() ? Vector2{0, one_line} : text::layout(text, options_for(0))->get_size();
        // A label that may cut its text asks for no width, so a container can make it narrower
        // than the text. Otherwise a natural width of 57.3 is reported as 58, so that rounding
        // never makes the text too wide for its place.
        const bool cuts = clip_text_ || overrun_ != OverrunBehavior::NO_TRIMMING;
        content = {cuts ? 0.0 : std::ceil(natural.x), natural.y};
    }
    return {content.x + style_min.x, std::ceil(content.y) + style_min.y};
}

// An empty label with an empty box draws nothing: only a reader of its rect
// needs the height of its line.
bool Label::minimum_size_can_wait() const {
    return Control::minimum_size_can_wait() || (text_.empty() && get_child_count() == 0 && !draws_box());
}

// No style and a StyleBoxEmpty both count as no box. The test goes by type, so any other style
// counts as drawn, even a fully transparent one.
bool Label::draws_box() const {
    const Ref<StyleBox> style = get_theme_stylebox("normal");
    return style && !dynamic_cast<const StyleBoxEmpty*>(style.get());
}

// The height of wrapped text depends on the width, so a resize has to measure again or the label
// would keep the height of its old width. Without wrapping, the minimum does not depend on the
// size.
void Label::size_changed_notify() {
    if (autowrap_ != AutowrapMode::OFF) update_minimum_size();
}

void Label::draw_builtin() {
    if (text_.empty() && !draws_box()) return;  // nothing to draw, and its rect may wait
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) draw_style_box(style, {{0, 0}, get_size()});
    if (text_.empty()) return;
    const Rect2 box = content_rect();
    auto layout = get_text_layout();
    const double height = layout->get_size().y;
    double y = box.position.y;
    // The offset is rounded down to a whole number: a text 25 high in a box of 40 starts 7 down. A
    // text higher than the box gets a negative offset and sticks out at both ends when centred, at
    // the top when aligned to the bottom.
    if (v_align_ == VERTICAL_ALIGNMENT_CENTER)
        y += std::floor((box.size.y - height) / 2);
    else if (v_align_ == VERTICAL_ALIGNMENT_BOTTOM)
        y += box.size.y - height;
    draw_text_layout({box.position.x, y}, layout, theme_text_paint());
}

}  // namespace eng
