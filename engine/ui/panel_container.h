// PanelContainer: draws its "panel" style box and holds its children inside
// the box's content margins.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class PanelContainer : public Container {
    ENG_CLASS(PanelContainer, Container)

    PanelContainer();

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void draw_builtin() override;
};

}  // namespace eng
