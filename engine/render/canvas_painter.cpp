// Walks the tree into canvases (the root canvas and one per drawing layer),
// orders them by layer number and their items by z then tree order, and
// paints each item's recorded commands.
#include <algorithm>
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/internal/canvas_commands.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"

namespace eng::render_internal {

QColor qt_color(const Color& c) {
    return QColor::fromRgbF(float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)),
                            float(std::clamp(c.b, 0.0, 1.0)), float(std::clamp(c.a, 0.0, 1.0)));
}

QTransform qt_transform(const Transform2D& t) { return QTransform(t.x.x, t.x.y, t.y.x, t.y.y, t.origin.x, t.origin.y); }

namespace {

// What a canvas item passes on to its canvas-item children.
struct Inherited {
    Transform2D global;
    Color modulate{1, 1, 1, 1};
    int z = 0;
    bool clipped = false;
    QRectF clip;  // screen coordinates
};

struct Canvas {
    int layer = 0;
    Transform2D transform;  // canvas to screen
    std::vector<ItemPaint> items;
};

class Collector {
public:
    std::vector<Canvas> canvases;

    void walk(Node* node, std::size_t canvas, const Inherited* parent) {
        for (Node* child : node->get_children()) visit(child, canvas, parent);
    }

private:
    void visit(Node* node, std::size_t canvas, const Inherited* parent) {
        if (auto* layer = dynamic_cast<CanvasLayer*>(node)) {
            if (!layer->is_visible()) return;
            canvases.push_back({layer->get_layer(), layer->get_transform(), {}});
            walk(node, canvases.size() - 1, nullptr);
            return;
        }
        auto* item = dynamic_cast<CanvasItem*>(node);
        if (!item) {  // a plain node: its canvas-item children start afresh
            walk(node, canvas, nullptr);
            return;
        }
        if (!item->is_visible()) return;
        item->update_draw_commands();

        const bool detached = item->is_set_as_top_level() || !parent;
        Inherited own;
        own.global = detached ? item->get_transform() : parent->global * item->get_transform();
        own.modulate = (parent ? parent->modulate : Color(1, 1, 1, 1)) * item->get_modulate();
        int z = item->get_z_index();
        if (item->is_z_relative() && !detached) z += parent->z;
        own.z = clamp_value(z, CanvasItem::kZMin, CanvasItem::kZMax);
        if (parent && !item->is_set_as_top_level()) {
            own.clipped = parent->clipped;
            own.clip = parent->clip;
        }

        const Transform2D to_screen = canvases[canvas].transform * own.global;
        if (!item->get_draw_commands().empty()) {
            canvases[canvas].items.push_back({item, qt_transform(to_screen), own.modulate * item->get_self_modulate(),
                                              own.z, own.clipped, own.clip,
                                              item->get_effective_texture_filter() == CanvasItem::TextureFilter::Linear});
        }
        if (item->clips_children()) {
            const Rect2 r = item->get_clip_rect();
            const QRectF mapped = qt_transform(to_screen).mapRect(QRectF(r.position.x, r.position.y, r.size.x, r.size.y));
            own.clip = own.clipped ? own.clip.intersected(mapped) : mapped;
            own.clipped = true;
        }
        walk(node, canvas, &own);
    }
};

}  // namespace

PaintStats paint_tree(QPainter& painter, SceneTree& tree) {
    PaintStats stats;
    Node* root = tree.get_root();
    if (!root) return stats;
    Collector collector;
    const auto* viewport = dynamic_cast<Viewport*>(root);
    collector.canvases.push_back({0, viewport ? viewport->get_canvas_transform() : Transform2D(), {}});
    collector.walk(root, 0, nullptr);

    std::vector<Canvas>& canvases = collector.canvases;
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas& a, const Canvas& b) { return a.layer < b.layer; });
    for (Canvas& canvas : canvases) {
        std::stable_sort(canvas.items.begin(), canvas.items.end(),
                         [](const ItemPaint& a, const ItemPaint& b) { return a.z < b.z; });
        for (const ItemPaint& item : canvas.items) {
            stats.commands += paint_item(painter, item);
            ++stats.items;
        }
    }
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(1.0);
    return stats;
}

}  // namespace eng::render_internal
