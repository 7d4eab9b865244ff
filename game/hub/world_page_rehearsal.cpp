// The world page drawn ahead: its texts laid out a few items a frame and
// their bitmaps and boxes painted on a worker, into the caches the frame
// that shows the page will look in, while it is still hidden. PUZZLE tapped
// before that is done paints what the page still lacks a share a frame,
// laid out as it will show, and opens it once all is in.
#include <vector>

#include "engine/render/canvas_item.h"
#include "engine/render/renderer.h"
#include "engine/scene/callable.h"
#include "engine/scene/scene_tree.h"
#include "engine/thread/freed_memory.h"
#include "engine/ui/container.h"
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
        // Shown meanwhile or on its way (PUZZLE came first), or gone: the opening paints the rest.
        if (!is_inside_tree() || _qbk_puzzle_select_panel.get() != panel || panel->is_visible_in_tree() ||
            _world_page_opening)
            co_return;
        batch.clear();
        for (; next < items.size() && batch.size() < kItemsPerFrame; ++next)
            if (eng::CanvasItem* item = items[next].get()) batch.push_back(item);
        eng::prepare_pixels_behind(batch);
    }
    eng::release_freed_memory();  // the layouts' and paints' scratch
}

namespace {

// What the opening frame shows under `node`: the world page (shown by the
// opening), none of the options page and nothing else hidden.
void collect_shown(eng::Node& node, const eng::Node* world_page, const eng::Node* options_page,
                   std::vector<eng::CanvasItem*>& items) {
    for (eng::Node* child : node.get_children()) {
        auto* item = dynamic_cast<eng::CanvasItem*>(child);
        if (child == options_page || (item != nullptr && child != world_page && !item->is_visible())) continue;
        if (item != nullptr) items.push_back(item);
        collect_shown(*child, world_page, options_page, items);
    }
}

// Runs the sorts queued under `node` now, parents before children, as the
// frame's end would: what is looked up then is laid out as it will show.
void sort_queued(eng::Node& node) {
    if (auto* container = dynamic_cast<eng::Container*>(&node); container != nullptr && container->is_sort_queued())
        container->sort_now();
    for (eng::Node* child : node.get_children()) sort_queued(*child);
}

}  // namespace

eng::PixelsAhead StarlingmoorGameController::world_page_pixels_left() {
    std::vector<eng::CanvasItem*> items;
    eng::Panel* panel = _qbk_puzzle_select_panel.get();
    if (panel == nullptr) return eng::PixelsAhead(items);
    // Laid out as it shows (a hidden scroll box leaves its cards a little
    // narrower), for the moment of the look-up only: no frame sees it.
    const bool hidden = !panel->is_visible();
    fit_setup_pages();
    panel->show();
    sort_queued(*panel);
    items.push_back(panel);
    collect_shown(*panel, _qbk_puzzle_world_page_aaa.get(), _qbk_puzzle_options_page_aaa.get(), items);
    eng::PixelsAhead pixels(items);
    if (hidden) panel->hide();
    return pixels;
}

eng::Task StarlingmoorGameController::open_world_page_once_painted(eng::PixelsAhead pixels) {
    _world_page_opening = true;
    // The hub's staged construction may change the page meanwhile: it is
    // looked at again once painted, for a few rounds at most.
    for (int round = 0; round < kWorldPagePaintRounds && !pixels.done(); ++round) {
        do {
            co_await eng::next_frame(this);
            if (!is_inside_tree() || !_qbk_puzzle_select_panel) {
                _world_page_opening = false;
                _qbk_release_page_action_lock_aaa("puzzle_setup_missing");
                co_return;
            }
        } while (!pixels.paint_until(std::chrono::steady_clock::now() + kWorldPagePaintSlice));
        pixels = world_page_pixels_left();
    }
    _world_page_opening = false;
    show_puzzle_select_panel();
}

}  // namespace game::hub
