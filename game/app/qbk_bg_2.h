// qbk_bg_2: a page background switcher whose pages are picture-sprite
// children found under fallback names. When it enters the tree it fits each
// page to cover the viewport from the top-left corner, then shows the
// welcome page.
#pragma once

#include "engine/render/node_2d.h"
#include "game/app/page_set.h"

namespace game::app {

class QbkBg_2 : public eng::Node2D {
    ENG_CLASS(QbkBg_2, eng::Node2D)

public:
    PageSet& page_set() { return pages_; }
    void _enter_tree() override;

    // The even scale at which a picture of `picture` size covers `view`.
    static double cover_scale(eng::Vector2 view, eng::Vector2 picture);

private:
    static void bind_members(eng::ClassInfo& c) { bind_page_switch<QbkBg_2>(c); }
    void fit_page(eng::Sprite2D& page, eng::Vector2 view) const;
    PageSet pages_;
};

}  // namespace game::app
