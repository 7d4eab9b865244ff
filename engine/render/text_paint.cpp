// Painting shaped text: shadow first, then the outline, then the glyphs.
#include <QPainter>
#include <QRawFont>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/recently_used_cache.h"
#include "engine/render/internal/text_impl.h"
#include "engine/thread/game_thread.h"

namespace eng::text {

namespace {

using render_internal::qt_color;

void draw_runs(QPainter& painter, const TextLayout::Impl& impl, QPointF at, const Color& base, bool span_colours);

// Where the glyphs are stamped to draw an outline `size` pixels wide: rings
// out to half the size, their points at most 0.7 px apart, so the union of
// the stamps is the glyphs grown by the outline with round corners.
const std::vector<QPointF>& outline_offsets(int size) {
    thread_local std::map<int, std::vector<QPointF>> by_size;  // texts are painted on the paint threads too
    auto it = by_size.find(size);
    if (it != by_size.end()) return it->second;
    const double radius = size / 2.0;
    std::vector<QPointF> offsets;
    for (double ring = std::min(1.0, radius);; ring = std::min(ring + 1.0, radius)) {
        const int points = std::max(8, int(std::ceil(2.0 * M_PI * ring / 0.7)));
        for (int i = 0; i < points; ++i) {
            const double angle = 2.0 * M_PI * i / points;
            offsets.emplace_back(ring * std::cos(angle), ring * std::sin(angle));
        }
        if (ring >= radius) break;
    }
    return by_size.emplace(size, std::move(offsets)).first->second;
}

// The outline: the glyph runs stamped around a disc in the outline's colour
// at full strength, laid down at its own alpha once. The runs come from Qt's
// glyph cache, so a line costs a few blits where filling stroked glyph paths
// cost tens of milliseconds a line.
void stamp_outline(QPainter& painter, const TextLayout::Impl& impl, QPointF at, int size, const Color& opaque) {
    for (const QPointF& offset : outline_offsets(size)) draw_runs(painter, impl, at + offset, opaque, false);
}

void fill_outline(QPainter& painter, const TextLayout::Impl& impl, QPointF at, int size, const Color& color) {
    if (size <= 0 || color.a <= 0.0) return;
    const Color opaque = color.with_alpha(1.0);
    if (color.a >= 1.0 || painter.device() == nullptr) {
        stamp_outline(painter, impl, at, size, opaque);
        return;
    }
    QImage layer(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter stamps(&layer);
        stamps.setRenderHints(painter.renderHints());
        stamps.setTransform(painter.transform());
        stamp_outline(stamps, impl, at, size, opaque);
    }
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * color.a);
    painter.drawImage(0, 0, layer);
    painter.restore();
}

// The underline of a run, in layout coordinates.
QRectF underline_rect(const TextLayout::Impl::Run& run, QPointF at) {
    const QRawFont font = run.glyphs.rawFont();
    const QRectF box = run.glyphs.boundingRect();
    const double baseline = run.glyphs.positions().isEmpty() ? box.bottom() : run.glyphs.positions().first().y();
    const double thickness = std::max(1.0, font.lineThickness());
    return QRectF(at.x() + box.left(), at.y() + baseline + font.underlinePosition(), box.width(), thickness);
}

void draw_runs(QPainter& painter, const TextLayout::Impl& impl, QPointF at, const Color& base, bool span_colours) {
    for (const TextLayout::Impl::Run& run : impl.runs) {
        Color c = base;
        if (span_colours && run.color) c = run.color->with_alpha(run.color->a * base.a);
        if (c.a <= 0.0) continue;
        painter.setPen(qt_color(c));
        painter.drawGlyphRun(at, run.glyphs);
        if (run.underline) painter.fillRect(underline_rect(run, at), qt_color(c));
    }
}

}  // namespace

void paint_layout(QPainter& painter, const TextLayout& layout, QPointF origin, const TextPaint& paint) {
    const TextLayout::Impl& impl = layout.impl();
    if (impl.runs.empty()) return;
    if (paint.shadow_color.a > 0.0) {
        const QPointF at = origin + QPointF(paint.shadow_offset.x, paint.shadow_offset.y);
        fill_outline(painter, impl, at, paint.shadow_outline_size, paint.shadow_color);
        draw_runs(painter, impl, at, paint.shadow_color, false);
    }
    fill_outline(painter, impl, origin, paint.outline_size, paint.outline_color);
    draw_runs(painter, impl, origin, paint.color, true);
}

namespace {

// Room for the screens' words and a few boards' worth of piece words (a
// 192-piece board's take a few megabytes); a long run's older boards' words
// make way rather than piling up.
constexpr std::size_t kBitmapBudgetBytes = 24u * 1024 * 1024;
constexpr int kMaxBitmapSide = 4096;

struct BitmapEntry {
    std::shared_ptr<const TextLayout> layout;  // keeps the key's layout alive
    TextBitmap bitmap;
};

struct BitmapCache {
    render_internal::RecentlyUsedCache<BitmapEntry> entries;
};

BitmapCache& bitmap_cache() {
    static BitmapCache cache;
    return cache;
}

std::string bitmap_key(const TextLayout* layout, const TextPaint& paint, double scale) {
    std::string key(reinterpret_cast<const char*>(&layout), sizeof layout);
    const double values[] = {paint.color.r,         paint.color.g,         paint.color.b,         paint.color.a,
                             double(paint.outline_size), paint.outline_color.r, paint.outline_color.g, paint.outline_color.b,
                             paint.outline_color.a, paint.shadow_color.r,  paint.shadow_color.g,  paint.shadow_color.b,
                             paint.shadow_color.a,  paint.shadow_offset.x, paint.shadow_offset.y,
                             double(paint.shadow_outline_size), scale};
    key.append(reinterpret_cast<const char*>(values), sizeof values);
    return key;
}

// Where ink can fall, in layout coordinates: every glyph and underline, plus
// outline and shadow reach. Not the whole layout box: a big label with one
// short word would otherwise blit mostly empty pixels every frame.
QRectF ink_rect(const TextLayout::Impl& impl, const TextPaint& paint) {
    QRectF ink;
    for (const TextLayout::Impl::Run& run : impl.runs) {
        const QRawFont font = run.glyphs.rawFont();
        const QList<quint32> glyphs = run.glyphs.glyphIndexes();
        const QList<QPointF> positions = run.glyphs.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            ink = ink.united(font.boundingRect(glyphs[i]).translated(positions[i]));
        }
        if (run.underline) ink = ink.united(underline_rect(run, QPointF(0, 0)));
    }
    const double outline = paint.outline_size / 2.0 + 1.0;
    ink.adjust(-outline, -outline, outline, outline);
    if (paint.shadow_color.a > 0.0) {
        const double reach = paint.shadow_outline_size / 2.0 + 1.0;
        QRectF shadow = ink.translated(paint.shadow_offset.x, paint.shadow_offset.y).adjusted(-reach, -reach, reach, reach);
        ink = ink.united(shadow);
    }
    return ink.adjusted(-1, -1, 1, 1);
}

// The bitmap's place and size: the ink at `scale`, less for a text too big for one image.
TextBitmapJob bitmap_job(const std::shared_ptr<const TextLayout>& layout, const TextPaint& paint, double scale,
                         std::string key) {
    TextBitmapJob job{layout, paint, std::move(key), {}, {}};
    const QRectF ink = ink_rect(layout->impl(), paint);
    const double side = std::max(ink.width(), ink.height()) * scale;
    if (side > kMaxBitmapSide) scale *= kMaxBitmapSide / side;
    job.size = QSize(std::max(1, int(std::ceil(ink.width() * scale))), std::max(1, int(std::ceil(ink.height() * scale))));
    job.bitmap.origin = ink.topLeft();
    job.bitmap.scale = scale;
    return job;
}

}  // namespace

void paint_text_pixels(TextBitmapJob& job) {
    TextBitmap& bitmap = job.bitmap;
    bitmap.image = QImage(job.size, QImage::Format_ARGB32_Premultiplied);
    bitmap.image.fill(Qt::transparent);
    QPainter painter(&bitmap.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(bitmap.scale, bitmap.scale);
    const TextLayout::Impl& shaped = job.layout->impl();
    if (shaped.shaped_on == std::this_thread::get_id()) {
        paint_layout(painter, *job.layout, -bitmap.origin, job.paint);
        return;
    }
    const TextLayout own(build_layout(shaped.text, shaped.options));
    paint_layout(painter, own, -bitmap.origin, job.paint);
}

void prepare_text_look(std::string_view text, int font_size, const TextPaint& paint) {
    TextOptions options;
    options.font_size = font_size;
    const std::shared_ptr<const TextLayout> shaped = layout(text, options);
    if (!shaped || shaped->impl().runs.empty()) return;
    TextBitmapJob job = bitmap_job(shaped, paint, 1.0, {});
    paint_text_pixels(job);
}

TextBitmap text_bitmap(const std::shared_ptr<const TextLayout>& layout, const TextPaint& paint, double scale,
                       TextBitmapJob* miss) {
    ENG_ASSERT_MAIN_THREAD();
    if (!layout || layout->impl().runs.empty()) return {};
    std::string key = bitmap_key(layout.get(), paint, scale);
    if (const BitmapEntry* hit = bitmap_cache().entries.find(key)) return hit->bitmap;
    TextBitmapJob job = bitmap_job(layout, paint, scale, std::move(key));
    if (miss == nullptr) return paint_text_bitmap_job(std::move(job));
    *miss = std::move(job);
    return {QImage(), miss->bitmap.origin, miss->bitmap.scale};
}

TextBitmap paint_text_bitmap_job(TextBitmapJob&& job) {
    if (const BitmapEntry* hit = bitmap_cache().entries.find(job.key)) return hit->bitmap;  // the same text twice in a frame
    paint_text_pixels(job);
    return keep_text_bitmap_job(std::move(job));
}

TextBitmap keep_text_bitmap_job(TextBitmapJob&& job) {
    ENG_ASSERT_MAIN_THREAD();
    BitmapCache& cache = bitmap_cache();
    if (const BitmapEntry* hit = cache.entries.find(job.key)) return hit->bitmap;  // the same text twice in a frame
    const TextBitmap& bitmap = job.bitmap;
    cache.entries.insert(std::move(job.key), BitmapEntry{job.layout, bitmap}, std::size_t(bitmap.image.sizeInBytes()));
    cache.entries.trim_to_bytes(kBitmapBudgetBytes);
    return bitmap;
}

std::size_t text_bitmap_cache_bytes() { return bitmap_cache().entries.bytes(); }

}  // namespace eng::text
