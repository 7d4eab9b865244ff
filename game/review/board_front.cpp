/*
 * Puts the board at an absolute drawing level of 999 and its three named child layers at 1000 to
 * 1002, through one helper that turns relative numbering off. Only the board itself is made top
 * level.
 */
#include "game/review/board_front.h"

#include <array>
#include <string_view>

#include "engine/os/log.h"
#include "engine/render/canvas_item.h"

namespace game::review {

namespace {

struct LayerLevel {
    std::string_view name;
    int z_index;
};
constexpr int board_level = 999;
constexpr std::array<LayerLevel, 3> layer_levels{{{"PreviewLayer", 1000}, {"TargetsLayer", 1001}, {"PiecesLayer", 1002}}};

void set_absolute_level(eng::Node* node, int z_index, bool top_level) {
    auto* item = dynamic_cast<eng::CanvasItem*>(node);
    // The cast gives null for a null node and for one that is not a canvas item, so an absent
    // layer and one of another kind are both passed over.
    if (item == nullptr) return;
    if (top_level) item->set_as_top_level(true);
    item->set_z_as_relative(false);
    item->set_z_index(z_index);
}

}  // namespace

void force_puzzle_board_front_only(eng::Node* puzzle_board, bool debug_prints) {
    if (puzzle_board == nullptr) return;
    set_absolute_level(puzzle_board, board_level, true);
    for (const LayerLevel& layer : layer_levels) {
        set_absolute_level(puzzle_board->get_node_or_null(std::string(layer.name)), layer.z_index, false);
    }
    eng::log::print_if(debug_prints, "[Starlingmoor] PUZZLE BOARD FORCE FRONT ONLY -> " + puzzle_board->get_path());
}

}  // namespace game::review
