// The reference preview: a small copy of the picture near the top right,
// left of the dictionary drawer's strip. A tap or click enlarges it to the
// middle of the screen, where it can be dragged; a tap or the next click
// shrinks it; the wheel enlarges or shrinks it.
#include "engine/input/pointer_events.h"
#include "engine/scene/engine_signals.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {
constexpr const char* kPreviewName = "ZoomableReferencePreviewAAA";
constexpr int kPreviewZ = 3000;
constexpr double kPreviewMargin = 10.0;
}  // namespace

// Finds the preview by name under its layer. Nodes waiting for deletion are passed over, because
// install_preview queues the old one and adds its successor in the same call, so both can be
// children for a moment.
eng::TextureRect* PuzzleBoard::reference_preview() const {
    eng::Node2D* layer = preview_root_.get();
    if (!layer) return nullptr;
    for (eng::Node* child : layer->get_children()) {
        if (child->get_name() == kPreviewName && !child->is_queued_for_deletion()) {
            return dynamic_cast<eng::TextureRect*>(child);
        }
    }
    return nullptr;
}

// The small size: a share of the screen width kept between 180 and 320, with the height following
// the picture. A desktop screen 1600 wide and an 800x600 picture give 240x180. Without a texture a
// fixed size is returned.
eng::Vector2 PuzzleBoard::preview_base_size() const {
    if (!puzzle_texture) return {220, 140};
    const DeviceProfile profile = device_profile();
    const double w = puzzle_texture->get_width(), h = puzzle_texture->get_height();
    const double width = std::max(180.0, std::min(320.0, profile.viewport.x * (profile.mobile_like ? 0.18 : 0.15)));
    // The floor of 1 keeps a texture of zero width from causing a division by zero.
    return {width, width * h / std::max(w, 1.0)};
}

eng::Vector2 PuzzleBoard::preview_zoom_size() const {
    if (!puzzle_texture) return {760, 430};
    const DeviceProfile profile = device_profile();
    const double aspect = puzzle_texture->get_height() / std::max(double(puzzle_texture->get_width()), 1.0);
    double width = profile.viewport.x * (profile.mobile_like ? 0.72 : 0.56);
    double height = width * aspect;
    const double limit = profile.viewport.y * (profile.mobile_like ? 0.78 : 0.72);
    // A tall picture is bound by height instead, and the width is worked back from it. On a
    // 1000x600 desktop screen a square picture starts at 560x560, passes the limit of 432 and
    // becomes 432x432.
    if (height > limit) {
        height = limit;
        width = height / std::max(aspect, 0.01);
    }
    // The two floors act separately, so on a very small screen the box may lose the picture's
    // proportions; the centred stretch mode still draws the picture undistorted inside it.
    return {std::max(280.0, width), std::max(180.0, height)};
}

// Keeps the preview at least 10 units inside the screen and clear of the strip reserved on the
// right. With a width of 1280, a reserve of 60 and a preview 700 wide, x may run from 10 to 510.
void PuzzleBoard::preview_clamp_position(eng::TextureRect* rect) const {
    if (!rect) return;
    const DeviceProfile profile = device_profile();
    const double reserve = dictionary_reserved_right(profile, layout);
    const eng::Vector2 size = rect->get_size();
    const eng::Vector2 p = rect->get_position();
    // The inner maximum keeps the upper bound from falling below the lower one; a preview too big
    // for the space is then pinned to the margin.
    rect->set_position({eng::clamp_value(p.x, kPreviewMargin,
                                         std::max(kPreviewMargin, profile.viewport.x - reserve - size.x - kPreviewMargin)),
                        eng::clamp_value(p.y, kPreviewMargin,
                                         std::max(kPreviewMargin, profile.viewport.y - size.y - kPreviewMargin))});
}

// The one place that changes preview_zoomed_, so the flag and the size shown stay together. Input
// handling and install_preview both go through it.
void PuzzleBoard::preview_set_zoom(eng::TextureRect* rect, bool zoomed) {
    if (!rect || !eng::is_instance_valid(rect->get_instance_id())) return;
    preview_zoomed_ = zoomed;
    const DeviceProfile profile = device_profile();
    if (zoomed) {
        const eng::Vector2 size = preview_zoom_size();
        rect->set_size(size);
        // Centred on the whole screen; the clamp at the end may still move it left to clear the
        // reserved strip.
        rect->set_position((profile.viewport - size) / 2.0);
        // Fully opaque when enlarged, while both small forms use an alpha of 0.94.
        rect->set_modulate({1, 1, 1, 1});
    } else if (live_fit_.preview.size.x > 0.0) {
        // The corner the live layout keeps for it, whatever the layer's offset.
        rect->set_size(live_fit_.preview.size);
        // A child's position counts from its parent, so the layer's offset is taken off to land on
        // the layout's screen position.
        const eng::Node2D* layer = preview_root_.get();
        rect->set_position(live_fit_.preview.position - (layer ? layer->get_position() : eng::Vector2()));
        rect->set_modulate({1, 1, 1, 0.94});
        rect->set_z_as_relative(false);
        rect->set_z_index(kPreviewZ);
        // Leaves before the clamp, which could push the preview out of the corner that the layout
        // has already worked out.
        return;
    } else {
        const eng::Vector2 size = preview_base_size();
        rect->set_size(size);
        // The fallback corner when the live layout has no preview area: 18 units left of the
        // reserved strip and at least 88 down, or lower if the top margin asks for it.
        rect->set_position({profile.viewport.x - dictionary_reserved_right(profile, layout) - size.x - 18.0,
                            std::max(88.0, top_margin(profile, layout) + 8.0)});
        rect->set_modulate({1, 1, 1, 0.94});
    }
    rect->set_z_as_relative(false);
    rect->set_z_index(kPreviewZ);
    preview_clamp_position(rect);
}

// Builds the preview anew from the current texture. If a condition fails it returns before the old
// children are removed, so an existing preview then stays.
void PuzzleBoard::install_preview() {
    eng::Node2D* layer = preview_root_.get();
    if (!show_reference_preview || !layer || !puzzle_texture) return;
    for (eng::Node* child : layer->get_children()) child->queue_free();
    auto* rect = new eng::TextureRect();
    rect->set_name(kPreviewName);
    rect->set_texture(puzzle_texture);
    // Lets the box be smaller than the texture, which the small preview needs.
    rect->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    rect->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
    rect->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    rect->set_tooltip_text("Tap to enlarge \u2022 Drag while enlarged \u2022 Tap again to close");
    // The handler holds a weak reference, so it does not depend on the node's lifetime: once the
    // node is gone it passes null, and preview_gui_input returns at its first test.
    const eng::WeakRef<eng::TextureRect> weak(rect);
    rect->connect(eng::signals::gui_input, eng::Callable::from(this, [this, weak](const eng::Ref<eng::InputEvent>& event) {
        preview_gui_input(event, weak.get());
    }));
    layer->add_child(rect);
    // Comes after the node is in its layer, and also clears an enlarged state left over from the
    // preview before.
    preview_set_zoom(rect, false);
}

// Touch needs a press and a release to tell a tap from a drag, while the mouse acts on the press.
// Handled events are accepted so that they go no further.
void PuzzleBoard::preview_gui_input(const eng::Ref<eng::InputEvent>& event, eng::TextureRect* rect) {
    if (!event || !rect || !eng::is_instance_valid(rect->get_instance_id())) return;
    if (const auto touch = std::dynamic_pointer_cast<eng::InputEventScreenTouch>(event)) {
        if (touch->pressed) {
            // The tap that enlarges starts no drag, so its own release matches nothing below and
            // the preview stays open.
            if (!preview_zoomed_) {
                preview_set_zoom(rect, true);
                preview_dragging_ = false;
                preview_drag_touch_id_ = -1;
            } else {
                preview_dragging_ = true;
                // The finger is remembered, so that moves and releases of other fingers are
                // ignored during the drag.
                preview_drag_touch_id_ = touch->index;
                preview_drag_start_ = touch->global_position;
                preview_drag_moved_ = false;
            }
            rect->accept_event();
        } else if (preview_zoomed_ && preview_dragging_ && touch->index == preview_drag_touch_id_) {
            preview_dragging_ = false;
            preview_drag_touch_id_ = -1;
            // Counts as a tap only if no drag event came in between and the finger ended less than
            // 18 units from where it began. Any accepted drag event, however small, keeps the
            // preview open.
            if (touch->global_position.distance_to(preview_drag_start_) < 18.0 && !preview_drag_moved_) {
                preview_set_zoom(rect, false);
            }
            rect->accept_event();
        }
        return;
    }
    if (const auto drag = std::dynamic_pointer_cast<eng::InputEventScreenDrag>(event)) {
        if (preview_zoomed_ && preview_dragging_ && drag->index == preview_drag_touch_id_) {
            rect->set_position(rect->get_position() + drag->relative);
            preview_drag_moved_ = true;
            // Applied after each move, so the preview cannot be pulled off the screen or over the
            // reserved strip.
            preview_clamp_position(rect);
            rect->accept_event();
        }
        return;
    }
    if (const auto button = std::dynamic_pointer_cast<eng::InputEventMouseButton>(event)) {
        // Releases are ignored; otherwise one click would toggle the preview twice.
        if (!button->pressed) return;
        if (button->button_index == eng::MouseButton::Left) {
            preview_set_zoom(rect, !preview_zoomed_);
        } else if (button->button_index == eng::MouseButton::WheelUp) {
            // The wheel sets a state instead of toggling it, so a second notch the same way does
            // not reverse the first; it only puts the preview back at its standard size and place.
            preview_set_zoom(rect, true);
        } else if (button->button_index == eng::MouseButton::WheelDown) {
            preview_set_zoom(rect, false);
        } else {
            // Other buttons leave without accepting the event.
            return;
        }
        rect->accept_event();
        return;
    }
    if (const auto motion = std::dynamic_pointer_cast<eng::InputEventMouseMotion>(event)) {
        // The held left button is read from the motion event itself, so the mouse needs none of
        // the drag fields that touch uses.
        if (preview_zoomed_ && (motion->button_mask & eng::mouse_button_mask_bit(eng::MouseButton::Left))) {
            rect->set_position(rect->get_position() + motion->relative);
            preview_clamp_position(rect);
            rect->accept_event();
        }
    }
}

}  // namespace game::board
