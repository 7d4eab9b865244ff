// QBK_GlobalPuzzleEngine: a self-drawn scene puzzle. For a puzzle number it
// builds the scene record (scene_puzzle_record.h), paints the scene
// (scene_puzzle_painter.h), checks piece drops against their targets, pays a
// tiny reward per correct piece and reports completion by signals. It shows
// no pieces and takes no input: whatever shows the pieces calls
// validate_piece_drop.
#pragma once

#include <set>
#include <string>

#include "engine/render/node_2d.h"

namespace game::legacy {

class QBK_GlobalPuzzleEngine : public eng::Node2D {
    ENG_CLASS(QBK_GlobalPuzzleEngine, eng::Node2D)

public:
    static constexpr double kRewardCentsPerPiece = 0.01;
    static constexpr int kDefaultFirstPuzzle = 31;

    bool auto_start = true;
    int first_puzzle_index = kDefaultFirstPuzzle;
    eng::Vector2 canvas_size{1280, 720};
    bool debug_prints = true;

    void start_global_puzzle(int puzzle_index);
    bool validate_piece_drop(const std::string& piece_id, int target_index);

    int current_puzzle_index() const { return current_puzzle_index_; }
    const eng::Dictionary& current_scene() const { return current_scene_; }
    double reward_cents_total() const { return reward_cents_total_; }

    void _ready() override;
    void _draw() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void check_completion();

    int current_puzzle_index_ = kDefaultFirstPuzzle;
    eng::Dictionary current_scene_;
    std::set<std::string> solved_piece_ids_;
    double reward_cents_total_ = 0.0;
};

}  // namespace game::legacy
