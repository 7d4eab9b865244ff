// Building blocks of the board's short-lived reward effects: nodes that let
// input through, named by a prefix and the tick count, added last to the
// reward root, animated by a tween bound to the node and freed when their
// longest animation has ended.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace game::board::fx {

// The effect's name stem: the prefix followed by the tick count in milliseconds.
std::string stem(std::string_view prefix);

// `node` named, letting input through, with the z order, as the last child of `parent`.
template <class T>
T* add(eng::Node* parent, T* node, const std::string& name, int z = 0) {
    node->set_name(name);
    node->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    node->set_z_index(z);
    parent->add_child(node);
    return node;
}

// A square or bar of one colour; `pivot` is the point it scales and turns about.
eng::ColorRect* add_rect(eng::Node* parent, const std::string& name, int z, eng::Color colour, eng::Rect2 rect,
                         eng::Vector2 pivot);
// A square centred on `centre`, scaling about its centre.
eng::ColorRect* add_square(eng::Node* parent, const std::string& name, int z, eng::Color colour, double side,
                           eng::Vector2 centre);
// A coin picture of `picture_px`, shown `shown_px` square around `centre`, turning about its centre.
eng::TextureRect* add_coin(eng::Node* parent, const std::string& name, int z, int picture_px, double shown_px,
                           eng::Vector2 centre);

struct TextLook {
    int font_size = 16;
    eng::Color colour{1, 1, 1, 1};
    eng::Color shadow{0, 0, 0, 0};
    int shadow_offset = 0;
    bool centred = true;
};
eng::Label* add_label(eng::Node* parent, const std::string& name, const std::string& text, const TextLook& look,
                      eng::Rect2 box, int z = 0);

// The node's animation: tweeners run together unless chained.
std::shared_ptr<eng::Tween> animate(eng::Node* node);
// Ends the animation with the node's removal at the end of the frame; an
// effect whose node was already freed with its host ends quietly.
void free_when_done(const std::shared_ptr<eng::Tween>& tween, eng::Node* node);
// Frees the node behind the id at the end of the frame, if it still exists.
void safe_free(eng::ObjectId id);

// Property tweens the effects use again and again.
eng::PropertyTweener& fade_out(eng::Tween& tween, eng::CanvasItem* node, double seconds);
eng::PropertyTweener& scale_to(eng::Tween& tween, eng::Node* node, double scale, double seconds);
eng::PropertyTweener& move_to(eng::Tween& tween, eng::Node* node, eng::Vector2 position, double seconds);
eng::PropertyTweener& turn_to(eng::Tween& tween, eng::Node* node, double radians, double seconds);

// The largest value an overshooting ease-out from `from` to `to` passes
// through (a back curve overshoots by a tenth of its way).
constexpr double back_peak(double from, double to) { return to + 0.1003 * (to - from); }

// The top-left corner of a box of `size` centred on `centre`.
inline eng::Vector2 corner_for(eng::Vector2 centre, eng::Vector2 size) { return centre - size / 2.0; }

}  // namespace game::board::fx
