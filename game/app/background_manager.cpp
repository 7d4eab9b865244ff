/*
 * Finds three background sprites by their configured paths when the node enters the tree, then
 * starts on the welcome page.
 */
#include "game/app/background_manager.h"

namespace game::app {

void BackgroundManager::bind_members(eng::ClassInfo& c) {
    c.property("bg_welcome_path", &BackgroundManager::bg_welcome_path);
    c.property("bg_starlingmoor_path", &BackgroundManager::bg_starlingmoor_path);
    c.property("bg_vancouver_path", &BackgroundManager::bg_vancouver_path);
    bind_page_switch<BackgroundManager>(c);
}

eng::Sprite2D* BackgroundManager::page_at(const std::string& path) const {
    if (path.empty()) return nullptr;
    // A missing node or one that is no Sprite2D gives null, like an empty path.
    return dynamic_cast<eng::Sprite2D*>(get_node_or_null(eng::NodePath(path)));
}

void BackgroundManager::_enter_tree() {
    pages_.pages = {page_at(bg_welcome_path), page_at(bg_starlingmoor_path), page_at(bg_vancouver_path)};
    pages_.show_only(PageSet::welcome);
}

}  // namespace game::app
