// Panel: a control that draws its "panel" style box over its whole rect.
#pragma once

#include "engine/ui/control.h"

namespace eng {

class Panel : public Control {
    ENG_CLASS(Panel, Control)

protected:
    void draw_builtin() override;
};

}  // namespace eng
