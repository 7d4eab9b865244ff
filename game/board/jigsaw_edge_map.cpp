/*
 * Draws one sign for each inner edge and stores it with the piece left of or above that edge;
 * signs_of derives the other two sides by negation, so neighbours cannot disagree.
 */
#include "game/board/jigsaw_edge_map.h"

#include "engine/core/random.h"

namespace game::board {

JigsawEdgeMap::JigsawEdgeMap(Grid grid) : grid_(grid) {
    const int cols = std::max(0, grid.cols);
    const int rows = std::max(0, grid.rows);
    grid_ = {cols, rows};
    right_.assign(std::size_t(cols) * std::size_t(rows), 0);
    down_.assign(right_.size(), 0);
    eng::Rng rng(kSeed);
    // Cell by cell, row by row: the right edge's draw, then the bottom edge's.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const std::size_t id = std::size_t(row) * std::size_t(cols) + std::size_t(col);
            // Border edges use up no draw: a 3 x 2 grid takes 4 + 3 = 7. Changing the conditions
            // or their order changes the pattern.
            if (col < cols - 1) right_[id] = rng.randf() > 0.5 ? 1 : -1;
            if (row < rows - 1) down_[id] = rng.randf() > 0.5 ? 1 : -1;
        }
    }
}

EdgeSigns JigsawEdgeMap::signs_of(int piece_id) const {
    EdgeSigns signs;
    // An empty grid also returns here, before the division by its zero columns.
    if (piece_id < 0 || std::size_t(piece_id) >= right_.size()) return signs;
    const int col = piece_id % grid_.cols;
    const int row = piece_id / grid_.cols;
    signs.right = right_[std::size_t(piece_id)];
    signs.bottom = down_[std::size_t(piece_id)];
    if (col > 0) signs.left = -right_[std::size_t(piece_id - 1)];
    if (row > 0) signs.top = -down_[std::size_t(piece_id - grid_.cols)];
    return signs;
}

}  // namespace game::board
