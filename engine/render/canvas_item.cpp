/*
 * Holds a canvas item's visibility, place and recorded drawing. queue_redraw() sets a flag and
 * notes the change; when the painter next reaches the item it calls update_draw_commands(), which
 * runs the drawing hooks, and their draw_* calls land in commands_ through push(). The painter
 * reuses that list until another redraw is queued. Effective visibility, z, filter and transforms
 * are worked out by walking up the parents on every call.
 */
#include "engine/render/canvas_item.h"

#include "engine/render/canvas_layer.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/viewport.h"

namespace eng {

CanvasItem::CanvasItem() = default;
CanvasItem::~CanvasItem() = default;

void CanvasItem::bind_members(ClassInfo& c) {
    c.method("show", &CanvasItem::show);
    c.method("hide", &CanvasItem::hide);
    c.method("is_visible_in_tree", &CanvasItem::is_visible_in_tree);
    c.method("queue_redraw", &CanvasItem::queue_redraw);
    c.method("get_global_mouse_position", &CanvasItem::get_global_mouse_position);
    c.method("get_local_mouse_position", &CanvasItem::get_local_mouse_position);
    c.method("get_viewport_rect", &CanvasItem::get_viewport_rect);
    c.property("visible", &CanvasItem::is_visible, &CanvasItem::set_visible);
    c.property("modulate", &CanvasItem::get_modulate, &CanvasItem::set_modulate);
    c.property("self_modulate", &CanvasItem::get_self_modulate, &CanvasItem::set_self_modulate);
    c.property("z_index", &CanvasItem::get_z_index, &CanvasItem::set_z_index);
    c.property("z_as_relative", &CanvasItem::is_z_relative, &CanvasItem::set_z_as_relative);
    c.property("top_level", &CanvasItem::is_set_as_top_level, &CanvasItem::set_as_top_level);
    c.property("texture_filter", &CanvasItem::get_texture_filter, &CanvasItem::set_texture_filter);
    // Signals are matched by these strings: the same names are passed to emit_signal() below.
    c.signal("draw");
    c.signal("visibility_changed");
    c.signal("hidden");
}

// ---- visibility ----

void CanvasItem::set_visible(bool visible) {
    // An unchanged value stops here, so no signal fires and the kept walk of the tree stays valid.
    if (visible_ == visible) return;
    visible_ = visible;
    // Must come before note_item_shown(), which stores the scene change serial as it stands. With
    // a walk made at serial 7, showing raises it to 8; the painter sees 7 + 1 == 8 and inserts
    // only this subtree instead of walking the whole tree again.
    note_scene_change();
    if (visible) render_internal::note_item_shown(*this);
    own_visibility_changed();
    emit_visibility_changed(is_visible_in_tree());
    // Sent to this item alone, after its shown descendants have had visibility_changed.
    if (!visible) emit_signal("hidden");
}

// Tells this item and the canvas-item descendants that still show their own
// visibility that the visibility in the tree changed. It is the same for all
// of them (the walk goes only through shown items), so it is found once
// rather than by a walk up the tree from each of them.
void CanvasItem::emit_visibility_changed(bool visible_in_tree) {
    visibility_changed_notify(visible_in_tree);
    emit_signal("visibility_changed");
    for (Node* child : get_children()) {
        auto* item = dynamic_cast<CanvasItem*>(child);
        // A child hidden by its own flag was and stays invisible, so its branch is skipped. A
        // plain node ends the walk too, as get_parent_item() does not look past one.
        if (item && item->visible_) item->emit_visibility_changed(visible_in_tree);
    }
}

bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    const CanvasItem* item = this;
    for (; item; item = item->get_parent_item()) {
        if (!item->visible_) return false;
    }
    // The layer is searched for beyond plain nodes, though the loop above stops at one. With
    // hidden item A, a plain node below it and item B below that, B still counts as visible, while
    // a hidden layer above them hides it.
    const CanvasLayer* layer = get_canvas_layer_node();
    return !layer || layer->is_visible();
}

// ---- order and filters ----

int CanvasItem::get_effective_z_index() const {
    int z = z_index_;
    const CanvasItem* parent = get_parent_item();
    if (z_as_relative_ && !top_level_ && parent) z += parent->get_effective_z_index();
    // Clamped at every level, not just at the end: with z 4000, 200 and -100 going down, the
    // middle item gets 4096 and the last 3996. The painter's own walk computes z the same way, so
    // change both together.
    return clamp_value(z, kZMin, kZMax);
}

CanvasItem::TextureFilter CanvasItem::get_effective_texture_filter() const {
    // top_level_ is not consulted: a top-level item still takes its filter from its parent.
    for (const CanvasItem* item = this; item; item = item->get_parent_item()) {
        if (item->texture_filter_ != TextureFilter::ParentNode) return item->texture_filter_;
    }
    return TextureFilter::Linear;
}

// ---- transforms ----

CanvasItem* CanvasItem::get_parent_item() const { return dynamic_cast<CanvasItem*>(get_parent()); }

CanvasLayer* CanvasItem::get_canvas_layer_node() const {
    // The nearest layer wins; transforms of nested layers are not combined.
    for (Node* node = get_parent(); node; node = node->get_parent()) {
        if (auto* layer = dynamic_cast<CanvasLayer*>(node)) return layer;
    }
    return nullptr;
}

Transform2D CanvasItem::get_global_transform() const {
    const CanvasItem* parent = get_parent_item();
    if (top_level_ || !parent) return get_transform();
    // The item's own transform applies first, then the parent's: at (10, 0) under a parent at
    // (100, 0) with scale 2, the origin lands at (120, 0).
    return parent->get_global_transform() * get_transform();
}

Transform2D CanvasItem::get_canvas_transform() const {
    if (const CanvasLayer* layer = get_canvas_layer_node()) return layer->get_transform();
    if (const Viewport* viewport = get_viewport()) return viewport->get_canvas_transform();
    return {};
}

Transform2D CanvasItem::get_global_transform_with_canvas() const {
    return get_canvas_transform() * get_global_transform();
}

Viewport* CanvasItem::get_viewport() const { return viewport_of(this); }

Rect2 CanvasItem::get_viewport_rect() const {
    if (const Viewport* viewport = get_viewport()) return viewport->get_visible_rect();
    return {{0, 0}, Viewport::kFallbackSize.to_vector2()};
}

Vector2 CanvasItem::get_global_mouse_position() const {
    const Viewport* viewport = get_viewport();
    if (!viewport) return {};
    // Undoes the canvas placement: in a layer offset by (100, 0), a mouse at (150, 20) gives (50,
    // 20).
    return get_canvas_transform().affine_inverse().xform(viewport->get_mouse_position());
}

Vector2 CanvasItem::get_local_mouse_position() const {
    return get_global_transform().affine_inverse().xform(get_global_mouse_position());
}

// ---- drawing ----

void CanvasItem::queue_redraw() {
    redraw_queued_ = true;
    note_look_change();
}

// Counts a frame change and lists the item, letting the next plan reread just it and the items
// below it.
void CanvasItem::note_look_change() { render_internal::note_item_changed(*this); }

void CanvasItem::update_draw_commands() {
    if (!redraw_queued_) return;
    // Cleared before the hooks run, so a queue_redraw() made while drawing survives and records
    // again later.
    redraw_queued_ = false;
    commands_.clear();
    drawing_ = true;
    // Recording order is painting order: _draw() goes over the built-in look, and the signal's
    // receivers go over both.
    draw_builtin();
    _draw();
    emit_signal("draw");
    drawing_ = false;
    static std::uint64_t last_stamp = 0;  // main thread only, like all drawing
    // Starts at 1, leaving 0 for an item never recorded. The counter is shared by all items, so
    // the painter can use a stamp alone to tell drawings apart.
    drawing_stamp_ = ++last_stamp;
}

void CanvasItem::push(draw::Command command) {
    // Outside a recording the command is silently dropped.
    if (drawing_) commands_.push_back(std::move(command));
}

void CanvasItem::draw_rect(const Rect2& rect, const Color& color, bool filled, double width) {
    push(draw::Rect{rect, color, filled, width});
}

void CanvasItem::draw_circle(Vector2 center, double radius, const Color& color) {
    push(draw::Circle{center, radius, color});
}

void CanvasItem::draw_line(Vector2 from, Vector2 to, const Color& color, double width, bool antialiased) {
    push(draw::Line{from, to, color, width, antialiased});
}

void CanvasItem::draw_polyline(const std::vector<Vector2>& points, const Color& color, double width,
                               bool antialiased) {
    if (points.size() >= 2) push(draw::Polyline{points, color, width, antialiased});
}

void CanvasItem::draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                              const std::vector<Vector2>& uvs, const Ref<Texture2D>& texture) {
    if (points.size() < 3 || colors.empty()) return;
    push(draw::Polygon{points, colors, uvs, texture});
}

void CanvasItem::draw_colored_polygon(const std::vector<Vector2>& points, const Color& color,
                                      const std::vector<Vector2>& uvs, const Ref<Texture2D>& texture) {
    draw_polygon(points, {color}, uvs, texture);
}

void CanvasItem::draw_texture(const Ref<Texture2D>& texture, Vector2 position, const Color& modulate) {
    // The size is read while recording; a texture that later changes size keeps the old rectangle
    // until a redraw.
    if (texture) push(draw::TextureRect{texture, Rect2(position, texture->get_size()), {}, modulate, false, false});
}

void CanvasItem::draw_texture_rect(const Ref<Texture2D>& texture, const Rect2& rect, bool tile, const Color& modulate,
                                   bool transpose) {
    if (texture) push(draw::TextureRect{texture, rect, {}, modulate, tile, transpose});
}

void CanvasItem::draw_texture_rect_region(const Ref<Texture2D>& texture, const Rect2& rect, const Rect2& source,
                                          const Color& modulate, bool transpose) {
    if (texture) push(draw::TextureRect{texture, rect, source, modulate, false, transpose});
}

void CanvasItem::draw_string(Vector2 position, std::string_view text, int font_size, const Color& color,
                             text::HAlign align, double width) {
    // Tested before push() would, to avoid shaping text that would be dropped.
    if (!drawing_ || text.empty()) return;
    text::TextOptions options;
    options.font_size = font_size > 0 ? font_size : text::default_font_size();
    options.align = align;
    options.width = width;
    auto layout = text::layout(text, options);
    text::TextPaint paint;
    paint.color = color;
    // Text commands take the top-left corner, so the baseline is moved up: y 100 with a first
    // baseline of 12 gives 88.
    push(draw::Text{layout, position - Vector2(0, layout->get_first_baseline()), paint});
}

void CanvasItem::draw_text_layout(Vector2 top_left, const std::shared_ptr<const text::TextLayout>& layout,
                                  const text::TextPaint& paint) {
    if (layout) push(draw::Text{layout, top_left, paint});
}

void CanvasItem::draw_text(Vector2 top_left, std::string_view text, const text::TextOptions& options,
                           const text::TextPaint& paint) {
    if (drawing_ && !text.empty()) push(draw::Text{text::layout(text, options), top_left, paint});
}

void CanvasItem::draw_style_box(const Ref<StyleBox>& style, const Rect2& rect) {
    if (style) push(draw::Box{style, rect});
}

void CanvasItem::draw_set_transform(Vector2 position, double rotation, Vector2 scale) {
    push(draw::SetTransform{Transform2D::from_parts(position, rotation, scale)});
}

void CanvasItem::draw_set_transform_matrix(const Transform2D& transform) { push(draw::SetTransform{transform}); }

}  // namespace eng
