// The three full-screen page pictures of the older single-scene start (the
// welcome page, the brand-world page and the city page), found by name and
// shown one at a time. A missing page is skipped.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "engine/render/canvas_item.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/class_info.h"
#include "engine/scene/object.h"
#include "game/app/app_contract.h"

namespace game::app {

struct PageSet {
    enum Page { welcome = 0, starling = 1, city = 2 };

    std::array<eng::WeakRef<eng::CanvasItem>, 3> pages;

    // Makes `page` alone visible (every page hidden for a missing one).
    void show_only(Page page) const;
    void hide_all() const;
    eng::CanvasItem* get(Page page) const { return pages[page].get(); }
};

// The first direct child of `holder` with one of `names` that is a picture sprite.
eng::Sprite2D* find_sprite_child(const eng::Node& holder, std::initializer_list<const char*> names);

// The fallback names of each page among a holder's children.
inline constexpr std::initializer_list<const char*> kWelcomeNames = {"BG_Welcome"};
inline constexpr std::initializer_list<const char*> kStarlingNames = {"BG_Starling", "BG_Starlingmoor", "BG_Starly"};
inline constexpr std::initializer_list<const char*> kCityNames = {"BG_Vanco", "BG_Vancouver"};

// Declares show_welcome, show_starlingmoor and show_vancouver on a switcher
// class T that offers `PageSet& page_set()`.
template <class T>
void bind_page_switch(eng::ClassInfo& c) {
    c.method(contract::show_welcome, [](T& self) { self.page_set().show_only(PageSet::welcome); });
    c.method(contract::show_starlingmoor, [](T& self) { self.page_set().show_only(PageSet::starling); });
    c.method(contract::show_vancouver, [](T& self) { self.page_set().show_only(PageSet::city); });
}

}  // namespace game::app
