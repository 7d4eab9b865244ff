// qbk_bg2: a page background switcher holding its three pages as children
// (BG_Welcome, BG_Starling, BG_Vanco, any drawable); shows the welcome page
// when it enters the tree.
#pragma once

#include "engine/render/node_2d.h"
#include "game/app/page_set.h"

namespace game::app {

class QbkBg2 : public eng::Node2D {
    ENG_CLASS(QbkBg2, eng::Node2D)

public:
    PageSet& page_set() { return pages_; }
    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c) { bind_page_switch<QbkBg2>(c); }
    PageSet pages_;
};

}  // namespace game::app
