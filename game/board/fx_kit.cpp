/*
 * Builds, animates and removes the nodes of short effects. A caller makes a stem for the names,
 * adds rectangles, coins or labels under a parent, gets a parallel tween from animate, and fills
 * it through fade_out, scale_to, move_to and turn_to. free_when_done comes last and hands the
 * node's removal to the tween. Pivots sit at the middle of squares, coins and labels, so scaling
 * and turning leave their centre in place.
 */
#include "game/board/fx_kit.h"

#include "engine/os/clock.h"
#include "engine/scene/callable.h"
#include "game/board/coin_picture.h"

namespace game::board::fx {

// Calls with the same prefix within one millisecond return the same stem.
std::string stem(std::string_view prefix) { return std::string(prefix) + std::to_string(eng::clock::ticks_msec()); }

eng::ColorRect* add_rect(eng::Node* parent, const std::string& name, int z, eng::Color colour, eng::Rect2 rect,
                         eng::Vector2 pivot) {
    auto* node = add(parent, new eng::ColorRect(), name, z);
    node->set_color(colour);
    node->set_position(rect.position);
    node->set_size(rect.size);
    node->set_pivot_offset(pivot);
    return node;
}

eng::ColorRect* add_square(eng::Node* parent, const std::string& name, int z, eng::Color colour, double side,
                           eng::Vector2 centre) {
    const eng::Vector2 size{side, side};
    // A side of 20 around (100, 50) gives the corner (90, 40) and the pivot (10, 10), which is
    // relative to that corner.
    return add_rect(parent, name, z, colour, {corner_for(centre, size), size}, size / 2.0);
}

eng::TextureRect* add_coin(eng::Node* parent, const std::string& name, int z, int picture_px, double shown_px,
                           eng::Vector2 centre) {
    auto* node = add(parent, new eng::TextureRect(), name, z);
    node->set_texture(make_runtime_coin_texture(picture_px));
    // The picture is made at picture_px but shown at shown_px, so the node's size must not follow
    // the texture's.
    node->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    node->set_stretch_mode(eng::TextureRect::STRETCH_SCALE);
    const eng::Vector2 size{shown_px, shown_px};
    node->set_position(corner_for(centre, size));
    node->set_size(size);
    node->set_pivot_offset(size / 2.0);
    return node;
}

eng::Label* add_label(eng::Node* parent, const std::string& name, const std::string& text, const TextLook& look,
                      eng::Rect2 box, int z) {
    auto* label = add(parent, new eng::Label(text), name, z);
    label->set_autowrap_mode(eng::AutowrapMode::OFF);
    label->set_horizontal_alignment(look.centred ? eng::Control::HORIZONTAL_ALIGNMENT_CENTER
                                                 : eng::Control::HORIZONTAL_ALIGNMENT_LEFT);
    label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    label->add_theme_font_size_override("font_size", look.font_size);
    label->add_theme_color_override("font_color", look.colour);
    // A fully transparent shadow, the default look, sets no shadow overrides, so shadow_offset
    // then has no effect.
    if (look.shadow.a > 0.0) {
        label->add_theme_color_override("font_shadow_color", look.shadow);
        label->add_theme_constant_override("shadow_offset_x", look.shadow_offset);
        label->add_theme_constant_override("shadow_offset_y", look.shadow_offset);
    }
    label->set_position(box.position);
    label->set_size(box.size);
    label->set_pivot_offset(box.size / 2.0);
    return label;
}

std::shared_ptr<eng::Tween> animate(eng::Node* node) {
    auto tween = node->create_tween();
    tween->set_parallel(true);
    return tween;
}

void free_when_done(const std::shared_ptr<eng::Tween>& tween, eng::Node* node) {
    // The callback holds the id, not the pointer, because the node may be gone before the tween
    // gets there.
    const eng::ObjectId id = node->get_instance_id();
    // The tween is parallel, so without chain() the removal would run beside the animations
    // instead of after them. Call this once the effect's other tweeners have been added.
    tween->chain().tween_callback(eng::Callable::from(node, [id] { safe_free(id); }));
}

void safe_free(eng::ObjectId id) {
    // An id whose object is gone or is no node ends as null here, and a node already queued is not
    // queued again.
    auto* node = dynamic_cast<eng::Node*>(eng::object_from_id(id));
    if (node && !node->is_queued_for_deletion()) node->queue_free();
}

eng::PropertyTweener& fade_out(eng::Tween& tween, eng::CanvasItem* node, double seconds) {
    // The tint is read now and only its alpha changes, so set the node's colour before calling
    // this; a later tint would be drawn back to the one read here.
    eng::Color faded = node->get_modulate();
    faded.a = 0.0;
    return tween.tween_property(node, "modulate", faded, seconds);
}

eng::PropertyTweener& scale_to(eng::Tween& tween, eng::Node* node, double scale, double seconds) {
    return tween.tween_property(node, "scale", eng::Vector2(scale, scale), seconds);
}

eng::PropertyTweener& move_to(eng::Tween& tween, eng::Node* node, eng::Vector2 position, double seconds) {
    return tween.tween_property(node, "position", position, seconds);
}

eng::PropertyTweener& turn_to(eng::Tween& tween, eng::Node* node, double radians, double seconds) {
    return tween.tween_property(node, "rotation", radians, seconds);
}

}  // namespace game::board::fx
