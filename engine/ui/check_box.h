// CheckBox: a toggle button that draws a tick box before its caption
// (size: the "check_size" constant; colours: the caption's).
#pragma once

#include "engine/ui/button.h"

namespace eng {

class CheckBox : public Button {
    ENG_CLASS(CheckBox, Button)

    CheckBox();
    explicit CheckBox(std::string text);

protected:
    double leading_space() const override;
    void draw_leading(const Rect2& content, const Color& font_color) override;
};

}  // namespace eng
