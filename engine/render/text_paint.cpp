// Painting shaped text: shadow first, then the outline, then the glyphs.
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>

#include "engine/render/internal/text_impl.h"

namespace eng::text {

namespace {

QColor qt_color(const Color& c) {
    return QColor::fromRgbF(float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)),
                            float(std::clamp(c.b, 0.0, 1.0)), float(std::clamp(c.a, 0.0, 1.0)));
}

QPainterPath glyph_outlines(const TextLayout::Impl& impl) {
    QPainterPath path;
    for (const TextLayout::Impl::Run& run : impl.runs) {
        const QRawFont font = run.glyphs.rawFont();
        const QList<quint32> glyphs = run.glyphs.glyphIndexes();
        const QList<QPointF> positions = run.glyphs.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
        }
    }
    return path;
}

const QPainterPath& stroked_outline(const TextLayout::Impl& impl, int size) {
    auto it = impl.outlines.find(size);
    if (it != impl.outlines.end()) return it->second;
    QPainterPathStroker stroker;
    stroker.setWidth(size);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath stroke = stroker.createStroke(glyph_outlines(impl));
    stroke.setFillRule(Qt::WindingFill);
    return impl.outlines.emplace(size, stroke.simplified()).first->second;
}

void fill_outline(QPainter& painter, const TextLayout::Impl& impl, QPointF at, int size, const Color& color) {
    if (size <= 0 || color.a <= 0.0) return;
    painter.save();
    painter.translate(at);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qt_color(color));
    painter.drawPath(stroked_outline(impl, size));
    painter.restore();
}

void draw_runs(QPainter& painter, const TextLayout::Impl& impl, QPointF at, const Color& base, bool span_colours) {
    for (const TextLayout::Impl::Run& run : impl.runs) {
        Color c = base;
        if (span_colours && run.color) c = run.color->with_alpha(run.color->a * base.a);
        if (c.a <= 0.0) continue;
        painter.setPen(qt_color(c));
        painter.drawGlyphRun(at, run.glyphs);
        if (run.underline) {
            const QRawFont font = run.glyphs.rawFont();
            const QRectF box = run.glyphs.boundingRect();
            const double baseline = run.glyphs.positions().isEmpty() ? box.bottom() : run.glyphs.positions().first().y();
            const double thickness = std::max(1.0, font.lineThickness());
            painter.fillRect(QRectF(at.x() + box.left(), at.y() + baseline + font.underlinePosition(), box.width(), thickness),
                             qt_color(c));
        }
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

}  // namespace eng::text
