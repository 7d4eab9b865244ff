// What the live puzzle screen keeps for itself, told to the board in play:
// the band between the HUD strip and the bottom buttons for the picture and
// the loose pieces, the buttons and the HUD to keep clear, and the coin
// counter's place (beside HOME where the top row has room, else under the
// HUD strip's right end).
#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/container.h"
#include "game/board/board_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {
constexpr double kEdge = 8, kGap = 8, kShortGap = 4;

// Parents before children, so a row a sort resizes is sorted after it.
void sort_queued_containers(eng::Node* node) {
    if (auto* container = dynamic_cast<eng::Container*>(node); container != nullptr && container->is_sort_queued()) {
        container->sort_now();
    }
    for (eng::Node* child : node->get_children()) sort_queued_containers(child);
}
}  // namespace

void StarlingmoorGameController::_qbk_push_live_screen_aaa() {
    eng::Node* board = _active_puzzle_board.get();
    if (board == nullptr || !board->has_method(board::contract::qbk_set_live_screen_aaa) || get_viewport() == nullptr) {
        return;
    }
    const eng::Vector2 view = get_viewport_rect().size;
    if (view.x <= 1 || view.y <= 1) return;
    eng::Array keep_clear;
    double top = top_bar_height(view), bottom = view.y - kEdge;
    eng::Rect2 home{{view.x / 2, 6}, {0, top_home_height(view)}};
    if (_top_bar) {
        // HOME at its play size and the bar's rows sorted now, not at the
        // frame's end: every START reads the bar as play shows it, whatever
        // page restyled it last.
        fit_top_home_button();
        sort_queued_containers(_top_bar.get());
        for (eng::Node* node : _top_bar->find_children("*", "Button")) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button == nullptr || !button->is_visible_in_tree()) continue;
            const eng::Rect2 rect = button->get_global_rect();
            keep_clear.push_back(rect);
            home = home.size.x == 0 ? rect : home.merge(rect);
            top = std::max(top, rect.position.y + rect.size.y);
        }
    }
    // A board in play always has the HUD strip over it, shown or about to be.
    if (_hud_strip) {
        const eng::Rect2 strip = _hud_strip->get_global_rect();
        keep_clear.push_back(strip);
        top = std::max(top, strip.position.y + strip.size.y);
    }
    const double counter_scale = board::contract::coin_counter_scale(view.x, view.y);
    const eng::Vector2 counter{board::contract::kCoinCounterWidth * counter_scale,
                               board::contract::kCoinCounterHeight * counter_scale};
    // Level with HOME, never above the window's top.
    eng::Vector2 coin{view.x - counter.x - kCoinCounterGap, std::max(2.0, 6 + (top_home_height(view) - counter.y) / 2)};
    if (view.x - (home.position.x + home.size.x) < counter.x + 2 * kCoinCounterGap) {
        if (home.position.x >= counter.x + 2 * kCoinCounterGap) {
            coin.x = kCoinCounterGap;
        } else {
            coin.y = top + 6;
            top = coin.y + counter.y;
        }
    }
    keep_clear.push_back(eng::Rect2(coin, counter));
    for (const eng::Rect2& rect : {back_home_rect(view), music_button_rect(view)}) {
        keep_clear.push_back(rect);
        bottom = std::min(bottom, rect.position.y);
    }
    // The status line's place under or beside the bottom buttons, as long as its text.
    if (_status_label && _status_label->is_visible_in_tree()) keep_clear.push_back(status_line_place(view));
    // A short window keeps a narrower gap around the play area: every pixel is the picture's.
    const double gap = short_window_scale(view.y) < 1 ? kShortGap : kGap;
    const eng::Rect2 play_area{{kEdge, top + gap}, {view.x - 2 * kEdge, std::max(1.0, bottom - gap - (top + gap))}};
    board->call(board::contract::qbk_set_live_screen_aaa, play_area, keep_clear, coin);
}

}  // namespace game::hub
