/*
 * Shows a modal list and turns pointer events into one chosen index. popup() measures the items
 * and fixes list_rect_ and scroll_, which hit-testing, scrolling and drawing then share. Items,
 * current index and font size must therefore be set before popup(). The scroll offset is held to
 * whole rows. A choice closes the list first and reports the index afterwards.
 */
#include "engine/ui/popup_list.h"

#include <algorithm>
#include <cmath>

#include "engine/input/key_events.h"
#include "engine/input/pointer_events.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/gui_dispatch.h"

namespace eng {

namespace {
// Distance a finger may wander before its press counts as a drag and no longer chooses an item.
constexpr double kDragThreshold = 10.0;
constexpr double kTextMargin = 10.0;
}  // namespace

// Input processing is on for _input, which watches for ui_cancel.
PopupList::PopupList() {
    set_mouse_filter(MOUSE_FILTER_STOP);
    set_process_input(true);
}

void PopupList::bind_members(ClassInfo& c) {
    c.signal("index_pressed", {"index"});
    c.signal("popup_hide");
}

// The old hover index may point past the new items, so it is dropped. The list's rect is not
// measured again here.
void PopupList::set_items(std::vector<Item> items) {
    items_ = std::move(items);
    hover_ = -1;
    queue_redraw();
}

// A font size of 0 means the theme's. The separation counts above and below the text: a line
// height of 18.4 with separation 4 gives 19 + 8 = 27.
double PopupList::row_height() const {
    const int size = font_size_ > 0 ? font_size_ : get_theme_font_size("font_size", "PopupMenu");
    return std::ceil(text::line_height(size)) + 2.0 * get_theme_constant("v_separation", "PopupMenu");
}

double PopupList::content_height() const { return row_height() * double(items_.size()); }

// There is no separate open flag: the list is open while both it and its layer are visible. Before
// the first popup() there is no layer, so it counts as closed.
bool PopupList::is_open() const {
    auto* layer = dynamic_cast<CanvasLayer*>(get_parent());
    return layer && layer->is_visible() && is_visible();
}

void PopupList::popup(Node& root, const Rect2& anchor) {
    auto* layer = dynamic_cast<CanvasLayer*>(get_parent());
    // The layer is built at the first opening and only shown again at later ones.
    if (!layer) {
        layer = new CanvasLayer();
        layer->set_name("PopupListLayer");
        layer->set_layer(kLayer);
        layer->add_child(this);
        root.add_child(layer);
    }
    layer->show();
    show();
    // Covering the whole view lets presses outside the list reach this control, which closes on
    // them.
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);

    const Rect2 view = get_viewport_rect();
    const int size = font_size_ > 0 ? font_size_ : get_theme_font_size("font_size", "PopupMenu");
    double widest = 0.0;
    for (const Item& item : items_) widest = std::max(widest, text::measure(item.text, size).x);
    Vector2 margins;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel", "PopupMenu")) margins = panel->get_minimum_size();
    // At least as wide as the anchor and at most as wide as the view.
    const double width = std::min(view.size.x, std::max(anchor.size.x, widest + 2 * kTextMargin + margins.x));
    const double rows = row_height();
    const double below = view.end().y - anchor.end().y - 4;
    const double above = anchor.position.y - view.position.y - 4;
    const double wanted = content_height() + margins.y;
    // Opens downward if the whole list or three rows fit there, or if there is no more room above.
    // With rows of 30, margins of 10 and ten items, 100 below is enough; with 80 below and 400
    // above it opens upward.
    const bool down = below >= std::min(wanted, rows * 3 + margins.y) || below >= above;
    const double room = down ? below : above;
    // Whole rows only, so scrolling never shows half a row.
    double height = std::min(wanted, std::max(rows + margins.y, room));
    // With rows of 30, margins of 10 and a room of 150, four rows fit and the height becomes 130.
    // One row is kept even where the room is smaller.
    height = margins.y + rows * std::max(1.0, std::floor((height - margins.y) / rows));
    // The upper bound is kept from falling below the lower one, which std::clamp requires.
    const double x = std::clamp(anchor.position.x, view.position.x, std::max(view.position.x, view.end().x - width));
    const double y = down ? anchor.end().y : anchor.position.y - height;
    list_rect_ = {x, y, width, height};
    // Start with the current item in view.
    scroll_ = 0.0;
    // Puts the current item on the last visible row if it would lie below: item 6 with rows of 30
    // and 120 visible gives 180 + 30 - 120 = 90.
    if (current_ >= 0) {
        const double visible = height - margins.y;
        const double top = current_ * rows;
        if (top + rows > visible) scroll_ = top + rows - visible;
    }
    // Moves nothing by itself, but clamps and snaps the offset just set. It reads list_rect_, so
    // that must be final by now.
    scroll_by(0);
    hover_ = -1;
    pressing_ = false;
    gui::push_modal(*this);
    queue_redraw();
}

// The check lets popup_hide go out once per opening, however often this is called. The modal entry
// pushed by popup() is taken back here.
void PopupList::close() {
    if (!is_open()) return;
    gui::remove_modal(*this);
    if (auto* layer = dynamic_cast<CanvasLayer*>(get_parent())) layer->hide();
    pressing_ = false;
    emit_signal("popup_hide");
}

// Takes off the box's margins and adds the scroll offset: 70 below the inner top, scrolled by 90
// with rows of 30, is 160 / 30, so item 5. Separators and disabled items are returned too;
// choose() turns them away.
int PopupList::item_at(Vector2 p) const {
    Vector2 margin_tl;
    Vector2 margins;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel", "PopupMenu")) {
        margin_tl = panel->get_offset();
        margins = panel->get_minimum_size();
    }
    const Rect2 inner(list_rect_.position + margin_tl, list_rect_.size - margins);
    if (!inner.has_point(p)) return -1;
    const int index = int(std::floor((p.y - inner.position.y + scroll_) / row_height()));
    return index >= 0 && index < int(items_.size()) ? index : -1;
}

// Clamps, then rounds to a whole row, since drawing starts at a row boundary: with rows of 30,
// moving 40 from the top lands on 30. The second limit keeps the rounding from passing the end.
void PopupList::scroll_by(double pixels) {
    Vector2 margins;
    if (Ref<StyleBox> panel = get_theme_stylebox("panel", "PopupMenu")) margins = panel->get_minimum_size();
    const double rows = row_height();
    const double max_scroll = std::max(0.0, content_height() - (list_rect_.size.y - margins.y));
    scroll_ = std::clamp(scroll_ + pixels, 0.0, max_scroll);
    scroll_ = std::min(max_scroll, std::round(scroll_ / rows) * rows);
    queue_redraw();
}

// A press on a separator or disabled item leaves the list open.
void PopupList::choose(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    const Item& item = items_[std::size_t(index)];
    if (item.disabled || item.separator) return;
    // A popup_hide handler may free this popup, so it is checked again before the second signal.
    const WeakRef<PopupList> self(this);
    close();
    if (self) emit_signal("index_pressed", index);
}

void PopupList::_input(InputEvent& event) {
    if (!is_open()) return;
    if (event.is_action_pressed("ui_cancel")) {
        close();
        event.set_handled(true);
    }
}

void PopupList::_gui_input(InputEvent& event) {
    // While the list is up it takes each event it gets, also those that change nothing.
    accept_event();
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        // Only a press that began inside the list can choose. The release belonging to the press
        // that opened the list finds pressing_ false and is ignored, so the list stays open.
        if (!mb->pressed) {
            if (mb->button_index == MouseButton::Left && pressing_) {
                pressing_ = false;
                if (!dragged_) choose(item_at(mb->position));
            }
            return;
        }
        // Tested before the outside check, so turning the wheel beside the list scrolls it and
        // does not close it.
        if (mb->button_index == MouseButton::WheelUp) return scroll_by(-row_height());
        if (mb->button_index == MouseButton::WheelDown) return scroll_by(row_height());
        if (!list_rect_.has_point(mb->position)) return close();
        if (mb->button_index == MouseButton::Left) {
            pressing_ = true;
            dragged_ = false;
            press_at_ = mb->position;
        }
    } else if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        const int over = item_at(mm->position);
        if (over != hover_) {
            hover_ = over;
            queue_redraw();
        }
    } else if (auto* touch = dynamic_cast<InputEventScreenTouch*>(&event)) {
        if (touch->pressed) {
            if (!list_rect_.has_point(touch->position)) return close();
            pressing_ = true;
            dragged_ = false;
            press_at_ = touch->position;
            // A finger sends no motion before it lands, so the touched row is lit here.
            hover_ = item_at(touch->position);
            queue_redraw();
        } else if (pressing_) {
            pressing_ = false;
            if (!dragged_) choose(item_at(touch->position));
        }
    } else if (auto* drag = dynamic_cast<InputEventScreenDrag*>(&event)) {
        if (!pressing_) return;
        // Once set, this holds until the next press: a finger that returns to its start still
        // chooses nothing.
        if (!dragged_ && drag->position.distance_to(press_at_) > kDragThreshold) dragged_ = true;
        if (dragged_) {
            // Scrolls in whole rows once the finger has moved a row's height.
            const double moved = press_at_.y - drag->position.y;
            // Moving the finger up gives a positive distance and scrolls down. After each scroll
            // the distance is counted afresh from the finger's present place.
            if (std::abs(moved) >= row_height()) {
                scroll_by(moved);
                press_at_.y = drag->position.y;
            }
        }
    } else if (auto* pan = dynamic_cast<InputEventPanGesture*>(&event)) {
        scroll_by(pan->delta.y * row_height());
    }
}

void PopupList::draw_builtin() {
    if (!is_open()) return;
    Ref<StyleBox> panel = get_theme_stylebox("panel", "PopupMenu");
    if (panel) draw_style_box(panel, list_rect_);
    const Vector2 tl = list_rect_.position + (panel ? panel->get_offset() : Vector2{});
    const Vector2 inner = list_rect_.size - (panel ? panel->get_minimum_size() : Vector2{});
    const double rows = row_height();
    // The offset is a whole number of rows, so rounding only removes floating-point error.
    const int first = int(std::round(scroll_ / rows));
    // The small addition keeps a row that division would lose, as when four rows come out as
    // 3.9999999.
    const int visible = int(std::floor(inner.y / rows + 1e-6));
    text::TextOptions options;
    options.font_size = font_size_ > 0 ? font_size_ : get_theme_font_size("font_size", "PopupMenu");
    options.width = std::max(0.0, inner.x - 2 * kTextMargin);
    Ref<StyleBox> hover_box = get_theme_stylebox("hover", "PopupMenu");
    for (int i = 0; i < visible && first + i < int(items_.size()); ++i) {
        const int index = first + i;
        const Item& item = items_[std::size_t(index)];
        const Rect2 row(tl.x, tl.y + i * rows, inner.x, rows);
        if (item.separator) {
            draw_line({row.position.x + 4, row.center().y}, {row.end().x - 4, row.center().y},
                      get_theme_color("font_disabled_color", "PopupMenu"), 1.0);
            continue;
        }
        // The current item is lit only while no row is hovered, so at most one row is lit.
        const bool lit = index == hover_ || (hover_ < 0 && index == current_);
        if (lit && hover_box && !item.disabled) draw_style_box(hover_box, row);
        text::TextPaint paint;
        paint.color = get_theme_color(item.disabled ? "font_disabled_color" : lit ? "font_hover_color" : "font_color",
                                      "PopupMenu");
        auto layout = text::layout(item.text, options);
        // Centres the text in its row, rounded down to a whole pixel.
        draw_text_layout({row.position.x + kTextMargin, row.position.y + std::floor((rows - layout->get_size().y) / 2)},
                         layout, paint);
    }
}

}  // namespace eng
