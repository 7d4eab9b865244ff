/*
 * Remembers one item's prepared bitmaps and bounds between frames and hands them back while
 * nothing they were made from has changed. reuse() compares the item's current inputs with the
 * remembered ones. When it refuses, the caller prepares the item and passes the result to keep(),
 * which only allows reuse once two preparations in a row agree.
 */
#include "engine/render/internal/kept_paint.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/render/canvas_item.h"
#include "engine/render/style_box.h"

namespace eng::render_internal {

namespace {

// cacheKey() identifies the pixel data, not its content, so an equal image made anew counts as
// different.
bool same_pixels(const PreparedImage& a, const PreparedImage& b) {
    return a.image.cacheKey() == b.image.cacheKey() && a.origin == b.origin && a.scale == b.scale &&
           a.scaled.has_value() == b.scaled.has_value() && (!a.scaled || a.scaled->cacheKey() == b.scaled->cacheKey()) &&
           a.scaled_at == b.scaled_at;
}

// The values an item's inputs are compared by, in order.
template <class Fn>
void for_each_input(const ItemPaint& item, Fn&& fn) {
    const QTransform& t = item.transform;  // affine: the rest of the matrix is that of every item
    // A clip left over in an unclipped item must not count as a change, so an empty rectangle
    // stands in for it.
    const QRectF clip = item.clipped ? item.clip : QRectF();
    for (const double value : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), t.m33(), item.color.r, item.color.g,
                               item.color.b, item.color.a, clip.x(), clip.y(), clip.width(), clip.height()}) {
        if (!fn(value)) return;
    }
}

// The pixels of the drawing's textures and the looks of its boxes, in order.
template <class Fn>
void for_each_generation(const ItemPaint& item, Fn&& fn) {
    for (const draw::Command& command : item.item->get_draw_commands()) {
        // A missing texture or style still reports 0, so that it takes its place in the order.
        std::uint64_t generation = 0;
        if (const auto* picture = std::get_if<draw::TextureRect>(&command)) {
            generation = picture->texture ? picture->texture->get_generation() : 0;
        } else if (const auto* polygon = std::get_if<draw::Polygon>(&command)) {
            generation = polygon->texture ? polygon->texture->get_generation() : 0;
        } else if (const auto* box = std::get_if<draw::Box>(&command)) {
            generation = box->style ? box->style->get_generation() : 0;
        } else {
            continue;
        }
        if (!fn(generation)) return;
    }
}

}  // namespace

void KeptPaint::read(const ItemPaint& item, Inputs& out) {
    out.stamp = item.item->get_drawing_stamp();
    out.clipped = item.clipped;
    out.smooth = item.smooth;
    std::size_t at = 0;
    for_each_input(item, [&](double value) {
        out.values[at++] = value;
        return true;
    });
    // The drawing holds its textures and boxes, so the same stamp names the same ones.
    out.generations.clear();
    for_each_generation(item, [&](std::uint64_t generation) {
        out.generations.push_back(generation);
        return true;
    });
}

bool KeptPaint::matches(const ItemPaint& item) const {
    if (item.item->get_drawing_stamp() != inputs_.stamp || item.clipped != inputs_.clipped ||
        item.smooth != inputs_.smooth) {
        return false;
    }
    bool same = true;
    std::size_t at = 0;
    // The callback's result stops the loop at the first difference.
    for_each_input(item, [&](double value) { return same = value == inputs_.values[at++]; });
    if (!same) return false;
    at = 0;
    for_each_generation(item, [&](std::uint64_t generation) {
        return same = at < inputs_.generations.size() && generation == inputs_.generations[at++];
    });
    // Catches a shorter list: with two generations kept and one read, `at` ends at 1, not 2.
    return same && at == inputs_.generations.size();
}

bool KeptPaint::reuse(ItemPaint& item) {
    if (!settled_ || !matches(item)) return false;
    item.prepared = prepared_;
    item.bounds = bounds_;
    return true;
}

// On the first call the inputs differ and settled_ is false; a second call with equal inputs,
// bounds and bitmaps sets it, so the third frame can reuse.
bool KeptPaint::keep(const ItemPaint& item) {
    read(item, now_);
    settled_ = now_ == inputs_ && item.bounds == bounds_ &&
               std::equal(item.prepared.begin(), item.prepared.end(), prepared_.begin(), prepared_.end(), same_pixels);
    // Swapping instead of copying lets the next read() fill storage that is already allocated.
    std::swap(inputs_, now_);
    prepared_ = item.prepared;
    bounds_ = item.bounds;
    return settled_;
}

}  // namespace eng::render_internal
