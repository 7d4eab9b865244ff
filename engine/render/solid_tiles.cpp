#include "engine/render/internal/solid_tiles.h"

#include <QRgba64>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/render/internal/recently_used_cache.h"

namespace eng::render_internal {

namespace {

// Wider fills have rows long enough that a call per row costs little.
constexpr int kMostTilePixels = 128 * 128;
constexpr std::size_t kMostTileBytes = 1024 * 1024;

// The pixel a fill in the colour blends, as the painter makes it: the
// colour at its full precision, premultiplied, then rounded to 8 bits.
QRgb filled_pixel(const QColor& color) { return qPremultiply(color.rgba64()).toArgb32(); }

}  // namespace

QRect filled_device_rect(const QRectF& rect) {
    int x1 = qRound(rect.x()), y1 = qRound(rect.y());
    int x2 = qRound(rect.x() + rect.width()), y2 = qRound(rect.y() + rect.height());
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

QImage solid_tile(const QColor& color, QSize size) {
    if (color.alpha() == 0 || color.alpha() == 255 || size.isEmpty() || size.width() * size.height() > kMostTilePixels)
        return {};
    static RecentlyUsedCache<QImage> tiles;
    const std::string key = std::to_string(quint64(color.rgba64())) + " " + std::to_string(size.width()) + "x" +
                            std::to_string(size.height());
    if (const QImage* hit = tiles.find(key)) return *hit;
    QImage tile(size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(filled_pixel(color));
    tiles.insert(key, tile, std::size_t(tile.sizeInBytes()));
    tiles.trim_to_bytes(kMostTileBytes);
    return tile;
}

}  // namespace eng::render_internal
