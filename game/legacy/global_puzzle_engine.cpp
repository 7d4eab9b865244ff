/*
 * Holds one puzzle scene at a time, judges piece drops against it and adds up rewards.
 * start_global_puzzle replaces the scene record and asks for a redraw; validate_piece_drop then
 * reads that same record, as does _draw. Solved ids last for one puzzle, while the reward total
 * runs on across puzzles.
 */
#include "game/legacy/global_puzzle_engine.h"

#include "engine/os/log.h"
#include "game/legacy/legacy_contract.h"
#include "game/legacy/scene_puzzle_painter.h"
#include "game/legacy/scene_puzzle_record.h"

namespace game::legacy {

void QBK_GlobalPuzzleEngine::bind_members(eng::ClassInfo& c) {
    c.method(contract::start_global_puzzle, &QBK_GlobalPuzzleEngine::start_global_puzzle, {"puzzle_index"});
    c.method(contract::validate_piece_drop, &QBK_GlobalPuzzleEngine::validate_piece_drop,
             {"piece_id", "target_index"});
    c.property("auto_start", &QBK_GlobalPuzzleEngine::auto_start);
    c.property("first_puzzle_index", &QBK_GlobalPuzzleEngine::first_puzzle_index);
    c.property("canvas_size", &QBK_GlobalPuzzleEngine::canvas_size);
    c.property("debug_prints", &QBK_GlobalPuzzleEngine::debug_prints);
    c.property("current_puzzle_index", [](const QBK_GlobalPuzzleEngine& e) { return e.current_puzzle_index_; });
    c.property("current_scene", [](const QBK_GlobalPuzzleEngine& e) { return e.current_scene_; });
    c.property("reward_cents_total", [](const QBK_GlobalPuzzleEngine& e) { return e.reward_cents_total_; });
    c.signal(contract::puzzle_ready, {"puzzle_index", "scene_data"});
    c.signal(contract::piece_correct, {"piece_id", "reward_cents"});
    c.signal(contract::puzzle_completed, {"puzzle_index", "reward_cents"});
}

void QBK_GlobalPuzzleEngine::_ready() {
    // Set even without auto_start, so the current index matches the configured first puzzle before
    // anything has started.
    current_puzzle_index_ = first_puzzle_index;
    if (auto_start) start_global_puzzle(first_puzzle_index);
}

void QBK_GlobalPuzzleEngine::start_global_puzzle(int puzzle_index) {
    current_puzzle_index_ = puzzle_index;
    // Ids from the previous puzzle would otherwise count toward completing the new one.
    solved_piece_ids_.clear();
    current_scene_ = build_scene_record(puzzle_index, canvas_size);
    queue_redraw();
    // Sent after the record is stored, so a listener may read current_scene or validate drops
    // straight away.
    emit_signal(contract::puzzle_ready, puzzle_index, current_scene_);
    eng::log::print_if(debug_prints, "[QBK_GlobalPuzzleEngine] puzzle ready: " + std::to_string(puzzle_index));
}

// The first record with the given id decides: a wrong target returns false without a penalty, and
// so does an id not in the scene.
bool QBK_GlobalPuzzleEngine::validate_piece_drop(const std::string& piece_id, int target_index) {
    for (const eng::Variant& item : current_scene_.get(contract::pieces.text).as_array()) {
        const eng::Dictionary piece = item.as_dictionary();
        if (piece.get(contract::piece_id.text).as_string() != piece_id) continue;
        if (piece.get(contract::target_index.text).to_int() != target_index) return false;
        solved_piece_ids_.insert(piece_id);
        reward_cents_total_ += kRewardCentsPerPiece;
        // Goes out before the completion check, so listeners hear of the last piece before the
        // puzzle's end.
        emit_signal(contract::piece_correct, piece_id, kRewardCentsPerPiece);
        check_completion();
        return true;
    }
    return false;
}

void QBK_GlobalPuzzleEngine::check_completion() {
    const std::size_t piece_count = current_scene_.get(contract::pieces.text).as_array().size();
    // Compares distinct solved ids with the number of pieces: with four pieces, the fourth
    // different id completes the puzzle. The zero test keeps a scene without pieces from counting
    // as complete, since 0 >= 0 holds.
    if (piece_count > 0 && solved_piece_ids_.size() >= piece_count) {
        // Passes the running total, not this puzzle's share: two puzzles of three pieces, each
        // dropped right once, report about 0.03 and then 0.06.
        emit_signal(contract::puzzle_completed, current_puzzle_index_, reward_cents_total_);
    }
}

void QBK_GlobalPuzzleEngine::_draw() {
    // Before the first start there is no record, so nothing is painted.
    if (!current_scene_.empty()) paint_scene(*this, current_scene_, canvas_size);
}

}  // namespace game::legacy
