// The world page drawn ahead: its texts laid out a few items a frame and
// their bitmaps and boxes painted on a worker, into the caches the frame
// that shows the page will look in, while it is still hidden.
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/renderer.h"
#include "engine/scene/callable.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/freed_memory.h"
#include "engine/ui/panel.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// A frame's share of the page's items: their texts are laid out in the
// frame, their bitmaps painted on a worker.
constexpr std::size_t kItemsPerFrame = 8;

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
    std::vector<eng::CanvasItem*> batch;
    while (next < items.size()) {
        co_await eng::next_frame(this);
        // Shown meanwhile (PUZZLE came first) or gone: its own frame draws the rest.
        if (!is_inside_tree() || _qbk_puzzle_select_panel.get() != panel || panel->is_visible_in_tree()) co_return;
        batch.clear();
        for (; next < items.size() && batch.size() < kItemsPerFrame; ++next)
            if (eng::CanvasItem* item = items[next].get()) batch.push_back(item);
        eng::prepare_pixels_behind(batch);
    }
    eng::release_freed_memory();  // the layouts' and paints' scratch
}

}  // namespace game::hub
