#include "engine/render/internal/kept_paint.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/render/canvas_item.h"
#include "engine/render/style_box.h"

namespace eng::render_internal {

namespace {

bool same_pixels(const PreparedImage& a, const PreparedImage& b) {
    return a.image.cacheKey() == b.image.cacheKey() && a.origin == b.origin && a.scale == b.scale &&
           a.scaled.has_value() == b.scaled.has_value() && (!a.scaled || a.scaled->cacheKey() == b.scaled->cacheKey()) &&
           a.scaled_at == b.scaled_at;
}

}  // namespace

void KeptPaint::read(const ItemPaint& item, Inputs& out) {
    out.stamp = item.item->get_drawing_stamp();
    const QTransform& t = item.transform;
    const QRectF clip = item.clipped ? item.clip : QRectF();
    // Affine: the rest of the matrix is that of every item.
    out.values = {t.m11(),      t.m12(),      t.m21(),      t.m22(),  t.dx(),   t.dy(),       t.m33(),
                  item.color.r, item.color.g, item.color.b, item.color.a, clip.x(), clip.y(), clip.width(), clip.height()};
    out.clipped = item.clipped;
    out.smooth = item.smooth;
    // The drawing holds its textures and boxes, so the same stamp names the same ones.
    out.generations.clear();
    for (const draw::Command& command : item.item->get_draw_commands()) {
        if (const auto* picture = std::get_if<draw::TextureRect>(&command)) {
            out.generations.push_back(picture->texture ? picture->texture->get_generation() : 0);
        } else if (const auto* polygon = std::get_if<draw::Polygon>(&command)) {
            out.generations.push_back(polygon->texture ? polygon->texture->get_generation() : 0);
        } else if (const auto* box = std::get_if<draw::Box>(&command)) {
            out.generations.push_back(box->style ? box->style->get_generation() : 0);
        }
    }
}

bool KeptPaint::reuse(ItemPaint& item) {
    read(item, now_);
    if (!settled_ || now_ != inputs_) return false;
    item.prepared = prepared_;
    item.bounds = bounds_;
    return true;
}

void KeptPaint::keep(const ItemPaint& item) {
    settled_ = now_ == inputs_ && item.bounds == bounds_ &&
               std::equal(item.prepared.begin(), item.prepared.end(), prepared_.begin(), prepared_.end(), same_pixels);
    std::swap(inputs_, now_);
    prepared_ = item.prepared;
    bounds_ = item.bounds;
}

}  // namespace eng::render_internal
