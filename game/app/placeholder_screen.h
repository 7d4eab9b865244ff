// PlaceholderScreen: a full-screen card with a title and a line below it,
// drawn by the placeholder intro and the placeholder home screen until the
// real screens exist. It follows the viewport's size.
#pragma once

#include <string>

#include "engine/render/canvas_item.h"

namespace game::app {

class PlaceholderScreen : public eng::CanvasItem {
    ENG_CLASS(PlaceholderScreen, eng::CanvasItem)

    std::string title;
    std::string subtitle;
    eng::Color background{0.11, 0.16, 0.27, 1.0};
    eng::Color text_color{1.0, 0.97, 0.88, 1.0};
    eng::Color shadow_color{0.0, 0.0, 0.0, 0.35};

    void set_title(const std::string& text);
    void set_subtitle(const std::string& text);

    void _ready() override;
    void _draw() override;

private:
    static void bind_members(eng::ClassInfo& c);
};

}  // namespace game::app
