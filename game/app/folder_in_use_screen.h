// The page a second game shows when another running game holds the player's
// folder: the intro's soft background, and a card with the logo, "Quillbrook
// is already open" and what to do. It plays nothing and saves nothing, and
// follows the window's size.
#pragma once

#include "engine/render/canvas_item.h"
#include "engine/render/texture.h"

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
    static void bind_members(eng::ClassInfo&) {}
    eng::Ref<eng::Texture2D> background_, logo_;
};

}  // namespace game::app
