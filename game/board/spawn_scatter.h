// Where the loose pieces start: an L-shaped area right of and below the
// board that ends left of the dictionary drawer, filled on jittered,
// zig-zagged grids. Every draw comes from generators seeded from the piece
// total and the grid, so one layout always gives the same points.
#pragma once

#include <vector>

#include "engine/core/math_types.h"
#include "game/board/board_geometry.h"

namespace game::board {

// What the scatter reads of the board.
struct SpawnLayout {
    DeviceProfile profile;
    Grid grid;
    eng::Vector2 board_top_left;
    eng::Vector2 board_draw_size;
    double top_margin = 132.0;     // the plain top margin, not the head-safe one
    double bottom_margin = 28.0;
    double left_edge = 8.0;        // left edge of the board
    double loose_gap = 18.0;       // gap between loose pieces
    double spawn_safe_gap = 18.0;  // lower bound of the gap between spawn points
    double min_touch_target = 68.0;
    double dictionary_panel_width = 520.0;
    double dictionary_boundary_gap = 12.0;
};

struct SpawnPlan {
    std::vector<eng::Vector2> points;  // top-left corners, at most `total`
    double boundary_x = 0.0;
    eng::Rect2 right_zone;
    eng::Rect2 bottom_zone;
};

eng::Vector2 safe_piece_size(const SpawnLayout& layout, eng::Vector2 piece_size);
double safe_spawn_gap(const SpawnLayout& layout);
// The x at which the right and the bottom zone end.
double dictionary_spawn_boundary_x(const SpawnLayout& layout);
bool zone_can_hold_piece(const eng::Rect2& zone, eng::Vector2 safe_piece);
std::vector<eng::Vector2> make_zone_positions(const eng::Rect2& zone, int count, eng::Vector2 safe_piece,
                                              double safe_gap, std::int64_t seed);
// `piece_size` is the drawn cell size.
SpawnPlan make_safe_spawn_positions(const SpawnLayout& layout, int total, eng::Vector2 piece_size);

}  // namespace game::board
