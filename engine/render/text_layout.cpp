// Shaping and line breaking through Qt's text layout, with our own alignment
// so every line's place is known for drawing, carets and hit tests.
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextOption>
#include <algorithm>
#include <set>

#include "engine/render/internal/text_impl.h"

namespace eng::text {

namespace {

// Qt wants a width for each line even when there is no box; this one stands in for "no limit".
constexpr double kUnboundedWidth = 1.0e7;

// Anywhere leaves the switch and takes the final return, which gives the function a result on
// every path.
QTextOption::WrapMode qt_wrap(Wrap wrap) {
    switch (wrap) {
        case Wrap::None: return QTextOption::NoWrap;
        case Wrap::Word: return QTextOption::WordWrap;
        case Wrap::WordSmart: return QTextOption::WrapAtWordBoundaryOrAnywhere;
        case Wrap::Anywhere: break;
    }
    return QTextOption::WrapAnywhere;
}

Qt::LayoutDirection qt_direction(Direction direction) {
    switch (direction) {
        case Direction::LeftToRight: return Qt::LeftToRight;
        case Direction::RightToLeft: return Qt::RightToLeft;
        case Direction::Auto: break;
    }
    return Qt::LayoutDirectionAuto;
}

// Maps each code point index to its UTF-16 position, with the text's end as one extra entry. An
// "a", an emoji outside the basic plane and a "b" give {0, 1, 3, 4}: the emoji fills two units. An
// unpaired surrogate counts as a code point of its own. Thanks to the end entry the table is not
// empty even for empty text, which utf16_at needs.
std::vector<int> code_point_offsets(const QString& text) {
    std::vector<int> offsets;
    offsets.reserve(text.size() + 1);
    for (int i = 0; i < text.size(); ++i) {
        offsets.push_back(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    }
    offsets.push_back(int(text.size()));
    return offsets;
}

// Indexes outside the text are pulled to its start or end, so a span that runs past the end is cut
// short there.
int utf16_at(const std::vector<int>& offsets, int code_point) {
    return offsets[std::clamp(code_point, 0, int(offsets.size()) - 1)];
}

// Passes Qt the span fields that change shaping: size, weight and slant. Colour and underline do
// not move glyphs; look_at finds them later for the finished runs.
QList<QTextLayout::FormatRange> span_formats(const std::vector<TextSpan>& spans, const std::vector<int>& offsets) {
    QList<QTextLayout::FormatRange> formats;
    for (const TextSpan& span : spans) {
        const int from = utf16_at(offsets, span.start), to = utf16_at(offsets, span.start + span.length);
        // Drops spans that are empty, have a negative length or lie wholly beyond the text.
        if (to <= from) continue;
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        if (span.font_size) range.format.setProperty(QTextFormat::FontPixelSize, std::clamp(*span.font_size, 1, 512));
        if (span.bold) range.format.setFontWeight(*span.bold ? QFont::Bold : QFont::Normal);
        if (span.italic) range.format.setFontItalic(*span.italic);
        formats.push_back(range);
    }
    return formats;
}

// The span look that applies at a UTF-16 position: later spans win.
void look_at(const std::vector<TextSpan>& spans, const std::vector<int>& offsets, int utf16,
             std::optional<Color>& color, bool& underline) {
    color.reset();
    underline = false;
    for (const TextSpan& span : spans) {
        if (utf16 < utf16_at(offsets, span.start) || utf16 >= utf16_at(offsets, span.start + span.length)) continue;
        if (span.color) color = span.color;
        // Unlike the colour, underline adds up: one covering span that asks for it is enough, and
        // a later span cannot take it away.
        underline = underline || span.underline;
    }
}

void count_missing(TextLayout::Impl& impl, const QGlyphRun& run) {
    // Glyph index 0 is the font's "missing" glyph.
    for (quint32 glyph : run.glyphIndexes()) impl.missing_glyphs += glyph == 0 ? 1 : 0;
}

// Cuts each line into runs where the span look changes, shifted by the line's alignment.
void collect_runs(TextLayout::Impl& impl, const std::vector<TextSpan>& spans) {
    // Needs impl.qt_layout in place and x_shift already worked out for the lines, so build_layout
    // calls it after aligning and before it lets Qt's layout go.
    for (std::size_t li = 0; li < impl.lines.size(); ++li) {
        const TextLayout::Impl::Line& line = impl.lines[li];
        QTextLine qt_line = impl.qt_layout->lineAt(int(li));
        // The set sorts the edges and merges equal ones. A line over 0..10 with a span over 3..6
        // gives {0, 3, 6, 10}, hence the pieces 0..3, 3..6 and 6..10. An empty line has a single
        // cut and yields no runs.
        std::set<int> cuts = {line.utf16_start, line.utf16_start + line.utf16_length};
        for (const TextSpan& span : spans) {
            for (int edge : {utf16_at(impl.utf16_of_code_point, span.start),
                             utf16_at(impl.utf16_of_code_point, span.start + span.length)}) {
                if (edge > line.utf16_start && edge < line.utf16_start + line.utf16_length) cuts.insert(edge);
            }
        }
        for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
            const int from = *it, length = *std::next(it) - *it;
            std::optional<Color> color;
            bool underline = false;
            // Looking at the first position is enough, since no span starts or ends inside a
            // piece.
            look_at(spans, impl.utf16_of_code_point, from, color, underline);
            for (QGlyphRun run : qt_line.glyphRuns(from, length)) {
                QList<QPointF> positions = run.positions();
                for (QPointF& p : positions) p.rx() += line.x_shift;
                run.setPositions(positions);
                run.setBoundingRect(run.boundingRect().translated(line.x_shift, 0));  // underlines follow the shift
                count_missing(impl, run);
                impl.runs.push_back({run, color, underline});
            }
        }
    }
}

// Qt's layout of a text (line breaks done, every line at its place).
std::unique_ptr<QTextLayout> qt_layout_of(const TextLayout::Impl& impl) {
    // Reads the text, options and offsets from impl, so these must be set first. The same inputs
    // serve the first layout and a later rebuild in qt().
    const TextOptions& options = impl.options;
    auto made = std::make_unique<QTextLayout>(
        impl.text, make_font(options.font_size, options.bold, options.italic, options.language));
    QTextLayout& layout = *made;
    QTextOption qt_options;
    // Without a box there is nothing to wrap against, so the wrap option is ignored and lines end
    // at separators alone.
    qt_options.setWrapMode(options.width > 0.0 ? qt_wrap(options.wrap) : QTextOption::NoWrap);
    qt_options.setTextDirection(qt_direction(options.direction));
    // Plain AlignLeft would be mirrored for right-to-left text, pushing lines to the far end of
    // the line width, 1.0e7 when there is no box. AlignAbsolute keeps them at the left, so x_shift
    // alone does the alignment.
    qt_options.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    qt_options.setUseDesignMetrics(true);
    layout.setTextOption(qt_options);
    // Qt otherwise drops most of its layout data at endLayout, though glyph runs and cursor
    // positions are asked for afterwards.
    layout.setCacheEnabled(true);
    if (!options.spans.empty()) layout.setFormats(span_formats(options.spans, impl.utf16_of_code_point));

    const double line_width = options.width > 0.0 ? options.width : kUnboundedWidth;
    double y = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(line_width);
        line.setPosition(QPointF(0.0, y));
        // Formats with a larger font make their line taller, so the next position comes from the
        // line's real height.
        y += line.height() + options.line_spacing;
    }
    layout.endLayout();
    return made;
}

}  // namespace

std::unique_ptr<TextLayout::Impl> build_layout(const QString& source, const TextOptions& options) {
    auto impl = std::make_unique<TextLayout::Impl>();
    QString text = source;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // QTextLayout breaks lines at the line separator, not at '\n'. The swap is one unit for one,
    // so it moves no positions.
    text.replace(QChar('\n'), QChar::LineSeparator);
    impl->text = text;
    impl->options = options;
    impl->shaped_on = std::this_thread::get_id();
    impl->utf16_of_code_point = code_point_offsets(text);

    // Kept in impl for collect_runs and released at the end of this function.
    impl->qt_layout = qt_layout_of(*impl);
    const QTextLayout& layout = *impl->qt_layout;
    double bottom = 0.0;
    for (int li = 0; li < layout.lineCount(); ++li) {
        const QTextLine line = layout.lineAt(li);
        TextLayout::Impl::Line info;
        info.rect = QRectF(0.0, line.y(), line.naturalTextWidth(), line.height());
        info.ascent = line.ascent();
        info.utf16_start = line.textStart();
        info.utf16_length = line.textLength();
        impl->natural_width = std::max(impl->natural_width, line.naturalTextWidth());
        impl->lines.push_back(info);
        // Ends as the bottom of the last line, without the spacing after it: two lines of height
        // 20 with spacing 4 give 44, not 48.
        bottom = line.y() + line.height();
    }

    const double box_width = options.width > 0.0 ? options.width : impl->natural_width;
    for (TextLayout::Impl::Line& line : impl->lines) {
        // In a box of 200 a line of 120 leaves 80, so it shifts by 40 when centred and 80 when
        // right-aligned. A word that overflows makes this negative: 130 in a box of 100 shifts by
        // -15 or -30, and the excess sticks out on both sides or on the left.
        const double free = box_width - line.rect.width();
        line.x_shift = options.align == HAlign::Center ? free / 2.0 : options.align == HAlign::Right ? free : 0.0;
        line.rect.moveLeft(line.x_shift);
    }
    impl->size = QSizeF(box_width, std::max(0.0, bottom));
    // In Auto the text's own letters decide; an explicit direction overrides them.
    impl->rtl = options.direction == Direction::RightToLeft ||
                (options.direction == Direction::Auto && text.isRightToLeft());
    collect_runs(*impl, options.spans);
    const QString first_family = layout.font().families().value(0);
    // True when all runs came from the first family of the font chain, with no fallback font; text
    // without runs gives false.
    impl->paints_anywhere = !impl->runs.empty() && std::all_of(impl->runs.begin(), impl->runs.end(), [&](const auto& run) {
        return run.glyphs.rawFont().familyName() == first_family;
    });
    // The runs hold what drawing needs: Qt's layout, with its shaping data,
    // goes, and comes back only for a caret or a hit test.
    impl->qt_layout.reset();
    return impl;
}

// Builds Qt's layout again on first use after build_layout released it, then keeps it. Its line
// numbers must match impl.lines, as callers use one index for both.
const QTextLayout& TextLayout::Impl::qt() const {
    if (!qt_layout) qt_layout = qt_layout_of(*this);
    return *qt_layout;
}

TextLayout::TextLayout(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
TextLayout::~TextLayout() = default;

Vector2 TextLayout::get_size() const { return {impl_->size.width(), impl_->size.height()}; }
double TextLayout::get_natural_width() const { return impl_->natural_width; }
int TextLayout::get_line_count() const { return int(impl_->lines.size()); }

Rect2 TextLayout::get_line_rect(int line) const {
    if (line < 0 || line >= get_line_count()) return {};
    const QRectF& r = impl_->lines[line].rect;
    return {r.x(), r.y(), r.width(), r.height()};
}

double TextLayout::get_line_ascent(int line) const {
    return line < 0 || line >= get_line_count() ? 0.0 : impl_->lines[line].ascent;
}

double TextLayout::get_first_baseline() const { return get_line_ascent(0); }
bool TextLayout::is_rtl() const { return impl_->rtl; }
int TextLayout::missing_glyph_count() const { return impl_->missing_glyphs; }

// A point above the text falls on the first line and one below it on the last. The shift is taken
// off x because Qt's own lines all start at the left.
int TextLayout::char_index_at(Vector2 point) const {
    if (impl_->lines.empty()) return 0;
    int line = 0;
    while (line + 1 < get_line_count() && point.y >= impl_->lines[line + 1].rect.top()) ++line;
    const QTextLine qt_line = impl_->qt().lineAt(line);
    if (!qt_line.isValid()) return 0;
    const int utf16 = qt_line.xToCursor(point.x - impl_->lines[line].x_shift);
    const std::vector<int>& offsets = impl_->utf16_of_code_point;
    // Turns the UTF-16 position back into a code point index: with offsets {0, 1, 3, 4}, position
    // 3 gives 2. A position inside a surrogate pair would round up to the next code point.
    return int(std::lower_bound(offsets.begin(), offsets.end(), utf16) - offsets.begin());
}

Rect2 TextLayout::get_char_glyph_rect(int char_index) const {
    const std::vector<int>& offsets = impl_->utf16_of_code_point;
    // The last offset is the end of the text, a valid caret place but not a character, so it gets
    // an empty rect.
    if (char_index < 0 || char_index + 1 >= int(offsets.size())) return {};
    const int from = offsets[std::size_t(char_index)], length = offsets[std::size_t(char_index) + 1] - from;
    for (std::size_t li = 0; li < impl_->lines.size(); ++li) {
        const Impl::Line& line = impl_->lines[li];
        if (from < line.utf16_start || from >= line.utf16_start + line.utf16_length) continue;
        const QTextLine qt_line = impl_->qt().lineAt(int(li));
        if (!qt_line.isValid()) return {};
        QRectF extent;
        for (const QGlyphRun& run : qt_line.glyphRuns(from, length))
            extent = extent.united(run.boundingRect());
        if (extent.isEmpty()) return {};
        // Qt's extent does not know the alignment, so the line's shift is added, as collect_runs
        // does for the drawn runs.
        extent.translate(line.x_shift, 0);
        return {extent.x(), extent.y(), extent.width(), extent.height()};
    }
    return {};
}

Vector2 TextLayout::caret_position(int char_index) const {
    if (impl_->lines.empty()) return {};
    // Indexes out of range give the caret at the start or end of the text. An index at a line
    // break belongs to the later line: with lines starting at 0 and 6, position 6 sits at the
    // start of the second.
    int utf16 = utf16_at(impl_->utf16_of_code_point, char_index);
    int line = 0;
    while (line + 1 < get_line_count() && utf16 >= impl_->lines[line + 1].utf16_start) ++line;
    const QTextLine qt_line = impl_->qt().lineAt(line);
    if (!qt_line.isValid()) return {};
    return {qt_line.cursorToX(utf16) + impl_->lines[line].x_shift, impl_->lines[line].rect.top()};
}

}  // namespace eng::text
