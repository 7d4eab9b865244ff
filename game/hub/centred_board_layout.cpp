// The centred board layout that older screens used: the picture centred
// below a 150 px top band and the shuffle tray of the same grid under it,
// and the move of an already built puzzle to that layout. The live road
// fits boards on their own; these stay for boards that ask for this layout.
#include <algorithm>
#include <functional>
#include <optional>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"
#include "game/board/board_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

// Works out a picture rectangle and a tray rectangle from the viewport, writes them to the board
// and reports how far each one moved. One caller needs only the written properties; the other uses
// the two distances to carry along nodes that were placed under the old layout. Picture and tray
// share one cell size, so both follow from a single scale.
constexpr eng::KeyName kBoardTopLeft{"board_top_left"}, kShuffleAreaPos{"shuffle_area_pos"},
    kShuffleAreaSize{"shuffle_area_size"}, kPuzzleTexture{"puzzle_texture"}, kCols{"cols"}, kRows{"rows"},
    kTargetPosMeta{"target_pos"};

constexpr double kTopBand = 150, kBottomMargin = 70, kPictureShare = 0.52, kMinScale = 0.22, kMaxScale = 0.42;
constexpr double kTrayGap = 10, kTrayBelowPicture = 18, kTrayMinGap = 8;
const eng::Vector2 kTextureWithout{1040, 992};
constexpr int kColsWithout = 6, kRowsWithout = 4;

// An absent, zero or negative value gives the fallback, so the cell division never has a zero
// divisor.
int grid_side(const eng::Node* board, const eng::KeyName& property, int fallback) {
    const int value = board->has_property(property) ? int(board->get(property).to_int()) : 0;
    return value > 0 ? value : fallback;
}

// The fallback also covers textures with an empty side, since the scale is divided by the height.
eng::Vector2 texture_size(const eng::Node* board) {
    if (!board->has_property(kPuzzleTexture)) return kTextureWithout;
    const auto* texture = board->get(kPuzzleTexture).as<eng::Texture2D>();
    if (texture == nullptr || texture->get_width() <= 0 || texture->get_height() <= 0) return kTextureWithout;
    return texture->get_size();
}

void shift_children(eng::Node* layer, const std::function<eng::Vector2(const eng::Node2D&)>& move) {
    if (layer == nullptr) return;
    for (eng::Node* child : layer->get_children()) {
        if (auto* item = dynamic_cast<eng::Node2D*>(child)) item->set_position(item->get_position() + move(*item));
    }
}

}  // namespace

// All three properties are checked before the first write, so a board is either updated completely
// or left untouched with an empty result.
std::optional<StarlingmoorGameController::CentredBoardMove> StarlingmoorGameController::centre_board_layout(
    eng::Node* board) const {
    if (board == nullptr || !eng::is_instance_valid(board)) return std::nullopt;
    for (const eng::KeyName& property : {kBoardTopLeft, kShuffleAreaPos, kShuffleAreaSize}) {
        if (!board->has_property(property)) return std::nullopt;
    }
    const eng::Vector2 view = get_viewport_rect().size;
    const eng::Vector2 texture = texture_size(board);
    const int cols = grid_side(board, kCols, kColsWithout), rows = grid_side(board, kRows, kRowsWithout);
    const double room = view.y - kTopBand - kBottomMargin;
    // For a view 1080 high and the fallback texture, room is 860 and the raw scale about 0.451,
    // clamped to 0.42. The picture is then 436.8 by 416.64.
    const double scale = std::clamp(room * kPictureShare / texture.y, kMinScale, kMaxScale);
    const eng::Vector2 picture = texture * scale;
    const eng::Vector2 top_left{(view.x - picture.x) / 2, kTopBand};
    const eng::Vector2 cell{picture.x / cols, picture.y / rows};
    const eng::Vector2 tray{cols * cell.x + (cols - 1) * kTrayGap, rows * cell.y + (rows - 1) * kTrayGap};
    const double picture_bottom = top_left.y + picture.y;
    double tray_top = picture_bottom + kTrayBelowPicture;
    // Continuing those numbers with 6 by 4 cells, the picture ends at 566.64 and the tray is
    // 446.64 high. Starting at 584.64 it would pass 1010, so it moves up, but no closer than 8 to
    // the picture: it starts at 574.64.
    if (tray_top + tray.y > view.y - kBottomMargin) {
        tray_top = std::max(picture_bottom + kTrayMinGap, view.y - kBottomMargin - tray.y);
    }
    const eng::Vector2 tray_pos{(view.x - tray.x) / 2, tray_top};
    // The distances are taken from the old property values, so this must come before the writes
    // below.
    const CentredBoardMove move{top_left - board->get(kBoardTopLeft).as_vector2(),
                                tray_pos - board->get(kShuffleAreaPos).as_vector2()};
    board->set(kBoardTopLeft, top_left);
    board->set(kShuffleAreaPos, tray_pos);
    board->set(kShuffleAreaSize, tray);
    return move;
}

void StarlingmoorGameController::_qbk_apply_centered_puzzle_layout(eng::Node* board) { centre_board_layout(board); }

void StarlingmoorGameController::_qbk_recenter_existing_puzzle(eng::Node* board) {
    const std::optional<CentredBoardMove> move = centre_board_layout(board);
    if (!move) return;
    shift_children(board->get_node_or_null("TargetsLayer"), [&](const eng::Node2D&) { return move->picture; });
    eng::Node* pieces = board->get_node_or_null("PiecesLayer");
    // Locked pieces lie on the picture and travel with it, while loose ones travel with the tray.
    shift_children(pieces, [&](const eng::Node2D& piece) {
        return piece.get_meta(board::contract::locked, false).to_bool() ? move->picture : move->tray;
    });
    if (pieces == nullptr) return;
    // Target positions belong to the picture, so they shift by its distance for loose pieces too.
    for (eng::Node* piece : pieces->get_children()) {
        if (piece->has_meta(kTargetPosMeta)) piece->set_meta(kTargetPosMeta, piece->get_meta(kTargetPosMeta).as_vector2() + move->picture);
    }
}

}  // namespace game::hub
