// The scene puzzle's record for a puzzle number: one of ten working people
// with their place, four objects, a sentence, a level, eleven labelled
// pieces and eleven spawn points. Everything follows from the number alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"

namespace game::legacy {

inline constexpr int kScenePieceCount = 11;

struct SceneSubject {
    const char* subject;
    const char* environment;
    const char* sentence;
    const char* objects[4];
};

// The ten subjects in their fixed order.
const std::vector<SceneSubject>& scene_subjects();

// Level 1 up to puzzle 280, then one more every 250 puzzles, at most 4.
int scene_level_for_puzzle(std::int64_t puzzle_index);

// "Piece_%04d_%02d" of the puzzle and piece number (1 to 11).
std::string scene_piece_id(std::int64_t puzzle_index, int piece_number);

// Points evenly on an ellipse around the area's centre, the first to the
// right, clockwise on screen, kept inside margins that grow with scale.
std::vector<eng::Vector2> safe_spawn_positions(int count, eng::Vector2 area, double scale);

eng::Dictionary build_scene_record(std::int64_t puzzle_index, eng::Vector2 canvas_size);

}  // namespace game::legacy
