// Replays recorded draw commands with a QPainter. The item's tint multiplies
// every colour; its alpha becomes the painter's opacity so colour glyphs and
// textures fade with it too.
#include <QPainterPath>
#include <QPolygonF>
#include <numeric>

#include "engine/render/canvas_item.h"
#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/text_impl.h"
#include "engine/render/internal/texture_cache.h"

namespace eng::render_internal {

namespace {

QRectF qt_rect(const Rect2& r) { return QRectF(r.position.x, r.position.y, r.size.x, r.size.y); }
QPointF qt_point(Vector2 p) { return QPointF(p.x, p.y); }

QPolygonF qt_polygon(const std::vector<Vector2>& points) {
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (Vector2 p : points) polygon << qt_point(p);
    return polygon;
}

QPen line_pen(const QColor& color, double width) {
    QPen pen(color, width < 0.0 ? 0.0 : width);  // width 0: a one-pixel cosmetic pen
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool is_white(const Color& c) { return c.r == 1.0 && c.g == 1.0 && c.b == 1.0; }

// The affine map that takes three uv points onto three canvas points; false
// when the uvs are collinear.
bool uv_map(const std::vector<Vector2>& uvs, const std::vector<Vector2>& points, QTransform& out) {
    for (std::size_t i = 2; i < points.size() && i < uvs.size(); ++i) {
        QPolygonF from, to;
        from << qt_point(uvs[0]) << qt_point(uvs[1]) << qt_point(uvs[i]);
        to << qt_point(points[0]) << qt_point(points[1]) << qt_point(points[i]);
        const Vector2 a = uvs[1] - uvs[0], b = uvs[i] - uvs[0];
        if (std::abs(a.cross(b)) < 1e-9) continue;
        // Solve with a fourth point that completes the parallelogram on both sides.
        from << from[1] + from[2] - from[0];
        to << to[1] + to[2] - to[0];
        if (QTransform::quadToQuad(from, to, out)) return true;
    }
    return false;
}

class Replayer {
public:
    Replayer(QPainter& painter, const ItemPaint& item) : p_(painter), item_(item) {
        tint_ = Color(item.color.r, item.color.g, item.color.b, 1.0);
        p_.setTransform(item.transform);
        p_.setOpacity(std::clamp(item.color.a, 0.0, 1.0));
        p_.setRenderHint(QPainter::SmoothPixmapTransform, item.smooth);
    }

    void operator()(const draw::Rect& c) {
        const QColor color = qt_color(c.color * tint_);
        if (c.filled) {
            p_.setRenderHint(QPainter::Antialiasing, false);
            p_.fillRect(qt_rect(c.rect), color);
            return;
        }
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setPen(line_pen(color, c.width));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(qt_rect(c.rect));
    }

    void operator()(const draw::Circle& c) {
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(Qt::NoPen);
        p_.setBrush(qt_color(c.color * tint_));
        p_.drawEllipse(qt_point(c.center), c.radius, c.radius);
    }

    void operator()(const draw::Line& c) {
        p_.setRenderHint(QPainter::Antialiasing, c.antialiased);
        p_.setPen(line_pen(qt_color(c.color * tint_), c.width));
        p_.drawLine(qt_point(c.from), qt_point(c.to));
    }

    void operator()(const draw::Polyline& c) {
        p_.setRenderHint(QPainter::Antialiasing, c.antialiased);
        p_.setPen(line_pen(qt_color(c.color * tint_), c.width));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(qt_polygon(c.points));
    }

    void operator()(const draw::Polygon& c) {
        Color average = std::accumulate(c.colors.begin(), c.colors.end(), Color(0, 0, 0, 0),
                                        [](Color sum, const Color& x) { return Color(sum.r + x.r, sum.g + x.g, sum.b + x.b, sum.a + x.a); });
        const double n = double(c.colors.size());
        average = Color(average.r / n, average.g / n, average.b / n, average.a / n) * tint_;
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(Qt::NoPen);
        QBrush brush(qt_color(average));
        if (c.texture) {
            const QImage& image = is_white(average) ? drawable_image(*c.texture) : tinted_image(*c.texture, average);
            QTransform map;
            if (!image.isNull() && (c.uvs.empty() || uv_map(c.uvs, c.points, map))) {
                brush = QBrush(image);
                brush.setTransform(map);
            }
            p_.setOpacity(std::clamp(item_.color.a * average.a, 0.0, 1.0));
        }
        p_.setBrush(brush);
        p_.drawPolygon(qt_polygon(c.points));
        p_.setOpacity(std::clamp(item_.color.a, 0.0, 1.0));
    }

    void operator()(const draw::TextureRect& c) {
        const Color color = c.modulate * tint_;
        const QImage& image = is_white(color) ? drawable_image(*c.texture) : tinted_image(*c.texture, color);
        if (image.isNull() || color.a <= 0.0) return;
        p_.setRenderHint(QPainter::Antialiasing, false);
        const double opacity = std::clamp(item_.color.a * color.a, 0.0, 1.0);
        p_.setOpacity(opacity);
        QRectF target = qt_rect(c.rect);
        QRectF source = c.source.size.x > 0 && c.source.size.y > 0 ? qt_rect(c.source) : QRectF(image.rect());
        if (c.tile) {
            QBrush brush(image);
            brush.setTransform(QTransform::fromTranslate(target.left(), target.top()));
            p_.fillRect(target.normalized(), brush);
        } else if (c.transpose || target.width() < 0 || target.height() < 0) {
            // Flips and transposition as a local transform around the target.
            const QTransform base = p_.transform();
            QTransform local = QTransform::fromTranslate(target.left(), target.top());
            local.scale(target.width() < 0 ? -1 : 1, target.height() < 0 ? -1 : 1);
            QSizeF size(std::abs(target.width()), std::abs(target.height()));
            if (c.transpose) {
                local = QTransform(0, 1, 1, 0, 0, 0) * local;
                size.transpose();
            }
            p_.setTransform(local * base);
            p_.drawImage(QRectF(QPointF(0, 0), size), image, source);
            p_.setTransform(base);
        } else {
            p_.drawImage(target, image, source);
        }
        p_.setOpacity(std::clamp(item_.color.a, 0.0, 1.0));
    }

    void operator()(const draw::Text& c) {
        text::TextPaint paint = c.paint;
        paint.color = paint.color * tint_;
        paint.outline_color = paint.outline_color * tint_;
        paint.shadow_color = paint.shadow_color * tint_;
        p_.setRenderHint(QPainter::Antialiasing, true);
        text::paint_layout(p_, *c.layout, qt_point(c.top_left), paint);
    }

    void operator()(const draw::Box& c) { paint_style_box(p_, *c.style, qt_rect(c.rect), tint_); }

    void operator()(const draw::SetTransform& c) { p_.setTransform(qt_transform(c.transform) * item_.transform); }

private:
    QPainter& p_;
    const ItemPaint& item_;
    Color tint_;
};

}  // namespace

int paint_item(QPainter& painter, const ItemPaint& item) {
    if (item.clipped) {
        painter.resetTransform();
        painter.setClipRect(item.clip);
    } else {
        painter.setClipping(false);
    }
    Replayer replay(painter, item);
    const std::vector<draw::Command>& commands = item.item->get_draw_commands();
    for (const draw::Command& command : commands) std::visit(replay, command);
    return int(commands.size());
}

}  // namespace eng::render_internal
