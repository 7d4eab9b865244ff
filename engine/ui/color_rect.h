// ColorRect: a rectangle filled with one colour.
#pragma once

#include "engine/ui/control.h"

namespace eng {

class ColorRect : public Control {
    ENG_CLASS(ColorRect, Control)

    void set_color(const Color& color);
    Color get_color() const { return color_; }

protected:
    static void bind_members(ClassInfo& c);
    void draw_builtin() override;

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace eng
