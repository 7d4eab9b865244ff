// Style boxes painted once into a bitmap and reused. A panel's soft shadow,
// border ring and fill are antialiased paths that take milliseconds to fill
// over a big panel, at every frame of a fade; under a plain translation and
// scale the same pixels come from the bitmap. Bounded by bytes, least
// recently used first out. A frame's missing bitmaps can be painted on the
// paint threads, side by side; the cache itself is the main thread's.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <QStringList>

#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/recently_used_cache.h"
#include "engine/render/style_box_flat.h"
#include "engine/thread/game_thread.h"

namespace eng::render_internal {

namespace {

constexpr std::size_t kBudgetBytes = 32u * 1024 * 1024;
// A bitmap larger than this keeps its uniform middle once (see compacted).
constexpr qsizetype kCompactAboveBytes = 256 * 1024;
// Where a compacted bitmap's alike columns and row lie, how many columns it
// keeps, and over how many pixels each tiles back: "x kept width y height".
constexpr const char* kStretchKey = "qbk-box-stretch";
constexpr int kTileColumns = 64;
constexpr double kMaxSide = 4096;
// The box's place within a device pixel, in steps of an eighth: a box that
// glides reuses a few bitmaps, and is off by at most a sixteenth of a pixel.
constexpr double kPlaceSteps = 8;

struct Entry {
    QImage image;
};

struct Cache {
    RecentlyUsedCache<Entry> entries;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

// By look, not by box: a screen that makes its boxes afresh each time it
// opens (the same colours, borders and shadow) finds their bitmaps made.
std::string key_of(const FlatLook& look, const QSizeF& size, const QTransform& t, const QPointF& place,
                   const Color& tint) {
    const Color bg = look.bg_color, border = look.border_color, shadow = look.shadow_color;
    const auto& widths = look.border_width;
    const auto& radii = look.corner_radius;
    const auto& expand = look.expand_margin;
    const double values[] = {size.width(), size.height(), t.m11(), t.m22(), place.x(), place.y(), tint.r, tint.g, tint.b,
                             bg.r, bg.g, bg.b, bg.a, double(look.draw_center),
                             border.r, border.g, border.b, border.a, shadow.r, shadow.g, shadow.b, shadow.a,
                             double(look.shadow_size), look.shadow_offset.x, look.shadow_offset.y, double(look.anti_aliased),
                             double(widths[SIDE_LEFT]), double(widths[SIDE_TOP]), double(widths[SIDE_RIGHT]),
                             double(widths[SIDE_BOTTOM]), double(radii[CORNER_TOP_LEFT]), double(radii[CORNER_TOP_RIGHT]),
                             double(radii[CORNER_BOTTOM_RIGHT]), double(radii[CORNER_BOTTOM_LEFT]),
                             expand[SIDE_LEFT], expand[SIDE_TOP], expand[SIDE_RIGHT], expand[SIDE_BOTTOM]};
    return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

// The run [first, end) of columns around the middle in which every row's
// pixels equal its middle pixel. Rows [skip_first, skip_end) are the same
// as row skip_first - 1 and are not looked at again.
std::pair<int, int> uniform_columns(const QImage& image, int skip_first, int skip_end) {
    const int middle = image.width() / 2;
    int first = 0, end = image.width();
    for (int y = 0; y < image.height() && end - first > 1; y = y + 1 == skip_first ? std::max(y + 1, skip_end) : y + 1) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb pixel = row[middle];
        int a = middle, b = middle + 1;
        while (a > first && row[a - 1] == pixel) --a;
        while (b < end && row[b] == pixel) ++b;
        first = a;
        end = b;
    }
    return {first, end};
}

// The run [first, end) of rows around the middle equal to the middle row.
std::pair<int, int> uniform_rows(const QImage& image) {
    const int middle = image.height() / 2;
    const auto bytes = std::size_t(image.width()) * 4;
    const auto same = [&](int y) { return std::memcmp(image.constScanLine(y), image.constScanLine(middle), bytes) == 0; };
    int first = middle, end = middle + 1;
    while (first > 0 && same(first - 1)) --first;
    while (end < image.height() && same(end)) ++end;
    return {first, end};
}

// A big box's bitmap with its uniform middle kept once: a panel's columns
// between its rounded corners are all alike (the straight edges, the shadow
// along them, the fill), so a few stand for them, and one row for its alike
// rows; drawing tiles them back, the same pixels. A full-window panel then
// keeps its corners and edges rather than 8 MiB. The alike columns kept are
// as many as a tile takes to be drawn a span at a time.
QImage compacted(const QImage& image) {
    if (image.sizeInBytes() <= kCompactAboveBytes || image.format() != QImage::Format_ARGB32_Premultiplied) return image;
    const auto [y0, y1] = uniform_rows(image);
    const auto [x0, x1] = uniform_columns(image, y0 + 1, y1);
    const int kept_columns = std::min(x1 - x0, kTileColumns);
    const int width = image.width() - (x1 - x0) + kept_columns, height = image.height() - (y1 - y0) + 1;
    if (qsizetype(width) * height * 4 > image.sizeInBytes() / 2) return image;
    QImage compact(width, height, image.format());
    const auto left = std::size_t(x0 + kept_columns) * 4, right = std::size_t(image.width() - x1) * 4;
    for (int y = 0, to = 0; y < image.height(); ++y) {
        if (y > y0 && y < y1) continue;
        const uchar* from = image.constScanLine(y);
        uchar* row = compact.scanLine(to++);
        std::memcpy(row, from, left);
        std::memcpy(row + left, from + std::size_t(x1) * 4, right);
    }
    compact.setText(kStretchKey, QString("%1 %2 %3 %4 %5").arg(x0).arg(kept_columns).arg(x1 - x0).arg(y0).arg(y1 - y0));
    return compact;
}

}  // namespace

void draw_style_box_bitmap(QPainter& painter, const QPointF& at, const QImage& bitmap) {
    const QString stretch = bitmap.text(kStretchKey);
    if (stretch.isEmpty()) {
        painter.drawImage(at, bitmap);
        return;
    }
    const QStringList parts = stretch.split(' ');
    if (parts.size() != 5) return;
    const int x = parts[0].toInt(), kept = parts[1].toInt(), width = parts[2].toInt(), y = parts[3].toInt(),
              height = parts[4].toInt();
    // Each piece: where it starts in the bitmap, how many pixels, where it
    // starts drawn, how many pixels drawn.
    struct Piece {
        int from, count, to, drawn;
    };
    const Piece columns[] = {{0, x, 0, x},
                             {x, kept, x, width},
                             {x + kept, bitmap.width() - x - kept, x + width, bitmap.width() - x - kept}};
    const Piece rows[] = {{0, y, 0, y}, {y, 1, y, height}, {y + 1, bitmap.height() - y - 1, y + height, bitmap.height() - y - 1}};
    for (const Piece& r : rows) {
        for (const Piece& c : columns) {
            if (r.count <= 0 || c.count <= 0) continue;
            const QRectF target(at.x() + c.to, at.y() + r.to, c.drawn, r.drawn);
            const QRect source(c.from, r.from, c.count, r.count);
            if (c.count == c.drawn && r.count == r.drawn) {
                painter.drawImage(target.topLeft(), bitmap, source);
                continue;
            }
            // Alike columns and rows tiled over the piece: a blend a span at
            // a time, where stretching them would scale pixel by pixel.
            const QImage tile(bitmap.constScanLine(source.top()) + qsizetype(source.left()) * 4, source.width(),
                              source.height(), bitmap.bytesPerLine(), bitmap.format());
            QBrush brush(tile);
            brush.setTransform(QTransform::fromTranslate(target.left(), target.top()));
            painter.fillRect(target, brush);
        }
    }
}

StyleBoxBitmap style_box_bitmap(const Ref<StyleBox>& style, const QRectF& rect, const QTransform& to_screen,
                                const Color& tint, StyleBoxJob* miss) {
    ENG_ASSERT_MAIN_THREAD();
    const auto* flat = dynamic_cast<const StyleBoxFlat*>(style.get());
    if (!flat) return {};
    if (to_screen.type() > QTransform::TxScale || to_screen.m11() <= 0.0 || to_screen.m22() <= 0.0) return {};
    const FlatLook& look = flat->get_look();
    const double reach = flat_look_overhang(look) + 1.0;
    const QRectF local = rect.normalized().adjusted(-reach, -reach, reach, reach);
    const QRectF screen = to_screen.mapRect(local);
    if (screen.isEmpty() || screen.width() > kMaxSide || screen.height() > kMaxSide) return {};
    const QPointF corner(std::floor(screen.left()), std::floor(screen.top()));
    const QPointF place(std::round((screen.left() - corner.x()) * kPlaceSteps) / kPlaceSteps,
                        std::round((screen.top() - corner.y()) * kPlaceSteps) / kPlaceSteps);
    std::string key = key_of(look, rect.size(), to_screen, place, tint);
    if (const Entry* hit = cache().entries.find(key)) return {hit->image, corner};

    StyleBoxJob job{look, rect, local, screen, to_screen, place, corner, tint, std::move(key), {}};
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
    paint_flat_look(painter, *job.look, job.rect, job.tint);
}

void paint_style_box_job(StyleBoxJob& job) {
    start_style_box_job(job);
    paint_style_box_rows(job, 0, job.image.height());
}

StyleBoxBitmap keep_style_box_job(StyleBoxJob&& job) {
    ENG_ASSERT_MAIN_THREAD();
    Cache& c = cache();
    if (const Entry* hit = c.entries.find(job.key)) return {hit->image, job.corner};  // the same box twice in a frame
    job.image = compacted(job.image);
    c.entries.insert(std::move(job.key), Entry{job.image}, std::size_t(job.image.sizeInBytes()));
    c.entries.trim_to_bytes(kBudgetBytes);
    return {std::move(job.image), job.corner};
}

}  // namespace eng::render_internal
