// LinkButton: a caption drawn like a web link, underlined always, on hover
// or never. Colours: font_color, font_hover_color, font_pressed_color,
// font_disabled_color; "underline_spacing" below the baseline.
#pragma once

#include <string>

#include "engine/ui/base_button.h"

namespace eng {

class LinkButton : public BaseButton {
    ENG_CLASS(LinkButton, BaseButton)

    enum UnderlineMode : int { UNDERLINE_MODE_ALWAYS, UNDERLINE_MODE_ON_HOVER, UNDERLINE_MODE_NEVER };

    LinkButton();
    explicit LinkButton(std::string text);

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_underline_mode(UnderlineMode mode);
    UnderlineMode get_underline_mode() const { return underline_; }
    // An address the game may open on press; the button itself opens nothing.
    void set_uri(std::string uri) { uri_ = std::move(uri); }
    const std::string& get_uri() const { return uri_; }

protected:
    static void bind_members(ClassInfo& c);
    Vector2 _get_minimum_size() const override;
    void draw_builtin() override;

private:
    std::string text_;
    std::string uri_;
    UnderlineMode underline_ = UNDERLINE_MODE_ALWAYS;
};

}  // namespace eng
