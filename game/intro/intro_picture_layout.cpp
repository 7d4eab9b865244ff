/*
 * Holds the picture's geometry in one constant table and answers lookups on it. The find, bounds
 * and span functions read the table directly, while neighbours_of works on an entry the caller
 * already has. Nothing here changes after compilation, so the functions share no mutable state and
 * need no call order.
 */
#include "game/intro/intro_picture_layout.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::intro {

namespace {

using N = PieceNeighbour;

// Each centre is the box's corner plus half its size and must be changed with it: Piece_0102 has
// 983 + 265 / 2 = 1115.5 and 322 + 262 / 2 = 453. Neighbour slots left out of an entry are
// value-initialised, which gives them the empty side name that neighbours_of tests.
constexpr std::array<PieceLayout, kIntroPieceCount> kLayouts{{
    {"Piece_0101", {0, 2, 221, 178}, {110.5, 91.0}, {{N{"bottom", "Piece_0104"}, N{"right", "Piece_0106"}}}, {0.17, 0.18}, {0, 0}},
    {"Piece_0102", {983, 322, 265, 262}, {1115.5, 453.0}, {{N{"left", "Piece_0111"}, N{"top", "Piece_0108"}}}, {0.1, 0.43}, {0, 0}},
    {"Piece_0103", {1018, 547, 230, 285}, {1133.0, 689.5}, {{N{"top", "Piece_0111"}}}, {0.18, 0.72}, {0, 0}},
    {"Piece_0104", {0, 154, 223, 287}, {111.5, 297.5},
     {{N{"top", "Piece_0101"}, N{"bottom", "Piece_0105"}, N{"right", "Piece_0106"}}}, {0.33, 0.31}, {0, 0}},
    {"Piece_0105", {5, 404, 322, 428}, {166.0, 618.0}, {{N{"top", "Piece_0104"}, N{"right", "Piece_0109"}}}, {0.51, 0.1}, {0, 0}},
    {"Piece_0106", {204, 1, 100, 411}, {254.0, 206.5},
     {{N{"left", "Piece_0101"}, N{"top", "Piece_0107"}, N{"bottom", "Piece_0110"}, N{"right", "Piece_0108"}}}, {0.89, 0.36}, {0, 0}},
    {"Piece_0107", {272, 1, 736, 339}, {640.0, 170.5}, {{N{"left", "Piece_0106"}, N{"right", "Piece_0108"}}}, {0.27, 0.72}, {0, 0}},
    {"Piece_0108", {976, 3, 272, 334}, {1112.0, 170.0}, {{N{"left", "Piece_0107"}, N{"bottom", "Piece_0102"}}}, {0.39, 0.72}, {0, 0}},
    {"Piece_0109", {286, 422, 96, 410}, {334.0, 627.0}, {{N{"left", "Piece_0105"}, N{"right", "Piece_0110"}}}, {0.76, 0.71}, {0, 0}},
    {"Piece_0110", {366, 315, 440, 517}, {586.0, 573.5},
     {{N{"left", "Piece_0109"}, N{"top", "Piece_0106"}, N{"right", "Piece_0111"}}}, {0.92, 0.73}, {0, 0}},
    {"Piece_0111", {779, 351, 272, 481}, {915.0, 591.5},
     {{N{"left", "Piece_0110"}, N{"top", "Piece_0110"}, N{"bottom", "Piece_0103"}}}, {0.84, 0.73}, {0, 0}},
}};

}  // namespace

std::span<const PieceLayout> intro_piece_layouts() { return kLayouts; }

// The match is exact and an unknown name gives nullptr. The pointer leads into the static table,
// so it stays valid and the caller must not free it.
const PieceLayout* find_piece_layout(std::string_view piece_name) {
    auto found = std::find_if(kLayouts.begin(), kLayouts.end(), [&](const PieceLayout& l) { return l.name == piece_name; });
    return found != kLayouts.end() ? &*found : nullptr;
}

std::string target_name_for(std::string_view piece_name) { return eng::replace(piece_name, "Piece_", "Target_"); }

eng::Rect2 picture_bounds() {
    // Starting from a real box, not a zero rectangle at the origin, lets the top stay at 1, the
    // smallest y in the table.
    eng::Rect2 bounds = kLayouts.front().pixel_rect;
    for (const PieceLayout& layout : kLayouts) bounds = bounds.merge(layout.pixel_rect);
    return bounds;
}

eng::Dictionary neighbours_of(const PieceLayout& layout) {
    eng::Dictionary sides;
    for (const PieceNeighbour& n : layout.neighbours) {
        // An entry with two neighbours still has four slots; the two empty ones must not become
        // keys.
        if (!n.side.empty()) sides.set(n.side, std::string(n.piece));
    }
    return sides;
}

}  // namespace game::intro
