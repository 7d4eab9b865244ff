// Control's layout direction: kept per control, resolved through the
// ancestors, and passed on to the controls below when it changes.
#include "engine/ui/control.h"

namespace eng {

void Control::set_layout_direction(LayoutDirection direction) {
    if (direction == layout_direction_) return;
    layout_direction_ = direction;
    notify_layout_direction(*this);
}

// Tells `node` (when a control) and the controls below it that take their
// direction from above; a control with its own setting shields its subtree.
void Control::notify_layout_direction(Node& node) {
    if (auto* control = dynamic_cast<Control*>(&node)) control->layout_direction_changed();
    for (Node* child : node.get_children()) {
        const auto* control = dynamic_cast<const Control*>(child);
        if (control == nullptr || control->layout_direction_ == LAYOUT_DIRECTION_INHERITED) notify_layout_direction(*child);
    }
}

bool Control::is_layout_rtl() const {
    for (const Node* node = this; node != nullptr; node = node->get_parent()) {
        const auto* control = dynamic_cast<const Control*>(node);
        if (control != nullptr && control->layout_direction_ != LAYOUT_DIRECTION_INHERITED) {
            return control->layout_direction_ == LAYOUT_DIRECTION_RTL;
        }
    }
    return false;
}

Control::HorizontalAlignment Control::resolve_horizontal_alignment(HorizontalAlignment alignment) const {
    if (!is_layout_rtl()) return alignment;
    if (alignment == HORIZONTAL_ALIGNMENT_LEFT) return HORIZONTAL_ALIGNMENT_RIGHT;
    if (alignment == HORIZONTAL_ALIGNMENT_RIGHT) return HORIZONTAL_ALIGNMENT_LEFT;
    return alignment;
}

Control::TextDirection Control::resolve_text_direction(TextDirection direction) const {
    if (direction != TEXT_DIRECTION_INHERITED) return direction;
    return is_layout_rtl() ? TEXT_DIRECTION_RTL : TEXT_DIRECTION_LTR;
}

}  // namespace eng
