/*
 * Computes sizes and slot positions for a picture puzzle from the space it is given, and shuffles
 * the piece order from a seed. No state is kept between calls, so equal input gives equal output.
 */
#include "game/review/replay_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace game::review {

namespace {

// Signed 64-bit arithmetic that wraps around, as the scramble is defined.
std::int64_t wrap_affine(std::int64_t value, std::int64_t factor, std::int64_t offset) {
    const std::uint64_t result = std::uint64_t(value) * std::uint64_t(factor) + std::uint64_t(offset);
    const auto signed_result = std::int64_t(result);
    // Negating as unsigned avoids signed overflow; INT64_MIN comes back unchanged.
    return signed_result < 0 ? std::int64_t(0 - std::uint64_t(signed_result)) : signed_result;
}

}  // namespace

ReplayGeometry replay_geometry(eng::Vector2 board, eng::Vector2 picture) {
    const double cell_w = picture.x / replay_cols, cell_h = picture.y / replay_rows;
    double piece_w = std::floor(std::min(board.x / replay_cols, board.y / replay_rows) * 0.88);
    double piece_h = std::floor(piece_w * cell_h / std::max(1.0, cell_w));
    // A tall picture can outgrow the board when sized by width, so the height then leads and the
    // width follows to keep the proportions.
    if (replay_rows * piece_h > board.y * 0.92) {
        piece_h = std::floor(board.y * 0.92 / replay_rows);
        piece_w = std::floor(piece_h * cell_w / std::max(1.0, cell_h));
    }
    ReplayGeometry geometry;
    geometry.piece_size = {piece_w, piece_h};
    geometry.start = {std::max(0.0, (board.x - replay_cols * piece_w) / 2), std::max(0.0, (board.y - replay_rows * piece_h) / 2)};
    for (int s = 0; s < replay_piece_count; ++s) {
        geometry.slots[std::size_t(s)] = geometry.start + eng::Vector2{(s % replay_cols) * piece_w, double(s / replay_cols) * piece_h};
    }
    geometry.snap_distance = std::max(piece_w, piece_h) * 0.42;
    return geometry;
}

void replay_scramble(std::vector<int>& order, std::int64_t seed) {
    // Also keeps size() - 1 from wrapping round on an empty order.
    if (order.size() < 2) return;
    std::int64_t w = wrap_affine(seed, 1103515245, 12345);
    for (std::size_t i = order.size() - 1; i >= 1; --i) {
        w = wrap_affine(w, 1664525, 1013904223);
        const auto span = std::int64_t(i + 1);
        const auto j = std::size_t(((w % span) + span) % span);  // |INT64_MIN| stays negative
        std::swap(order[i], order[j]);
    }
    bool unscrambled = true;
    for (std::size_t k = 0; k < order.size(); ++k) unscrambled = unscrambled && order[k] == int(k);
    // A solved order is moved on by one, 0 1 2 to 1 2 0, so the puzzle never starts solved.
    if (unscrambled) std::rotate(order.begin(), order.begin() + 1, order.end());
}

bool replay_compact_view(eng::Vector2 viewport) {
    return viewport.x <= 760 || viewport.y <= 540 || viewport.y > viewport.x;
}

// A phone narrower than the smallest picture would push the whole page off
// the screen's edge.
eng::Vector2 replay_preview_size(eng::Vector2 viewport, double column_width) {
    const double width = std::clamp(viewport.x * (replay_compact_view(viewport) ? 0.86 : 0.5), 520.0, 780.0);
    const eng::Vector2 size{width, std::clamp(width * 0.5625, 240.0, 340.0)};
    // Both sides shrink by one factor: a 400 by 800 viewport gives 520 by 292.5, and a 360-wide
    // column makes it 360 by 202.5.
    return width > column_width ? size * (column_width / width) : size;
}

eng::Vector2 replay_board_size(eng::Vector2 target_size) {
    // Takes 28 off the height but never goes below 190: 292.5 gives 264.5, and 202.5 gives 190.
    return {target_size.x, std::max(190.0, target_size.y - 28)};
}

}  // namespace game::review
