// The page a second game shows when another running game holds the player's
// folder: the intro's soft background, and a card with the logo, "Quillbrook
// is already open", what to do and CLOSE (which ends this game). It plays
// nothing and saves nothing, and follows the window's size.
#pragma once

#include <memory>

#include "engine/render/canvas_item.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"

namespace game::app {

inline constexpr const char* kAlreadyOpenTitle = "Quillbrook is already open";
inline constexpr const char* kAlreadyOpenLine =
    "Please keep playing in the Quillbrook window that is already open. This window cannot save your progress, "
    "so it does not start a game. You can close it.";

class FolderInUseScreen : public eng::CanvasItem {
    ENG_CLASS(FolderInUseScreen, eng::CanvasItem)

    void _ready() override;
    void _draw() override;

private:
    struct Layout {
        eng::Rect2 card, logo, button;
        double padding = 0.0;
        std::shared_ptr<const eng::text::TextLayout> title, line;
        eng::Vector2 title_at, line_at;
        int button_font = 0;
    };
    static void bind_members(eng::ClassInfo&) {}
    // Where everything stands at the window's size.
    Layout layout() const;
    // Puts CLOSE in its place and redraws.
    void arrange();

    eng::Ref<eng::Texture2D> background_, logo_;
    eng::WeakRef<eng::Button> close_;
};

}  // namespace game::app
