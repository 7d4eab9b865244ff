// The world page drawn ahead: its texts and boxes painted into the bitmaps
// the frame that shows it will look for, while it is still hidden.
#include <chrono>
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/renderer.h"
#include "engine/scene/callable.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/panel.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// Drawing ahead stops for the frame once it has taken this long.
constexpr auto kFrameBudget = std::chrono::microseconds(3000);

void collect(eng::Node& node, std::vector<eng::WeakRef<eng::CanvasItem>>& items) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(&node)) items.emplace_back(item);
    for (eng::Node* child : node.get_children()) collect(*child, items);
}

}  // namespace

eng::Task StarlingmoorGameController::ready_world_page_pixels() {
    co_await eng::next_frame(this);
    eng::Panel* panel = _qbk_puzzle_select_panel.get();
    if (!is_inside_tree() || panel == nullptr || panel->is_visible_in_tree()) co_return;
    fit_setup_pages();  // the sizes the page shows at
    std::vector<eng::WeakRef<eng::CanvasItem>> items;
    collect(*panel, items);
    std::size_t next = 0;
    while (next < items.size()) {
        co_await eng::next_frame(this);
        // Shown meanwhile (PUZZLE came first) or gone: its own frame draws the rest.
        if (!is_inside_tree() || _qbk_puzzle_select_panel.get() != panel || panel->is_visible_in_tree()) co_return;
        const auto until = std::chrono::steady_clock::now() + kFrameBudget;
        for (; next < items.size() && std::chrono::steady_clock::now() < until; ++next)
            if (eng::CanvasItem* item = items[next].get()) eng::prepare_pixels(*item);
    }
}

}  // namespace game::hub
