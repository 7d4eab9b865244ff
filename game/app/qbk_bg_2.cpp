/*
 * Collects the pages, fits each one to the viewport size read on entering the tree, and only then
 * picks the visible page.
 */
#include "game/app/qbk_bg_2.h"

#include <algorithm>

#include "engine/render/viewport.h"

namespace game::app {

double QbkBg_2::cover_scale(eng::Vector2 view, eng::Vector2 picture) {
    // The larger ratio fills both sides and lets one overflow: a 1000x1000 picture in a 1920x1080
    // view gives max(1.92, 1.08) = 1.92.
    return std::max(view.x / picture.x, view.y / picture.y);
}

void QbkBg_2::_enter_tree() {
    pages_.pages = {find_sprite_child(*this, kWelcomeNames), find_sprite_child(*this, kStarlingNames),
                    find_sprite_child(*this, kCityNames)};
    const eng::Viewport* viewport = eng::viewport_of(this);
    const eng::Vector2 view = viewport != nullptr ? viewport->get_size().to_vector2() : eng::Vector2{1920, 1080};
    for (const auto& page : pages_.pages) {
        if (auto* sprite = dynamic_cast<eng::Sprite2D*>(page.get())) fit_page(*sprite, view);
    }
    pages_.show_only(PageSet::welcome);
}

void QbkBg_2::fit_page(eng::Sprite2D& page, eng::Vector2 view) const {
    // Resets the unbroken chain of Node2D ancestors, this switcher included, because their offsets
    // and scales would add to the page's own.
    for (eng::Node* node = page.get_parent(); auto* node_2d = dynamic_cast<eng::Node2D*>(node);
         node = node->get_parent()) {
        node_2d->set_position({0, 0});
        node_2d->set_scale({1, 1});
    }
    page.set_centered(false);
    page.set_position({0, 0});
    const eng::Ref<eng::Texture2D> texture = page.get_texture();
    // A zero size would make cover_scale divide by zero, so such a page keeps its scale.
    if (texture == nullptr || texture->get_width() <= 0 || texture->get_height() <= 0) return;
    const double scale = cover_scale(view, {double(texture->get_width()), double(texture->get_height())});
    page.set_scale({scale, scale});
}

}  // namespace game::app
