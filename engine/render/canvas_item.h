// CanvasItem: a node that draws. Visibility, tint and draw order pass from a
// canvas item to its canvas-item children (a plain node in between starts
// afresh); drawing is recorded by _draw() when a redraw was asked for and
// replayed every frame.
//
// Draw order: by drawing layer (CanvasLayer number; items outside any layer
// are on layer 0), then by z index, then by tree order (a parent before its
// children).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/draw_command.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/node.h"

namespace eng {

class CanvasLayer;
class Viewport;

class CanvasItem : public Node {
    ENG_CLASS(CanvasItem, Node)

    static constexpr int kZMin = -4096;
    static constexpr int kZMax = 4096;

    enum class TextureFilter { ParentNode, Nearest, Linear };

    CanvasItem();
    ~CanvasItem() override;

    // ---- visibility ----
    void set_visible(bool visible);
    bool is_visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Inside a tree, visible, and so is every canvas-item ancestor up to the
    // nearest plain node or drawing layer (and that layer is visible).
    bool is_visible_in_tree() const;

    // ---- colour: modulate passes to children, self_modulate does not ----
    void set_modulate(const Color& c) { set_look(modulate_, c); }
    Color get_modulate() const { return modulate_; }
    void set_self_modulate(const Color& c) { set_look(self_modulate_, c); }
    Color get_self_modulate() const { return self_modulate_; }

    // ---- order ----
    void set_z_index(int z) { set_look(z_index_, clamp_value(z, kZMin, kZMax)); }
    int get_z_index() const { return z_index_; }
    void set_z_as_relative(bool relative) { set_look(z_as_relative_, relative); }
    bool is_z_relative() const { return z_as_relative_; }
    // The z the renderer sorts by: relative ones add their parent's, clamped.
    int get_effective_z_index() const;
    // A top-level item ignores its parent's transform and z order.
    void set_as_top_level(bool top_level) { set_look(top_level_, top_level); }
    bool is_set_as_top_level() const { return top_level_; }

    void set_texture_filter(TextureFilter filter) { set_look(texture_filter_, filter); }
    TextureFilter get_texture_filter() const { return texture_filter_; }
    // ParentNode resolved through the ancestors; Linear at the top.
    TextureFilter get_effective_texture_filter() const;

    // ---- transforms ----
    // This item's transform relative to its parent item.
    virtual Transform2D get_transform() const { return {}; }
    // To the coordinates of its canvas (the drawing layer or the root canvas).
    Transform2D get_global_transform() const;
    // Canvas to screen: the layer's transform, or the viewport's canvas transform.
    Transform2D get_canvas_transform() const;
    Transform2D get_global_transform_with_canvas() const;
    // The parent when it is a canvas item (nullptr at a plain node or layer).
    CanvasItem* get_parent_item() const;
    // The drawing layer this item is drawn in (nullptr: the root canvas).
    CanvasLayer* get_canvas_layer_node() const;
    Viewport* get_viewport() const;
    Rect2 get_viewport_rect() const;  // (0, 0, visible size)
    Vector2 get_global_mouse_position() const;  // in canvas coordinates
    Vector2 get_local_mouse_position() const;

    // ---- custom drawing ----
    // Asks for _draw() to run again before the next frame is drawn.
    void queue_redraw();
    bool is_redraw_queued() const { return redraw_queued_; }
    // Override to draw; the draw_* calls below work only while it runs (and
    // while the "draw" signal's receivers run).
    virtual void _draw() {}

    void draw_rect(const Rect2& rect, const Color& color, bool filled = true, double width = -1.0);
    void draw_circle(Vector2 center, double radius, const Color& color);
    void draw_line(Vector2 from, Vector2 to, const Color& color, double width = -1.0, bool antialiased = false);
    void draw_polyline(const std::vector<Vector2>& points, const Color& color, double width = -1.0,
                       bool antialiased = false);
    void draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                      const std::vector<Vector2>& uvs = {}, const Ref<Texture2D>& texture = nullptr);
    void draw_colored_polygon(const std::vector<Vector2>& points, const Color& color,
                              const std::vector<Vector2>& uvs = {}, const Ref<Texture2D>& texture = nullptr);
    void draw_texture(const Ref<Texture2D>& texture, Vector2 position, const Color& modulate = Color(1, 1, 1, 1));
    void draw_texture_rect(const Ref<Texture2D>& texture, const Rect2& rect, bool tile = false,
                           const Color& modulate = Color(1, 1, 1, 1), bool transpose = false);
    void draw_texture_rect_region(const Ref<Texture2D>& texture, const Rect2& rect, const Rect2& source,
                                  const Color& modulate = Color(1, 1, 1, 1), bool transpose = false);
    // Text in the default font chain. position is the left end of the first
    // line's baseline; with a width, the text aligns inside it (no wrapping).
    void draw_string(Vector2 position, std::string_view text, int font_size = -1,
                     const Color& color = Color(1, 1, 1, 1), text::HAlign align = text::HAlign::Left,
                     double width = -1.0);
    // A shaped layout with its box's top-left at top_left.
    void draw_text_layout(Vector2 top_left, const std::shared_ptr<const text::TextLayout>& layout,
                          const text::TextPaint& paint);
    // Shapes (through the cache) and draws text with outline and shadow.
    void draw_text(Vector2 top_left, std::string_view text, const text::TextOptions& options,
                   const text::TextPaint& paint);
    void draw_style_box(const Ref<StyleBox>& style, const Rect2& rect);
    // Transform for the draw calls after it, within this item.
    void draw_set_transform(Vector2 position, double rotation = 0.0, Vector2 scale = Vector2(1, 1));
    void draw_set_transform_matrix(const Transform2D& transform);

    // ---- for the renderer ----
    // Records the drawing again if a redraw was asked for.
    void update_draw_commands();
    const std::vector<draw::Command>& get_draw_commands() const { return commands_; }
    // New (never seen before, by any item) each time the drawing is recorded again.
    std::uint64_t get_drawing_stamp() const { return drawing_stamp_; }
    // Whether children are clipped to get_clip_rect() (controls that clip).
    virtual bool clips_children() const { return false; }
    virtual Rect2 get_clip_rect() const { return {}; }

protected:
    // Sets a field that decides how this item or its children look (place,
    // tint, order), noting the change when the value differs.
    template <class T, class U>
    void set_look(T& field, U&& value) {
        if (field == value) return;
        field = static_cast<U&&>(value);
        note_look_change();
    }
    // This item's place, tint, order or drawing changed: a frame change
    // (frame_change.h) that the renderer knows touches this item alone.
    void note_look_change();
    // The built-in look of an engine kind (sprite, control); runs before _draw().
    virtual void draw_builtin() {}
    // Called when is_visible_in_tree may have changed for this item, with its value now.
    virtual void visibility_changed_notify(bool /*visible_in_tree*/) {}
    // Called when this item's own visibility changed (not a parent's), before
    // visibility_changed_notify.
    virtual void own_visibility_changed() {}

private:
    static void bind_members(ClassInfo& c);
    void push(draw::Command command);
    void emit_visibility_changed(bool visible_in_tree);

    bool visible_ = true;
    Color modulate_{1, 1, 1, 1};
    Color self_modulate_{1, 1, 1, 1};
    int z_index_ = 0;
    bool z_as_relative_ = true;
    bool top_level_ = false;
    TextureFilter texture_filter_ = TextureFilter::ParentNode;
    bool redraw_queued_ = true;
    bool drawing_ = false;
    std::vector<draw::Command> commands_;
    std::uint64_t drawing_stamp_ = 0;
};

}  // namespace eng
