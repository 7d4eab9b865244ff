// Holds its children inset by the theme constants margin_left, margin_top,
// margin_right and margin_bottom.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class MarginContainer : public Container {
    ENG_CLASS(MarginContainer, Container)

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;

private:
    double margin(const char* name) const;
};

}  // namespace eng
