// Text for all of the game's languages: the Noto font chain with fallback
// (Latin, Cyrillic, Arabic script, Devanagari, CJK, symbols, colour emoji),
// shaping and bidirectional order, measuring, line breaking, and a bounded
// cache so unchanged text is shaped once. Drawing goes through CanvasItem's
// draw_string / draw_text_layout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"

namespace eng::text {

enum class Wrap {
    None,       // one line per paragraph
    Word,       // break between words; a word longer than the width overflows
    WordSmart,  // break between words, and inside words that do not fit
    Anywhere,   // break between any two characters
};
enum class HAlign { Left, Center, Right };
enum class Direction { Auto, LeftToRight, RightToLeft };

// A run of characters with its own look (rich text). start and length count
// Unicode code points of the text; unset fields keep the layout's own values.
struct TextSpan {
    int start = 0;
    int length = 0;
    std::optional<int> font_size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<Color> color;  // unset: the colour given when drawing
    bool underline = false;
    bool operator==(const TextSpan&) const = default;
};

struct TextOptions {
    int font_size = 16;  // pixels; clamped to 1..512
    bool bold = false;
    bool italic = false;
    double width = 0.0;  // box width for wrapping and alignment; 0 or less: none
    Wrap wrap = Wrap::None;
    HAlign align = HAlign::Left;  // within width, else within the widest line
    Direction direction = Direction::Auto;
    // Language code ("ja", "zh", "ko", ...) choosing regional glyph forms; empty: default.
    std::string language;
    double line_spacing = 0.0;  // extra pixels between lines
    std::vector<TextSpan> spans;
    bool operator==(const TextOptions&) const = default;
};

// How text is painted: fill colour, an outline drawn under the fill that
// reaches outline_size / 2 beyond the glyph edges, and a shadow drawn first.
// Span colours replace the fill colour inside their spans.
struct TextPaint {
    Color color{1, 1, 1, 1};
    int outline_size = 0;
    Color outline_color{0, 0, 0, 1};
    Color shadow_color{0, 0, 0, 0};  // transparent: no shadow
    Vector2 shadow_offset{1, 1};
    int shadow_outline_size = 0;
    bool operator==(const TextPaint&) const = default;
};

// Shaped, broken and positioned text. Coordinates are relative to the top-left
// of the layout box; line i's baseline is at get_line_rect(i).y + get_line_ascent(i).
class TextLayout {
public:
    struct Impl;
    explicit TextLayout(std::unique_ptr<Impl> impl);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Width: the box width when one was given, else the widest line; height: all lines.
    Vector2 get_size() const;
    // Width of the widest line's glyphs, whatever the box.
    double get_natural_width() const;
    int get_line_count() const;
    Rect2 get_line_rect(int line) const;  // the glyphs' extent on that line
    double get_line_ascent(int line) const;
    double get_first_baseline() const;  // ascent of the first line (0 for no lines)
    bool is_rtl() const;                // the first paragraph's resolved direction
    // Code point index nearest to a point, for carets and link hits.
    int char_index_at(Vector2 point) const;
    // Caret position (top of the line) before the code point at index.
    Vector2 caret_position(int char_index) const;
    // Shaped glyphs that are the font's "missing" glyph (tofu), over all lines.
    int missing_glyph_count() const;
    // Where the glyphs of the code point at index are drawn (their extent in
    // the layout box, the line's alignment included); an empty rect when it
    // draws nothing (a blank, a direction mark). The order of these on a line
    // is the text's visual order.
    Rect2 get_char_glyph_rect(int char_index) const;

    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// A paragraph in a language's own direction, for text that mixes scripts:
// right to left, the text opens with a right-to-left mark (so the paragraph
// reads right to left whatever letter comes first) and every embedded run of
// left-to-right letters and digits ("A", "42", "ice cream") is wrapped in a
// left-to-right isolate, so it keeps its place among the words around it.
// Left to right, the text is returned as it is.
std::string directional_paragraph(std::string_view text, bool right_to_left);

// The layout of text under options, from the cache when shaped before.
std::shared_ptr<const TextLayout> layout(std::string_view text, const TextOptions& options = {});
// Size of a text at a font size; width > 0 breaks lines between words at that width.
Vector2 measure(std::string_view text, int font_size, double width = 0.0);
// The largest size up to font_size at which one line of the text, drawn at
// scale, is no wider than room; never below smallest.
int size_to_fit(std::string_view text, int font_size, double room, int smallest, double scale = 1.0);

// Metrics of the default font chain at a size.
double ascent(int font_size);
double descent(int font_size);
double line_height(int font_size);
// Loads the fonts of the default chain that the characters need at a size
// and weight, ahead of their first use, on the calling thread (fonts are kept
// per thread): a page that later tries many sizes to fit its text, or shows a
// symbol from a later font of the chain, then finds them loaded. The
// characters' layout is kept in the layout cache, holding those fonts.
void prepare_font_size(int font_size, std::string_view characters = "Ag", bool bold = false);
// Paints a text once in a look, off screen and kept nowhere, so the glyph
// images the text engine keeps per size and colour (the scaled colour emoji
// are costly) are made before the text's first frame; on the calling thread,
// whose fonts they are.
void prepare_text_look(std::string_view text, int font_size, const TextPaint& paint);
// The font size controls use when nothing overrides it.
int default_font_size();
// The families tried in order for each character.
std::vector<std::string> font_families(std::string_view language = {});
// Whether each of the families is installed (checked once).
bool fonts_available();

// Cache statistics and control (tests, memory pressure).
std::size_t cache_size();
std::size_t cache_capacity();
std::uint64_t cache_misses();
void clear_cache();

}  // namespace eng::text
