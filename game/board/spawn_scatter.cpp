/*
 * Works out where loose pieces may lie around the board: a zone to its right and one below it,
 * both ending at a boundary that leaves room for the dictionary panel. The pieces are shared out
 * by area, set on a slightly jittered grid in each zone and then shuffled. All random values come
 * from seeds built from the counts and the grid size, so the same layout and total give the same
 * plan. The points are top-left corners of pieces.
 */
#include "game/board/spawn_scatter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace game::board {

using eng::clamp_value;
using eng::Rect2;
using eng::Vector2;

Vector2 safe_piece_size(const SpawnLayout& layout, Vector2 piece_size) {
    const double least = layout.profile.mobile_like ? layout.min_touch_target : 24.0;
    return {std::max(least, piece_size.x), std::max(least, piece_size.y)};
}

double safe_spawn_gap(const SpawnLayout& layout) {
    return std::max({layout.spawn_safe_gap, layout.loose_gap, 6.0});
}

double dictionary_spawn_boundary_x(const SpawnLayout& layout) {
    const double w = layout.profile.viewport.x;
    const double h = layout.profile.viewport.y;
    const double gap = std::max(8.0, layout.dictionary_boundary_gap);
    // A portrait screen up to 900 wide sets no width aside for the panel, only the gap at the
    // right edge.
    if (layout.profile.portrait && w <= 900.0) return w - gap;
    double panel = layout.dictionary_panel_width;
    // On a smaller screen the layout's own panel width is ignored. At 1280 x 720 with a gap of 8
    // the panel takes 0.38 * 1280 = 486.4, which puts the boundary at 785.6.
    panel = (w <= 1400.0 || h <= 800.0) ? clamp_value(0.38 * w, 460.0, 560.0) : clamp_value(panel, 500.0, 560.0);
    return clamp_value(w - panel - gap, 220.0, w - 120.0);
}

bool zone_can_hold_piece(const Rect2& zone, Vector2 safe_piece) {
    // About a third of a piece, and at least 24, is enough on each side, so an accepted zone may
    // be smaller than the piece, which then reaches past its edge.
    return zone.size.x >= std::max(24.0, 0.34 * safe_piece.x) && zone.size.y >= std::max(24.0, 0.34 * safe_piece.y);
}

namespace {

double grid_stride(int slots, double zone_side, double safe_side, double safe_gap) {
    const double natural = safe_side + safe_gap;
    if (slots == 1) return natural;
    // Slots move closer together when the zone is short, down to 0.34 of a piece. Four slots of
    // 100 with a gap of 10 would like a stride of 110, but in a zone of 300 they get 200 / 3,
    // about 67, and overlap.
    return clamp_value((zone_side - safe_side) / (slots - 1), 0.34 * safe_side, natural);
}

}  // namespace

std::vector<Vector2> make_zone_positions(const Rect2& zone, int count, Vector2 safe_piece, double safe_gap,
                                         std::int64_t seed) {
    std::vector<Vector2> points;
    if (count <= 0 || !zone_can_hold_piece(zone, safe_piece)) return points;
    const double aspect = zone.size.x / std::max(1.0, zone.size.y);
    // The grid follows the zone's shape: six pieces in a 300 x 200 zone give sqrt(6 * 1.5) = 3
    // columns and so 2 rows. Rounding up both ways leaves at least `count` cells.
    const int cols = std::max(1, int(std::ceil(std::sqrt(count * std::max(0.35, aspect)))));
    const int rows = std::max(1, int(std::ceil(double(count) / cols)));
    const Vector2 stride{grid_stride(cols, zone.size.x, safe_piece.x, safe_gap),
                         grid_stride(rows, zone.size.y, safe_piece.y, safe_gap)};
    const Vector2 used{safe_piece.x + (cols - 1) * stride.x, safe_piece.y + (rows - 1) * stride.y};
    // The grid is centred in the zone; when it is larger than the zone it starts at the zone's
    // edge instead of before it.
    const Vector2 start{zone.position.x + std::max(0.0, (zone.size.x - used.x) / 2.0),
                        zone.position.y + std::max(0.0, (zone.size.y - used.y) / 2.0)};
    const Vector2 zone_end = zone.end();

    eng::Rng rng(static_cast<std::uint64_t>(seed));
    points.reserve(std::size_t(count));
    for (int row = 0; row < rows && int(points.size()) < count; ++row) {
        for (int col = 0; col < cols && int(points.size()) < count; ++col) {
            const double jx = rng.randf_range(-0.07 * safe_piece.x, 0.07 * safe_piece.x);
            const double jy = rng.randf_range(-0.05 * safe_piece.y, 0.05 * safe_piece.y);
            // Odd rows are shifted by a tenth of a piece so the columns do not line up.
            const double zig = (row % 2 == 1) ? 0.1 * safe_piece.x : 0.0;
            const double x = start.x + col * stride.x + zig + jx;
            const double y = start.y + row * stride.y + jy;
            // The clamp keeps jitter and shift from carrying a piece out of the zone. The inner
            // maximum covers a piece larger than the zone, whose range would otherwise be
            // reversed; it is pinned to the zone's start.
            points.emplace_back(
                clamp_value(x, zone.position.x, std::max(zone.position.x, zone_end.x - safe_piece.x)),
                clamp_value(y, zone.position.y, std::max(zone.position.y, zone_end.y - safe_piece.y)));
        }
    }
    return points;
}

SpawnPlan make_safe_spawn_positions(const SpawnLayout& layout, int total, Vector2 piece_size) {
    SpawnPlan plan;
    if (total <= 0) return plan;
    const std::int64_t cols = layout.grid.cols;
    const std::int64_t rows = layout.grid.rows;
    const double gap = safe_spawn_gap(layout);
    const Vector2 safe_piece = safe_piece_size(layout, piece_size);
    const double boundary = dictionary_spawn_boundary_x(layout);
    plan.boundary_x = boundary;
    const double lane_gap = std::max(8.0, 0.55 * gap);
    const Vector2 board_end = layout.board_top_left + layout.board_draw_size;
    const double bottom_limit = layout.profile.viewport.y - layout.bottom_margin - 8.0;
    const double top = std::max(layout.board_top_left.y, layout.top_margin);
    const double left = std::max(8.0, layout.left_edge);

    // Sizes are cut off at zero, so a board that reaches past the boundary or the bottom limit
    // gives an empty zone, which zone_can_hold_piece then refuses.
    plan.right_zone = Rect2(board_end.x + lane_gap, top, std::max(0.0, boundary - (board_end.x + lane_gap)),
                            std::max(0.0, bottom_limit - top));
    plan.bottom_zone = Rect2(left, board_end.y + lane_gap, std::max(0.0, boundary - left),
                             std::max(0.0, bottom_limit - (board_end.y + lane_gap)));
    const bool right_ok = zone_can_hold_piece(plan.right_zone, safe_piece);
    const bool bottom_ok = zone_can_hold_piece(plan.bottom_zone, safe_piece);

    if (!right_ok && !bottom_ok) {
        // With neither zone usable, the pieces are spread over the whole area left of the
        // boundary, board included, made at least one piece large so that it always accepts them.
        const Rect2 fallback(left, top, std::max(safe_piece.x, boundary - left), std::max(safe_piece.y, bottom_limit - top));
        plan.points = make_zone_positions(fallback, total, safe_piece, gap, 91001 + 37 * total + 101 * cols + 1009 * rows);
        plan.points.resize(std::min<std::size_t>(plan.points.size(), std::size_t(total)));
        return plan;
    }

    int right_count = right_ok ? total : 0;
    if (right_ok && bottom_ok) {
        const double right_area = plan.right_zone.area();
        const double both = std::max(1.0, right_area + plan.bottom_zone.area());
        // The split follows the areas: 10 pieces over zones of 30000 and 20000 go 6 to the right
        // and 4 below. From two pieces on, the limits give each zone at least one.
        right_count = int(clamp_value<std::int64_t>(eng::round_half_away(total * right_area / both), 1,
                                                     std::max(1, total - 1)));
    }
    // When only the bottom zone is usable the right count is 0, and make_zone_positions returns no
    // points for it.
    const int bottom_count = total - right_count;
    plan.points = make_zone_positions(plan.right_zone, right_count, safe_piece, gap,
                                      92001 + 41 * total + 103 * cols + 1013 * rows);
    const auto bottom_points = make_zone_positions(plan.bottom_zone, bottom_count, safe_piece, gap,
                                                   93001 + 43 * total + 107 * cols + 1019 * rows);
    plan.points.insert(plan.points.end(), bottom_points.begin(), bottom_points.end());

    const Rect2& fill_zone = bottom_ok ? plan.bottom_zone : plan.right_zone;
    while (int(plan.points.size()) < total) {
        const std::int64_t so_far = std::int64_t(plan.points.size());
        const auto extra = make_zone_positions(fill_zone, total - int(so_far), safe_piece, gap,
                                               94001 + 53 * so_far + 47 * total);
        if (extra.empty()) break;
        plan.points.insert(plan.points.end(), extra.begin(), extra.end());
    }

    eng::Rng shuffle_rng(static_cast<std::uint64_t>(95001 + 59 * total + 109 * cols + 1021 * rows));
    // Without this shuffle the points would stay in zone and row order, and the first pieces would
    // all go to the right zone. Each place from the last down swaps with a random one at or before
    // it.
    for (std::int64_t i = std::int64_t(plan.points.size()) - 1; i >= 1; --i) {
        const std::int64_t j = shuffle_rng.randi_range(0, i);
        std::swap(plan.points[std::size_t(i)], plan.points[std::size_t(j)]);
    }
    plan.points.resize(std::min<std::size_t>(plan.points.size(), std::size_t(total)));
    return plan;
}

}  // namespace game::board
