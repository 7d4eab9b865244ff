// Small layout and style helpers the controller's screens share: four
// anchors or four offsets at once, and a flat panel style.
#pragma once

#include "engine/render/canvas_item.h"
#include "engine/render/sides.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/control.h"

namespace game::hub {

inline void set_offsets(eng::Control* control, double left, double top, double right, double bottom) {
    control->set_offset(eng::SIDE_LEFT, left);
    control->set_offset(eng::SIDE_TOP, top);
    control->set_offset(eng::SIDE_RIGHT, right);
    control->set_offset(eng::SIDE_BOTTOM, bottom);
}

inline void set_anchors(eng::Control* control, double left, double top, double right, double bottom) {
    control->set_anchor(eng::SIDE_LEFT, left);
    control->set_anchor(eng::SIDE_TOP, top);
    control->set_anchor(eng::SIDE_RIGHT, right);
    control->set_anchor(eng::SIDE_BOTTOM, bottom);
}

// Sets the item's opacity, keeping its tint.
inline void set_opacity(eng::CanvasItem* item, double alpha) {
    eng::Color colour = item->get_modulate();
    colour.a = alpha;
    item->set_modulate(colour);
}

}  // namespace game::hub
