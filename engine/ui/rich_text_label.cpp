/*
 * Parses a source string into a document, lays it out as a stack of paragraphs, and draws and
 * hit-tests these through a scrolled body child. Text changes run through reparse() to changed(),
 * which drops the cached layout; layout() rebuilds it when next asked. Links, runs, blocks and
 * selection count code points, so they are turned into byte offsets before the string is cut.
 * Drawing subtracts the scroll value and hit-testing adds it. The body and the bar are held by
 * instance id and looked up at each use.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/draw_body.h"
#include "engine/ui/scroll_bar.h"

namespace eng {

// The result of laying the document out for one width. A block here is one paragraph between line
// breaks, not a block of the parsed document, and its y counts from the top of the text before
// scrolling.
struct RichTextLabel::Layout {
    struct Block {
        std::shared_ptr<const text::TextLayout> layout;
        double y = 0.0;
        int start = 0;  // first code point of the document shown by this block
        int length = 0;
    };
    // Negative until built, which matches no width layout() asks for.
    double width = -1.0;
    std::vector<Block> blocks;
    double height = 0.0;
    double natural_width = 0.0;
    int lines = 0;
};

namespace {

// Used twice: to start scrolling by touch, and to tell a click from a pointer that travelled.
constexpr double kTouchDragThreshold = 10.0;

// Inherit leaves the switch and takes the label's own alignment. Fill is laid out as left.
text::HAlign block_align(rich_text::Align align, Control::HorizontalAlignment fallback) {
    switch (align) {
        case rich_text::Align::Center: return text::HAlign::Center;
        case rich_text::Align::Right: return text::HAlign::Right;
        case rich_text::Align::Left:
        case rich_text::Align::Fill: return text::HAlign::Left;
        case rich_text::Align::Inherit: break;
    }
    return to_text_align(fallback);
}

}  // namespace

RichTextLabel::RichTextLabel() {
    set_mouse_filter(MOUSE_FILTER_STOP);
    auto* body = new DrawBody();
    body->set_name("_text");
    // The text is painted by a child, so the label can draw its frame itself and redraw the text
    // apart from it.
    body->set_painter([this](CanvasItem& item) { draw_body(item); });
    add_child(body);
    body_ = body->get_instance_id();
    auto* bar = new VScrollBar();
    bar->set_name("_v_scroll");
    bar->hide();
    add_child(bar);
    bar_ = bar->get_instance_id();
    // Scrolling needs a repaint but no new layout, since draw_body() reads the bar's value as it
    // paints.
    bar->connect("value_changed", Callable::from(this, [this](double) {
                     if (auto* text_body = dynamic_cast<Control*>(object_from_id(body_))) text_body->queue_redraw();
                 }));
}

RichTextLabel::RichTextLabel(std::string text) : RichTextLabel() { set_text(std::move(text)); }

void RichTextLabel::bind_members(ClassInfo& c) {
    c.signal("meta_clicked", {"meta"});
    c.signal("meta_hover_started", {"meta"});
    c.signal("meta_hover_ended", {"meta"});
    c.property("text", [](const RichTextLabel& r) { return r.get_text(); }, &RichTextLabel::set_text);
    c.property("bbcode_enabled", &RichTextLabel::is_bbcode_enabled, &RichTextLabel::set_bbcode_enabled);
    c.property("fit_content", &RichTextLabel::is_fit_content_enabled, &RichTextLabel::set_fit_content);
    c.property("scroll_active", &RichTextLabel::is_scroll_active, &RichTextLabel::set_scroll_active);
    c.property("scroll_following", &RichTextLabel::is_scroll_following, &RichTextLabel::set_scroll_follow);
    c.property("autowrap_mode", &RichTextLabel::get_autowrap_mode, &RichTextLabel::set_autowrap_mode);
    c.property("meta_underlined", &RichTextLabel::is_meta_underlined, &RichTextLabel::set_meta_underline);
    c.property("horizontal_alignment", &RichTextLabel::get_horizontal_alignment,
               &RichTextLabel::set_horizontal_alignment);
    c.property("text_direction", &RichTextLabel::get_text_direction, &RichTextLabel::set_text_direction);
    c.property("language", [](const RichTextLabel& r) { return r.get_language(); }, &RichTextLabel::set_language);
    c.property("selection_enabled", &RichTextLabel::is_selection_enabled, &RichTextLabel::set_selection_enabled);
    c.method("get_selected_text", &RichTextLabel::get_selected_text);
    c.method("get_selection_from", &RichTextLabel::get_selection_from);
    c.method("get_selection_to", &RichTextLabel::get_selection_to);
    c.method("select_all", &RichTextLabel::select_all);
    c.method("deselect", &RichTextLabel::deselect);
    c.method("append_text", [](RichTextLabel& r, const std::string& t) { r.append_text(t); }, {"bbcode"});
    c.method("add_text", [](RichTextLabel& r, const std::string& t) { r.add_text(t); }, {"text"});
    c.method("clear", &RichTextLabel::clear);
    c.method("get_parsed_text", [](const RichTextLabel& r) { return r.get_parsed_text(); });
    c.method("get_content_height", &RichTextLabel::get_content_height);
    c.method("get_content_width", &RichTextLabel::get_content_width);
    c.method("get_line_count", &RichTextLabel::get_line_count);
    c.method("get_v_scroll_bar", &RichTextLabel::get_v_scroll_bar);
    c.method("scroll_to_top", &RichTextLabel::scroll_to_top);
}

// ---- text ----

void RichTextLabel::reparse() {
    // Without markup the whole text becomes one run and one block, so the layout code meets the
    // same structure in both modes.
    if (bbcode_) {
        doc_ = rich_text::parse(text_);
    } else {
        doc_ = {};
        doc_.text = text_;
        // Counted in code points: "é" is 1 here although it takes two bytes in UTF-8.
        const int n = int(utf8::length(text_));
        rich_text::Run run;
        run.length = n;
        doc_.runs.push_back(run);
        doc_.blocks.push_back({0, n, rich_text::Align::Inherit});
    }
    // A hovered index the new document no longer has is dropped without a signal.
    if (hovered_link_ >= int(doc_.links.size())) hovered_link_ = -1;
    // A press or selection in the old text means nothing in the new one. Keeping the pressed index
    // could turn the release into a click on another link.
    pressed_link_ = -1;
    selecting_ = false;
    selection_anchor_ = selection_caret_ = -1;
    changed();
}

// The cached layout must go first, because both the minimum size and the scroll update may ask for
// it. The body needs its own redraw, as it paints the text.
void RichTextLabel::changed() {
    layout_.reset();
    update_minimum_size();
    update_scroll();
    queue_redraw();
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->queue_redraw();
}

// Setting the same text again keeps the selection and the layout.
void RichTextLabel::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    note_text_change();
    reparse();
}

void RichTextLabel::set_bbcode_enabled(bool on) {
    if (on == bbcode_) return;
    bbcode_ = on;
    reparse();
}

// The whole source is parsed again, so appended markup can continue what earlier text began. A
// selection is lost on the way.
void RichTextLabel::append_text(std::string_view markup) {
    if (markup.empty()) return;
    text_ += markup;
    note_text_change();
    reparse();
    // Runs after reparse(), which has given the bar its new maximum. By Range's rule of stopping
    // at max less page, a maximum of 500 with a page of 200 ends at 300.
    if (scroll_follow_)
        if (ScrollBar* bar = get_v_scroll_bar()) bar->set_value(bar->get_max());
}

// With markup on, the text is escaped first, so that tags in it are shown as written.
void RichTextLabel::add_text(std::string_view plain) { append_text(bbcode_ ? rich_text::escape(plain) : std::string(plain)); }

// These setters change how the document is laid out, not what it says, so they call changed()
// without parsing and the selection survives. An equal value costs no new layout.
#define ENG_RICH_SETTER(name, member, type) \
    void RichTextLabel::name(type value) {  \
        if (member == value) return;        \
        member = std::move(value);          \
        changed();                          \
    }
ENG_RICH_SETTER(set_fit_content, fit_content_, bool)
ENG_RICH_SETTER(set_scroll_active, scroll_active_, bool)
ENG_RICH_SETTER(set_autowrap_mode, autowrap_, AutowrapMode)
ENG_RICH_SETTER(set_meta_underline, meta_underline_, bool)
ENG_RICH_SETTER(set_horizontal_alignment, h_align_, HorizontalAlignment)
ENG_RICH_SETTER(set_text_direction, direction_, TextDirection)
ENG_RICH_SETTER(set_language, language_, std::string)
#undef ENG_RICH_SETTER

void RichTextLabel::theme_changed() {
    // Font sizes and spacing come from the theme, so the cached layout is stale before the base
    // class reacts.
    changed();
    Control::theme_changed();
}

// ---- selection ----

void RichTextLabel::set_selection_enabled(bool enabled) {
    selection_enabled_ = enabled;
    if (!enabled) deselect();
}

// The anchor is where the selection began and the caret is its moving end, so either may be
// larger: anchor 8 and caret 3 give 3 to 8. Equal ends, including the initial pair of -1, mean no
// selection.
int RichTextLabel::get_selection_from() const {
    return selection_anchor_ == selection_caret_ ? -1 : std::min(selection_anchor_, selection_caret_);
}

int RichTextLabel::get_selection_to() const {
    return selection_anchor_ == selection_caret_ ? -1 : std::max(selection_anchor_, selection_caret_);
}

// The end is exclusive, and both ends become byte offsets before the cut: in "aéb", code points 1
// to 2 are bytes 1 to 3.
std::string RichTextLabel::get_selected_text() const {
    const int from = get_selection_from();
    if (from < 0) return {};
    const std::size_t a = utf8::offset_of(doc_.text, std::size_t(from));
    const std::size_t b = utf8::offset_of(doc_.text, std::size_t(get_selection_to()));
    return doc_.text.substr(a, b - a);
}

void RichTextLabel::set_selection(int from, int to) {
    if (from == selection_anchor_ && to == selection_caret_) return;
    selection_anchor_ = from;
    selection_caret_ = to;
    if (auto* body = dynamic_cast<Control*>(object_from_id(body_))) body->queue_redraw();
}

// On an empty text both ends are 0, which again counts as no selection.
void RichTextLabel::select_all() {
    if (selection_enabled_) set_selection(0, int(utf8::length(doc_.text)));
}

void RichTextLabel::deselect() {
    selecting_ = false;
    set_selection(-1, -1);
}

// ---- layout ----

Rect2 RichTextLabel::content_rect() const { return style_content_rect("normal"); }

// Cuts the document's runs to one paragraph and counts them from its start: a run over 5 to 15 in
// a paragraph starting at 10 becomes a span at 0 of length 5. Runs that do not touch the paragraph
// are left out.
std::vector<text::TextSpan> RichTextLabel::paragraph_spans(int start, int length) const {
    std::vector<text::TextSpan> spans;
    for (const rich_text::Run& run : doc_.runs) {
        const int s = std::max(run.start, start), e = std::min(run.start + run.length, start + length);
        if (e <= s) continue;
        text::TextSpan span;
        span.start = s - start;
        span.length = e - s;
        if (run.bold) span.bold = true;
        if (run.italic) span.italic = true;
        span.color = run.color;
        span.underline = run.underline || (run.link >= 0 && meta_underline_);
        // A size given by the run wins over the theme's sizes for bold and italics. A plain run
        // without one sets none here.
        if (run.font_size)
            span.font_size = *run.font_size;
        else if (run.bold || run.italic)
            span.font_size = get_theme_font_size(run.bold && run.italic ? "bold_italics_font_size"
                                                 : run.bold               ? "bold_font_size"
                                                                          : "italics_font_size");
        spans.push_back(span);
    }
    return spans;
}

// Walks the parsed blocks and splits each at its line breaks, stacking one text layout per piece.
// Running sums give the height, the line count and the widest natural width.
RichTextLabel::Layout RichTextLabel::build_layout(double width) const {
    Layout out;
    out.width = width;
    const int normal = get_theme_font_size("normal_font_size");
    const int separation = get_theme_constant("line_separation");
    const std::string_view all(doc_.text);
    double y = 0.0;
    for (std::size_t b = 0; b < doc_.blocks.size(); ++b) {
        int start = doc_.blocks[b].start;
        int length = doc_.blocks[b].length;
        // Gives 0 past the end of the text, which compares unequal to a line break.
        auto char_at = [&](int index) {
            std::size_t pos = utf8::offset_of(all, std::size_t(index));
            return pos < all.size() ? utf8::next(all, pos) : char32_t(0);
        };
        // A block edge already breaks the line: drop the break written next to it.
        if (b > 0 && length > 0 && char_at(start) == U'\n') ++start, --length;
        // Likewise at the end, but only if another block follows: a break at the end of the last
        // block is kept and shows as an empty line.
        if (b + 1 < doc_.blocks.size() && length > 0 && char_at(start + length - 1) == U'\n') --length;
        // Empty blocks vanish, except when the document has just one. An empty label is thus still
        // laid out as one empty paragraph.
        if (length <= 0 && doc_.blocks.size() > 1) continue;

        text::TextOptions options;
        options.font_size = normal;
        options.width = width;
        // Width 0 stands for unlimited here: layout() passes it when wrapping is off.
        options.wrap = width > 0 ? to_text_wrap(autowrap_) : text::Wrap::None;
        options.align = block_align(doc_.blocks[b].align, resolve_horizontal_alignment(h_align_));
        options.direction = to_text_direction(resolve_text_direction(direction_));
        options.language = language_;
        options.line_spacing = separation;
        // Each line of the block is a paragraph of its own for the
        // bidirectional order: a Persian line below an English one takes
        // its own direction (from its first strong letter, or the label's
        // direction when set), as the Unicode rules give for paragraphs.
        int paragraph = start;
        const int end = start + length;
        std::size_t pos = utf8::offset_of(all, std::size_t(start));
        // Runs one past the last code point so that the final paragraph is closed too; the order
        // of the test keeps it from reading there. For "ab\ncd" the paragraphs are 0 to 2 and 3 to
        // 5, and the break at 2 belongs to neither.
        for (int c = start; c <= end; ++c) {
            if (c < end && utf8::next(all, pos) != U'\n') continue;
            // Added only before the second and later paragraphs of a block, not between blocks.
            if (paragraph > start) y += separation;  // as between the lines of one layout
            options.spans = paragraph_spans(paragraph, c - paragraph);
            // Only this paragraph's bytes are laid out, so the spans above and later caret lookups
            // count from its start.
            const std::size_t from = utf8::offset_of(all, std::size_t(paragraph));
            const std::size_t to = utf8::offset_of(all, std::size_t(c));
            Layout::Block& block = out.blocks.emplace_back();
            block.layout = text::layout(all.substr(from, to - from), options);
            block.y = y;
            block.start = paragraph;
            block.length = c - paragraph;
            y += block.layout->get_size().y;
            out.natural_width = std::max(out.natural_width, block.layout->get_natural_width());
            out.lines += block.layout->get_line_count();
            paragraph = c + 1;
        }
    }
    out.height = std::ceil(y);
    return out;
}

// Cached for one width. A visible bar takes its width off, so showing or hiding it leads to a new
// layout: content 300 wide with a bar of 12 is laid out at 288. The returned reference holds only
// until layout_ is replaced, so don't keep it across a change of size, text or bar.
const RichTextLabel::Layout& RichTextLabel::layout() const {
    double width = content_rect().size.x;
    if (ScrollBar* bar = get_v_scroll_bar(); bar && bar->is_visible()) width -= bar->get_combined_minimum_size().x;
    if (autowrap_ == AutowrapMode::OFF) width = 0;
    width = std::max(0.0, width);
    if (!layout_ || layout_->width != width) layout_ = std::make_shared<Layout>(build_layout(width));
    return *layout_;
}

double RichTextLabel::get_content_height() const { return layout().height; }
double RichTextLabel::get_content_width() const { return std::ceil(layout().natural_width); }
int RichTextLabel::get_line_count() const { return layout().lines; }

ScrollBar* RichTextLabel::get_v_scroll_bar() const { return dynamic_cast<ScrollBar*>(object_from_id(bar_)); }

// A label that grows to fit its content has nothing to scroll.
bool RichTextLabel::scrollable() const { return scroll_active_ && !fit_content_; }

// Decides whether the bar is needed, then sets the rects of bar and body. Each layout() call here
// measures for the bar's visibility at that moment, so the order of showing and measuring matters.
void RichTextLabel::update_scroll() {
    ScrollBar* bar = get_v_scroll_bar();
    auto* body = dynamic_cast<Control*>(object_from_id(body_));
    if (!bar || !body) return;
    const Rect2 content = content_rect();
    // Try without the bar first; a text that overflows gets it and narrows.
    const bool was_shown = bar->is_visible();
    bar->set_visible(false);
    bool show = false;
    if (scrollable() && layout().height > content.size.y) {
        // The bar must be visible before the second measurement, so that the text is measured at
        // its narrowed width.
        bar->set_visible(true);
        show = layout().height > content.size.y;
    }
    bar->set_visible(show);
    const double bar_w = show ? bar->get_combined_minimum_size().x : 0.0;
    bar->set_rect({content.end().x - bar_w, content.position.y, bar_w, content.size.y});
    // The maximum is the full text height and the page is the visible part, so the value is the
    // offset of the first visible pixel.
    bar->set_max(show ? layout().height : 0.0);
    bar->set_page(content.size.y);
    // Text that fits starts at its top, whatever the offset was before.
    if (!show) bar->set_value(0);
    body->set_rect({content.position, {content.size.x - bar_w, content.size.y}});
    if (was_shown != show) body->queue_redraw();
}

void RichTextLabel::scroll_to_top() {
    if (ScrollBar* bar = get_v_scroll_bar()) bar->set_value(0);
}

// Tells whether the value really moved, so that at either end of the text the input event is left
// unaccepted.
bool RichTextLabel::scroll_by(double pixels) {
    ScrollBar* bar = get_v_scroll_bar();
    if (!bar || !bar->is_visible()) return false;
    const double before = bar->get_value();
    bar->set_value(before + pixels);
    return bar->get_value() != before;
}

// Without fit_content only the box counts, however long the text is. With it, wrapped text asks
// for height alone, since its width is whatever the label is given; unwrapped text asks for its
// natural width too.
Vector2 RichTextLabel::_get_minimum_size() const {
    Vector2 style_min;
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) style_min = style->get_minimum_size();
    if (!fit_content_) return style_min;
    const Layout& l = layout();
    const double width = autowrap_ == AutowrapMode::OFF ? std::ceil(l.natural_width) : 0.0;
    return {width + style_min.x, l.height + style_min.y};
}

// With fit_content a new width can change the wrapped height, so the minimum size is asked for
// again.
void RichTextLabel::size_changed_notify() {
    layout_.reset();
    if (fit_content_) update_minimum_size();
    update_scroll();
}

// A scrolled text extends past the content rect, so it is clipped there even if clipping was not
// asked for.
bool RichTextLabel::clips_children() const { return scrollable() || is_clipping_contents(); }

Rect2 RichTextLabel::get_clip_rect() const { return scrollable() ? content_rect() : Control::get_clip_rect(); }

// ---- drawing ----

void RichTextLabel::draw_builtin() { draw_frame(get_theme_stylebox("normal")); }

// Works in the body's own coordinates, whose origin is the content's corner, so only the scroll
// value is subtracted here.
void RichTextLabel::draw_body(CanvasItem& body) {
    const Layout& l = layout();
    const double scroll = get_v_scroll_bar() ? get_v_scroll_bar()->get_value() : 0.0;
    const text::TextPaint paint = theme_text_paint("default_color");
    const int from = get_selection_from(), to = get_selection_to();
    for (std::size_t b = 0; b < l.blocks.size(); ++b) {
        const Layout::Block& block = l.blocks[b];
        // Cuts the selection to this block: 5 to 20 over a block at 10 of length 8 gives 0 to 8.
        // The rects are drawn before the text, so they lie beneath it.
        if (from >= 0 && from < block.start + block.length && to > block.start) {
            const Color color = get_theme_color("selection_color");
            for (const Rect2& r : range_rects(l, b, std::max(0, from - block.start), std::min(block.length, to - block.start)))
                body.draw_rect({r.position + Vector2{0, block.y - scroll}, r.size}, color);
        }
        body.draw_text_layout({0, block.y - scroll}, block.layout, paint);
    }
}

// ---- links ----

std::string RichTextLabel::get_link_target(int index) const {
    // Takes -1 as well, so callers can pass on what link_at() returns.
    return index >= 0 && index < int(doc_.links.size()) ? doc_.links[std::size_t(index)].target : "";
}

// Finds the block under the point, then the character, then the first link covering that
// character; -1 if one of these steps fails.
int RichTextLabel::link_at(Vector2 local) const {
    if (doc_.links.empty()) return -1;
    const Rect2 content = content_rect();
    const double scroll = get_v_scroll_bar() ? get_v_scroll_bar()->get_value() : 0.0;
    const Vector2 p = local - content.position + Vector2{0, scroll};
    // The visible part of the text starts at the scroll value, so links scrolled out of view
    // cannot be hit.
    if (!Rect2({0, scroll}, content.size).has_point(p)) return -1;
    for (const Layout::Block& block : layout().blocks) {
        const text::TextLayout& tl = *block.layout;
        const Vector2 bp = p - Vector2{0, block.y};
        if (bp.y < 0 || bp.y >= tl.get_size().y) continue;
        // The index found may be the caret on either side of the character under the point, so
        // that character and the one before it are both tried.
        const int index = tl.char_index_at(bp);
        // The point is on a character when it lies between that character's carets on its line.
        for (int c : {index - 1, index}) {
            if (c < 0 || c >= block.length) continue;
            const Vector2 a = tl.caret_position(c), b = tl.caret_position(c + 1);
            // Carets on different lines, as at a wrap, enclose no span to test.
            if (a.y != b.y) continue;
            // In right-to-left text the second caret lies left of the first, so the two are
            // sorted.
            const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
            if (bp.x < x0 || bp.x >= x1) continue;
            const int global = block.start + c;
            for (std::size_t i = 0; i < doc_.links.size(); ++i) {
                const rich_text::Link& link = doc_.links[i];
                if (global >= link.start && global < link.start + link.length) return int(i);
            }
            return -1;
        }
        return -1;
    }
    return -1;
}

std::string RichTextLabel::get_link_at(Vector2 local_point) const { return get_link_target(link_at(local_point)); }

// Takes a half-open range counted from the block's start and returns rects measured from the
// block's top left. Callers add block.y and take off the scroll value.
std::vector<Rect2> RichTextLabel::range_rects(const Layout& l, std::size_t b, int first, int last) const {
    const text::TextLayout& tl = *l.blocks[b].layout;
    std::vector<Rect2> out;
    bool open = false;
    double line_top = 0.0, x0 = 0.0, x1 = 0.0;
    // Closes the rect being gathered. Its height comes from the line containing the caret's top,
    // with a pixel of slack, and the lowest bottom wins if several match.
    auto flush = [&] {
        if (!open) return;
        double height = 0.0;
        for (int line = 0; line < tl.get_line_count(); ++line) {
            const Rect2 r = tl.get_line_rect(line);
            if (line_top >= r.position.y - 1 && line_top <= r.end().y) height = std::max(height, r.end().y - line_top);
        }
        out.push_back({{x0, line_top}, {x1 - x0, height}});
        open = false;
    };
    // Each code point spans its two carets when both lie on one line; a
    // range crossing lines gives one rect per line.
    for (int c = first; c < last; ++c) {
        const Vector2 a = tl.caret_position(c), e = tl.caret_position(c + 1);
        if (a.y != e.y) continue;
        // A new caret height means a new line, so the rect of the previous one is finished first.
        if (open && a.y != line_top) flush();
        if (!open) {
            open = true;
            line_top = a.y, x0 = std::min(a.x, e.x), x1 = std::max(a.x, e.x);
        } else {
            // Grows over all characters of the line in either direction, so where text directions
            // mix, the rect spans from the leftmost to the rightmost caret.
            x0 = std::min({x0, a.x, e.x}), x1 = std::max({x1, a.x, e.x});
        }
    }
    flush();
    return out;
}

// Gives only the link's first rect, in the label's coordinates. A link that wraps or runs into the
// next paragraph has further parts that are not reported.
Rect2 RichTextLabel::get_link_rect(int index) const {
    if (index < 0 || index >= int(doc_.links.size())) return {};
    const rich_text::Link& link = doc_.links[std::size_t(index)];
    const Rect2 content = content_rect();
    const double scroll = get_v_scroll_bar() ? get_v_scroll_bar()->get_value() : 0.0;
    const Layout& l = layout();
    for (std::size_t b = 0; b < l.blocks.size(); ++b) {
        const Layout::Block& block = l.blocks[b];
        if (link.start < block.start || link.start >= block.start + block.length) continue;
        const int first = link.start - block.start;
        const std::vector<Rect2> rects = range_rects(l, b, first, std::min(block.length, first + link.length));
        if (rects.empty()) return {};
        return {content.position + rects.front().position + Vector2{0, block.y - scroll}, rects.front().size};
    }
    return {};
}

Rect2 RichTextLabel::get_character_glyph_rect(int index) const {
    const double scroll = get_v_scroll_bar() ? get_v_scroll_bar()->get_value() : 0.0;
    for (const Layout::Block& block : layout().blocks) {
        // A line break belongs to no block, so its index falls through to the empty rect.
        if (index < block.start || index >= block.start + block.length) continue;
        const Rect2 r = block.layout->get_char_glyph_rect(index - block.start);
        if (r.size.x <= 0 && r.size.y <= 0) return {};
        return {content_rect().position + r.position + Vector2{0, block.y - scroll}, r.size};
    }
    return {};
}

// Gives a caret place for selecting, so unlike link_at() it answers for a point outside the text
// too.
int RichTextLabel::char_index_at(Vector2 local) const {
    const Layout& l = layout();
    if (l.blocks.empty()) return 0;
    const double scroll = get_v_scroll_bar() ? get_v_scroll_bar()->get_value() : 0.0;
    const Vector2 p = local - content_rect().position + Vector2{0, scroll};
    // Above the text: its start; below it: its end; else the block under the point.
    if (p.y < l.blocks.front().y) return l.blocks.front().start;
    for (const Layout::Block& block : l.blocks) {
        // Takes the first block that ends below the point, so the gap between two paragraphs
        // counts to the lower one.
        if (p.y >= block.y + block.layout->get_size().y) continue;
        // The block's length is allowed as a result: it is the caret after the last character.
        return block.start + std::clamp(block.layout->char_index_at(p - Vector2{0, block.y}), 0, block.length);
    }
    return l.blocks.back().start + l.blocks.back().length;
}

std::string RichTextLabel::get_hovered_link() const { return get_link_target(hovered_link_); }

Control::CursorShape RichTextLabel::get_cursor_shape(Vector2 local_point) const {
    return link_at(local_point) >= 0 ? CURSOR_POINTING_HAND : get_default_cursor_shape();
}

// The new index is stored before the signals, so handlers already see it. A handler of the first
// signal may free the label, hence the check before the second; if it changes the text, the target
// lookup checks the index again.
void RichTextLabel::set_hovered_link(int link) {
    if (link == hovered_link_) return;
    const int old = hovered_link_;
    hovered_link_ = link;
    if (old >= 0) emit_signal("meta_hover_ended", get_link_target(old));
    if (link >= 0 && is_instance_valid(this)) emit_signal("meta_hover_started", get_link_target(link));
}

void RichTextLabel::_mouse_exited() { set_hovered_link(-1); }

// Forgets the press, so a later release cannot become a click. A finished selection stays.
void RichTextLabel::_gui_cancel() {
    selecting_ = false;
    pointer_down_ = false;
    pressed_link_ = -1;
    touch_scrolling_ = false;
}

// Mouse and touch share the press and release steps below. A click needs a release on the link
// that was pressed, with no touch scrolling and little travel between.
void RichTextLabel::_gui_input(InputEvent& event) {
    auto* pointer = dynamic_cast<InputEventPointer*>(&event);
    auto press = [&](Vector2 at) {
        pointer_down_ = true;
        touch_scrolling_ = false;
        pressed_link_ = link_at(at);
        press_at_ = at;
        // Kept in global coordinates, because the local position also shifts when something moves
        // the label under a still pointer.
        press_global_ = pointer ? pointer->global_position : at;
        press_scroll_ = get_v_scroll_bar() ? get_v_scroll_bar()->get_value() : 0.0;
    };
    auto release = [&](Vector2 at) {
        // A pointer that travelled (something scrolled under it) does not click.
        const bool stayed = !pointer || pointer->global_position.distance_to(press_global_) <= kTouchDragThreshold;
        const int link = pointer_down_ && !touch_scrolling_ && stayed ? link_at(at) : -1;
        const bool click = link >= 0 && link == pressed_link_;
        // The press is forgotten before the signal goes out, so a handler meets a finished state.
        // Nothing here reads the members after it.
        pointer_down_ = false;
        pressed_link_ = -1;
        touch_scrolling_ = false;
        if (click) {
            accept_event();
            emit_signal("meta_clicked", get_link_target(link));
        }
    };
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        // An eighth of the visible height for each wheel step: a page of 200 moves 25 pixels at
        // factor 1.
        const double step = (get_v_scroll_bar() ? get_v_scroll_bar()->get_page() : 0) / 8 * mb->factor;
        if (mb->pressed && mb->button_index == MouseButton::WheelUp) {
            if (scroll_by(-step)) accept_event();
        } else if (mb->pressed && mb->button_index == MouseButton::WheelDown) {
            if (scroll_by(step)) accept_event();
        } else if (mb->button_index == MouseButton::Left) {
            if (mb->pressed) {
                press(mb->position);
                if (selection_enabled_) {
                    const int at = char_index_at(mb->position);
                    // Equal ends clear the earlier selection and set the anchor for the drag.
                    set_selection(at, at);
                    selecting_ = true;
                }
            } else {
                // Ends only the dragging; the selected range remains.
                selecting_ = false;
                release(mb->position);
            }
        }
    } else if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        set_hovered_link(link_at(mm->position));
        // Checks the button as well, so a release that did not arrive here cannot leave the
        // selection following the pointer.
        if (selecting_ && (mm->button_mask & mouse_button_mask_bit(MouseButton::Left))) {
            set_selection(selection_anchor_, char_index_at(mm->position));
            accept_event();
        }
    } else if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        if (touch->pressed)
            press(touch->position);
        else
            release(touch->position);
    } else if (auto* drag = dynamic_cast<InputEventScreenDrag*>(&event)) {
        // A drag that did not begin with a press on this label does not scroll it.
        if (!pointer_down_ || !scrollable()) return;
        if (!touch_scrolling_ && drag->position.distance_to(press_at_) > kTouchDragThreshold) touch_scrolling_ = true;
        if (touch_scrolling_) {
            // Counted from the state at the press, so small errors do not add up: pressed at 80
            // with scroll 100, a finger now at 50 gives 130.
            if (ScrollBar* bar = get_v_scroll_bar()) bar->set_value(press_scroll_ - (drag->position.y - press_at_.y));
            accept_event();
        }
    } else if (auto* pan = dynamic_cast<InputEventPanGesture*>(&event)) {
        const double page = get_v_scroll_bar() ? get_v_scroll_bar()->get_page() : 0;
        // The same eighth of a page as for the wheel, times the gesture's distance.
        if (scroll_by(page * pan->delta.y / 8)) accept_event();
    }
}

}  // namespace eng
