// The intro picture's layout tables: the eleven pieces in order, each one's
// box in the assembled image (tabs included, so neighbours overlap), its
// neighbours by side, its background anchor and its final micro offset.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"

namespace game::intro {

struct PieceNeighbour {
    std::string_view side;
    std::string_view piece;
};

struct PieceLayout {
    std::string_view name;
    eng::Rect2 pixel_rect;  // top-left x, y, width, height in image pixels
    eng::Vector2 pixel_center;
    std::array<PieceNeighbour, 4> neighbours;  // unused sides have an empty name
    eng::Vector2 bg_anchor;                   // fractions of the background rectangle
    eng::Vector2 micro_offset;
};

inline constexpr int kIntroPieceCount = 11;

std::span<const PieceLayout> intro_piece_layouts();
const PieceLayout* find_piece_layout(std::string_view piece_name);

// "Piece_0101" gives "Target_0101".
std::string target_name_for(std::string_view piece_name);

// The union of every box, in table order: x 0 to 1248, y 1 to 832.
eng::Rect2 picture_bounds();

// The neighbours as a dictionary side -> piece name, exactly as listed.
eng::Dictionary neighbours_of(const PieceLayout& layout);

}  // namespace game::intro
