// Style boxes painted once into a bitmap and reused. A panel's soft shadow,
// border ring and fill are antialiased paths that take milliseconds to fill
// over a big panel, at every frame of a fade; under a plain translation and
// scale the same pixels come from the bitmap. Bounded by bytes, least
// recently used first out. A frame's missing bitmaps can be painted on the
// paint threads, side by side; the cache itself is the main thread's.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/recently_used_cache.h"
#include "engine/render/style_box_flat.h"

namespace eng::render_internal {

namespace {

constexpr std::size_t kBudgetBytes = 32u * 1024 * 1024;
constexpr double kMaxSide = 4096;
// The box's place within a device pixel, in steps of an eighth: a box that
// glides reuses a few bitmaps, and is off by at most a sixteenth of a pixel.
constexpr double kPlaceSteps = 8;

struct Entry {
    QImage image;
};

struct Cache {
    RecentlyUsedCache<Entry> entries;
    std::size_t bytes = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

// By look, not by box: a screen that makes its boxes afresh each time it
// opens (the same colours, borders and shadow) finds their bitmaps made.
std::string key_of(const StyleBoxFlat& style, const QSizeF& size, const QTransform& t, const QPointF& place,
                   const Color& tint) {
    const Color bg = style.get_bg_color(), border = style.get_border_color(), shadow = style.get_shadow_color();
    const Vector2 offset = style.get_shadow_offset();
    const double values[] = {size.width(), size.height(), t.m11(), t.m22(), place.x(), place.y(), tint.r, tint.g, tint.b,
                             bg.r, bg.g, bg.b, bg.a, double(style.is_draw_center_enabled()),
                             border.r, border.g, border.b, border.a, shadow.r, shadow.g, shadow.b, shadow.a,
                             double(style.get_shadow_size()), offset.x, offset.y, double(style.is_anti_aliased()),
                             double(style.get_border_width(SIDE_LEFT)), double(style.get_border_width(SIDE_TOP)),
                             double(style.get_border_width(SIDE_RIGHT)), double(style.get_border_width(SIDE_BOTTOM)),
                             double(style.get_corner_radius(CORNER_TOP_LEFT)), double(style.get_corner_radius(CORNER_TOP_RIGHT)),
                             double(style.get_corner_radius(CORNER_BOTTOM_RIGHT)), double(style.get_corner_radius(CORNER_BOTTOM_LEFT)),
                             style.get_expand_margin(SIDE_LEFT), style.get_expand_margin(SIDE_TOP),
                             style.get_expand_margin(SIDE_RIGHT), style.get_expand_margin(SIDE_BOTTOM)};
    return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

}  // namespace

StyleBoxBitmap style_box_bitmap(const Ref<StyleBox>& style, const QRectF& rect, const QTransform& to_screen,
                                const Color& tint, StyleBoxJob* miss) {
    const auto* flat = dynamic_cast<const StyleBoxFlat*>(style.get());
    if (!flat) return {};
    if (to_screen.type() > QTransform::TxScale || to_screen.m11() <= 0.0 || to_screen.m22() <= 0.0) return {};
    const double reach = style_box_overhang(*style) + 1.0;
    const QRectF local = rect.normalized().adjusted(-reach, -reach, reach, reach);
    const QRectF screen = to_screen.mapRect(local);
    if (screen.isEmpty() || screen.width() > kMaxSide || screen.height() > kMaxSide) return {};
    const QPointF corner(std::floor(screen.left()), std::floor(screen.top()));
    const QPointF place(std::round((screen.left() - corner.x()) * kPlaceSteps) / kPlaceSteps,
                        std::round((screen.top() - corner.y()) * kPlaceSteps) / kPlaceSteps);
    std::string key = key_of(*flat, rect.size(), to_screen, place, tint);
    if (const Entry* hit = cache().entries.find(key)) return {hit->image, corner};

    StyleBoxJob job{style, rect, local, screen, to_screen, place, corner, tint, std::move(key), {}};
    if (miss != nullptr) {
        *miss = std::move(job);
        return {};
    }
    paint_style_box_job(job);
    return keep_style_box_job(std::move(job));
}

void start_style_box_job(StyleBoxJob& job) {
    job.image = QImage(int(std::ceil(job.screen.width() + job.place.x())) + 1,
                       int(std::ceil(job.screen.height() + job.place.y())) + 1, QImage::Format_ARGB32_Premultiplied);
    (void)job.image.bits();  // detached here, once, before bands write into it
}

void paint_style_box_rows(StyleBoxJob& job, int top, int bottom) {
    top = std::max(0, top);
    bottom = std::min(job.image.height(), bottom);
    if (bottom <= top) return;
    // A view of the band's rows: the painter writes straight into the bitmap,
    // and a whole-pixel shift leaves every pixel's coverage as it was.
    QImage band(job.image.bits() + qsizetype(top) * job.image.bytesPerLine(), job.image.width(), bottom - top,
                job.image.bytesPerLine(), job.image.format());
    band.fill(Qt::transparent);
    QPainter painter(&band);
    painter.setTransform(QTransform(job.to_screen.m11(), 0, 0, job.to_screen.m22(),
                                    job.place.x() - job.local.left() * job.to_screen.m11(),
                                    job.place.y() - job.local.top() * job.to_screen.m22() - top));
    paint_style_box(painter, *job.style, job.rect, job.tint);
}

void paint_style_box_job(StyleBoxJob& job) {
    start_style_box_job(job);
    paint_style_box_rows(job, 0, job.image.height());
}

StyleBoxBitmap keep_style_box_job(StyleBoxJob&& job) {
    Cache& c = cache();
    if (const Entry* hit = c.entries.find(job.key)) return {hit->image, job.corner};  // the same box twice in a frame
    c.bytes += std::size_t(job.image.sizeInBytes());
    c.entries.insert(std::move(job.key), Entry{job.image});
    while (c.bytes > kBudgetBytes && c.entries.size() > 1) {
        c.bytes -= std::size_t(c.entries.oldest().image.sizeInBytes());
        c.entries.drop_oldest();
    }
    return {std::move(job.image), job.corner};
}

}  // namespace eng::render_internal
