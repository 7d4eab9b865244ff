/*
 * Shows and hides pages through weak references, passing over a null one, and looks up sprites by
 * name.
 */
#include "game/app/page_set.h"

namespace game::app {

void PageSet::show_only(Page page) const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (eng::CanvasItem* item = pages[i].get()) item->set_visible(i == std::size_t(page));
    }
}

void PageSet::hide_all() const {
    for (const auto& page : pages) {
        if (eng::CanvasItem* item = page.get()) item->hide();
    }
}

eng::Sprite2D* find_sprite_child(const eng::Node& holder, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // The order of names decides, not the order of children; a match of another type moves on
        // to the next name.
        if (auto* sprite = dynamic_cast<eng::Sprite2D*>(holder.get_node_or_null(eng::NodePath(name)))) return sprite;
    }
    return nullptr;
}

}  // namespace game::app
