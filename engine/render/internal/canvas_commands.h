// Engine-internal: one canvas item's part of a frame, prepared on the main
// thread (textures, tinted copies and text bitmaps resolved, bounds known)
// so that painting it only reads shared data and can run on any thread.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math_types.h"

namespace eng {
class CanvasItem;
}

namespace eng::render_internal {

// What a command needs besides itself: the pixels to draw and, for text,
// the bitmap's top-left in item coordinates and its pixels per unit.
struct PreparedImage {
    QImage image;
    QPointF origin;
    double scale = 1.0;
    // A picture shown scaled: the same pixels already scaled, to copy 1:1 at
    // that screen pixel (optional: most commands have none, and an empty
    // image is not free to make every frame).
    std::optional<QImage> scaled;
    QPoint scaled_at;
};

// A list shared by those that hold the same items rather than copied; a
// holder that changes it while it is shared copies it first.
template <class T>
class SharedList {
public:
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }
    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return begin() + size(); }

protected:
    // The list to change, this holder's own.
    std::vector<T>& own() {
        if (!items_) {
            items_ = std::make_shared<std::vector<T>>();
        } else if (items_.use_count() > 1) {
            items_ = std::make_shared<std::vector<T>>(*items_);
        }
        return *items_;
    }
    std::shared_ptr<std::vector<T>> items_;
};

// An item's prepared images, one per draw command (empty where unused),
// shared rather than copied by the frames that reuse them (kept_paint.h).
class PreparedImages : public SharedList<PreparedImage> {
public:
    // Starts afresh, with room for `count`; images others share stay theirs.
    void restart(std::size_t count) {
        items_ = std::make_shared<std::vector<PreparedImage>>();
        items_->reserve(count);
    }
    void push_back(PreparedImage image) { own().push_back(std::move(image)); }
    PreparedImage& edit(std::size_t i) { return own()[i]; }
};

struct ItemPaint {
    CanvasItem* item = nullptr;
    QTransform transform;  // item to screen
    Color color{1, 1, 1, 1};  // inherited modulate times self modulate
    int z = 0;
    bool clipped = false;
    QRectF clip;  // screen coordinates
    bool smooth = true;  // linear texture filtering
    PreparedImages prepared;
    QRectF bounds;  // screen coordinates; covers everything the item paints
};

struct PendingBox;   // canvas_painter.h
struct PendingText;  // canvas_painter.h

// Resolves the item's images and text bitmaps and works out its bounds.
// Main thread only: it fills caches. With `pending_boxes` given, the style
// box bitmaps not cached yet are left to their jobs there, for the caller
// to paint (on several threads) and fill in; with `pending_texts`, the text
// bitmaps not cached yet likewise. Readying a frame ahead (`ahead`) leaves
// scaled copies of pictures alone: a copy is made once its placement is
// asked for by a second frame that paints it, and readying paints none.
void prepare_item(ItemPaint& item, std::vector<PendingBox>* pending_boxes = nullptr,
                  std::vector<PendingText>* pending_texts = nullptr, bool ahead = false);

// Paints the item's commands onto a painter whose device shows the screen
// through `base` (a band's offset). Reads only; returns the commands replayed.
int paint_item(QPainter& painter, const ItemPaint& item, const QTransform& base);

}  // namespace eng::render_internal
