// Engine-internal: the Qt side of shaped text, and painting it.
#pragma once

#include <QFont>
#include <QImage>
#include <QGlyphRun>
#include <QPainterPath>
#include <QString>
#include <QTextLayout>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/text.h"

class QPainter;

namespace eng::text {

struct TextLayout::Impl {
    struct Run {
        QGlyphRun glyphs;  // positions relative to the layout box
        std::optional<Color> color;
        bool underline = false;
    };
    struct Line {
        QRectF rect;  // glyph extent, layout box coordinates
        double ascent = 0.0;
        double x_shift = 0.0;  // alignment shift added to Qt's own line position
        int utf16_start = 0;
        int utf16_length = 0;
    };
    QString text;
    TextOptions options;        // as shaped, so another thread can shape the text again
    std::thread::id shaped_on;  // the thread whose fonts the runs hold
    // Every run in the chain's first font: another thread may paint it. A
    // text that falls back to later fonts (symbols, emoji, other scripts) is
    // painted where it was shaped, as each thread that met them would keep
    // its own copies of those large fonts.
    bool paints_anywhere = false;
    // Qt's own layout: made to shape the text, let go once the runs are
    // made, and made again on the thread that asks, the first time a caret
    // or a hit test needs it (a cached layout holds only what drawing needs).
    mutable std::unique_ptr<QTextLayout> qt_layout;
    const QTextLayout& qt() const;
    std::vector<Line> lines;
    std::vector<Run> runs;
    std::vector<int> utf16_of_code_point;  // one entry per code point, plus the end
    QSizeF size;
    double natural_width = 0.0;
    bool rtl = false;
    int missing_glyphs = 0;
};

// The font chain at a size and style.
QFont make_font(int pixel_size, bool bold, bool italic, std::string_view language);

// Builds a layout without the cache.
std::unique_ptr<TextLayout::Impl> build_layout(const QString& text, const TextOptions& options);

// Paints a layout with its box's top-left at origin in the painter's coordinates.
void paint_layout(QPainter& painter, const TextLayout& layout, QPointF origin, const TextPaint& paint);

// A layout painted once into a premultiplied bitmap at `scale` pixels per
// unit; origin is the bitmap's top-left in layout coordinates. Bitmaps are
// kept in a bounded cache, so unchanged text is painted once. Main thread only.
struct TextBitmap {
    QImage image;
    QPointF origin;
    double scale = 1.0;  // image pixels per layout unit: below the asked scale for a text too big for one image
};
// A bitmap not cached yet, handed out to be painted later in the frame:
// where it lands and its size are known at once, its pixels once painted.
struct TextBitmapJob {
    std::shared_ptr<const TextLayout> layout;
    TextPaint paint;
    std::string key;
    TextBitmap bitmap;  // origin and scale; the image once painted
    QSize size;
};
// With `miss` given, a bitmap not cached yet is not painted: its job is
// handed out there and a bitmap with its origin and scale but no image is
// returned.
TextBitmap text_bitmap(const std::shared_ptr<const TextLayout>& layout, const TextPaint& paint, double scale,
                       TextBitmapJob* miss = nullptr);
// Paints a job's bitmap, then keeps it in the cache and returns it (main thread only).
TextBitmap paint_text_bitmap_job(TextBitmapJob&& job);
// The same in two halves: the pixels on any thread (off the thread that
// shaped the text, it is shaped again with that thread's fonts, as fonts and
// their glyph images are kept per thread: the same glyphs in the same places),
// then the bitmap kept in the cache on the main thread.
void paint_text_pixels(TextBitmapJob& job);
TextBitmap keep_text_bitmap_job(TextBitmapJob&& job);
std::size_t text_bitmap_cache_bytes();

}  // namespace eng::text
