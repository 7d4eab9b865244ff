/*
 * On entering the tree, stores the three named children as pages, null where none fits, and shows
 * the welcome page.
 */
#include "game/app/qbk_bg2.h"

namespace game::app {

void QbkBg2::_enter_tree() {
    const char* names[] = {"BG_Welcome", "BG_Starling", "BG_Vanco"};
    for (std::size_t i = 0; i < pages_.pages.size(); ++i) {
        pages_.pages[i] = dynamic_cast<eng::CanvasItem*>(get_node_or_null(eng::NodePath(names[i])));
    }
    pages_.show_only(PageSet::welcome);
}

}  // namespace game::app
