// Scaled copies of pictures shown smaller than their pixels (the board's
// faint picture, a corner preview): filtering a large picture down is the
// dearest part of a frame, and a picture at rest needs it once.
#include <QPainter>
#include <cmath>

#include "engine/render/internal/texture_cache.h"

namespace eng::render_internal {

namespace {

// Placements asked for per texture: the ones in use plus the last few once-seen.
constexpr std::size_t kPlacementsKept = 4;

bool scales_without_turning(const QTransform& t) {
    return t.type() <= QTransform::TxScale && t.m11() > 0.0 && t.m22() > 0.0;
}

// The copy's corner on the screen: a pixel of margin, as the painter's choice of edge pixels is its own.
QPoint corner_of(const QRectF& on_screen) {
    return {int(std::floor(on_screen.left())) - 1, int(std::floor(on_screen.top())) - 1};
}

ScaledCopy make_copy(const QImage& source, const QRectF& source_rect, const QRectF& target, const QTransform& to_screen,
                     bool smooth, const QRectF& on_screen) {
    ScaledCopy copy;
    copy.top_left = corner_of(on_screen);
    const int right = int(std::ceil(on_screen.right())) + 1, bottom = int(std::ceil(on_screen.bottom())) + 1;
    copy.image = QImage(right - copy.top_left.x(), bottom - copy.top_left.y(), QImage::Format_ARGB32_Premultiplied);
    copy.image.fill(Qt::transparent);
    {
        QPainter painter(&copy.image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        // Moved by whole pixels only, so every pixel samples the source where the frame's would.
        painter.setTransform(to_screen * QTransform::fromTranslate(-copy.top_left.x(), -copy.top_left.y()));
        painter.drawImage(target, source, source_rect);
    }
    return copy;
}

}  // namespace

const ScaledCopy* scaled_pixels(const Texture2D& texture, const QImage& source, const QRectF& source_rect,
                                const QRectF& target, const QTransform& to_screen, bool smooth) {
    if (source.isNull() || !scales_without_turning(to_screen) || target.width() <= 0 || target.height() <= 0) {
        return nullptr;
    }
    const QRectF on_screen = to_screen.mapRect(target);
    const bool scaled = std::abs(on_screen.width() - source_rect.width()) > 1e-6 ||
                        std::abs(on_screen.height() - source_rect.height()) > 1e-6;
    if (!scaled || (on_screen.width() + 3) * (on_screen.height() + 3) > source_rect.width() * source_rect.height()) {
        return nullptr;
    }
    // Whole-pixel moves keep the pixels; the fraction of the corner does not.
    const double fx = on_screen.left() - std::floor(on_screen.left()), fy = on_screen.top() - std::floor(on_screen.top());
    const std::vector<double> placement{source_rect.x(), source_rect.y(), source_rect.width(),
                                        source_rect.height(), target.x(), target.y(), target.width(), target.height(),
                                        to_screen.m11(), to_screen.m22(), fx, fy, smooth ? 1.0 : 0.0};
    std::list<ScaledCopy>& copies = texture.draw_cache().scaled;
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->source_key != source.cacheKey() || it->placement != placement) continue;
        copies.splice(copies.begin(), copies, it);
        ScaledCopy& found = copies.front();
        if (found.image.isNull()) {
            found = make_copy(source, source_rect, target, to_screen, smooth, on_screen);
            found.source_key = source.cacheKey();
            found.placement = placement;
        }
        // The corner follows whole-pixel moves of the same placement.
        found.top_left = corner_of(on_screen);
        return &found;
    }
    copies.push_front({source.cacheKey(), placement, {}, {}});
    if (copies.size() > kPlacementsKept) copies.pop_back();
    return nullptr;
}

}  // namespace eng::render_internal
