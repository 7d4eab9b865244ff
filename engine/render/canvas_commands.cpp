// Replays recorded draw commands with a QPainter. The item's tint multiplies
// every colour; its alpha becomes the painter's opacity so textures and
// colour glyphs fade with it too. Preparing (main thread) resolves the
// pixels each command needs; painting (any thread) only reads them.
#include <QPainterPath>
#include <QPolygonF>
#include <numeric>

#include "engine/render/canvas_item.h"
#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/solid_tiles.h"
#include "engine/render/internal/text_impl.h"
#include "engine/render/internal/texture_cache.h"
#include "engine/render/style_box.h"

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

// The box around the points, widened by grow on each side to leave room for the pen.
QRectF points_bounds(const std::vector<Vector2>& points, double grow) {
    return qt_polygon(points).boundingRect().adjusted(-grow, -grow, grow, grow);
}

QPen line_pen(const QColor& color, double width) {
    QPen pen(color, width < 0.0 ? 0.0 : width);  // width 0: a one-pixel cosmetic pen
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Drops the alpha, which the painter's opacity already applies; keeping it in the tint as well
// would fade the item twice.
Color rgb_of(const Color& c) { return Color(c.r, c.g, c.b, 1.0); }
bool is_white(const Color& c) { return c.r == 1.0 && c.g == 1.0 && c.b == 1.0; }

// One colour stands for all the corners, since a polygon is filled with a single brush. Opaque red
// and opaque blue give (0.5, 0, 0.5, 1).
Color average_of(const std::vector<Color>& colors) {
    Color sum = std::accumulate(colors.begin(), colors.end(), Color(0, 0, 0, 0), [](Color s, const Color& x) {
        return Color(s.r + x.r, s.g + x.g, s.b + x.b, s.a + x.a);
    });
    const double n = double(colors.size());
    return Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n);
}

// The white test is exact and ignores alpha, so a tint that is white but half transparent still
// takes the untinted image. The painting side applies that alpha as opacity.
QImage texture_pixels(const Texture2D& texture, const Color& tint) {
    return is_white(tint) ? drawable_image(texture) : tinted_image(texture, tint);
}

// The affine map that takes three uv points onto three canvas points; false
// when every choice of three uvs is collinear.
bool uv_map(const std::vector<Vector2>& uvs, const std::vector<Vector2>& points, QTransform& out) {
    // The first two points stay fixed and only the third varies. With uvs (0,0), (1,0), (2,0),
    // (0,1) the third lies on the line of the first two and is skipped; the fourth has a cross
    // product of 1 and is used. If the first two uvs coincide, no third can help.
    for (std::size_t i = 2; i < points.size() && i < uvs.size(); ++i) {
        const Vector2 a = uvs[1] - uvs[0], b = uvs[i] - uvs[0];
        if (std::abs(a.cross(b)) < 1e-9) continue;
        QPolygonF from, to;
        from << qt_point(uvs[0]) << qt_point(uvs[1]) << qt_point(uvs[i]);
        to << qt_point(points[0]) << qt_point(points[1]) << qt_point(points[i]);
        // The fourth corner completes the parallelogram on both sides, so the map is affine.
        from << from[1] + from[2] - from[0];
        to << to[1] + to[2] - to[0];
        if (QTransform::quadToQuad(from, to, out)) return true;
    }
    return false;
}

// Pixels per unit of an item transform, in steps of a quarter so a slow
// scale animation reuses text bitmaps.
double device_scale(const QTransform& t) {
    // The square root of the area factor, so rotation and mirroring don't change it. A scale of
    // 1.3 becomes 5.2 quarters, rounded to 5, thus 1.25; a stretch of 4 by 1 counts as 2. The
    // clamp keeps bitmaps between a quarter and eight pixels per unit.
    const double s = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    return std::clamp(std::round(s * 4.0) / 4.0, 0.25, 8.0);
}

// ---- bounds and preparing, per command ----

class Preparer {
public:
    // `transformed`: a command before this one set a transform of its own.
    Preparer(const ItemPaint& item, bool transformed, StyleBoxJob* miss, text::TextBitmapJob* text_miss, bool ahead)
        : transformed_(transformed), item_(item), tint_(rgb_of(item.color)), miss_(miss), text_miss_(text_miss),
          ahead_(ahead) {}

    // A solid tile is prepared only for an opaque, unclipped fill under a plain translation. Other
    // rectangles leave the image null, and the painter fills them directly.
    QRectF operator()(const draw::Rect& c) {
        if (c.filled && !transformed_ && !item_.clipped && item_.color.a >= 1.0 &&
            item_.transform.type() <= QTransform::TxTranslate) {
            const QRectF r = qt_rect(c.rect).translated(item_.transform.dx(), item_.transform.dy());
            out.image = solid_tile(qt_color(c.color * tint_), filled_device_rect(r).size());
        }
        // An outline is at least one pixel wide even when its width is 0, so its bounds grow by at
        // least 1.
        const double grow = c.filled ? 0.0 : std::max(1.0, c.width);
        return qt_rect(c.rect).normalized().adjusted(-grow, -grow, grow, grow);
    }
    QRectF operator()(const draw::Circle& c) {
        return QRectF(c.center.x - c.radius, c.center.y - c.radius, 2 * c.radius, 2 * c.radius);
    }
    QRectF operator()(const draw::Line& c) { return points_bounds({c.from, c.to}, std::max(1.0, c.width)); }
    QRectF operator()(const draw::Polyline& c) { return points_bounds(c.points, std::max(1.0, c.width)); }
    QRectF operator()(const draw::Polygon& c) {
        // The tint must be made from the same average that the Replayer computes, because there
        // only the average's alpha is still applied.
        if (c.texture) out.image = texture_pixels(*c.texture, average_of(c.colors) * tint_);
        return points_bounds(c.points, 1.0);
    }
    QRectF operator()(const draw::TextureRect& c) {
        out.image = texture_pixels(*c.texture, c.modulate * tint_);
        // A ready-scaled copy is tried only for a plain stretch. Tiling, transposing and a
        // transform set by an earlier command need the original pixels, and so does preparing
        // ahead, which skips this step.
        if (!c.tile && !c.transpose && !transformed_ && !ahead_) {
            // An empty source rectangle stands for the whole image; the Replayer must read it the
            // same way.
            const QRectF source = c.source.size.x > 0 && c.source.size.y > 0 ? qt_rect(c.source) : QRectF(out.image.rect());
            if (const ScaledCopy* copy =
                    scaled_pixels(*c.texture, out.image, source, qt_rect(c.rect), item_.transform, item_.smooth);
                copy && !copy->image.isNull()) {
                out.scaled = copy->image;
                out.scaled_at = copy->top_left;
            }
        }
        return qt_rect(c.rect).normalized();
    }
    QRectF operator()(const draw::Text& c) {
        text::TextPaint paint = c.paint;
        // Fill, outline and shadow are tinted before the bitmap is made, so painting has only the
        // item's opacity left to apply.
        paint.color = paint.color * tint_;
        paint.outline_color = paint.outline_color * tint_;
        paint.shadow_color = paint.shadow_color * tint_;
        out.scale = device_scale(item_.transform);
        const text::TextBitmap bitmap = text::text_bitmap(c.layout, paint, out.scale, text_miss_);
        out.image = bitmap.image;
        out.scale = bitmap.scale;  // a text taller than one image keeps its size, at fewer pixels
        out.origin = bitmap.origin + qt_point(c.top_left);
        // A bitmap left to its job has its size there.
        const QSize pixels = text_miss_ != nullptr && text_miss_->layout ? text_miss_->size : out.image.size();
        // Pixels divided by the scale give item units: 300 pixels at a scale of 1.5 are 200 units
        // wide.
        return QRectF(out.origin, QSizeF(pixels.width() / out.scale, pixels.height() / out.scale));
    }
    // The bitmap is tied to the item's transform and lies on the screen grid, so after a
    // SetTransform none is made. The Replayer then paints the box from its style.
    QRectF operator()(const draw::Box& c) {
        if (!transformed_) {
            StyleBoxBitmap bitmap = style_box_bitmap(c.style, qt_rect(c.rect), item_.transform, tint_, miss_);
            out.image = std::move(bitmap.image);
            out.origin = bitmap.screen_top_left;
        }
        // Bounds cover whatever the style draws outside the rectangle, plus one unit to spare.
        const double reach = style_box_overhang(*c.style) + 1.0;
        return qt_rect(c.rect).normalized().adjusted(-reach, -reach, reach, reach);
    }
    // Gives no bounds itself. Since each command gets a Preparer of its own, prepare_item reads
    // transformed_ afterwards and passes it on to the next.
    QRectF operator()(const draw::SetTransform&) {
        transformed_ = true;
        return {};
    }

    PreparedImage out;
    bool transformed_ = false;  // later commands use their own transform: bounds unknown

private:
    const ItemPaint& item_;
    Color tint_;
    StyleBoxJob* miss_;
    text::TextBitmapJob* text_miss_;
    bool ahead_;
};

// ---- painting, per command ----

// Commands that land on whole device pixels (1:1 pictures, words, box
// bitmaps, plain fills) are painted in device coordinates, so the painter's
// transform, which is costly to change, changes only for the few commands
// that need the item's: a board's hundreds of pieces and labels change none.
class Replayer {
public:
    // Qt applies the left factor first: item coordinates go through the item's transform and then
    // through base. The painter's current transform is read too, so that the first command on
    // device pixels can skip a reset.
    Replayer(QPainter& painter, const ItemPaint& item, const QTransform& base)
        : p_(painter), item_(item), base_(base), to_device_(item.transform * base), tint_(rgb_of(item.color)),
          translated_(to_device_.type() <= QTransform::TxTranslate) {
        opacity_ = std::clamp(item.color.a, 0.0, 1.0);
        p_.setOpacity(opacity_);
        in_device_ = p_.worldTransform().type() == QTransform::TxNone;
    }

    const PreparedImage* prepared = nullptr;

    void operator()(const draw::Rect& c) {
        const QColor color = qt_color(c.color * tint_);
        p_.setRenderHint(QPainter::Antialiasing, false);
        if (c.filled) {
            if (translated_) {
                use_device();
                const QRectF r = qt_rect(c.rect).translated(to_device_.dx(), to_device_.dy());
                const QRect device = filled_device_rect(r);
                // The tile was sized without base, which may shift the rectangle to a different
                // rounding. Its size is therefore compared with the real one, and a mismatch falls
                // back to a plain fill.
                if (!prepared->image.isNull() && prepared->image.size() == device.size()) {
                    p_.drawImage(device.topLeft(), prepared->image);  // its tile: the same pixels
                    return;
                }
                p_.fillRect(r, color);
                return;
            }
            // Under rotation or scale the rectangle isn't aligned by a mere shift, so the
            // painter's transform has to do the work.
            use_item();
            p_.fillRect(qt_rect(c.rect), color);
            return;
        }
        use_item();
        p_.setPen(line_pen(color, c.width));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(qt_rect(c.rect));
    }

    void operator()(const draw::Circle& c) {
        use_item();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(Qt::NoPen);
        p_.setBrush(qt_color(c.color * tint_));
        p_.drawEllipse(qt_point(c.center), c.radius, c.radius);
    }

    void operator()(const draw::Line& c) {
        use_item();
        p_.setRenderHint(QPainter::Antialiasing, c.antialiased);
        p_.setPen(line_pen(qt_color(c.color * tint_), c.width));
        p_.drawLine(qt_point(c.from), qt_point(c.to));
    }

    void operator()(const draw::Polyline& c) {
        use_item();
        p_.setRenderHint(QPainter::Antialiasing, c.antialiased);
        p_.setPen(line_pen(qt_color(c.color * tint_), c.width));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(qt_polygon(c.points));
    }

    void operator()(const draw::Polygon& c) {
        use_item();
        const Color average = average_of(c.colors) * tint_;
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(Qt::NoPen);
        QBrush brush(qt_color(average));
        QTransform map;
        // Without uvs the map stays the identity, so one image pixel covers one item unit, counted
        // from the item's origin. If the uvs give no usable map, the flat average colour is used.
        if (c.texture && !prepared->image.isNull() && (c.uvs.empty() || uv_map(c.uvs, c.points, map))) {
            brush = QBrush(prepared->image);
            // The map leads from image pixels to item coordinates, which means uvs are given in
            // pixels and not as 0..1.
            brush.setTransform(map);
            p_.setRenderHint(QPainter::SmoothPixmapTransform, item_.smooth);
            // A flat brush carries the alpha in its colour, but an image brush doesn't, so here it
            // goes into the opacity: an item at 0.5 with an average alpha of 0.5 paints at 0.25.
            p_.setOpacity(std::clamp(opacity_ * average.a, 0.0, 1.0));
        }
        p_.setBrush(brush);
        p_.drawPolygon(qt_polygon(c.points));
        // Opacity belongs to the painter and outlasts the command, so it is put back to the item's
        // value for the next one.
        p_.setOpacity(opacity_);
    }

    void operator()(const draw::TextureRect& c) {
        const QImage& image = prepared->image;
        const double alpha = c.modulate.a;
        if (image.isNull() || alpha <= 0.0) return;
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setOpacity(std::clamp(opacity_ * alpha, 0.0, 1.0));
        if (prepared->scaled) {
            use_device();  // the copy lies on whole screen pixels
            // The copy already includes the item's transform, so only base is left to apply.
            p_.drawImage(base_.map(QPointF(prepared->scaled_at)), *prepared->scaled);
            p_.setOpacity(opacity_);
            return;
        }
        const QRectF target = qt_rect(c.rect);
        const QRectF source = c.source.size.x > 0 && c.source.size.y > 0 ? qt_rect(c.source) : QRectF(image.rect());
        if (c.tile) {
            use_item();
            QBrush brush(image);
            // Moves the pattern's start from the item's origin to the target's corner, so that the
            // first tile begins there whole.
            brush.setTransform(QTransform::fromTranslate(target.left(), target.top()));
            p_.setRenderHint(QPainter::SmoothPixmapTransform, item_.smooth);
            p_.fillRect(target.normalized(), brush);
        } else if (c.transpose || target.width() < 0 || target.height() < 0) {
            // Flips and transposition as a local transform around the target.
            QTransform local = QTransform::fromTranslate(target.left(), target.top());
            // A negative size mirrors around the target's position. With left at 100 and a width
            // of -40, local x from 0 to 40 lands on 100 down to 60.
            local.scale(target.width() < 0 ? -1 : 1, target.height() < 0 ? -1 : 1);
            QSizeF size(std::abs(target.width()), std::abs(target.height()));
            if (c.transpose) {
                // This matrix swaps x and y and is applied before the flip. A 30x20 target is
                // drawn as a 20x30 local rectangle, which the swap turns back into 30x20.
                local = QTransform(0, 1, 1, 0, 0, 0) * local;
                size.transpose();
            }
            draw_image(local * to_device_, QRectF(QPointF(0, 0), size), image, source, item_.smooth);
        } else {
            draw_image(to_device_, target, image, source, item_.smooth);
        }
        p_.setOpacity(opacity_);
    }

    void operator()(const draw::Text&) {
        const QImage& bitmap = prepared->image;
        if (bitmap.isNull()) return;
        // The same division as in the Preparer, so the drawn size agrees with the bounds. At a
        // scale of 1 the size equals the bitmap's, which lets draw_image take its 1:1 path.
        const QSizeF size(bitmap.width() / prepared->scale, bitmap.height() / prepared->scale);
        draw_image(to_device_, QRectF(prepared->origin, size), bitmap, QRectF(bitmap.rect()), true);
    }

    void operator()(const draw::Box& c) {
        // Null when a transform was set earlier or no bitmap was supplied; painting from the style
        // covers both cases.
        if (prepared->image.isNull()) {
            use_item();
            paint_style_box(p_, *c.style, qt_rect(c.rect), tint_);
            return;
        }
        use_device();  // the bitmap lies on whole screen pixels
        draw_style_box_bitmap(p_, base_.map(prepared->origin), prepared->image);
    }

    void operator()(const draw::SetTransform& c) {
        // Built from the item's transform and not from the previous to_device_, so a second
        // SetTransform replaces the first instead of adding to it. It holds until the next one or
        // the end of the item.
        to_device_ = qt_transform(c.transform) * item_.transform * base_;
        translated_ = to_device_.type() <= QTransform::TxTranslate;
        // The painter is given to_device_ on the next line, so the flag must say that device
        // coordinates no longer hold, or use_device() would skip its reset.
        in_device_ = false;
        p_.setTransform(to_device_);
    }

private:
    // The flag saves asking the painter. It is right only while each transform change in this
    // class goes through use_device, use or SetTransform, which all keep it up to date.
    void use_device() {
        if (in_device_) return;
        p_.resetTransform();
        in_device_ = true;
    }
    void use_item() { use(to_device_); }
    void use(const QTransform& transform) {
        if (!in_device_ && p_.worldTransform() == transform) return;
        p_.setTransform(transform);
        in_device_ = false;
    }

    // Draws image over target (item coordinates) under `to_device`. A 1:1
    // copy under a plain translation is moved onto whole device pixels and
    // goes the painter's fast unfiltered way; anything else is filtered when smooth.
    void draw_image(const QTransform& to_device, const QRectF& target, const QImage& image, const QRectF& source,
                    bool smooth) {
        // Equal sizes within a tiny tolerance mean one source pixel per device pixel. A corner at
        // (10.4, 20.6) is then drawn at (10, 21), which keeps the picture sharp.
        if (to_device.type() <= QTransform::TxTranslate && std::abs(target.width() - source.width()) < 1e-6 &&
            std::abs(target.height() - source.height()) < 1e-6) {
            const QPointF at = to_device.map(target.topLeft());
            use_device();
            p_.drawImage(QPointF(std::round(at.x()), std::round(at.y())), image, source);
            return;
        }
        use(to_device);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        p_.drawImage(target, image, source);
    }

    QPainter& p_;
    const ItemPaint& item_;
    QTransform base_;
    QTransform to_device_;
    Color tint_;
    double opacity_ = 1.0;
    bool translated_ = false;  // to_device_ is a plain translation
    bool in_device_ = false;   // the painter paints in device coordinates
};

}  // namespace

// Fills item.prepared and item.bounds from the recorded commands. Where a list is passed, bitmaps
// still to be made are added to it as jobs, each with the index of its command, which is also its
// place in item.prepared.
void prepare_item(ItemPaint& item, std::vector<PendingBox>* pending_boxes, std::vector<PendingText>* pending_texts,
                  bool ahead) {
    const std::vector<draw::Command>& commands = item.item->get_draw_commands();
    // Each command adds exactly one entry below, even if it is empty, because paint_item pairs
    // prepared[i] with commands[i].
    item.prepared.restart(commands.size());
    QRectF local;
    bool unbounded = false;
    StyleBoxJob miss;  // filled only by a box whose bitmap is missing
    text::TextBitmapJob text_miss;  // and by a text whose bitmap is
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Preparer prepare(item, unbounded, pending_boxes != nullptr ? &miss : nullptr,
                         pending_texts != nullptr ? &text_miss : nullptr, ahead);
        const QRectF r = std::visit(prepare, commands[i]);
        if (miss.look) {
            pending_boxes->push_back({i, std::move(miss)});
            // A moved-from job isn't certain to be empty, and the test on look above would then
            // queue it again for the next command. The text job is reset for the same reason.
            miss = StyleBoxJob{};
        }
        if (text_miss.layout) {
            pending_texts->push_back({i, std::move(text_miss)});
            text_miss = text::TextBitmapJob{};
        }
        unbounded = unbounded || prepare.transformed_;
        item.prepared.push_back(std::move(prepare.out));
        // A null rectangle is replaced and not united, so the first real bounds start the box.
        local = local.isNull() ? r : local.united(r);
    }
    // Once a command has set its own transform, the summed bounds mean nothing, so a huge
    // rectangle stands in for them. Otherwise the box is mapped and widened by 2 on each side. A
    // clip still cuts down either one.
    item.bounds = unbounded ? QRectF(-1e9, -1e9, 2e9, 2e9) : item.transform.mapRect(local).adjusted(-2, -2, 2, 2);
    if (item.clipped) item.bounds = item.bounds.intersected(item.clip);
}

// Replays the item and returns how many commands it had. It relies on prepare_item having run on
// the same commands.
int paint_item(QPainter& painter, const ItemPaint& item, const QTransform& base) {
    if (item.clipped) {
        // The clip rectangle is given in the coordinates that base maps, without the item's
        // transform, so base must be set before the clip.
        painter.setTransform(base);
        painter.setClipRect(item.clip);
    } else {
        // The painter is shared between items, and a clip left by an earlier one would cut this
        // one off.
        painter.setClipping(false);
    }
    // Made after the clip is set up, because the constructor reads the painter's transform. One
    // Replayer serves the whole item, so a SetTransform reaches the commands after it.
    Replayer replay(painter, item, base);
    const std::vector<draw::Command>& commands = item.item->get_draw_commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        replay.prepared = &item.prepared[i];
        std::visit(replay, commands[i]);
    }
    return int(commands.size());
}

}  // namespace eng::render_internal
