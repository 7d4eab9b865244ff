// DrawBody: an inner child that draws on behalf of its owner through a
// callback, so the owner can clip what it draws (scrolling text) by
// clipping its children. It ignores the pointer.
#pragma once

#include <functional>

#include "engine/ui/control.h"

namespace eng {

class DrawBody : public Control {
    ENG_CLASS(DrawBody, Control)

    using Painter = std::function<void(CanvasItem&)>;

    DrawBody() { set_mouse_filter(MOUSE_FILTER_IGNORE); }
    void set_painter(Painter painter) {
        painter_ = std::move(painter);
        queue_redraw();
    }

protected:
    void draw_builtin() override {
        if (painter_) painter_(*this);
    }

private:
    Painter painter_;
};

}  // namespace eng
